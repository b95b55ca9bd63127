/*
 * Checks the betting rules first as plain functions on numbers, then through the race and casino
 * screens, which are shown, tapped and run forward in time. A tap is judged by the commands the
 * shell recorded, the sounds played, the panels' positions and the money left. Saved bets and
 * money are set before a screen is shown, because it takes its opening state from them. Tests that
 * show a screen for each case repeat the fixture's set-up and tear-down around it, so that no case
 * inherits another's records.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/display/sprite.h"
#include "platform/saves/shared_object.h"
#include "screen_fixture.h"
#include "screens/bet_support.h"
#include "screens/casino_select_screen.h"
#include "screens/cover_clips.h"
#include "screens/race_select_screen.h"

using screens::CasinoSelectScreen;
using screens::RaceSelectScreen;
using Commands = std::vector<std::string>;

namespace {

class BettingTest : public screens::testing::ScreenTest {
protected:
    // Writes one value to the saved game; call it before showing the screen that is to open with
    // it.
    static void store(const std::string& key, const platform::Value& value) {
        auto so = platform::SharedObject::getLocal("savegame");
        so->data().set(key, value);
        so->flush();
    }
};

TEST_F(BettingTest, StoredBetsReadAsSavedOrAsTheFirstBetWhenMissing) {
    struct Case {
        const char* why;
        platform::Value stored;
        // The bet expected under each of the two ranges. They differ just for a missing or null
        // value, which gives the range's first bet: 100 for races, 10 for the casino.
        std::uint32_t race, casino;
    };
    // A stored number is not clamped to the range or rounded to a step. It loses its fraction and
    // wraps to 32 unsigned bits, so -50 becomes 4294967296 - 50 = 4294967246.
    const Case cases[] = {
        {"missing", platform::Value(), 100, 10},
        {"null", platform::Value(nullptr), 100, 10},
        {"within both ranges", platform::Value(std::uint32_t{100}), 100, 100},
        {"a race bet", platform::Value(std::uint32_t{350}), 350, 350},
        {"off the step, kept", platform::Value(std::uint32_t{125}), 125, 125},
        {"a fraction from an older save", platform::Value(125.7), 125, 125},
        {"zero", platform::Value(0), 0, 0},
        {"negative, as an unsigned integer", platform::Value(-50), 4294967246u, 4294967246u},
        {"above the range", platform::Value(4294967000.0), 4294967000u, 4294967000u},
        {"not a number", platform::Value("lots"), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screens::storedBet(c.stored, screens::kRaceBets), c.race) << c.why;
        EXPECT_EQ(screens::storedBet(c.stored, screens::kCasinoBets), c.casino) << c.why;
    }
}

TEST_F(BettingTest, ArrowsMoveABetOutsideTheRangeOnlyTowardsIt) {
    struct Case {
        std::uint32_t bet;
        bool up;
        std::uint32_t after;  // unchanged: the arrow does nothing
    };
    // Race bets run from 100 to 500 in steps of 50. From 125, down would give 75, below the range,
    // so the bet stays; from 0, up gives 50, still below the range but nearer to it. At
    // 4294967246, adding 50 would wrap to 0.
    const Case cases[] = {
        {4294967246u, true, 4294967246u},  // would wrap round to a small bet
        {4294967246u, false, 4294967196u},
        {600, true, 600},
        {600, false, 550},
        {125, true, 175},
        {125, false, 125},
        {0, true, 50},
        {0, false, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t bet = c.bet;
        const bool moved = c.up ? screens::raiseBet(bet, screens::kRaceBets) : screens::lowerBet(bet, screens::kRaceBets);
        EXPECT_EQ(bet, c.after) << c.bet << (c.up ? " up" : " down");
        // The returned flag must agree with the bet: true exactly when the value changed.
        EXPECT_EQ(moved, c.after != c.bet) << c.bet << (c.up ? " up" : " down");
    }
}

TEST_F(BettingTest, MoneyIsComparedAsSignedNumbers) {
    struct Case {
        std::uint32_t bet;
        std::int64_t money;
        bool refused;
    };
    // As an unsigned 32-bit number, -5 would be 4294967291 and seem to cover the bet of 100. In
    // the last case, cutting 2^40 to 32 bits would leave 0 and refuse a bet the player can pay.
    const Case cases[] = {{300, 300, false}, {300, 299, true}, {100, -5, true}, {10, 0, true}, {500, 1LL << 40, false}};
    for (const Case& c : cases) EXPECT_EQ(screens::betAboveMoney(c.bet, c.money), c.refused) << c.bet << " vs " << c.money;
}

TEST_F(BettingTest, RaceArrowsStayWithinTheirBoundsAndDimAtThem) {
    store("_lastBet1Rac", platform::Value(450));
    auto screen = show<RaceSelectScreen>("RaceSelectScreen");
    screen->updateMoneyTxt();
    EXPECT_EQ(screen->betScreen2Amount->text(), "450");
    // No bet was stored for the second race, so it opens at the lowest one, with its down arrow
    // already dimmed.
    EXPECT_EQ(screen->betScreen3Amount->text(), "100");
    EXPECT_DOUBLE_EQ(screen->raceScreen3DownAr->alpha(), 0.6);
    EXPECT_EQ(screen->carOneBet->currentFrameLabel(), "_selected");
    tap(screen->raceScreen2UpAr);
    EXPECT_EQ(screen->betRaceOne, 500u);
    EXPECT_DOUBLE_EQ(screen->raceScreen2UpAr->alpha(), 0.6);
    // The bet is at 500 by now, so this tap must add neither money nor a second click.
    tap(screen->raceScreen2UpAr);
    EXPECT_EQ(screen->betRaceOne, 500u);
    EXPECT_EQ(sounds(), Commands{"click2"}) << "a dimmed arrow changes nothing and is silent";
    tap(screen->raceScreen3DownAr);
    EXPECT_EQ(screen->betRaceTwo, 100u);
    tap(screen->raceScreen3UpAr);
    EXPECT_EQ(screen->betScreen3Amount->text(), "150");
    // One step up from the lower bound makes the down arrow bright again.
    EXPECT_DOUBLE_EQ(screen->raceScreen3DownAr->alpha(), 1);
}

TEST_F(BettingTest, RaceStartsAreCheckedForMoneyThenForACar) {
    struct Case {
        const char* why;
        std::int64_t money;
        bool race2;
        bool clearCar;
        Commands commands;
        const char* sound;
        int warningFrame;  // 0: no warning
    };
    // The bets open at 100, as none is stored. Warning frame 1 means the bet is above the money, 2
    // that no car is chosen, and 3 that the money is exactly 0. With 50 and no car both checks
    // would fail, and frame 1 shows that money is tested first.
    const Case cases[] = {
        {"race 1 with the bet equal to the money", 100, false, false,
         {"hideStartScreen", "checkRace", "startLevel22", "showRaceHUD", "closeRaceScreen"}, "click1", 0},
        {"race 1 one short", 99, false, false, {}, "buyErr", 1},
        {"no money sends the player to the casino", 0, false, false, {}, "buyErr", 3},
        {"negative money never passes", -40, true, false, {}, "buyErr", 1},
        {"race 2 without a car", 400, true, true, {}, "buyErr", 2},
        {"race 2 without a car and without money: money first", 50, true, true, {}, "buyErr", 1},
        {"race 2 with car 1", 400, true, false,
         {"hideStartScreen", "checkRaceBet", "checkRace", "startLevel21", "showRaceHUD", "closeRaceScreen"}, "click1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The test framework also calls SetUp before the body and TearDown after it, so the
        // fixture has to bear two calls of either in a row.
        SetUp();
        screens::GameState::setMoney(c.money);
        auto screen = show<RaceSelectScreen>("RaceSelectScreen");
        // Car 1 is selected when the screen opens, so tapping it leaves no car chosen.
        if (c.clearCar) tap(screen->carOneBet);
        // Drops what was recorded so far, including the sound of the car tap, so that the checks
        // below see the start button's effects alone.
        recorder->clearRecords();
        tap(c.race2 ? screen->raceScreen3Start : screen->raceScreen2Start);
        EXPECT_EQ(shell->commands(), c.commands);
        EXPECT_EQ(sounds(), Commands{c.sound});
        if (c.warningFrame) {
            EXPECT_EQ(screen->weaponWarningMC->currentFrame(), c.warningFrame);
            // The warning slides down to y 40, stays a while and is back above the stage at -30
            // within 4.7 seconds of the tap.
            runSeconds(0.7);
            EXPECT_NEAR(screen->weaponWarningMC->y(), 40, 0.5);
            runSeconds(4);
            EXPECT_NEAR(screen->weaponWarningMC->y(), -30, 0.5);
        }
        TearDown();
    }
}

TEST_F(BettingTest, CarTogglesChooseAtMostOne) {
    auto screen = show<RaceSelectScreen>("RaceSelectScreen");
    tap(screen->carThreeBet);
    EXPECT_EQ(screen->carOneBet->currentFrameLabel(), "_up");
    EXPECT_EQ(screen->carThreeBet->currentFrameLabel(), "_selected");
    EXPECT_EQ((std::vector<bool>{screen->CAR1_SEL, screen->CAR2_SEL, screen->CAR3_SEL, screen->CAR4_SEL}),
              (std::vector<bool>{false, false, true, false}));
    // A second tap on the chosen car clears it without falling back to car 1, so having no car is
    // a valid state.
    tap(screen->carThreeBet);
    EXPECT_FALSE(screen->CAR3_SEL);
    EXPECT_EQ(screen->carThreeBet->currentFrameLabel(), "_up");
    EXPECT_EQ(sounds(), Commands(2, "click2"));
}

TEST_F(BettingTest, PanelsSlideAndClosingReturnsToTheMap) {
    // Starts from another tune, so that the change to "map" on closing can be seen.
    main::musicEnv::fadeTo("race");
    auto screen = show<RaceSelectScreen>("RaceSelectScreen");
    double y = screen->raceScreen3->y();
    // Panel 1 is the choice of race, so race 2 has its stakes on panel 3. That panel comes in from
    // the right while the choice leaves to the left.
    tap(screen->raceSelectTwo);
    runSeconds(0.8);
    EXPECT_NEAR(screen->raceScreen1->x(), RaceSelectScreen::kLeftX, 0.5);
    EXPECT_NEAR(screen->raceScreen3->x(), RaceSelectScreen::kShownX, 0.5);
    // A slide changes x alone; the panel keeps the height it was laid out at.
    EXPECT_DOUBLE_EQ(screen->raceScreen3->y(), y);
    tap(screen->raceScreen3Back);
    runSeconds(0.8);
    EXPECT_NEAR(screen->raceScreen1->x(), RaceSelectScreen::kShownX, 0.5);
    EXPECT_NEAR(screen->raceScreen3->x(), RaceSelectScreen::kRightX, 0.5);
    tap(screen->raceScreen1Back);
    EXPECT_EQ(shell->commands(), (Commands{"hideRaceHUD", "showLevelScreen", "closeRaceScreen"}));
    EXPECT_EQ(main::musicEnv::curMusName, "map");
    EXPECT_DOUBLE_EQ(main::musicEnv::vol, 0.6);
}

// Both games tapped in one frame (two fingers): one stake panel opens, and its BACK brings the
// choice back with no panel left behind; the other game opens after that.
TEST_F(BettingTest, OneStakePanelOpensAtATime) {
    struct Menu {
        const char* name;
        // Also fills the race or casino reference that the other function reads, so it must be
        // called before backs.
        std::function<std::array<platform::Ref<platform::Sprite>, 5>()> show;  // choice 1, 2, panel 1, 2, 3
        std::function<std::array<platform::Ref<platform::Sprite>, 3>()> backs;  // of panels 1, 2 and 3
        double shownX, leftX, rightX;
    };
    platform::Ref<RaceSelectScreen> race;
    platform::Ref<CasinoSelectScreen> casino;
    const Menu menus[] = {
        {"race",
         [&] {
             race = show<RaceSelectScreen>("RaceSelectScreen");
             return std::array{race->raceSelectOne, race->raceSelectTwo, race->raceScreen1, race->raceScreen2,
                               race->raceScreen3};
         },
         [&] { return std::array{race->raceScreen1Back, race->raceScreen2Back, race->raceScreen3Back}; }, RaceSelectScreen::kShownX,
         RaceSelectScreen::kLeftX, RaceSelectScreen::kRightX},
        {"casino",
         [&] {
             casino = show<CasinoSelectScreen>("CasinoSelectScreen");
             return std::array{casino->casinoSelectOne, casino->casinoSelectTwo, casino->casinoScreen1,
                               casino->casinoScreen2, casino->casinoScreen3};
         },
         [&] { return std::array{casino->casinoScreen1Back, casino->casinoScreen2Back, casino->casinoScreen3Back}; },
         CasinoSelectScreen::kShownX, CasinoSelectScreen::kLeftX, CasinoSelectScreen::kRightX},
    };
    for (const Menu& menu : menus) {
        SCOPED_TRACE(menu.name);
        SetUp();
        const auto [one, two, choice, first, second] = menu.show();
        const auto [choiceBack, firstBack, secondBack] = menu.backs();
        // No time runs between the two taps, so both land before any panel has moved.
        tap(one);
        tap(two);
        runSeconds(0.8);
        // Game 1's panel waits on the left and game 2's on the right, with the choice between
        // them. Opening game 1 therefore sends the choice to the right, and opening game 2 sends
        // it to the left.
        EXPECT_NEAR(choice->x(), menu.rightX, 0.5);
        EXPECT_NEAR(first->x(), menu.shownX, 0.5);
        EXPECT_NEAR(second->x(), menu.rightX, 0.5) << "the second game's panel stays out of sight";
        // A single click shows that the second tap was ignored, not merely overtaken by the first
        // slide.
        EXPECT_EQ(sounds(), Commands{"click1"});
        tap(secondBack);  // the hidden panel's BACK, tapped with the shown one's
        tap(firstBack);
        runSeconds(0.8);
        EXPECT_NEAR(choice->x(), menu.shownX, 0.5);
        EXPECT_NEAR(first->x(), menu.leftX, 0.5);
        EXPECT_NEAR(second->x(), menu.rightX, 0.5);
        tap(two);
        tap(one);
        // On the race screen this button closes the whole screen, so a tap that got through while
        // the choice is leaving would show up in the commands.
        tap(choiceBack);
        runSeconds(0.8);
        EXPECT_NEAR(choice->x(), menu.leftX, 0.5);
        EXPECT_NEAR(second->x(), menu.shownX, 0.5);
        EXPECT_NEAR(first->x(), menu.leftX, 0.5);
        EXPECT_TRUE(shell->commands().empty()) << "the choice panel's BACK, tapped in the same frame, stays out of reach";
        TearDown();
    }
}

TEST_F(BettingTest, CasinoWithoutMoneyCreditsThirtyInsteadOfStarting) {
    screens::GameState::setMoney(0);
    // Kept as a starting point because the achievement table is global and may already hold a
    // count; the test looks for a rise of one.
    int bankrupt = main::ach::db.at("bankrupt").cntCur;
    auto screen = show<CasinoSelectScreen>("CasinoSelectScreen");
    EXPECT_EQ(screen->betScreen2Amount->text(), "10");
    EXPECT_DOUBLE_EQ(screen->casinoScreen2DownAr->alpha(), 0.6);
    recorder->clearRecords();
    // With no money the start button credits 30 and stays on the screen; it takes a second tap,
    // further down, to start the game.
    tap(screen->casinoScreen3Start);
    EXPECT_TRUE(shell->commands().empty());
    EXPECT_TRUE(sounds().empty()) << "the credit has no sound";
    EXPECT_EQ(screens::GameState::money(), 30);
    EXPECT_EQ(screen->moneyAmount->text(), "30");
    EXPECT_EQ(main::ach::db.at("bankrupt").cntCur, bankrupt + 1);
    // Reads the amount back from the saved game after a restart, so a credit held just in memory
    // would not pass.
    saves.restart();
    EXPECT_EQ(platform::SharedObject::getLocal("savegame")->data().get("_money").toInt(), 30);
    // Children are drawn in index order, so the last one is on top.
    EXPECT_TRUE(platform::is<screens::paperBankCreditOnceMC>(screen->getChildAt(screen->numChildren() - 1)))
        << "the note lies on top of the screen";
    tap(screen->casinoScreen3Start);
    EXPECT_EQ(shell->commands(), (Commands{"hideStartScreen", "checkCasino", "startLevel24", "closeCasinoScreen"}));
}

TEST_F(BettingTest, CasinoGameOneNeedsASideAndMoneyBeforeIt) {
    struct Case {
        const char* why;
        std::int64_t money;
        bool clearSide;
        Commands commands;
        std::vector<std::string> sounds;
        int warningFrame;
    };
    // The bet is 10, the casino's first. Frame 2 asks for a side and frame 1 says the bet is above
    // the money, as with 5 against 10.
    const Case cases[] = {
        {"side 1 chosen", 400, false, {"hideStartScreen", "checkCasinoBet", "checkCasino", "startLevel23", "closeCasinoScreen"},
         {"click1"}, 0},
        {"no side", 400, true, {}, {"buyErr"}, 2},
        {"five to spend, ten bet", 5, false, {}, {"buyErr"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        screens::GameState::setMoney(c.money);
        auto screen = show<CasinoSelectScreen>("CasinoSelectScreen");
        // Side 1 is chosen when the screen opens, so this tap clears it.
        if (c.clearSide) tap(screen->carOneBet);
        recorder->clearRecords();
        tap(screen->casinoScreen2Start);
        EXPECT_EQ(shell->commands(), c.commands);
        EXPECT_EQ(sounds(), c.sounds);
        if (c.warningFrame) {
            EXPECT_EQ(screen->weaponWarningMC->currentFrame(), c.warningFrame);
        }
        // Holds for the started game too: the screen itself does not take the stake from the
        // money.
        EXPECT_EQ(screens::GameState::money(), c.money);
        TearDown();
    }
}

TEST_F(BettingTest, AShownPanelStandsCentredOnTheStage) {
    // Where a shown panel stands is fixed (the race's at x 109, the casino's at x 98); what it
    // draws is centred on the 480-wide stage either way.
    struct Case {
        const char* panel;
        double shownAt;
    };
    const Case cases[] = {{"raceChoicePanel", 109}, {"raceBetPanel1", 109},    {"raceBetPanel2", 109},
                          {"casinoChoicePanel", 98}, {"casinoBetPanel1", 98}, {"casinoBetPanel2", 98}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        auto panel = platform::createSymbolAs<platform::Sprite>(c.panel);
        ASSERT_TRUE(panel);
        panel->setX(c.shownAt);
        shell->addChild(panel);
        // Measured in the shell's coordinates, so the box includes the x set above and can be
        // compared with the stage's middle, 480 / 2 = 240.
        const platform::Rectangle box = panel->getBounds(shell);
        EXPECT_NEAR(box.x + box.width / 2, 240, 1.5) << box.x << ".." << box.right();
        shell->removeChild(panel);
    }
}

}  // namespace
