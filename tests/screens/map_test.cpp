/*
 * Checks the two mission maps: which buttons they show, whether the fitted rifle allows a mission,
 * and what a tap sends to the shell. Rifle parts are written to the save first, then the map is
 * built as the shell would build it and a button is tapped. A refused mission slides in a warning
 * and sends nothing. An accepted one raises a black cover and sends its commands about 0.4 seconds
 * later, so the timed checks look just before and just after that moment.
 */
#include <gtest/gtest.h>

#include "main/ach.h"
#include "platform/saves/shared_object.h"
#include "screen_fixture.h"
#include "screens/level_screen.h"
#include "screens/level_screen_dlc.h"

using screens::LevelScreen;
using screens::LevelScreenDLC;
using Commands = std::vector<std::string>;

namespace {

class MapTest : public screens::testing::ScreenTest {
protected:
    // What the shell does on "showLevelScreen" with every flag set.
    platform::Ref<LevelScreen> showMap() {
        // Hides the buttons first, then opens the race, the casino and levels 1 to 28, so the
        // result does not depend on what a new map shows by itself.
        auto map = show<LevelScreen>("LevelScreen");
        map->hideAllLevels();
        map->showLevelRace();
        map->showLevelCasino();
        for (int n = 1; n <= 28; ++n) map->showLevel(n);
        map->clearBlackScreen();
        return map;
    }
    // Writes a part's flags under names such as _scope1Buy and _scope1Equip. A flag that is false
    // is left out, not stored as false, so "bought but not fitted" means that the Equip key is
    // missing.
    static void fit(const std::vector<std::string>& parts, bool buy = true, bool equip = true) {
        auto so = platform::SharedObject::getLocal("savegame");
        for (const auto& part : parts) {
            if (buy) so->data().set("_" + part + "Buy", platform::Value(true));
            if (equip) so->data().set("_" + part + "Equip", platform::Value(true));
        }
    }
};

TEST_F(MapTest, RifleCheckGivesTheWarningFrameOfTheMissingPart) {
    struct Case {
        const char* why;
        std::vector<std::string> parts;
        bool buy, equip;
        std::map<int, int> warningByMission;  // 0: the mission starts
    };
    // Frames 1 to 4 belong to missions 15, 16, 11 and 14, which need more than the basic rifle.
    // Frame 5 comes up when the basic set is incomplete, and wins over a mission's own frame.
    const Case cases[] = {
        {"scope 1 and damage 1: the basic missions start", {"scope1", "damage1"}, true, true,
         {{3, 0}, {5, 0}, {12, 0}, {19, 0}, {20, 0}, {15, 1}, {16, 2}, {11, 3}, {14, 4}}},
        {"scope 4 and damage 4: everything starts", {"scope4", "damage4"}, true, true,
         {{3, 0}, {11, 0}, {14, 0}, {15, 0}, {16, 0}}},
        {"damage 3 covers 16 and 11 but not 14", {"scope3", "damage3"}, true, true, {{16, 0}, {11, 0}, {14, 4}, {15, 0}}},
        {"bought but not fitted counts as missing", {"scope4", "damage4"}, true, false, {{3, 5}, {15, 5}}},
        {"fitted but not bought counts as missing", {"scope4", "damage4"}, false, true, {{3, 5}, {14, 5}}},
        {"no scope: frame 5 even where a stricter rule exists", {"damage4"}, true, true, {{5, 5}, {14, 5}, {15, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each row needs its own empty save: a scope 4 left from an earlier row would spoil the
        // row without a scope.
        SetUp();
        fit(c.parts, c.buy, c.equip);
        auto map = showMap();
        for (const auto& [mission, frame] : c.warningByMission) EXPECT_EQ(map->rifleWarningFrame(mission), frame) << mission;
        TearDown();
    }
}

TEST_F(MapTest, RefusedMissionPlaysItsButtonSlidesTheWarningAndSendsNothing) {
    fit({"scope1", "damage1"});
    main::musicEnv::fadeTo("level20");
    auto map = showMap();
    // Mission 14 needs more than scope 1 and damage 1, so it is refused with frame 4. No black
    // cover may appear, as no start is pending.
    tap(map->levelButtons.at(14));
    EXPECT_EQ(sounds(), Commands{"buyErr"});
    EXPECT_TRUE(map->levelButtons.at(14)->isPlaying());
    EXPECT_EQ(map->componentWarningMC->currentFrame(), 4);
    EXPECT_EQ(map->blackScreen, nullptr);
    runSeconds(0.7);
    EXPECT_NEAR(map->componentWarningMC->y(), LevelScreen::kWarningShownY, 0.5);
    runSeconds(4.5);
    EXPECT_NEAR(map->componentWarningMC->y(), LevelScreen::kWarningHiddenY, 0.5);
    EXPECT_TRUE(shell->commands().empty());
    EXPECT_TRUE(main::musicEnv::isplayed);
}

TEST_F(MapTest, EveryButtonSendsItsCommandsInOrderAfterTheDelay) {
    struct Case {
        const char* why;
        std::string button;  // "level_N", "raceButton", "casinoButton", "backButton"
        Commands commands;
        // Whether music still plays right after the tap, before the delayed commands. An empty
        // name in the next field skips the check of track and volume.
        bool musicKeptAtTap;
        std::string music;
        double volume;
    };
    const Case cases[] = {
        {"mission 1", "level_1", {"showTitleScreen", "hideStartScreen", "startLevel1", "closeLevelScreen"}, false, "", 0},
        {"mission 20 passes the rifle check",
         "level_20", {"showTitleScreen", "hideStartScreen", "startLevel20", "closeLevelScreen"}, false, "", 0},
        {"mission 13 opens its cutscene, music kept", "level_13", {"showIntro2", "hideStartScreen", "closeLevelScreen"},
         true, "level6", 0.7},
        {"mission 18 opens its cutscene", "level_18", {"showIntro3", "hideStartScreen", "closeLevelScreen"}, false,
         "level10", 0.7},
        {"information shop", "level_25", {"hideStartScreen", "startLevel25", "closeLevelScreen"}, false, "information", 1.3},
        {"weapon shop", "level_26", {"hideStartScreen", "startLevel26", "closeLevelScreen"}, false, "weapon", 0.7},
        {"race", "raceButton", {"showRaceScreen", "closeLevelScreen"}, true, "race", 1},
        {"casino", "casinoButton", {"showCasinoScreen", "closeLevelScreen"}, true, "casino", 0.5},
        {"home hub", "backButton", {"startLevel28", "closeLevelScreen"}, true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        // The basic rifle is enough for the missions in the table, so the rifle check refuses none
        // of them.
        fit({"scope1", "damage1"});
        main::musicEnv::fadeTo("level20");
        auto map = showMap();
        auto button = map->view->child<platform::MovieClip>(c.button);
        tap(button);
        EXPECT_EQ(main::musicEnv::isplayed, c.musicKeptAtTap);
        EXPECT_NE(map->blackScreen, nullptr);
        runSeconds(0.35);
        EXPECT_TRUE(shell->commands().empty()) << "nothing before 0.4 s";
        runSeconds(0.1);
        EXPECT_EQ(shell->commands(), c.commands);
        if (!c.music.empty()) {
            EXPECT_EQ(main::musicEnv::curMusName, c.music);
            EXPECT_DOUBLE_EQ(main::musicEnv::vol, c.volume);
        }
        EXPECT_EQ(sounds(), Commands{"click1"});
        TearDown();
    }
}

TEST_F(MapTest, MenuButtonActsAtOnceAndTheMapHidesWhatTheShellDoesNotShow) {
    auto map = show<LevelScreen>("LevelScreen");
    map->hideAllLevels();
    // Asking for these numbers must not reveal a button: the loop below expects level 7 alone to
    // be visible.
    for (int n : {21, 22, 23, 24, 27, 28}) map->showLevel(n);
    map->showLevel(7);
    for (const auto& [n, button] : map->levelButtons) EXPECT_EQ(button->visible(), n == 7) << n;
    EXPECT_FALSE(map->raceButton->visible());
    EXPECT_TRUE(map->backButton->visible());
    EXPECT_EQ(map->moneyTxt->text(), "400$");
    tap(map->levelButtonHomeMC);
    EXPECT_EQ(shell->commands(), (Commands{"showStartScreen", "closeLevelScreen"}));
    EXPECT_EQ(sounds(), Commands{"click2"});
    EXPECT_EQ(main::musicEnv::curMusName, "level20");
}

TEST_F(MapTest, ExtraMapStartsItsMissionAndShowsBadgeDescriptions) {
    // Earned before the map is built, so the second badge starts on frame 2 while the first, not
    // yet earned, starts on frame 1.
    main::ach::getAch("cop2");
    auto map = show<LevelScreenDLC>("LevelScreenDLC");
    map->hideAllLevels();
    map->showLevel(32);
    map->hTalkingMC->gotoAndStop(3);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(map->levelButtons[k]->visible(), k == 2);
    EXPECT_FALSE(map->homeButton->visible());
    EXPECT_EQ(map->ach1Ach->currentFrame(), 1);
    EXPECT_EQ(map->ach2Ach->currentFrame(), 2);

    // The panel rests on frame 1 and the second badge opens frame 3. While a description is open,
    // the first badge is hidden and the back button shown.
    tap(map->ach2Ach);
    EXPECT_EQ(map->achCopPanMC->currentFrame(), 3);
    EXPECT_FALSE(map->ach1Ach->visible());
    EXPECT_TRUE(map->achBack->visible());
    tap(map->achBack);
    EXPECT_EQ(map->achCopPanMC->currentFrame(), 1);
    EXPECT_TRUE(map->ach3Ach->visible());

    // The map is already open, so checkAch() has to pick up the new count; 3 is enough to turn the
    // badge to its earned frame.
    main::ach::setAchCnt("cop1", 3);
    map->checkAch();
    EXPECT_EQ(map->ach1Ach->currentFrame(), 2);

    // Drops the sounds of the badge taps, so the list below holds the mission tap's click alone.
    recorder->clearRecords();
    tap(map->levelButtons[2]);
    runSeconds(0.45);
    EXPECT_EQ(shell->commands(), (Commands{"showTitleScreen", "hideStartScreen", "startLevel32", "closeLevelScreenDLC"}));
    EXPECT_EQ(sounds(), Commands{"click1"});
}

}  // namespace
