/*
 * Drives whole campaign runs by command and checks which level is loaded, what is saved and what
 * the next run reads back. Commands go to the shell, which loads levels through the loader and
 * writes progress to one save for the main campaign and another for the extra one. Calling start()
 * again begins a new run on the same save, so values stored earlier in a test are still there. The
 * last test works the mission display's buttons by sending them click events.
 */
#include <gtest/gtest.h>

#include "game/hud.h"
#include "game/level_interfaces.h"
#include "main/music_env.h"
#include "platform/input/mouse_event.h"
#include "shell_fixture.h"

namespace {

using namespace game;
using game::testing::ShellTest;
using game::testing::StandInLevel;

TEST_F(ShellTest, ANewGameIsSavedAndContinuedInTheNextRun) {
    send("continueGame");
    PhysicsGame& rifle = loader();
    // These flags, the old stake and the 999 are left over on purpose: a new game has to wipe
    // them, and without them the checks below would pass on untouched defaults.
    rifle.SCOPE_FOUR = rifle.SCOPE_FOUR_EQUIP = rifle.DAMAGE_THREE_EQUIP = true;
    rifle.CHECKPOINT_LEV_20 = true;
    shell->shared->data().set("_lastBet1Rac", 50);
    GameLogic::setMoney(999);

    send("startGame");
    EXPECT_EQ(calls("IntroScreen.showIntro(1)"), 1);
    EXPECT_EQ(GameLogic::_money, 400);
    EXPECT_TRUE(saved("_lastBet1Rac").isUndefined());
    send("startGameAfterIntro");
    EXPECT_EQ(loader().levelArt->className(), "Level27");
    EXPECT_TRUE(dynamic_cast<TitleCardFlag&>(*loader().levelArt).SHOW_TITLE);
    EXPECT_TRUE(GameLogic::ON_TRAINING);
    // A new game owns part 1 of each kind and nothing else, mounted or not.
    for (auto kind : PhysicsGame::kRifleKinds) {
        for (int part = 1; part <= 4; ++part) {
            EXPECT_EQ(rifle.rifleFlag(kind, part, false), part == 1) << PhysicsGame::rifleKey(kind, part, false);
            EXPECT_EQ(rifle.rifleFlag(kind, part, true), part == 1) << PhysicsGame::rifleKey(kind, part, true);
        }
    }
    EXPECT_FALSE(rifle.CHECKPOINT_LEV_20);
    EXPECT_TRUE(saved("_scope1Buy").toBoolean());

    send("startLevel1");
    // The level reports its completion first and its step second. Sent from the level, the step
    // would still be stored in the other order, but the completion screen would no longer appear.
    sendFromLevel("levelCompleteScreen");
    sendFromLevel("level1Passed");
    EXPECT_EQ(saved("_levelPassed").toInt(), 1);

    start();  // the next run
    send("continueGame");
    ASSERT_TRUE(loader().levelArt);
    EXPECT_EQ(loader().levelArt->className(), "Level28");
    EXPECT_EQ(shell->gameSprite->_levelPassed, 1);
    EXPECT_EQ(GameLogic::_money, 400);
    EXPECT_EQ(saved("_money").toInt(), 400);
    EXPECT_EQ(calls("Level28.checkLevel(1)"), 1);
}

TEST_F(ShellTest, ContinueReadsMoneyStepAndPersonsAsStored) {
    struct Case {
        platform::Value money;
        int personBuy;
        std::int32_t moneyAfter;
    };
    // Missing money and stored money of 0 are different cases: the first gives the starting 400,
    // the second stays 0. The row without money has to come first, since the save survives start()
    // and a later row's amount would still be in it.
    const Case cases[] = {{platform::Value(), 0, 400}, {platform::Value(std::int32_t{0}), 3, 0}, {platform::Value(1234.0), 14, 1234}};
    for (const auto& c : cases) {
        start();
        if (!c.money.isUndefined()) shell->shared->data().set("_money", c.money);
        shell->shared->data().set("_personBuy", c.personBuy);
        shell->shared->data().set("_levelPassed", 7);
        send("continueGame");
        EXPECT_EQ(GameLogic::_money, c.moneyAfter);
        EXPECT_EQ(shell->gameSprite->_personBuy, c.personBuy);
        EXPECT_EQ(loader()._personBuy, c.personBuy);
        EXPECT_EQ(calls("Level28.checkPerson(" + std::to_string(c.personBuy) + ")"), 1);
        EXPECT_FALSE(GameLogic::ON_TRAINING);
    }
}

TEST_F(ShellTest, CampaignCommandsLoadLevelsAndRecordSteps) {
    send("continueGame");
    send("startLevel13");
    EXPECT_EQ(loader().levelArt->className(), "Level13");
    EXPECT_TRUE(dynamic_cast<TitleCardFlag&>(*loader().levelArt).SHOW_TITLE);
    // A restart loads the same level again but leaves out the title card that the first load asked
    // for.
    send("resetLevel");
    EXPECT_EQ(loader().levelArt->className(), "Level13");
    EXPECT_FALSE(dynamic_cast<TitleCardFlag&>(*loader().levelArt).SHOW_TITLE);

    // The saved step starts above the one reported: 5 becomes 3, so a passed level stores its own
    // number and not the higher of the two.
    shell->shared->data().set("_levelPassed", 5);
    send("level3Passed");
    EXPECT_EQ(saved("_levelPassed").toInt(), 3);

    // The extra campaign keeps the main one's progress.
    send("startNewGameDLC");
    EXPECT_EQ(calls("IntroScreen.showIntro(7)"), 1);
    // There are two flags of this name, one in the shell and one static in GameLogic, and starting
    // the extra campaign has to clear both.
    EXPECT_FALSE(shell->IN_GAME);
    EXPECT_FALSE(GameLogic::IN_GAME);
    EXPECT_TRUE(GameLogic::IN_DLC);
    send("level2PassedDLC");
    EXPECT_EQ(shell->sharedDLC->data().get("_levelPassedDLC").toInt(), 2);
    EXPECT_EQ(saved("_levelPassed").toInt(), 3);
    send("startLevel33");
    game::testing::callLog().clear();
    send("titleFinished");  // main step 3 starts nothing here; extra step 2 + 30 neither
    // Extra steps are offset by 30 to give the level number, so step 3 asks for 3 + 30 = 33, the
    // level already loaded.
    shell->gameSprite->_levelPassedDLC = 3;
    send("titleFinished");  // 33: the held extra mission starts
    EXPECT_EQ(game::testing::callLog(), std::vector<std::string>{"Level33.startLevel"});

    shell->sharedDLC->data().set("_levelPassedDLC", 4);
    send("continueGameDLC");
    EXPECT_EQ(main::musicEnv::curMusName, "mapDLC");
    EXPECT_FALSE(loader().levelArt);
    // The stored step 4 is offset in the same way, so the map is asked for level 34. No level is
    // loaded until the player picks one there.
    EXPECT_EQ(calls("LevelScreenDLC.showLevel(34)"), 1);
}

TEST_F(ShellTest, OneLevelTriedAloneRunsUnderTheShellWithTheSavedProgress) {
    shell->shared->data().set("_levelPassed", 4);
    shell->shared->data().set("_money", 77);
    shell->shared->data().set("_scope3Equip", true);
    // No continueGame is sent here, so the saved step, scope and money must be read by
    // startAtLevel itself.
    shell->startAtLevel(5);
    ASSERT_TRUE(loader().levelArt);
    EXPECT_EQ(loader().levelArt->className(), "Level5");
    EXPECT_FALSE(dynamic_cast<TitleCardFlag&>(*loader().levelArt).SHOW_TITLE);
    EXPECT_EQ(loader()._levelPassed, 4);
    EXPECT_TRUE(loader().SCOPE_THREE_EQUIP);
    EXPECT_EQ(GameLogic::_money, 77);
    EXPECT_FALSE(shell->introScreen->visible());
    sendFromLevel("levelCompleteScreen");
    sendFromLevel("level5Passed");
    EXPECT_EQ(count("LevelCompleteScreen"), 1);
    EXPECT_EQ(saved("_levelPassed").toInt(), 5);
}

TEST_F(ShellTest, TheMissionDisplayButtons) {
    send("continueGame");
    HUD& hud = *shell->gameSprite->hud;
    ASSERT_TRUE(hud.pauseButtonListMC);
    const auto click = [](const platform::Ref<platform::MovieClip>& button) {
        button->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK, true));
    };
    frames(2);
    EXPECT_EQ(hud.pauseButtonListMC->currentFrame(), 1);
    // Two clicks cancel out, which shows that the button toggles. The third click leaves the game
    // paused, so the reset button below has a pause to lift.
    click(hud.pauseButton);
    click(hud.pauseButton);
    EXPECT_FALSE(HUD::_paused);
    click(hud.pauseButton);
    frames(12);
    EXPECT_EQ(hud.pauseButtonListMC->currentFrame(), 9);  // rests open
    click(hud.resetButton);
    EXPECT_FALSE(HUD::_paused);
    EXPECT_EQ(loader().levelArt->className(), "Level28");

    // The art's "mainMenuButton" leads to the hub; during the training it ends the training.
    GameLogic::ON_TRAINING = true;
    // Level 27 replaces the Level28 loaded so far, so finding Level28 again after the click proves
    // that the button loaded the hub.
    send("startLevel27");
    click(hud.levelButton);
    EXPECT_EQ(hud.levelButton->name(), "mainMenuButton");
    EXPECT_FALSE(GameLogic::ON_TRAINING);
    EXPECT_EQ(loader().levelArt->className(), "Level28");
    EXPECT_TRUE(dynamic_cast<HubLevel&>(*loader().levelArt).INTRO1_FINISHED);
    EXPECT_FALSE(hud.visible());
    send("showHUD");
    EXPECT_TRUE(hud.visible());

    // Field and art names cross over: hud.levelButton is the one whose art is called
    // "mainMenuButton", while this field opens the start screen and unloads the level.
    click(hud.mainMenuButton);
    EXPECT_EQ(count("StartScreen"), 1);
    EXPECT_FALSE(loader().levelArt);

    // On the tall phone the list sits 44 points further right.
    const double x = hud.pauseButtonListMC->x();
    platform::Capabilities::selectDevice("iphone5");
    start();
    send("continueGame");
    // The list is looked up again through the shell, because hud was bound to the display of the
    // earlier run.
    EXPECT_EQ(shell->gameSprite->hud->pauseButtonListMC->x(), x + 44);
}

}  // namespace
