// A computer car that makes no headway towards its way point is put back on the racing line;
// without that, a car wedged on a curb never finishes and a bet on it is never settled.

#include <cmath>
#include <limits>
#include <vector>

#include "objects/placed_parameters.h"
#include "objects/stuck_watch.h"
#include "race_fixture.h"

namespace objects::test {
namespace {

TEST(StuckWatch, ACarThatGainsTooLittleInThreeSecondsIsStuck) {
    struct Case {
        const char* why;
        double first;        // distance on the first frame after taking aim
        double perFrame;     // change a frame (negative: nearer)
        double wobble;       // added on every other frame
        int stuckAtFrame;    // 0-based frame that answers true; -1: none in 300 frames
    };
    const int look = StuckWatch::kPatienceFrames - 1;
    const Case cases[] = {
        {"racing: 5 px a frame nearer", 1400, -5, 0, -1},
        {"creeping half a pixel a frame: 36 px in three seconds", 1000, -0.5, 0, -1},
        {"standing still", 500, 0, 0, look},
        {"sliding along a wall at 0.15 px a frame", 500, -0.15, 0, look},
        {"shaking against a curb", 500, 0, 1.5, look},
        {"circling a missed point: nearer and farther, never better", 300, 0, 20, look},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StuckWatch watch;
        watch.aim();
        int firstStuck = -1;
        for (int i = 0; i < 300 && firstStuck < 0; ++i) {
            if (watch.stuck(c.first + c.perFrame * i + (i % 2 ? c.wobble : 0))) firstStuck = i;
        }
        EXPECT_EQ(firstStuck, c.stuckAtFrame);
    }
}

TEST(StuckWatch, HeadwayInOneLookStillCountsTheNext) {
    StuckWatch watch;
    watch.aim();
    int i = 0;
    double distance = 600;
    for (; i < StuckWatch::kPatienceFrames; ++i, distance -= 2) ASSERT_FALSE(watch.stuck(distance)) << i;  // 144 px nearer
    for (int k = 0; k < StuckWatch::kPatienceFrames - 1; ++k, ++i) ASSERT_FALSE(watch.stuck(distance)) << i;
    EXPECT_TRUE(watch.stuck(distance)) << "a stop after good headway is found at the next look";
}

TEST(StuckWatch, ANewAimStartsThePatienceAgain) {
    StuckWatch watch;
    for (int i = 0; i < StuckWatch::kPatienceFrames - 1; ++i) ASSERT_FALSE(watch.stuck(400));
    watch.aim();
    for (int i = 0; i < StuckWatch::kPatienceFrames - 1; ++i) ASSERT_FALSE(watch.stuck(400));
}

class RaceRecovery : public RaceTest {};

// A car on the grid drives into a wall across its way to its first way point. It is put back at
// rest on the way point it passed last ("wp10", beyond the wall), facing "wp1", and races on.
TEST_F(RaceRecovery, AWedgedCarIsPutBackOnTheRacingLineAndRacesOn) {
    auto car = placeCar<carJaguarTop>("carJaguarTop", "car1", 1);
    ASSERT_TRUE(car);
    car->carNum = 1;
    auto wall = platform::createSymbol("boxStatic");
    ASSERT_TRUE(wall);
    wall->setName("wall");
    wall->setX(car->x() + 55);
    wall->setY(car->y());
    wall->setScaleX(1);
    wall->setScaleY(8);
    race->addChild(wall);
    ASSERT_TRUE(configureBodyChild(*race, "wall", {{"type", "Static"}}));
    start();
    frames(1);
    race->light_allow = true;

    const platform::Point passed = Oval::at(Oval::wayPoint(10));
    double nearestToPassed = std::numeric_limits<double>::infinity();
    for (int frame = 0; frame < 24 * 6 && car->currWPnumb == 1; ++frame) {
        frames(1);
        const b2Vec2 p = car->bodyC->b2body()->GetPosition();
        nearestToPassed = std::min(nearestToPassed, std::hypot(p.x * 30 - passed.x, p.y * 30 - passed.y));
    }
    EXPECT_LT(nearestToPassed, 30) << "put back on the way point it passed last";
    EXPECT_GT(car->currWPnumb, 1) << "the car reached its way point after all";
    frames(24 * 20);
    EXPECT_GT(car->currPPtotal, 3) << "and races on";
}

}  // namespace
}  // namespace objects::test
