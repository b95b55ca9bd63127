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

TEST(StuckWatch, CountsFramesWithoutHeadwaySinceTheBestDistance) {
    struct Case {
        const char* why;
        std::vector<double> distances;  // one a frame, after `aim`
        int stuckAtFrame;               // 0-based index of the frame that answers true; -1: none
    };
    auto repeat = [](std::vector<double> head, double value, int times) {
        head.insert(head.end(), times, value);
        return head;
    };
    const int patience = StuckWatch::kPatienceFrames;
    const Case cases[] = {
        {"closing in every frame", [] {
             std::vector<double> d;
             for (int i = 0; i < 200; ++i) d.push_back(1000 - 3 * i);
             return d;
         }(), -1},
        {"standing still from the first frame", repeat({}, 500, patience + 5), patience},
        {"standing still after closing in", repeat({600, 550, 500}, 500, patience + 5), 2 + patience},
        {"creeping half a pixel a frame is headway", [] {
             std::vector<double> d;
             for (int i = 0; i < 200; ++i) d.push_back(500 - 0.5 * i);
             return d;
         }(), -1},
        {"shaking against a curb by less than the least gain", [] {
             std::vector<double> d;
             for (int i = 0; i < 100; ++i) d.push_back(i % 2 ? 498.5 : 500);
             return d;
         }(), patience},
        {"circling: nearer and farther, never better", [] {
             std::vector<double> d{300};
             for (int i = 0; i < 100; ++i) d.push_back(i % 2 ? 320 : 301);
             return d;
         }(), patience},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        StuckWatch watch;
        watch.aim();
        int firstStuck = -1;
        for (int i = 0; i < static_cast<int>(c.distances.size()) && firstStuck < 0; ++i) {
            if (watch.stuck(c.distances[i])) firstStuck = i;
        }
        EXPECT_EQ(firstStuck, c.stuckAtFrame);
    }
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
