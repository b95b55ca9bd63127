/*
 * Tests the main menu and the dialogs it leads to: the new-game warning and the three screens of
 * the extra campaign. Saved values are written, a screen is built, a button is tapped or Enter
 * pressed, and the commands reaching the shell are compared. A choice that needs an answer sends
 * its command at once, while one that starts a game sends its commands about a second later, so
 * the timed checks look on both sides of that second.
 */
#include <gtest/gtest.h>

#include "main/cookie.h"
#include "platform/core/trace.h"
#include "platform/saves/shared_object.h"
#include "screen_fixture.h"
#include "screens/dlc_screens.h"
#include "screens/intro_screen.h"
#include "screens/start_screen.h"
#include "screens/warning_screen.h"
#include "support/trace_capture.h"

using screens::StartScreen;
using Commands = std::vector<std::string>;

namespace {

class MenuTest : public screens::testing::ScreenTest {
protected:
    // What the shell does on "showStartScreen".
    platform::Ref<StartScreen> showMenu() {
        auto menu = show<StartScreen>("StartScreen");
        menu->clearBlackScreen();
        // The continue button's state comes from the save, so a test stores its values before this
        // call or calls checkButtons() again afterwards, as the continue test does.
        menu->checkButtons();
        return menu;
    }
    static void save(const std::string& store, const std::string& key, const platform::Value& value) {
        auto so = platform::SharedObject::getLocal(store);
        so->data().set(key, value);
        // Flushed at once, so that the value is already stored when a test calls saves.restart().
        so->flush();
    }
    void pressEnter() {
        // The key is only queued here; the frame that follows delivers it.
        stage->queueKeyDown(StartScreen::kEnterKey);
        runFrames(1);
    }
};

TEST_F(MenuTest, NewGameAndContinueFollowTheSavedStep) {
    struct Case {
        const char* why;
        // Undefined means that the key is not written at all, whereas null is written; both must
        // count as no campaign.
        platform::Value levelPassed;
        // Frame 2 shows that there is nothing to continue, frame 1 that there is; step 0 counts as
        // something.
        int continueFrame;
        Commands atOnce;
        Commands oneSecondLater;
    };
    const Case cases[] = {
        {"no saved campaign: start at once, behind a fade", platform::Value(), 2, {}, {"startGame", "hideStartScreen"}},
        {"a null step counts as missing", platform::Value(nullptr), 2, {}, {"startGame", "hideStartScreen"}},
        {"step 0 is a saved campaign: ask first", platform::Value(0), 1, {"showWarningScreen"}, {}},
        {"step 12: ask first", platform::Value(12), 1, {"showWarningScreen"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        if (!c.levelPassed.isUndefined()) save("savegame", "_levelPassed", c.levelPassed);
        auto menu = showMenu();
        EXPECT_EQ(menu->continueButton->currentFrame(), c.continueFrame);
        tap(menu->startButton);
        EXPECT_EQ(shell->commands(), c.atOnce);
        // An empty atOnce marks the rows that start without asking, and those alone raise the
        // cover.
        EXPECT_EQ(menu->blackScreen != nullptr, c.atOnce.empty()) << "the cover only when a start is pending";
        EXPECT_EQ(main::musicEnv::isplayed, false);
        runSeconds(0.9);
        EXPECT_EQ(shell->commands(), c.atOnce) << "nothing before the second is up";
        runSeconds(0.2);
        // For the rows that ask, nothing is appended: after 1.1 s the warning command must still
        // be the only one, so no start runs behind the dialog.
        Commands all = c.atOnce;
        all.insert(all.end(), c.oneSecondLater.begin(), c.oneSecondLater.end());
        EXPECT_EQ(shell->commands(), all);
        EXPECT_EQ(sounds(), Commands{"click1"});
        TearDown();
    }
}

TEST_F(MenuTest, ContinueWithoutASaveIsSilentAndWithOneStartsAfterASecond) {
    auto menu = showMenu();
    tap(menu->continueButton);
    runSeconds(1.5);
    EXPECT_TRUE(shell->commands().empty());
    EXPECT_TRUE(sounds().empty());

    save("savegame", "_levelPassed", platform::Value(3));
    menu->checkButtons();
    tap(menu->continueButton);
    EXPECT_EQ(menu->continueButton->currentFrame(), 3);
    EXPECT_NE(menu->blackScreen, nullptr);
    runSeconds(1.05);
    EXPECT_EQ(shell->commands(), (Commands{"continueGame", "hideStartScreen"}));
    EXPECT_EQ(sounds(), Commands{"click1"});
}

TEST_F(MenuTest, ExtraCampaignButtonChoosesByAchievementRateAnswerAndSave) {
    struct Case {
        const char* why;
        bool mistake;
        // Key stored in the rate cookie, or null for none. rateAppYes and rateAppDLC count as
        // agreement, rateAppNo does not.
        const char* rateKey;
        bool extraSaved;
        Commands atOnce;
        Commands oneSecondLater;
        int clicks;
    };
    // The conditions apply in this order: achievement, agreement, extra save. The first row meets
    // the last two and still gets the notice.
    const Case cases[] = {
        {"main campaign unfinished: the notice, whatever else", false, "rateAppYes", true, {"showScreenDLC3"}, {}, 1},
        {"finished, never agreed to rate: the prompt", true, nullptr, true, {"showScreenDLC2"}, {}, 1},
        {"declining at the hub does not count", true, "rateAppNo", false, {"showScreenDLC2"}, {}, 1},
        {"agreed here, no extra save: starts at once", true, "rateAppDLC", false, {}, {"startNewGameDLC", "hideStartScreen"}, 2},
        {"agreed at the hub, extra save: its menu", true, "rateAppYes", true, {"showScreenDLC1"}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        if (c.mistake) main::ach::getAch("mistake");
        if (c.rateKey) main::Cookie("rate").put(c.rateKey, platform::Value(1));
        if (c.extraSaved) save("savegameDLC", "_levelPassedDLC", platform::Value(2));
        auto menu = showMenu();
        recorder->clearRecords();
        tap(menu->dlcButton);
        EXPECT_EQ(shell->commands(), c.atOnce);
        runSeconds(1.05);
        Commands all = c.atOnce;
        all.insert(all.end(), c.oneSecondLater.begin(), c.oneSecondLater.end());
        EXPECT_EQ(shell->commands(), all);
        EXPECT_EQ(sounds(), Commands(c.clicks, "click1"));
        EXPECT_EQ(menu->dlcButton->currentFrame(), 1);
        TearDown();
    }
}

TEST_F(MenuTest, EnterActsOnlyWhileTheMenuIsOnTheStageAndUncovered) {
    // With a step saved, Enter asks at once through "showWarningScreen", so a press that works
    // adds an entry with no delay to wait for.
    save("savegame", "_levelPassed", platform::Value(4));
    // Music is set going so that the last check can tell whether Enter stopped it.
    main::musicEnv::fadeTo("level20");
    auto intro = show<screens::IntroScreen>("IntroScreen");  // the cutscene screen, hidden above the menu
    intro->setVisible(false);
    auto menu = platform::createSymbolAs<StartScreen>("StartScreen");
    shell->addChildAt(menu, 0);
    pressEnter();
    EXPECT_EQ(shell->commands(), Commands{"showWarningScreen"}) << "a hidden cutscene screen covers nothing";

    auto warning = platform::createSymbolAs<screens::NewGameWarningScreen>("NewGameWarningScreen");
    // Index 1 lies above the menu and below the still hidden cutscene screen, so the warning alone
    // covers the menu.
    shell->addChildAt(warning, 1);
    pressEnter();
    EXPECT_EQ(shell->commands(), Commands{"showWarningScreen"}) << "no second warning while one is shown";

    // The previous cover is taken away before the next is tried, so that one cause at a time keeps
    // Enter from working.
    shell->removeChild(warning);
    intro->setVisible(true);
    pressEnter();
    EXPECT_EQ(shell->commands(), Commands{"showWarningScreen"}) << "the credits play over the menu";

    intro->setVisible(false);
    shell->removeChild(menu);
    pressEnter();
    EXPECT_EQ(shell->commands(), Commands{"showWarningScreen"}) << "a removed menu hears nothing";
    EXPECT_EQ(main::musicEnv::isplayed, true);
}

TEST_F(MenuTest, LinksOpenTheConfiguredPagesOnly) {
    test_support::TraceCapture trace;
    auto menu = showMenu();
    tap(menu->publisherButton);
    tap(menu->facebookButton);
    tap(menu->twitterButton);
    trace.restore();
    int opened = 0;
    // rfind with position 0 can match only at the start of a line, so this counts the openings
    // that have an https address.
    for (const auto& line : trace.lines())
        if (line.rfind("[navigateToURL] https://", 0) == 0) ++opened;
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(sounds(), Commands(3, "click1"));
    EXPECT_TRUE(shell->commands().empty());
}

TEST_F(MenuTest, WarningConfirmErasesTheMainSaveAtOnceAndStartsASecondLater) {
    save("savegame", "_levelPassed", platform::Value(9));
    save("savegameDLC", "_levelPassedDLC", platform::Value(2));
    auto warning = show<screens::NewGameWarningScreen>("NewGameWarningScreen");
    warning->clearBlackScreen();
    tap(warning->resumeButton);
    // After the restart the main step must still be gone, while the extra campaign's stays at 2.
    // No command has been sent by then, so the erasing does not wait for the delayed start.
    saves.restart();
    EXPECT_TRUE(platform::SharedObject::getLocal("savegame")->data().get("_levelPassed").isUndefined());
    EXPECT_EQ(platform::SharedObject::getLocal("savegameDLC")->data().get("_levelPassedDLC").toInt(), 2);
    EXPECT_TRUE(shell->commands().empty());
    runSeconds(1.05);
    EXPECT_EQ(shell->commands(), (Commands{"startGame", "hideStartScreen", "closeWarningScreen"}));
}

TEST_F(MenuTest, WarningCancelOnlyCloses) {
    save("savegame", "_levelPassed", platform::Value(9));
    auto warning = show<screens::NewGameWarningScreen>("NewGameWarningScreen");
    tap(warning->playAgainButton);
    EXPECT_EQ(shell->commands(), Commands{"closeWarningScreen"});
    EXPECT_EQ(platform::SharedObject::getLocal("savegame")->data().get("_levelPassed").toInt(), 9);
    EXPECT_EQ(sounds(), Commands{"click1"});
}

TEST_F(MenuTest, ExtraCampaignScreensSendTheirCommandsInOrder) {
    auto first = show<screens::dlcScreen1>("dlcScreen1");
    // On this screen noButtonRate continues the extra campaign and yesButtonRate starts it anew,
    // whatever the names suggest.
    tap(first->noButtonRate);
    runSeconds(1.05);
    EXPECT_EQ(shell->commands(), (Commands{"continueGameDLC", "hideStartScreen", "closeScreenDLC1"}));
    shell->received.clear();
    tap(first->yesButtonRate);
    runSeconds(1.05);
    EXPECT_EQ(shell->commands(), (Commands{"startNewGameDLC", "hideStartScreen", "closeScreenDLC1"}));

    shell->received.clear();
    auto prompt = show<screens::dlcScreen2>("dlcScreen2");
    // The closing button is tapped first, because yesButtonRate stores the key and the check that
    // closing stores nothing would then fail.
    tap(prompt->noButtonRate);
    EXPECT_FALSE(main::Cookie("rate").isKeyExist("rateAppDLC")) << "closing stores nothing";
    tap(prompt->yesButtonRate);
    EXPECT_TRUE(main::Cookie("rate").isKeyExist("rateAppDLC"));
    auto notice = show<screens::dlcScreen3>("dlcScreen3");
    tap(notice->yesButtonRate);
    // Both buttons of the prompt close it, so "closeScreenDLC2" appears twice. The five clicks
    // below are two taps on each of the first two screens and one on the notice.
    EXPECT_EQ(shell->commands(), (Commands{"closeScreenDLC2", "closeScreenDLC2", "closeScreenDLC3"}));
    EXPECT_EQ(sounds(), Commands(5, "click2"));
}

}  // namespace
