// The casino tables through the loader: scripted flicks and throws reach every reading, the
// readings at the edges of their bands, the draw, the result two seconds after a counted
// reading, and the restart button, which a counted result takes away.
#include <gtest/gtest.h>

#include <cmath>

#include "casino_fixture.h"
#include "main/cookie.h"

namespace levels::testing {
namespace {

// What the coin table did once the coin rested.
enum class CoinOutcome { Flat, UpsideDown, Restart };

// The helpers leave the level in coin, and outcome() and expectedResult() read it from there, so
// both need an openCoin or flickAfterSettling call first.
class CoinTableTest : public CasinoTest {
protected:
    // The flicks below were found on this seed after a one-second wait.
    void flickAfterSettling(double pull) {
        // The seed goes in before the level loads, so every call with this bet has the same draw
        // and only the pull differs. openCoin runs one frame itself, and the 24 that follow bring
        // the wait to about a second at 24 frames a second. The pulls in the tests hold only for
        // this seed and wait.
        openCoin(true, false, 3);
        frames(24);
        flick(pull);
        // Both ends must be watched: a coin that never touched the table brings up the restart
        // button without setting CHECK_COIN_SIDE. At 600 frames runUntil gives up without failing,
        // so it is the callers' checks that notice a coin still moving.
        runUntil([&] { return coin->CHECK_COIN_SIDE || coin->buttonForRestart->visible(); });
    }
    // Restart is what remains when neither face is visible, so it is also the answer before any
    // reading. Tests therefore check the button or CHECK_COIN_SIDE as well.
    CoinOutcome outcome() const {
        if (coin->coinSide1->visible()) return CoinOutcome::Flat;
        if (coin->coinSide2->visible()) return CoinOutcome::UpsideDown;
        return CoinOutcome::Restart;
    }
    // The result follows WIN, which is drawn when the level is set up, and not the side the coin
    // came to rest on.
    std::string expectedResult() const { return coin->WIN ? "showCasinoScreen2Win" : "showCasinoScreen2Lose"; }
};

TEST_F(CoinTableTest, FlicksReachEveryReading) {
    struct Row {
        double pull;
        CoinOutcome outcome;
        bool onTable;
    };
    const Row rows[] = {
        {0.6, CoinOutcome::Flat, true},
        {0.7, CoinOutcome::UpsideDown, true},
        {1.2, CoinOutcome::Flat, true},
        {1.3, CoinOutcome::UpsideDown, true},
        {0.5, CoinOutcome::Restart, false},  // knocked along its stand, never on the table
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("pull " + std::to_string(row.pull));
        // The log carries over from row to row, and the last row's command would spoil the exact
        // comparisons below.
        log->commands.clear();
        flickAfterSettling(row.pull);
        EXPECT_TRUE(coin->FINGER_COIN);
        EXPECT_EQ(coin->TABLE_COIN, row.onTable);
        EXPECT_EQ(outcome(), row.outcome);
        // 48 frames are the two seconds after which a counted reading sends its result.
        frames(48);
        if (row.outcome == CoinOutcome::Restart) {
            EXPECT_TRUE(coin->buttonForRestart->visible());
            EXPECT_TRUE(log->commands.empty()) << "nothing is settled";
            click(coin->buttonForRestart);
            EXPECT_EQ(log->commands, std::vector<std::string>{"resetLevel"});
        } else {
            const auto& face = row.outcome == CoinOutcome::Flat ? coin->coinSide1 : coin->coinSide2;
            // The draw is 0 or 1 while clip frames count from 1, so a drawn 0 shows frame 1 and a
            // drawn 1 shows frame 2.
            EXPECT_EQ(face->currentFrame(), coin->opponentScoreVar + 1) << "the face drawn at set-up";
            EXPECT_EQ(log->commands, std::vector<std::string>{expectedResult()});
            frames(48);
            EXPECT_EQ(log->commands.size(), 1u) << "the result goes once";
        }
    }
}

// A coin counts as flat within about 5 degrees of 0 and as upside down within about 5 degrees of
// 180, on either side. Anything between, such as 6, 90 or 174, offers the restart.
TEST_F(CoinTableTest, RestingAnglesAtTheEdgesOfTheBands) {
    struct Row {
        double radians;
        CoinOutcome outcome;
    };
    const Row rows[] = {
        {radians(5), CoinOutcome::Flat},          {radians(6), CoinOutcome::Restart},
        {radians(174), CoinOutcome::Restart},     {radians(175), CoinOutcome::UpsideDown},
        {radians(-175), CoinOutcome::UpsideDown}, {radians(-5.4), CoinOutcome::Flat},
        {2 * M_PI + 0.05, CoinOutcome::Flat},  // read from the clip's -180..180 rotation: 3 degrees
        {radians(90), CoinOutcome::Restart},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("angle " + std::to_string(row.radians));
        openCoin(false, true, 5);
        restAt(coin->bodyCoin, 300, 230, row.radians);
        // The clip takes over the body's angle in this frame. The two contact flags are set by
        // hand only after it, so that the reading in the next frame finds the new rotation.
        frames(1);
        coin->FINGER_COIN = true;
        coin->TABLE_COIN = true;
        frames(1);
        // The flag says that the coin was read, not that it counted: it is set for the leaning
        // rows too.
        EXPECT_TRUE(coin->CHECK_COIN_SIDE);
        EXPECT_EQ(outcome(), row.outcome);
        EXPECT_EQ(coin->buttonForRestart->visible(), row.outcome == CoinOutcome::Restart);
    }
}

TEST_F(CoinTableTest, ACountedTossCannotBeRestartedAnyMore) {
    // First the coin is only knocked along its stand: the restart button comes up.
    flickAfterSettling(0.5);
    ASSERT_TRUE(coin->buttonForRestart->visible());
    // A second flick still counts; from then on the button is gone and taps do nothing.
    for (double pull = 0.6; pull < 2.0 && !coin->CHECK_COIN_SIDE; pull += 0.1) {
        flick(pull);
        runUntil([&] { return coin->CHECK_COIN_SIDE; }, 150);
    }
    ASSERT_TRUE(coin->CHECK_COIN_SIDE);
    // Needed beside the flag, since a coin that comes to rest leaning also sets CHECK_COIN_SIDE.
    ASSERT_NE(outcome(), CoinOutcome::Restart);
    EXPECT_FALSE(coin->buttonForRestart->visible());
    log->commands.clear();
    click(coin->buttonForRestart);
    // The two taps fall inside the two seconds before the result. With the 48 frames below, 60
    // pass in all, enough for the result to arrive, and a working button would have added
    // resetLevel to the log.
    frames(12);
    click(coin->buttonForRestart);
    frames(48);
    EXPECT_EQ(log->commands, std::vector<std::string>{expectedResult()}) << "the result reaches the shell";
}

TEST_F(CoinTableTest, TheBetSideComesUpFourTimesInFive) {
    struct Row {
        bool side1, side2;
        int icon;
        int betFace;  // the drawn value that wins
    };
    for (const Row& row : {Row{true, false, 2, 1}, Row{false, true, 1, 0}}) {
        int wins = 0;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            openCoin(row.side1, row.side2, seed);
            EXPECT_EQ(coin->coinCasIcon->currentFrame(), row.icon);
            EXPECT_EQ(coin->WIN, coin->opponentScoreVar == row.betFace);
            wins += coin->WIN ? 1 : 0;
        }
        // Four in five of 200 seeds is 160 wins, and the limits allow 20 either way. The seeds are
        // fixed, so the count is the same on each run.
        EXPECT_GT(wins, 140);
        EXPECT_LT(wins, 180);
    }
    // With no bet on either side there is nothing to win, and the drawn value stays 0.
    openCoin(false, false);
    EXPECT_FALSE(coin->WIN);
    EXPECT_EQ(coin->opponentScoreVar, 0);
}

TEST_F(CoinTableTest, TheTutorialShowsOnTheFirstVisitOnly) {
    openCoin(true, false);
    EXPECT_TRUE(coin->tutorCoin->visible());
    frames(59);  // 2.5 s
    EXPECT_DOUBLE_EQ(coin->tutorCoin->alpha(), 1);
    frames(26);
    EXPECT_FALSE(coin->tutorCoin->visible());
    EXPECT_TRUE(main::Cookie("countForAch").isKeyExist("tutorCoin"));
    // The cookie key set by the first visit has to outlive newRun, as it is what keeps the
    // tutorial hidden on the second.
    newRun();
    openCoin(true, false);
    EXPECT_FALSE(coin->tutorCoin->visible());
}

class DiceTableTest : public CasinoTest {};

TEST_F(DiceTableTest, ThrowsAreReadAndSettledAfterTwoSeconds) {
    struct Row {
        std::uint64_t seed;
        std::int32_t sum, opponent;
        const char* result;  // nullptr: a tie, the restart button
    };
    // Found by throwing after one second on these seeds.
    const Row rows[] = {
        {1, 8, 5, "showCasinoScreenWin"},
        {7, 5, 8, "showCasinoScreenLose"},
        {3, 10, 10, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("seed " + std::to_string(row.seed));
        openDice(row.seed);
        // Replaces the opponent's drawn score before the throw, so that each row fixes its own
        // comparison: 8 against 5 wins, 5 against 8 loses, 10 against 10 ties.
        dice->opponentScoreVar = row.opponent;
        frames(23);
        log->commands.clear();
        throwDice();
        EXPECT_FALSE(dice->buttonForShoot->visible());
        EXPECT_EQ(plays("clickSound"), 1);
        runUntil([&] { return dice->CHECK_COIN_SIDE; });
        EXPECT_TRUE(dice->TABLE_DICE);
        EXPECT_EQ(dice->scoreAll, row.sum);
        EXPECT_EQ(dice->playerCasinoScoreTxt->text(), std::to_string(row.sum));
        // 46 frames stop just short of the 48 that make two seconds, and the 3 below carry the
        // table past them.
        frames(46);
        EXPECT_TRUE(log->commands.empty()) << "two seconds pass first";
        frames(3);
        if (row.result) {
            EXPECT_EQ(log->commands, std::vector<std::string>{row.result});
            EXPECT_FALSE(dice->buttonForRestart->visible());
        } else {
            EXPECT_TRUE(log->commands.empty());
            EXPECT_TRUE(dice->buttonForRestart->visible());
        }
        EXPECT_EQ(dice->armCasinoMC->currentFrame(), 36) << "the arm holds its last frame";
        // A fresh recorder starts the sound count again, or the next row would find this row's
        // click as well as its own.
        recorder = &platform::SoundMixer::useRecorder();
    }
}

// One unreadable die voids the whole throw: the outer two read 4 and 1, yet scoreAll stays 0 and
// no result is sent.
TEST_F(DiceTableTest, ADieOnItsEdgeIsReadButNothingIsSummed) {
    openDice(1);
    frames(23);
    throwDice();
    frames(2);
    restAt(dice->bodyDice1, 150, 230, 0);
    restAt(dice->bodyDice2, 250, 230, radians(96));  // leaning
    restAt(dice->bodyDice3, 350, 230, radians(180));
    frames(1);
    dice->TABLE_DICE = true;
    frames(1);
    EXPECT_TRUE(dice->CHECK_COIN_SIDE);
    EXPECT_TRUE(dice->DICE_INCORRECT);
    EXPECT_EQ(dice->score1, 4);
    EXPECT_EQ(dice->score3, 1) << "the dice after the leaning one are still read";
    EXPECT_EQ(dice->scoreAll, 0);
    EXPECT_TRUE(dice->buttonForRestart->visible());
    frames(60);
    EXPECT_TRUE(log->commands.empty());
}

TEST_F(DiceTableTest, EachDieShowsOneFaceUprightAndItIsTheFaceCounted) {
    struct Row {
        double degrees;
        std::int32_t first, other;  // the face seen on die 1, and on dice 2 and 3
    };
    // The face shown is that of the nearest quarter turn, so it changes between 40 and 50 degrees,
    // and -130 shows the face of -90. The closing -90 row leaves the dice at an angle that can be
    // read, which the score checks after the loop need.
    const Row rows[] = {{0, 4, 6}, {90, 6, 4}, {180, 3, 1}, {-90, 1, 3}, {-178, 3, 1}, {40, 4, 6}, {50, 6, 4}, {-130, 1, 3}, {-90, 1, 3}};
    openDice(1);
    frames(23);
    throwDice();
    frames(2);
    for (const auto& row : rows) {
        SCOPED_TRACE("degrees " + std::to_string(row.degrees));
        restAt(dice->bodyDice1, 150, 230, radians(row.degrees));
        restAt(dice->bodyDice2, 250, 230, radians(row.degrees));
        restAt(dice->bodyDice3, 350, 230, radians(row.degrees));
        frames(1);
        for (const auto& die : {dice->bodyDice1, dice->bodyDice2, dice->bodyDice3}) {
            auto face = die->child<platform::MovieClip>("faceMC");
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->currentFrame(), die == dice->bodyDice1 ? row.first : row.other);
            // Adds the die's turn to the face's own turn within it and folds the sum into
            // -180..180. A die at 50 degrees with its face turned by -90 is seen at -40, within
            // the 45 allowed.
            double seen = std::remainder(die->rotation() + face->rotation(), 360.0);
            EXPECT_LE(std::abs(seen), 45.0) << "the face is read upright";
        }
    }
    dice->TABLE_DICE = true;
    frames(1);
    ASSERT_TRUE(dice->CHECK_COIN_SIDE);
    EXPECT_EQ(dice->bodyDice1->child<platform::MovieClip>("faceMC")->currentFrame(), dice->score1);
    EXPECT_EQ(dice->bodyDice3->child<platform::MovieClip>("faceMC")->currentFrame(), dice->score3);
}

TEST_F(DiceTableTest, DiceAtRestWithoutTouchingTheTableOfferARestart) {
    openDice(1);
    frames(23);
    log->commands.clear();
    throwDice();
    frames(1);
    // Caught in the air and held there: they rest without ever reaching the table.
    restAt(dice->bodyDice1, 200, 150, 0);
    restAt(dice->bodyDice2, 240, 150, 0);
    restAt(dice->bodyDice3, 280, 150, 0);
    // One frame is enough to offer the restart, because restAt has already put all three bodies to
    // sleep.
    frames(1);
    EXPECT_FALSE(dice->TABLE_DICE);
    EXPECT_TRUE(dice->buttonForRestart->visible());
    click(dice->buttonForRestart);
    EXPECT_EQ(log->commands, std::vector<std::string>{"resetLevel"});
}

// Unlike the face shown, a reading exists only within 5 degrees of a quarter turn, and elsewhere
// dieFaceAt returns an empty optional. The first die and the other two carry different numbers at
// the same angle.
TEST(DiceReadings, FacesByAngleAndDrawing) {
    struct Row {
        std::int32_t degrees;
        std::optional<std::int32_t> first, other;
    };
    const Row rows[] = {
        {0, 4, 6},     {5, 4, 6},     {-5, 4, 6},   {180, 3, 1},  {-180, 3, 1},           {175, 3, 1},
        {90, 6, 4},    {85, 6, 4},    {95, 6, 4},   {-90, 1, 3},  {-95, 1, 3},            {-85, 1, 3},
        {6, {}, {}},   {84, {}, {}},  {96, {}, {}}, {174, {}, {}}, {-174, {}, {}},        {45, {}, {}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(dieFaceAt(true, row.degrees), row.first) << row.degrees;
        EXPECT_EQ(dieFaceAt(false, row.degrees), row.other) << row.degrees;
        if (row.first) {
            // Half a turn away, kept within -180..180: 95 becomes -85 and -5 becomes 175. Opposite
            // faces add up to 7, as 6 and 1 do for the first die at 95 and -85.
            const std::int32_t opposite = row.degrees > 0 ? row.degrees - 180 : row.degrees + 180;
            EXPECT_EQ(*dieFaceAt(true, row.degrees) + *dieFaceAt(true, opposite), 7) << row.degrees;
        }
    }
}

TEST(CasinoDraw, BoundariesOfTheRunningShare) {
    const WeightedTable coin{{0, 1}, {1, 4}};
    struct Row {
        double r;
        std::optional<double> value;
    };
    // The weights 1 and 4 add up to 5, so value 0 owns the share up to 0.2, that limit included,
    // and value 1 the rest.
    for (const Row& row : {Row{0, 0}, Row{0.2, 0}, Row{0.2000001, 1}, Row{0.9999999, 1}}) {
        EXPECT_EQ(pickWeighted(coin, row.r), row.value) << row.r;
    }
    // With no weight to share out, or no entries, there is no value to pick, and the answer is
    // empty rather than the first entry.
    EXPECT_EQ(pickWeighted({{7, 0}, {9, 0}}, 0.5), std::nullopt) << "weightless";
    EXPECT_EQ(pickWeighted({}, 0.5), std::nullopt);
    const auto& opponent = opponentScoreTable();
    // The table runs from 3 to 18, the lowest and highest sums of three dice. The share of 3 ends
    // somewhere between 0.09 and 0.11.
    EXPECT_EQ(pickWeighted(opponent, 0), 3);
    EXPECT_EQ(pickWeighted(opponent, 0.09), 3);
    EXPECT_EQ(pickWeighted(opponent, 0.11), 5);
    EXPECT_EQ(pickWeighted(opponent, 0.9999999), 18);
}

}  // namespace
}  // namespace levels::testing
