/*
 * Builds three small worlds that show vehicles on simple scenery. Each constructor sets the scale
 * and places the static bodies with their drawings; each `create` then initialises input from the
 * stage, runs the base `create` and adds vehicles made from their symbols. TowDemo also drives its
 * car through a frame listener and keeps the rope and health state itself, in `ropeBreak` and
 * `changeHealthBar`.
 */
#include "objects/vehicle_demos.h"

#include "misc/input.h"
#include "objects/bmw_side_car.h"
#include "objects/car_jaguar_xf.h"
#include "objects/car_player_top_dopros.h"
#include "objects/demo_scenery.h"
#include "objects/moto_final_body.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/display/shape.h"
#include "platform/display/symbol.h"
#include "shapes/primitives.h"

namespace objects {

using demo::addScenery;
using demo::drawBlock;
using demo::staticBox;

namespace {
const platform::RegisterClass<MotoFinalDemo> registerMotoFinal("MotoFinalDemo");
const platform::RegisterClass<SideCarsDemo> registerSideCars("SideCarsDemo");
const platform::RegisterClass<TowDemo> registerTow("TowDemo");

}  // namespace

MotoFinalDemo::MotoFinalDemo() {
    scale = 30;
    addScenery(*this, 0x9fc5e8, 0x6b8e23, 290);
    // The street that bike and rider land on, and a kerb only the bike meets.
    addChild(staticBox(240, 300, 1400, 20, "0x1111", 0.2));
    addChild(staticBox(420, 270, 40, 40, "0x1000", 1.1));
}

void MotoFinalDemo::create() {
    misc::Input::initialize(stagePointer());
    World::create();
    timeStep = 0.025;  // slow motion from the shot on
    auto rider = platform::createSymbolAs<motoFinalBody>("motoFinalBody");
    // Without the rider's symbol the scene stays up with its scenery alone.
    if (!rider) return;
    rider->setX(200);
    rider->setY(230);
    addChild(rider);
    rider->pushBody(300);
    rider->upDensity(1);
}

}  // namespace objects

namespace objects {

SideCarsDemo::SideCarsDemo() {
    scale = 30;
    addScenery(*this, 0xcfe2f3, 0x7f8c8d, 1000);
    // Two ramps down to the right, each ending at a stop: a barrier, then a man.
    struct Ramp {
        double x, y, length, angle;
    };
    // Both ramps differ only in height, 150 pixels apart; the cars' start points in `create` keep
    // the same spacing, 50 pixels above each ramp's y.
    for (const Ramp& r : {Ramp{120, 120, 360, 12}, Ramp{120, 270, 360, 12}}) {
        auto ramp = staticBox(r.x, r.y, r.length, 16, "0x0011", 0);
        ramp->setRotation(r.angle);
        ramp->setFriction(0);  // the box wheels slide down
        addChild(ramp);
        // The static box only collides as far as this scene relies on it; the visible ramp is
        // drawn separately from the same numbers, so both calls must be changed together.
        drawBlock(*this, r.x, r.y, r.length, 16, 0x5d6d7e, r.angle);
    }
    auto barrier = staticBox<shapes::boxDyn>(270, 112, 24, 60, "0x0011", 0, "boxDyn");
    barrier->setName("barrier");
    addChild(barrier);
    drawBlock(*this, 270, 112, 24, 60, 0xe67e22);
    auto man = staticBox<shapes::boxDynX>(270, 268, 16, 50, "0x0011", 0, "boxDynX");
    man->setName("man");
    addChild(man);
    // A flat street along the top for the BMW, which drives left into a trigger area.
    addChild(staticBox(240, 52, 520, 10, "0x0011", 0));
    drawBlock(*this, 240, 52, 520, 10, 0x5d6d7e);
    auto trigger = staticBox<shapes::boxSens1>(110, 30, 30, 40, "0x0011", 0, "boxSens1");
    // A sensor reports overlaps but gives no collision response, so the BMW can drive through it.
    trigger->setIsSensor(true);
    trigger->setName("trigger");
    addChild(trigger);
}

void SideCarsDemo::create() {
    misc::Input::initialize(stagePointer());
    World::create();
    const std::pair<double, double> starts[] = {{40, 70}, {40, 220}};
    int n = 0;
    for (const auto& [x, y] : starts) {
        auto car = platform::createSymbolAs<carJaguarXFScrollChild>("carJaguarXFScrollChild");
        // Leaves the whole method, so a missing car symbol also means no BMW.
        if (!car) return;
        // The counter is raised first, which names the cars xf1 and xf2.
        car->setName("xf" + std::to_string(++n));
        car->setX(x);
        car->setY(y);
        // Matches the 12 degrees of the ramps, so each car starts parallel to its slope.
        car->setRotation(12);
        car->setScaleX(0.7);
        car->setScaleY(0.7);
        addChild(car);
    }
    auto bmw = platform::createSymbolAs<carBMWSideScrollChild>("carBMWSideScrollChild");
    if (!bmw) return;
    bmw->setName("bmw");
    bmw->setX(420);
    bmw->setY(19);
    bmw->setScaleX(0.5);
    bmw->setScaleY(0.5);
    addChild(bmw);
    bmw->START = true;  // after its create, which clears the flags
}

}  // namespace objects

namespace objects {

TowDemo::TowDemo() {
    scale = 30;
    // The yard is seen from above, so nothing may fall towards the bottom of the screen.
    gravityY = 0;
    addScenery(*this, 0x7a8b5a, 0x7a8b5a, 2000);
    // Trees (static circles) and concrete blocks around the yard.
    const std::pair<double, double> trees[] = {{380, 40}, {440, 260}, {200, 330}, {40, 60}, {560, 160}};
    for (const auto& [x, y] : trees) {
        auto tree = platform::createSymbolAs<shapes::circleDyn>("circleDyn");
        configureBody(*tree, {{"type", "Static"}, {"categoryBits", "0x0011"}, {"maskBits", "0x0011"}});
        tree->setX(x);
        tree->setY(y);
        tree->setScaleX(3);
        tree->setScaleY(3);
        addChild(tree);
        // The crown is a separate drawing of radius 30 around the tree's position; moving the body
        // later would not move it.
        auto crown = platform::make<platform::Shape>();
        crown->graphics().lineStyle(1.5, 0x1e4620);
        crown->graphics().beginFill(0x2d6a2d);
        crown->graphics().drawCircle(x, y, 30);
        crown->graphics().endFill();
        addChild(crown);
    }
    for (const auto& [x, y] : {std::pair{300.0, 200.0}, std::pair{120.0, 180.0}}) {
        auto block = staticBox(x, y, 50, 50, "0x0011", 0);
        addChild(block);
        drawBlock(*this, x, y, 50, 50, 0x95a5a6);
    }
}

void TowDemo::create() {
    misc::Input::initialize(stagePointer());
    World::create();
    auto car = platform::createSymbolAs<carPlayerTopDopros>("carPlayerTopDopros");
    if (!car) return;
    car->setName("carPlayerTD");
    car->setX(260);
    car->setY(110);
    addChild(car);
    // Must exist before the next call, because `changeHealthBar` returns without drawing while
    // there is no bar. Zero damage then draws the starting health.
    bar_ = platform::make<platform::Shape>();
    changeHealthBar(0);
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &TowDemo::steer));
}

void TowDemo::steer(platform::Event&) {
    // Set anew on each frame event, so the car keeps driving under gas with the wheels held left.
    BOOL_BUTT_GAS = true;
    BOOL_BUTT_LEFT = true;
}

// The argument is ignored: the rope comes off the same way whether or not the captive died.
void TowDemo::ropeBreak(bool) {
    if (ropeBroken) return;
    // Set before the joint is removed, so a repeated call stops at the guard. If the car or its
    // joint is missing, only the flag changes.
    ropeBroken = true;
    if (auto car = child<carPlayerTopDopros>("carPlayerTD"); car && car->jointArmRopeOnCar) car->jointArmRopeOnCar->remove();
}

void TowDemo::changeHealthBar(double damage) {
    health -= damage;
    // Exactly 0 does not break the rope, only a value below it. This runs before the bar check, so
    // damage counts even when nothing can be drawn. Health is not clamped, and later blows call
    // `ropeBreak` again, which ignores them.
    if (health < 0) ropeBreak(true);
    if (!bar_) return;
    // Without clearing, each redraw would pile up on the last one and a shorter bar would not
    // show.
    bar_->graphics().clear();
    bar_->graphics().beginFill(0x222222);
    bar_->graphics().drawRect(10, 10, 104, 12);
    // Health 45 less 20 damage leaves 25: a red bar 25 pixels wide. Exactly 30 is already red.
    bar_->graphics().beginFill(health > 30 ? 0x2ecc71 : 0xe74c3c);
    // One pixel per health point; 100 fills the 104-pixel frame with a margin of 2 on either side.
    // The maximum keeps the width from going negative.
    bar_->graphics().drawRect(12, 12, std::max(0.0, health), 8);
    bar_->graphics().endFill();
    // The bar goes beside this world, into its parent, and only once. If there is no parent yet,
    // the next call tries again.
    if (!bar_->parentPointer() && parentPointer()) parent()->addChild(bar_);
}

}  // namespace objects
