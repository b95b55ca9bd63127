/*
 * Checks dragging by touch, one-way platforms and gravity clips in a running world. Pointer input
 * is queued on the stage and takes effect while frames run, so each queued touch is followed by
 * f.frames before anything is checked.
 */
#include <gtest/gtest.h>

#include <box2d/b2_mouse_joint.h>

#include "extras/platform_body.h"
#include "gravity/gravity.h"
#include "stage_fixture.h"

namespace kit::test {
namespace {

using platform::make;
using platform::Ref;

// The base class is constructed first, so the stage exists when the input is bound to it.
struct DragFixture : StageFixture {
    DragFixture() { misc::Input::initialize(stage.get()); }
    Ref<shapes::Box> place(const char* type) {
        auto box = drawnBox<shapes::Box>(100, 100, 30, 30, type);
        world->addChild(box);
        return box;
    }
};

TEST(Dragging, ATouchOnADynamicBodyPullsItWithAMouseJointUntilTheFingerLifts) {
    DragFixture f;
    auto box = f.place("Dynamic");
    f.stage->queuePointerDown(0, 105, 100);
    f.frames(1);
    ASSERT_TRUE(f.world->dragJoint);
    auto* mouse = dynamic_cast<b2MouseJoint*>(f.world->dragJoint->b2joint().get());
    ASSERT_NE(mouse, nullptr);
    // The allowed force grows with the mass: a body of mass 1 gets 100 + 200 = 300, so heavy
    // bodies can be pulled too.
    EXPECT_NEAR(mouse->GetMaxForce(), 100 + box->b2body()->GetMass() * 200, 1e-3);
    EXPECT_EQ(f.world->physics()->spring(mouse)->first, 999999);
    EXPECT_NEAR(mouse->GetAnchorB().x * 30, 105, 0.01);  // anchored where the finger touched
    f.stage->queuePointerMove(0, 200, 100);
    f.frames(20);
    EXPECT_GT(box->x(), 150);
    f.stage->queuePointerUp(0, 200, 100);
    f.frames(1);
    EXPECT_FALSE(f.world->dragJoint);
    // The handle being empty is not enough; the joint must also be gone from the Box2D world, or
    // it would go on pulling.
    EXPECT_EQ(f.world->b2world()->GetJointCount(), 0);
}

TEST(Dragging, WhatCannotBeDraggedIsLeftAlone) {
    struct Row {
        const char* type;
        bool worldAllows;
        bool clipAllows;
        const char* reason;
    };
    // Each row has a single reason to refuse, so none of the three checks can hide behind another.
    const Row rows[] = {
        {"Static", true, true, "a static body with the mouse method"},
        {"Dynamic", false, true, "a world that switched dragging off"},
        {"Dynamic", true, false, "a clip that refuses"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        DragFixture f;
        f.world->allowDragging = row.worldAllows;
        auto box = f.place(row.type);
        box->allowDragging = row.clipAllows;
        f.stage->queuePointerDown(0, 100, 100);
        f.frames(1);
        EXPECT_FALSE(f.world->dragJoint);
        EXPECT_EQ(f.world->b2world()->GetJointCount(), 0);
    }
}

// The finger lands at 110 on a box at 100, an offset of 10, so moving it to 160 puts the box at
// 150. The Animated type is only borrowed for the drag and is given back even when the drag ends
// through DEACTIVATE.
TEST(Dragging, KinematicDragKeepsTheOffsetAndRestoresTheType) {
    DragFixture f;
    f.world->dragMethod = "Kinematic";
    auto box = f.place("Static");
    f.stage->queuePointerDown(0, 110, 100);
    f.frames(1);
    EXPECT_EQ(box->type(), "Animated");
    f.stage->queuePointerMove(0, 160, 140);
    f.frames(2);
    EXPECT_NEAR(box->x(), 150, 1e-6);  // the finger stays 10 pixels right of the origin
    EXPECT_NEAR(box->y(), 140, 1e-6);
    f.stage->dispatchEvent(make<platform::Event>(platform::Event::DEACTIVATE));  // lost like a lifted finger
    EXPECT_EQ(box->type(), "Static");
}

TEST(OneWayPlatform, LandsFromAboveAndLetsThroughFromBelow) {
    StageFixture f;
    auto plank = drawnBox<extras::Platform>(240, 200, 200, 10, "Static");
    plank->setReportEndContact(true);
    f.world->addChild(plank);
    auto faller = drawnBox<shapes::Box>(200, 150, 10, 10);
    auto riser = drawnBox<shapes::Box>(280, 260, 10, 10);
    riser->setLinearVelocityY(-12);
    f.world->addChild(faller);
    f.world->addChild(riser);
    f.frames(60);
    // The plank's top face is at 200 - 5 = 195, and a box 10 pixels high rests with its centre 5
    // above that, at 190.
    EXPECT_NEAR(faller->y(), 190, 2);          // resting on the top face
    EXPECT_NEAR(riser->y(), 190, 2);           // went through, fell back, landed on top
}

// Turning the clip by 90 degrees turns (0, 10) into (-10, 0), so the box speeds up to the left.
TEST(GravityClip, ARotatedLinearGravityTurnsTheWorldsGravity) {
    StageFixture f;
    auto g = make<gravity::GravityLinear>();
    g->setRotation(90);
    f.world->addChild(g);
    auto box = drawnBox<shapes::Box>(100, 100, 10, 10);
    f.world->addChild(box);
    f.frames(1);
    EXPECT_NEAR(box->gravity.x, -10, 1e-9);
    EXPECT_NEAR(box->gravity.y, 0, 1e-9);
    EXPECT_LT(box->b2body()->GetLinearVelocity().x, 0);
}

// The area spans x from 50 to 150 and is found through its name. A rotation of 180 degrees makes
// gravity point up inside it, while the box at 300 keeps falling.
TEST(GravityClip, ASensorGravityActsOnBodiesInsideItOnly) {
    StageFixture f;
    auto area = drawnBox<shapes::Box>(100, 200, 100, 300, "Static");
    area->setIsSensor(true);
    area->setName("area");
    f.world->addChild(area);
    auto g = make<gravity::GravityLinear>();
    g->sensorName = "area";
    g->setRotation(180);
    f.world->addChild(g);
    auto inside = drawnBox<shapes::Box>(100, 200, 10, 10);
    auto outside = drawnBox<shapes::Box>(300, 200, 10, 10);
    f.world->addChild(inside);
    f.world->addChild(outside);
    f.frames(3);
    EXPECT_LT(inside->b2body()->GetLinearVelocity().y, 0);
    EXPECT_GT(outside->b2body()->GetLinearVelocity().y, 0);
}

}  // namespace
}  // namespace kit::test
