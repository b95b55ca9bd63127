#include <gtest/gtest.h>

#include <limits>

#include "main/ach.h"
#include "shell_fixture.h"

namespace {

using namespace game;
using game::testing::ShellTest;
using game::testing::StandInScreen;

struct BetsTest : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        send("continueGame");
        // The counters are looked up in main::ach::db with at(), which throws for an unknown name,
        // so the table is set up before a test reads one.
        main::ach::init("myAch", nullptr);
        main::ach::loadAchFromCookie();
    }
    int counter(const char* name) { return main::ach::db.at(name).cntCur; }
};

TEST_F(BetsTest, ResultsSettleTheStakeAndReopenTheBettingScreen) {
    // The credit sets the balance instead of adding to it: 100 with a stake of 200 lost would be
    // -100, and the row expects 200, not 100. A stake of 0 lost at 0 earns the credit too, because
    // what counts is the balance after the loss. At the top, 2147483600 + 100 would pass the
    // 32-bit limit, so the row expects 2147483647.
    struct Case {
        const char* name;
        std::int64_t money;
        const char* result;
        std::int64_t stake;  // the screen's stake for that game (both stakes of the screen get it)
        std::int64_t moneyAfter;
        const char* counter;  // raised by one
        bool creditNote;
        int screensNow, screensAfter3s;
        const char* screen;
    };
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"race win", 400, "showRaceScreenWin", 100, 500, "drive", false, 1, 1, "RaceSelectScreen"},
        {"race loss", 400, "showRaceScreenLose", 100, 300, nullptr, false, 1, 1, "RaceSelectScreen"},
        {"bet race win", 50, "showRace2ScreenWin", 70, 120, "drive", false, 1, 1, "RaceSelectScreen"},
        {"dice loss to zero", 100, "showCasinoScreenLose", 100, 200, "bankrupt", true, 0, 1, "CasinoSelectScreen"},
        {"coin loss past zero", 100, "showCasinoScreen2Lose", 200, 200, "bankrupt", true, 0, 1, "CasinoSelectScreen"},
        {"stake 0 lost", 250, "showCasinoScreenLose", 0, 250, nullptr, false, 1, 1, "CasinoSelectScreen"},
        {"stake 0 lost at 0", 0, "showRaceScreenLose", 0, 200, "bankrupt", true, 0, 1, "RaceSelectScreen"},
        {"coin win", 10, "showCasinoScreen2Win", 5, 15, "oneArmBand", false, 1, 1, "CasinoSelectScreen"},
        {"win at the top", 2147483600, "showCasinoScreenWin", 100, max, "oneArmBand", false, 1, 1, "CasinoSelectScreen"},
    };
    for (const auto& c : cases) {
        GameLogic::setMoney(c.money);
        const bool race = std::string(c.screen) == "RaceSelectScreen";
        StandInScreen::stakes[0] = StandInScreen::stakes[1] = c.stake;
        send(race ? "showRaceScreen" : "showCasinoScreen");
        send(race ? "checkRace" : "checkCasino");
        // The betting screen is closed before the result is sent, so a screen counted afterwards
        // is one that the result itself opened.
        send(race ? "closeRaceScreen" : "closeCasinoScreen");
        // All rows run in one shell and the counters carry over, so a row compares against the
        // value just before its result.
        const int before = c.counter ? counter(c.counter) : 0;
        send(c.result);
        EXPECT_EQ(GameLogic::_money, c.moneyAfter) << c.name;
        EXPECT_EQ(saved("_money").toNumber(), static_cast<double>(c.moneyAfter)) << c.name;
        if (c.counter) {
            EXPECT_EQ(counter(c.counter), before + 1) << c.name;
        }
        EXPECT_EQ(count("paperBankCreditOnceMC"), c.creditNote ? 1 : 0) << c.name;
        EXPECT_EQ(count(c.screen), c.screensNow) << c.name;
        // With the credit note up, the betting screen returns only after a delay. At 24 frames a
        // second, 70 frames fall just short of three seconds and the 3 below pass it, which pins
        // the delay from both sides.
        frames(70);  // 2.9 s
        EXPECT_EQ(count(c.screen), c.screensNow) << c.name;
        frames(3);
        EXPECT_EQ(count(c.screen), c.screensAfter3s) << c.name;
        // tidy up for the next case
        send(race ? "closeRaceScreen" : "closeCasinoScreen");
        // Removing a child shifts the indexes after it, so the inner loop stops at one removal and
        // the outer loop counts again.
        while (shell->numChildren() && count("paperBankCreditOnceMC")) {
            for (int i = 0; i < shell->numChildren(); ++i) {
                if (shell->getChildAt(i)->className() == "paperBankCreditOnceMC") {
                    shell->removeChildAt(i);
                    break;
                }
            }
        }
    }
}

TEST_F(BetsTest, StakesAndChoicesAreTakenAndSaved) {
    StandInScreen::stakes[0] = 30;
    StandInScreen::stakes[1] = 70;
    StandInScreen::choices[0] = true;
    send("showRaceScreen");
    send("checkRaceBet");
    // The first choice is released before the second is made, so CAR1_SEL can end up false only if
    // taking the new choice clears the old one.
    StandInScreen::choices[0] = false;
    StandInScreen::choices[2] = true;
    send("checkRaceBet");
    send("checkRace");
    // With this released no choice is set any more, which the later checkRaceBet relies on.
    StandInScreen::choices[2] = false;
    EXPECT_EQ(shell->betRacOne, 30);
    EXPECT_EQ(shell->betRacTwo, 70);
    // Saved as unsigned integers, as the betting screens read them.
    for (const char* key : {"_lastBet1Rac", "_lastBet2Rac"}) EXPECT_EQ(saved(key).kind(), platform::Value::Kind::UInt) << key;
    EXPECT_EQ(saved("_lastBet1Rac").toUint(), 30u);
    EXPECT_EQ(saved("_lastBet2Rac").toUint(), 70u);
    const GameLogic& state = *shell->gameSprite;
    EXPECT_EQ((std::vector<bool>{state.CAR1_SEL, state.CAR2_SEL, state.CAR3_SEL, state.CAR4_SEL}),
              (std::vector<bool>{false, false, true, false}));

    // No choice leaves the earlier one.
    send("checkRaceBet");
    EXPECT_TRUE(state.CAR3_SEL);

    // A stake beyond what money can be is held to the money range.
    StandInScreen::stakes[0] = std::int64_t{1} << 40;
    send("showCasinoScreen");
    send("checkCasino");
    // The same stake has two limits: 2 to the power 40 becomes 2147483647 in the shell, but
    // 4294967295 in the save, whose value is unsigned.
    EXPECT_EQ(shell->betCasOne, std::numeric_limits<std::int32_t>::max());
    for (const char* key : {"_lastBet1Cas", "_lastBet2Cas"}) EXPECT_EQ(saved(key).kind(), platform::Value::Kind::UInt) << key;
    EXPECT_EQ(saved("_lastBet1Cas").toUint(), std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(saved("_lastBet2Cas").toUint(), 70u);
    StandInScreen::stakes[0] = StandInScreen::stakes[1] = 0;
}

TEST_F(BetsTest, EnteringTheCasinoBrokeGivesThirty) {
    struct Case {
        std::int64_t money, after;
        int credits;
    };
    // The gift also sets the balance: -50 becomes 30, not -20. A balance of 1 is left alone, so
    // the limit lies between 0 and 1.
    for (const Case& c : {Case{0, 30, 1}, Case{-50, 30, 1}, Case{1, 1, 0}}) {
        GameLogic::setMoney(c.money);
        const int before = counter("bankrupt");
        send("showCasinoScreen");
        EXPECT_EQ(GameLogic::_money, c.after);
        EXPECT_EQ(counter("bankrupt"), before + c.credits);
        send("closeCasinoScreen");
    }
    // The race betting screen gives nothing.
    GameLogic::setMoney(0);
    send("showRaceScreen");
    EXPECT_EQ(GameLogic::_money, 0);
}

}  // namespace
