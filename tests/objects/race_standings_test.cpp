/*
 * Four cars are set on the grid and ranked, finished and steered in small steps, to pin down the
 * rules of a race's standings. Finished cars rank by the order in which recordFinish saw them; the
 * others by check points passed, then by distance to the next marker. The tests drive this either
 * through sort_place directly or through checkStandings, which rewrites the race's PlaceArray and
 * place text. Others walk a car through changePP until it finishes and then read the race's
 * commands. The last test needs no race, as its steering functions are static.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "race_fixture.h"

namespace objects::test {
namespace {

// cars[i] is the clip named "car" + (i + 1) with carNum i + 1, so an index or a place counted from
// 0 is one less than the car's number.
class Standings : public RaceTest {
protected:
    std::vector<platform::Ref<carJaguarTop>> cars;

    void SetUp() override {
        RaceTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            cars.push_back(placeCar<carJaguarTop>("carJaguarTop", "car" + std::to_string(i + 1), i));
            cars.back()->carNum = i + 1;
        }
        start();
        frames(1);
    }
    // Puts a car's body at (x, y) pixels, its next check point the marker `pp`.
    void put(carJaguarTop& car, double x, double y, int total, const char* pp) {
        // The body is moved through the physics at 30 pixels a metre, since the distance key
        // follows the body. The total and the marker are written straight in, without passing any
        // check point.
        auto body = car.bodyC->b2body();
        ASSERT_TRUE(body);
        race->physics()->setTransform(body.get(), b2Vec2(static_cast<float>(x / 30), static_cast<float>(y / 30)), 0);
        car.currPPtotal = total;
        car.currPP = race->getChildByName(pp);
    }
};

TEST_F(Standings, ComparatorOrdersByCheckPointsThenDistanceAndTiesEqualKeys) {
    auto& a = *cars[0];
    auto& b = *cars[1];
    const double ppx = race->getChildByName("wpp3")->x();
    const double ppy = race->getChildByName("wpp3")->y();
    struct Case {
        const char* why;
        int totalA, totalB;
        double distanceA, distanceB;  // pixels from wpp3 along x
        int expected;
    };
    // In the last case the squared distances are 10000 and about 10000.5; both truncate to 10000,
    // so the cars tie although one is nearer.
    const Case cases[] = {
        {"more check points leads", 5, 4, 300, 10, -1},
        {"fewer check points follows", 4, 5, 10, 300, 1},
        {"as many: the nearer leads", 5, 5, 10, 300, -1},
        {"as many: the farther follows", 5, 5, 300, 10, 1},
        {"equal keys tie", 5, 5, 120, 120, 0},
        {"distances within one square pixel truncate to a tie", 5, 5, 100.0, std::sqrt(10000.5), 0},
    };
    for (const Case& c : cases) {
        put(a, ppx + c.distanceA, ppy, c.totalA, "wpp3");
        put(b, ppx + c.distanceB, ppy, c.totalB, "wpp3");
        EXPECT_EQ(carJaguarTop::sort_place(a, b), c.expected) << c.why;
        // Swapping the cars must flip the sign, or a sort using the comparator could give an order
        // that depends on where it started.
        EXPECT_EQ(carJaguarTop::sort_place(b, a), -c.expected) << c.why << " (swapped)";
    }
    EXPECT_EQ(carJaguarTop::sort_place(a, a), 0) << "a car ties with itself";
}

TEST_F(Standings, AFarCarAndACarWithoutMarkerSortSafelyLast) {
    auto& a = *cars[0];
    auto& b = *cars[1];
    // An offset of 1e7 pixels squares to 1e14 an axis, while a signed 32-bit integer ends near
    // 2.1e9; a wrapped value could put the far car ahead.
    put(a, 1e7, 1e7, 3, "wpp3");  // far beyond what a 32-bit square holds
    put(b, 0, 0, 3, "wpp3");
    EXPECT_EQ(carJaguarTop::sort_place(a, b), 1);
    // With equal totals, a car without a marker ranks behind even the car 1e7 pixels away.
    b.currPP = nullptr;
    EXPECT_EQ(carJaguarTop::sort_place(a, b), -1);
}

TEST_F(Standings, FinishersLeadInTheOrderTheyFinishedAndKeepTheirPlace) {
    // car3 finishes first, then car1; car2 has passed more check points than car4.
    race->recordFinish(*cars[2]);
    race->recordFinish(*cars[0]);
    // The two finishers have equal totals, so only the recorded finish order can put car3 before
    // car1.
    cars[0]->currPPtotal = 12;
    cars[2]->currPPtotal = 12;
    cars[1]->currPPtotal = 11;
    cars[3]->currPPtotal = 10;
    // BOOL_POS marks the car whose own place is shown: car4 is last of four, hence "4/4".
    cars[3]->BOOL_POS = true;
    cars[3]->checkStandings();
    ASSERT_EQ(race->PlaceArray.size(), 4u);
    EXPECT_EQ(race->PlaceArray[0], cars[2]);
    EXPECT_EQ(race->PlaceArray[1], cars[0]);
    EXPECT_EQ(race->PlaceArray[2], cars[1]);
    EXPECT_EQ(race->PlaceArray[3], cars[3]);
    EXPECT_EQ(race->posTxt->text(), "4/4");
    EXPECT_EQ(race->recordFinish(*cars[0]), 1) << "a car recorded twice keeps its place";
    EXPECT_EQ(race->recordFinish(*cars[1]), 2);
}

// Cars with equal keys keep the order the list had: from every starting order, a finisher
// first, the rest by check points and distance, the two cars level with each other in the order
// they came in.
TEST_F(Standings, EqualCarsKeepTheirOrderFromEveryStartingOrder) {
    const double ppx = race->getChildByName("wpp3")->x();
    const double ppy = race->getChildByName("wpp3")->y();
    put(*cars[0], ppx + 200, ppy, 5, "wpp3");
    put(*cars[1], ppx + 50, ppy, 5, "wpp3");
    put(*cars[2], ppx + 50, ppy, 5, "wpp3");  // level with car2
    put(*cars[3], ppx + 300, ppy, 4, "wpp3");
    race->recordFinish(*cars[3]);
    cars[0]->BOOL_POS = true;
    // next_permutation stops after the highest order, so the list must start ascending for all 24
    // orders to be tried.
    int order[] = {0, 1, 2, 3};
    do {
        race->PlaceArray.clear();
        for (int car : order) race->PlaceArray.push_back(cars[car]);
        cars[0]->checkStandings();
        // Gives a position in the starting order. From 0, 2, 1, 3 car3 stands before car2, so the
        // expected result is car4, car3, car2, car1.
        const auto at = [&](int car) { return std::find(std::begin(order), std::end(order), car); };
        const bool car2First = at(1) < at(2);
        const std::vector<platform::Ref<RaceCar>> expected{cars[3], car2First ? cars[1] : cars[2],
                                                           car2First ? cars[2] : cars[1], cars[0]};
        EXPECT_EQ(race->PlaceArray, expected) << "from " << order[0] << order[1] << order[2] << order[3];
        EXPECT_EQ(race->posTxt->text(), "4/4");
    } while (std::next_permutation(std::begin(order), std::end(order)));
}

TEST_F(Standings, TheFinishPlaceIsTheNumberOfCarsFinishedBeforeEvenWhenTheSortIsStale) {
    auto& bet = *cars[0];
    bet.BOOL_POS = true;
    // The last sort put the bet car first, but car2 finished since.
    race->PlaceArray = {cars[0], cars[1], cars[2], cars[3]};
    race->recordFinish(*cars[1]);
    // Lap 1 at check point 11 is one changePP short of the finish.
    bet.currLap = 1;
    bet.currPPnumb = 11;
    bet.changePP();
    EXPECT_TRUE(bet.THIS_FINISH);
    // Places count from 0: one car finished earlier, so the place is 1 and the result is a loss.
    // The stale list would have given 0.
    EXPECT_EQ(bet.levelPlace, 1);
    // Two seconds at 24 frames a second and one frame more, by which time the result command has
    // gone out.
    frames(2 * 24 + 1);
    ASSERT_EQ(race->commands, std::vector<std::string>{"showRace2ScreenLose"});
}

TEST_F(Standings, CheckPointsCountTheLapAndTheFinishOnTheSecondStartLinePass) {
    auto& car = *cars[1];
    EXPECT_EQ(car.currPPnumb, 11);
    car.changePP();  // the start line
    EXPECT_EQ(car.currLap, 1);
    EXPECT_EQ(race->lapTxt->text(), "1/1");
    EXPECT_EQ(car.currPPname, "wpp1");
    EXPECT_EQ(car.currPP, race->getChildByName("wpp1"));
    // One start line pass, these ten and the closing pass make the 12 check points expected below.
    for (int n = 1; n <= 10; ++n) car.changePP();
    EXPECT_EQ(car.currPPname, "wpp11");
    EXPECT_FALSE(car.THIS_FINISH);
    car.changePP();
    EXPECT_TRUE(car.THIS_FINISH);
    EXPECT_EQ(car.currPPtotal, 12);
    EXPECT_EQ(race->finishIndex(car), 0);
    frames(60);
    EXPECT_TRUE(race->commands.empty()) << "a car that does not keep the standings finishes silently";
}

TEST_F(Standings, OnlyTheFirstResultOfARaceGoesOut) {
    cars[0]->showStartScreenWin();
    cars[1]->showStartScreenLose();
    EXPECT_EQ(race->commands, std::vector<std::string>{"showRace2ScreenWin"});
}

// Differences wrap into half a turn either way: 3.0 - (-3.0) is 6.0, which becomes about -0.283,
// while exactly pi stays pi.
TEST(RaceSteering, AnglesAndErrors) {
    const double pi = std::numbers::pi;
    struct Case {
        double a, b, expected;
    };
    for (const Case& c : {Case{0.5, 0.2, 0.3}, Case{3.0, -3.0, 6.0 - 2 * pi}, Case{-3.0, 3.0, 2 * pi - 6.0},
                          Case{pi, 0, pi}}) {
        EXPECT_NEAR(carJaguarTop::AngleRadian(c.a, c.b), c.expected, 1e-12) << c.a << " - " << c.b;
    }
    for (int k = 0; k < 10; ++k) EXPECT_EQ(carJaguarTop::errorAngleFor(k, 1.5), 0) << "k " << k;
    // 115 degrees is about 2.007 radians, and the fraction is dropped.
    EXPECT_EQ(carJaguarTop::errorAngleFor(0, -10), 2) << "(5 x 23) degrees is two whole radians";
    EXPECT_EQ(carJaguarTop::errorAngleFor(9, -10), -1);
    // The heading moves by a fixed step towards the target, 0.105 downwards here and 0.1 upwards
    // below. 0.05 - 0.105 is -0.055, which wraps to about 6.228.
    EXPECT_NEAR(carJaguarTop::nextHeading(0.05, -1.0), 0.05 - 0.105 + 2 * pi, 1e-12) << "below 0 wraps up";
    EXPECT_NEAR(carJaguarTop::nextHeading(6.25, 6.25 + 1.0), 6.35 - 2 * pi, 1e-12) << "above 2pi wraps down";
}

}  // namespace
}  // namespace objects::test
