/*
 * Checks the order, number and lifetime of the screens the shell opens, and which results from a
 * level still count. Show and close commands change the shell's child list, which the tests read
 * by index or by class name, while the call log tells what a screen was asked to do. Results sent
 * with sendFromLevel pass a gate that belongs to the loaded level; those sent with send do not.
 */
#include <gtest/gtest.h>

#include "main/music_env.h"
#include "shell_fixture.h"

namespace {

using namespace game;
using game::testing::ShellTest;

TEST_F(ShellTest, ScreensGoBelowTheCutsceneAndGuardedOnesComeOnce) {
    send("continueGame");
    // New screens are inserted at the cutscene's own index and push it up by one: the start screen
    // takes base, the title screen base + 1, and the cutscene ends at base + 2.
    const int base = shell->getChildIndex(shell->introScreen);
    send("showStartScreen");
    EXPECT_EQ(shell->getChildIndex(shell->startScreen), base);
    send("showTitleScreen");
    EXPECT_EQ(shell->getChildIndex(shell->titleScreen), base + 1);
    EXPECT_EQ(shell->getChildIndex(shell->introScreen), base + 2);
    EXPECT_EQ(shell->getChildAt(shell->numChildren() - 1), shell->achInfoClip);
    EXPECT_EQ(calls("TitleScreen.showTitle(0)"), 1);

    struct Guarded {
        const char* show;
        const char* close;
        const char* className;
    };
    const Guarded guarded[] = {{"levelCompleteScreen", "closeLevelCompleteScreen", "LevelCompleteScreen"},
                               {"endGame", "closeGameOverScreen", "GameOverScreen"},
                               {"showAchScreen", "closeAchScreen", "achScreen"}};
    for (const auto& g : guarded) {
        send(g.show);
        send(g.show);
        EXPECT_EQ(count(g.className), 1) << g.show;
        send(g.close);
        EXPECT_EQ(count(g.className), 0) << g.close;
        send(g.show);
        EXPECT_EQ(count(g.className), 1) << g.show;
        send(g.close);
    }
    // Three shows were sent, but the second met an open screen, so the animation ran twice.
    EXPECT_EQ(calls("LevelCompleteScreen.playAnim"), 2);
    EXPECT_EQ(calls("GameOverScreen.playAnim"), 2);

    // Unguarded screens stack; a close removes the newest only.
    send("showWarningScreen");
    send("showWarningScreen");
    EXPECT_EQ(count("NewGameWarningScreen"), 2);
    // Two closes leave one screen: the shell holds just the latest, so the second close cannot
    // reach the first one opened.
    send("closeWarningScreen");
    send("closeWarningScreen");
    EXPECT_EQ(count("NewGameWarningScreen"), 1);
}

TEST_F(ShellTest, ATitleCardFromAnEarlierMissionDoesNotStayBehind) {
    send("continueGame");
    // A hidden card is still a child of the shell, so without removal on the next show three cards
    // would pile up by the final count.
    for (int mission = 0; mission < 2; ++mission) {
        send("showTitleScreen");
        // The card ends: it hides itself and stays held.
        shell->titleScreen->dispatchEvent(platform::make<events::GameEvent>("closeScreen"));
        EXPECT_FALSE(shell->titleScreen->visible());
    }
    // The training card uses the same class and replaces the held mission card, hence a count of
    // 1.
    send("showTutorTitleScreen");
    EXPECT_EQ(count("TitleScreen"), 1);
    EXPECT_EQ(calls("TitleScreen.showTitle(20)"), 1);
}

TEST_F(ShellTest, AMissionsFirstResultWins) {
    struct Case {
        std::vector<const char*> sent;
        int completeScreens, overScreens;
        int storedStep;  // -1: none stored
    };
    // The screens and the stored step are judged separately. In the second row level3Passed
    // belongs to the success already shown and is stored, while level4Passed comes too late. In
    // the last row the step is stored first and the screen after it is refused. The row expecting
    // no stored step has to stay first, as the save outlives start().
    const Case cases[] = {
        // the game's own order when a mission is failed: its failure, then a late success
        {{"endGame", "levelCompleteScreen", "level3Passed"}, 0, 1, -1},
        {{"levelCompleteScreen", "level3Passed", "endGame", "level4Passed"}, 1, 0, 3},
        {{"levelCompleteScreen", "endGame", "level3Passed", "levelCompleteScreen"}, 1, 0, 3},
        {{"level3Passed", "levelCompleteScreen"}, 0, 0, 3},
    };
    for (const auto& c : cases) {
        start();
        send("continueGame");
        send("startLevel6");
        for (const char* command : c.sent) sendFromLevel(command);
        EXPECT_EQ(count("LevelCompleteScreen"), c.completeScreens) << c.sent[0];
        EXPECT_EQ(count("GameOverScreen"), c.overScreens) << c.sent[0];
        if (c.storedStep < 0) EXPECT_TRUE(saved("_levelPassed").isUndefined()) << c.sent[0];
        else EXPECT_EQ(saved("_levelPassed").toInt(), c.storedStep) << c.sent[0];
    }
    // A restart is another load: its result counts again. A screen's results are not gated.
    send("closeGameOverScreen");
    send("closeLevelCompleteScreen");
    // The last row has used up its level's result, so only this reload lets the endGame below open
    // a screen.
    send("resetLevel");
    sendFromLevel("endGame");
    EXPECT_EQ(count("GameOverScreen"), 1);
    send("closeGameOverScreen");
    send("endGame");
    EXPECT_EQ(count("GameOverScreen"), 1);
}

TEST_F(ShellTest, CutscenesOnceOnlyAndTheExtraMap) {
    send("continueGameDLC");
    send("showIntro4");
    send("showIntro4");
    send("showIntro2");
    send("showIntro2");
    // Cutscene 4 is marked as shown in the save and plays once; cutscene 2 has no such limit and
    // plays on both requests.
    EXPECT_EQ(calls("IntroScreen.showIntro(4)"), 1);
    EXPECT_EQ(calls("IntroScreen.showIntro(2)"), 2);
    EXPECT_TRUE(saved("intro4_isShown").toBoolean());

    shell->gameSprite->_levelPassedDLC = 3;
    game::testing::callLog().clear();
    send("showLevelScreenDLC");
    send("showLevelScreenDLC");
    EXPECT_EQ(calls("IntroScreen.showIntro(8)"), 1);
    EXPECT_EQ(calls("LevelScreenDLC.showLevel(33)"), 2);
    // The mark for cutscene 8 goes into the extra campaign's save, whereas the one for cutscene 4
    // is in the main save.
    EXPECT_TRUE(shell->sharedDLC->data().get("intro8_isShown").toBoolean());

    // Step 5 is the finished state: the map switches to its closing music and shows the home
    // button.
    shell->gameSprite->_levelPassedDLC = 5;
    send("showLevelScreenDLC");
    EXPECT_EQ(main::musicEnv::curMusName, "finalDLC");
    EXPECT_EQ(main::musicEnv::vol, 0.8);
    EXPECT_TRUE(platform::as<game::testing::StandInScreen>(shell->levelScreenDLC)->home->visible());

    // The map of the main campaign shows exactly the buttons asked for.
    send("hideAllLevels");
    // The requests are remembered until the map opens and are then replayed in a fixed order, so
    // the casino comes before level 7 although it was asked for later.
    send("showLevel7");
    send("showLevelCasino");
    game::testing::callLog().clear();
    send("showLevelScreen");
    EXPECT_EQ(game::testing::callLog(),
              (std::vector<std::string>{"LevelScreen.hideAllLevels", "LevelScreen.showLevelCasino",
                                        "LevelScreen.showLevel(7)", "LevelScreen.clearBlackScreen"}));
}

}  // namespace
