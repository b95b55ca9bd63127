/*
 * Runs a four-car betting race and checks its start light, the bet's effects, its outcomes and its
 * marker tests. The fixture loads the level with a seed, sets the bet flags and only then adds the
 * level to the holder, as the tests read the bet's effects before any frame has run. From there
 * each test steps frames and reads the level's public state or the commands the holder has
 * collected.
 */
#include "race_level_fixture.h"

namespace levels::test {
namespace {

using objects::carJaguarTop;

class BettingRace : public RaceLevelTest {
protected:
    platform::Ref<Level21> level;

    // A betCar of 0 matches no car, so all four flags stay false and the race runs without a bet.
    void start(std::uint64_t seed, int betCar) {
        level = load<Level21>("Level21", seed);
        ASSERT_TRUE(level);
        level->CAR1_SEL = betCar == 1;
        level->CAR2_SEL = betCar == 2;
        level->CAR3_SEL = betCar == 3;
        level->CAR4_SEL = betCar == 4;
        holder->addChild(level);
    }
    // Takes the car number from 1 to 4 and does no range check. The reference outlives the local
    // array because the level holds the cars too, so it must not be kept after the level has gone.
    carJaguarTop& car(int n) const {
        const platform::Ref<carJaguarTop> cars[] = {level->car1, level->car2, level->car3, level->car4};
        return *cars[n - 1];
    }
};

// With weights 1 and 4 the first key owns 1/5 of the range, so r = 0.2 still gives key 0 and
// anything above it gives key 1.
TEST(WeightedDraw, PicksByShareWithTheUpperEdgeIncluded) {
    struct Case {
        const char* why;
        Level21::WeightTable table;
        double r;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"r at the first share's edge", {{0, 1}, {1, 4}}, 0.2, 0},
        {"r just above it", {{0, 1}, {1, 4}}, 0.2000001, 1},
        {"r = 0", {{0, 1}, {1, 4}}, 0.0, 0},
        {"empty table", {}, 0.5, std::nullopt},
        {"all weights 0 give the first key", {{7, 0}, {8, 0}}, 0.9, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(Level21::pseudoRandom(c.table, c.r), c.expected) << c.why;
}

TEST_F(BettingRace, TheLightHoldsEveryCarForAHundredFramesThenReleasesThem) {
    start(2, 3);
    frames(1);
    std::vector<b2Vec2> grid;
    for (int n = 1; n <= 4; ++n) grid.push_back(car(n).bodyC->b2body()->GetPosition());
    struct Step {
        int call;
        int lightFrame;
        bool allowed;
    };
    // One frame has already run for the grid positions, so the count starts at 1 and the first
    // step runs 24 - 1 = 23 more.
    int calls = 1;
    // The light changes on calls 25, 50, 75 and 100; rows 24 and 99 pin the call just before a
    // change.
    for (const Step s : {Step{24, 1, false}, Step{25, 2, false}, Step{50, 3, false}, Step{75, 4, false}, Step{99, 4, false},
                         Step{100, 5, true}}) {
        frames(s.call - calls);
        calls = s.call;
        EXPECT_EQ(level->light_frame, s.lightFrame) << "call " << s.call;
        EXPECT_EQ(level->svetoforMC->currentFrame(), s.lightFrame) << "call " << s.call;
        EXPECT_EQ(level->light_allow, s.allowed) << "call " << s.call;
        if (s.call == 99) {
            for (int n = 1; n <= 4; ++n) {
                EXPECT_FLOAT_EQ(car(n).bodyC->b2body()->GetPosition().x, grid[n - 1].x) << "car" << n << " moved early";
            }
            EXPECT_TRUE(level->carSelectMC->visible());
        }
    }
    EXPECT_FALSE(level->carSelectMC->visible());
    // Long enough to tell a clip that rests on frame 13 from one that is only passing through it.
    frames(40);
    EXPECT_EQ(level->svetoforMC->currentFrame(), 13) << "the green phase plays once and stops";
}

TEST_F(BettingRace, TheBetCarIsMarkedFavouredByTheDrawAndFollowedByTheCamera) {
    start(2, 3);  // seed 2 draws a favoured race
    EXPECT_EQ(level->opponentScoreVar, 1);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(car(n).BOOL_POS, n == 3) << n;
    EXPECT_DOUBLE_EQ(level->carSelectMC->x(), car(3).x());
    EXPECT_DOUBLE_EQ(level->carSelectMC->y(), car(3).y());
    frames(1);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(car(n).RANDOM_PRIOR, n == 3) << n;
    EXPECT_EQ(level->focus, car(3).bodyC);
    // The cars are numbered in child order, tied to the level, and the markers are hidden.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(car(n).carNum, n);
    EXPECT_FALSE(level->getChildByName("wp4")->visible());
    EXPECT_FALSE(level->getChildByName("wpp11")->visible());
    // As a child of the holder the display does not leave with the level, so the level has to drop
    // it itself when it is removed.
    EXPECT_EQ(level->hudSpriteMC->parent(), holder) << "the display moves to the level's holder";
}

TEST_F(BettingRace, EachOutcomeArrivesOnce48FramesAfterTheBetCarFinishes) {
    struct Case {
        const char* why;
        std::uint64_t seed;
        int betCar;
        int favoured;
        const char* command;
    };
    // Each row relies on what its seed produces. A change in the number or order of the random
    // draws can call for other seeds.
    const Case cases[] = {
        {"favoured win", 2, 2, 1, "showRace2ScreenWin"},
        {"favoured loss", 3, 4, 1, "showRace2ScreenLose"},
        {"unfavoured loss", 1, 3, 0, "showRace2ScreenLose"},
        {"unfavoured win", 12, 2, 0, "showRace2ScreenWin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The framework has already run SetUp once, so each round first closes the previous one;
        // the last round is closed by the framework.
        TearDown();
        SetUp();
        start(c.seed, c.betCar);
        EXPECT_EQ(level->opponentScoreVar, c.favoured);
        int finished = -1;
        for (int frame = 0; frame < 1200 && holder->commands.empty(); ++frame) {
            frames(1);
            // Only the first frame that shows the finish is kept, as the flag may stay set while
            // the loop waits for the command.
            if (finished < 0 && car(c.betCar).THIS_FINISH) finished = holder->frame;
        }
        // Runs past the result so that a second command would show up in the list.
        frames(60);
        ASSERT_EQ(commandTypes(), std::vector<std::string>{c.command});
        EXPECT_EQ(holder->commands[0].frame, finished + 48);
        EXPECT_EQ(car(c.betCar).levelPlace == 0, std::string(c.command) == "showRace2ScreenWin");
        holder->removeChild(level);
        EXPECT_FALSE(level->hudSpriteMC) << "destroy drops the display";
    }
}

TEST_F(BettingRace, TheCarsQuickMarkerTestAnswersAsTheRuntimeThroughARace) {
    start(2, 2);
    // One instance serves all four cars for the whole race, so anything it keeps between calls is
    // tested as well.
    objects::MarkerHitTest test;
    int hits = 0;
    for (int frame = 0; frame < 1200 && holder->commands.empty(); ++frame) {
        frames(1);
        for (int n = 1; n <= 4; ++n) {
            const carJaguarTop& c = car(n);
            for (const auto& marker : {c.currWP, c.currPP}) {
                if (!marker) continue;
                const bool expected = marker->hitTestObject(c.carSprite.get());
                ASSERT_EQ(test.hit(marker, c.carSprite), expected) << "car " << n << ", frame " << holder->frame;
                hits += expected;
            }
        }
    }
    // Without this, two tests that both answered false throughout would pass.
    EXPECT_GT(hits, 20) << "the cars touched their markers";
}

TEST_F(BettingRace, WithoutABetNoCarReportsAndTheRaceRunsOut) {
    start(2, 0);
    frames(900);
    EXPECT_FALSE(level->FOCUS_TRIG);
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(car(n).BOOL_POS);
    EXPECT_TRUE(holder->commands.empty());
}

}  // namespace
}  // namespace levels::test
