/*
 * Checks how the shell comes up: the screens it builds, the music and sound it starts, its layout
 * per device and the handler each command reaches. Initialising depends on the stage, so the shell
 * is made both with and without one. Commands are matched to handlers by the name the shell
 * records for the last one that ran.
 */
#include <gtest/gtest.h>

#include "events/command_routes.h"
#include "game/hud.h"
#include "game/utilities.h"
#include "main/music_env.h"
#include "platform/services/native_application.h"
#include "platform/sound/sound_transform.h"
#include "shell_fixture.h"

namespace {

using namespace game;
using game::testing::ShellTest;
using game::testing::StandInScreen;

TEST_F(ShellTest, StartUpBuildsTheFixedScreensAndStartsTheServices) {
    EXPECT_EQ(startupChildren, (std::vector<std::string>{"IntroScreen", "BorderScreenArt", "achInfo"}));
    EXPECT_EQ(shell->achInfoClip->x(), Main::kAchievementPopupX);
    EXPECT_EQ(shell->achInfoClip->y(), Main::kAchievementPopupY);
    EXPECT_EQ(game::testing::callLog(), std::vector<std::string>{});  // cleared after start-up
    EXPECT_TRUE(shell->introScreen->visible());
    EXPECT_TRUE(shell->IN_GAME);
    EXPECT_EQ(stage->quality(), "medium");

    EXPECT_EQ(main::musicEnv::curMusName, "level20");
    // The music fades in, so the volume is read only after 48 frames, when it has settled at 0.7.
    frames(48);
    EXPECT_NEAR(main::musicEnv::curVol, 0.7, 1e-9);
    ASSERT_FALSE(recorder->plays("level20Music").empty());

    auto application = platform::NativeApplication::nativeApplication();
    std::vector<double> volumes;
    application->deactivate();
    volumes.push_back(platform::SoundMixer::soundTransform()->volume());
    // Deactivating twice must not store the muted 0 as the volume to return to; activating once
    // still brings back 1.
    application->deactivate();
    volumes.push_back(platform::SoundMixer::soundTransform()->volume());
    application->activate();
    volumes.push_back(platform::SoundMixer::soundTransform()->volume());
    EXPECT_EQ(volumes, (std::vector<double>{0, 0, 1}));
}

TEST_F(ShellTest, TheOpeningCutsceneStartsAndInitRunsOnceOnEitherBranch) {
    // Made off the stage: init waits for the stage, then runs once.
    auto offStage = platform::as<Main>(platform::createSymbol("Main"));
    EXPECT_EQ(offStage->numChildren(), 0);
    game::testing::callLog().clear();
    stage->addChild(offStage);
    EXPECT_EQ(offStage->numChildren(), 3);
    EXPECT_EQ(game::testing::callLog(), std::vector<std::string>{"IntroScreen.showIntro(0)"});
    // Taking the shell off the stage and adding it again would run init a second time if it still
    // listened for the stage, and the child count would then pass 3.
    stage->removeChild(offStage);
    stage->addChild(offStage);
    EXPECT_EQ(offStage->numChildren(), 3);

    // Made with the stage in view: init runs in the constructor; no listener stays behind.
    auto onStage = platform::as<Main>(platform::createSymbol("Main", stage.get()));
    // Here the stage is handed to createSymbol, so the children exist before any addChild call.
    EXPECT_EQ(onStage->numChildren(), 3);
    EXPECT_FALSE(onStage->hasEventListener(platform::Event::ADDED_TO_STAGE));
}

TEST_F(ShellTest, DeviceLayoutFollowsTheScreenResolution) {
    struct Case {
        const char* device;
        double dpi;
        double offset;
    };
    const Case cases[] = {{"ipad", 0.6, 0}, {"ipad3", 0.6, 0}, {"iphone5", 1, 44}, {"iphone3gs", 1, 0}, {"iphone", 1, 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(platform::Capabilities::selectDevice(c.device));
        // The device is chosen first because the layout values are worked out while the shell
        // starts.
        start();
        EXPECT_EQ(Utilities::_dpiFinal, c.dpi) << c.device;
        EXPECT_EQ(Utilities::_buttOffsetX, c.offset) << c.device;
    }
}

TEST_F(ShellTest, EveryCommandOfTheTableReachesItsNamedHandler) {
    send("continueGame");
    for (const auto& route : events::commandRoutes()) {
        // The commands run one after another in the same shell, so a handler must cope with
        // whatever screens and levels the earlier routes left open.
        send(route.command);
        EXPECT_EQ(shell->lastHandler(), route.handler) << route.command;
    }
    for (const char* unheard : {"update", "levelComplete", "billboardComplete", "showHelpScreen"}) {
        // A known command goes first so that the recorded name is certain; a command without a
        // route must leave that name as it is.
        send("levelCompleteScreen");
        send(unheard);
        EXPECT_EQ(shell->lastHandler(), "showLevelCompleteScreen") << unheard;
    }
}

}  // namespace
