/*
 * Runs the toolkit demo for 120 frames and checks that the ragdoll's torso is centred on the stage
 * and rests above the boxes, with the shared input state reset before and after.
 */
#include <gtest/gtest.h>

#include "extras/toolkit_demo.h"
#include "kit/body_shape.h"
#include "misc/input.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"

namespace {

TEST(ToolkitDemo, TheRagdollComesToRestOnTheBoxesWithTheCameraOnIt) {
    misc::Input::reset();
    auto stage = platform::make<platform::Stage>();
    auto demo = platform::createSymbolAs<extras::ToolkitDemo>("ToolkitDemo", stage.get());
    ASSERT_TRUE(demo);
    stage->addChild(demo);
    for (int i = 0; i < 120; ++i) stage->runFrame();
    auto rig = platform::as<platform::DisplayObjectContainer>(demo->getChildByName("ragdoll"));
    ASSERT_TRUE(rig);
    auto torso = rig->getChildByName("torso");
    ASSERT_TRUE(torso);
    const platform::Point onStage = torso->localToGlobal(platform::Point());
    EXPECT_NEAR(onStage.x, 240, 1);
    EXPECT_NEAR(onStage.y, 160, 1);
    // Stage coordinates follow the camera, so the height within the level is read in the demo's
    // own coordinates.
    const platform::Point inWorld = demo->globalToLocal(onStage);
    EXPECT_LT(inWorld.y, 240);  // above the tops of the boxes, not on the ground
    stage->removeChild(demo);
    misc::Input::reset();
}

}  // namespace
