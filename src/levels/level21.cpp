/*
 * Draws a weighted 0 or 1 for a race of computer cars and ties the view to the car the player bet
 * on. create() looks up the cars, makes the draw and moves the selection marker onto the bet car,
 * so a selection flag has to be set before it runs for the marker to move. parseInput() then steps
 * the start light every frame and, on the first frame that finds a selection, passes a drawn 1 on
 * to the bet car and makes its body the focus.
 */
#include "levels/level21.h"

#include "content/requirement.h"
#include "objects/drive_controls.h"
#include "objects/race_markers.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"

namespace levels {

namespace {
const platform::RegisterClass<Level21> registerLevel("Level21");

std::vector<std::string> layoutNames(int firstId) {
    std::vector<std::string> names{"car1", "car2", "car3", "car4", "carSelectAnim", "hudSprite", "animationMan", "buttonForShoot"};
    for (int n = 1; n <= 10; ++n) names.push_back("wp" + std::to_string(n));
    for (int n = 1; n <= 11; ++n) names.push_back("wpp" + std::to_string(n));
    for (int i = 0; i < RaceLevel::kObstacles + RaceLevel::kBorders; ++i) names.push_back("__id" + std::to_string(firstId + i) + "_");
    return names;
}

const content::RegisterRequirement layout({.symbol = "Level21", .instances = layoutNames(512), .labels = {},
                                           .minimumFrames = 1, .declaredBy = "Level21"});
const content::RegisterRequirement hud({.symbol = "raceHud21", .instances = {"svetofor", "pos", "lap"}, .labels = {},
                                        .minimumFrames = 1, .declaredBy = "Level21"});
const content::RegisterRequirement light({.symbol = "Tamsel2CS6_fla::svetofor_976", .instances = {}, .labels = {},
                                          .minimumFrames = 13, .declaredBy = "Level21"});
const content::RegisterRequirement liveries({.symbol = "carJaguarTopImg", .instances = {}, .labels = {},
                                             .minimumFrames = 4, .declaredBy = "carJaguarTop"});
}  // namespace

// Keep this number equal to the one given to layoutNames() above, where the __id names of the
// layout count up from 512.
Level21::Level21() : RaceLevel(512) {}

const Level21::WeightTable& Level21::outcomeTable() {
    static const WeightTable table{{0, 1}, {1, 4}};
    return table;
}

// Walks the entries with a running share of the total until it reaches r. For {{0, 1}, {1, 4}} the
// total is 5 and the running shares are 0.2 and 1.0, so r = 0.2 gives key 0 and r = 0.21 gives key
// 1.
std::optional<int> Level21::pseudoRandom(const WeightTable& table, double r) {
    double total = 0;
    for (const auto& entry : table) total += entry.second;
    double running = 0;
    for (const auto& [key, weight] : table) {
        running += weight / total;
        if (!(r > running)) return key;  // a sum that is not a number counts as reached
    }
    // Reached with an empty table, and also when r lies above the last running share.
    return std::nullopt;
}

std::optional<int> Level21::pseudoRandom(const WeightTable& table) { return pseudoRandom(table, platform::math::random()); }

// Null when no selection flag is set, so both callers test the flags before they use the result.
platform::Ref<objects::carJaguarTop> Level21::betCar() const {
    if (CAR1_SEL) return car1;
    if (CAR2_SEL) return car2;
    if (CAR3_SEL) return car3;
    if (CAR4_SEL) return car4;
    return nullptr;
}

void Level21::create() {
    prepareWorld();
    RaceLevel::create();
    car1 = child<objects::carJaguarTop>("car1");
    car2 = child<objects::carJaguarTop>("car2");
    car3 = child<objects::carJaguarTop>("car3");
    car4 = child<objects::carJaguarTop>("car4");
    carSelectMC = child<platform::MovieClip>("carSelectAnim");
    PlaceArray = {car1, car2, car3, car4};
    opponentScoreVar = pseudoRandom(outcomeTable()).value_or(0);
    platform::trace(opponentScoreVar == 1 ? "RACE WILL BE WIN" : "RACE WILL BE LOSE");
    if (CAR1_SEL || CAR2_SEL || CAR3_SEL || CAR4_SEL) {
        auto bet = betCar();
        bet->BOOL_POS = true;
        carSelectMC->setX(bet->x());
        carSelectMC->setY(bet->y());
    }
    parseLevelArt();
    addView();
    addButtonActions();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level21::parseInput), false, 10);
}

void Level21::parseLevelArt() {
    for (int i = 0; i < numChildren(); ++i) {
        auto item = getChildAt(i);
        if (auto car = platform::as<objects::carJaguarTop>(item)) {
            // Counted up before use, from 0, so the first car in display order gets number 1.
            ++carNum;
            platform::trace("Make Car");
            // The level holds strong references to its cars, so the link back is weak to avoid a
            // reference cycle.
            car->levelParent = platform::WeakRef<platform::DisplayObjectContainer>(platform::Ref<Level21>(this));
            car->carNum = carNum;
        }
        if (platform::as<objects::wayPoint_place>(item) || platform::as<objects::wayPoint>(item)) item->setVisible(false);
    }
}

void Level21::addView() { addRaceView(car1); }

void Level21::parseInput(platform::Event&) {
    stepLight();
    if (objects::anyKeyDown({"A", "LEFT"})) startFocusTween(30, nullptr);
    // FOCUS_TRIG lets this run once; without it, focus would be set back to the bet car on every
    // frame.
    if (!FOCUS_TRIG && (CAR1_SEL || CAR2_SEL || CAR3_SEL || CAR4_SEL)) {
        auto bet = betCar();
        if (opponentScoreVar == 1) bet->RANDOM_PRIOR = true;
        FOCUS_TRIG = true;
        focus = bet->bodyC;
    }
}

}  // namespace levels
