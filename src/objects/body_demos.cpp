/*
 * Builds two small physics scenes: a parked car hit by falling rocks, and a walled box into which
 * a table of vehicle, rider and rock bodies is dropped. Each constructor lays out the scenery and
 * the static boxes; create() then starts the world and adds clips made from library symbols. The
 * car scene's destroyCar and visibleCar find their clips by the instance names set in create(), so
 * they need it to have run to its end.
 */
#include "objects/body_demos.h"

#include <box2d/b2_body.h>

#include "kit/joint.h"
#include "misc/input.h"
#include "objects/demo_scenery.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {
const platform::RegisterClass<StoneCarDemo> registerStoneCar("StoneCarDemo");
const platform::RegisterClass<VehicleBodiesDemo> registerBodies("VehicleBodiesDemo");

// The y of the road surface. The road box is 30 high at +15 and the painted strip 12 high at +6,
// so both have their top edge at 290.
constexpr double kRoadTop = 290;

// Gives back a null reference when the symbol cannot be made, which the caller has to check. The
// symbol doubles as the instance name, and one scale serves both axes.
template <class T>
platform::Ref<T> placeSymbol(kit::World& world, const char* symbol, double x, double y, double scale) {
    auto clip = platform::createSymbolAs<T>(symbol);
    if (!clip) return clip;
    clip->setName(symbol);
    clip->setX(x);
    clip->setY(y);
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    world.addChild(clip);
    return clip;
}

// Unlike an impulse, a torque acts over the next time step, so its effect depends on the step's
// length. The body is woken if it sleeps.
void torque(const platform::Ref<kit::BodyShape>& clip, double value) {
    b2Body* body = &*clip->b2body();
    body->ApplyTorque(static_cast<float>(value), true);
}
}  // namespace

StoneCarDemo::StoneCarDemo() {
    scale = 30;
    demo::addScenery(*this, 0xd6eaf8, 0x7e5109, kRoadTop);
    // The road: category and mask 0x0011, so the car's wheels (layer 0x0010) roll on it.
    addChild(demo::staticBox(240, kRoadTop + 15, 3000, 30, "0x0011", 0));
    demo::drawBlock(*this, 240, kRoadTop + 6, 3000, 12, 0x566573);
    // A cliff edge at the top right, where the rocks come from.
    demo::drawBlock(*this, 470, 60, 120, 40, 0x7e5109, -8);
}

void StoneCarDemo::create() {
    misc::Input::initialize(stagePointer());
    World::create();
    // This puts the car at y 255 and the wheels and axles at 277. The wheels stand 28 to each side
    // of the car's x of 240.
    const double carY = kRoadTop - 35;
    const std::pair<const char*, double> wheels[] = {{"wheelSubaru1B", 212}, {"wheelSubaru2B", 268}};
    for (const auto& [name, x] : wheels) {
        auto wheel = platform::createSymbolAs<kit::BodyShape>("wheelSubaru");
        // A missing symbol ends the setup here; what was already added stays in the world.
        if (!wheel) return;
        // Parameters, name and position are set before addChild, so the clip joins the running
        // world complete. Car and wheels start asleep and rest until something wakes them.
        configureBody(*wheel, {{"awake", false}, {"categoryBits", "0x0010"}, {"density", 6.0}, {"maskBits", "0x0010"}});
        wheel->setName(name);
        wheel->setX(x);
        wheel->setY(carY + 22);
        addChild(wheel);
    }
    auto car = platform::createSymbolAs<carSubaruImprezaBody>("carSubaruImprezaBody");
    if (!car) return;
    configureBody(*car, {{"awake", false}});
    car->setName("carSubaru");
    car->setX(240);
    car->setY(carY);
    // A weak reference, because the world already holds the car as its child and a strong one back
    // would form a cycle.
    car->levelParent = platform::WeakRef<platform::Object>(this);
    addChild(car);
    for (const auto& [name, x] : wheels) {
        auto axle = platform::createSymbolAs<kit::Joint>("Joint1");
        // The axle finds its two bodies by name, so these must match the names set above. It sits
        // on the wheel's own position.
        configureJoint(*axle, {{"type", "Revolute"}, {"target1Name", "carSubaru"}, {"target2Name", name}});
        axle->setX(x);
        axle->setY(carY + 22);
        addChild(axle);
    }
    // The harmless rock falls first; the first kind's rock later, from higher up.
    for (const auto& [symbol, x, y] : {std::tuple{"stone2", 250.0, 20.0}, std::tuple{"stone1", 236.0, -260.0}}) {
        auto stone = platform::createSymbolAs<kit::BodyShape>(symbol);
        if (!stone) return;
        configureBody(*stone, {{"reportBeginContact", true}});
        stone->setName(std::string(symbol) + "B");
        // Both rocks start above the car: 250 and 236 lie between the wheels at 212 and 268. The
        // second starts 280 higher, which delays its arrival.
        stone->setX(x);
        stone->setY(y);
        addChild(stone);
    }
}

// The wreck is counted at once, but the push goes through doOutsideTimeStep, so it does not touch
// bodies in the middle of a step. The lambda holds only this and looks the clips up when it runs.
void StoneCarDemo::destroyCar() {
    ++wrecks;
    doOutsideTimeStep([this] {
        auto car = child<kit::BodyShape>("carSubaru");
        b2Body* body = &*car->b2body();
        body->ApplyLinearImpulse(b2Vec2(static_cast<float>(kWreckImpulseX), static_cast<float>(kWreckImpulseY)),
                                 body->GetWorldCenter(), true);
        // Only the second wheel and the hull are given a spin; the first wheel gets no push of its
        // own.
        torque(child<kit::BodyShape>("wheelSubaru2B"), kWheelTorque);
        torque(car, kCarTorque);
    });
}

// Expects all three clips to be in the world still, since each lookup is used without a check.
void StoneCarDemo::visibleCar() {
    doOutsideTimeStep([this] {
        for (const char* name : {"carSubaru", "wheelSubaru1B", "wheelSubaru2B"}) child<kit::BodyShape>(name)->setVisible(true);
    });
}

// --- every body class ----------------------------------------------------------------------

VehicleBodiesDemo::VehicleBodiesDemo() {
    scale = 30;
    scrolling = false;
    demo::addScenery(*this, 0xeaf2f8, 0x839192, kRoadTop + 10);
    // A floor that every layer meets (the wheels' 0x0010, the motorcycles' 0x1000 too).
    addChild(demo::staticBox(240, kRoadTop + 20, 3000, 20, "0xFFFF", 0.1));
    // The side walls are 20 wide at -10 and 490, so their inner faces stand at 0 and 480. They
    // reach from -500 to 500, above the highest piece at -430.
    addChild(demo::staticBox(-10, 0, 20, 1000, "0xFFFF", 0));
    addChild(demo::staticBox(490, 0, 20, 1000, "0xFFFF", 0));
}

void VehicleBodiesDemo::create() {
    misc::Input::initialize(stagePointer());
    World::create();
    struct Placement {
        const char* symbol;
        // Position in the world's coordinates, where a smaller y is higher up and lands later;
        // scale applies to both axes.
        double x, y, scale;
    };
    // Three rows, the lightest pieces on top, so the heavy hulls land first.
    const Placement placements[] = {
        {"carDodgeRam", 240, 220, 0.55},       {"carChryslerVoyag", 110, 120, 0.6}, {"carOnAvtovoz", 370, 120, 0.6},
        {"carBMW330", 60, 40, 0.6},            {"carSubaruImprezaBody", 160, 40, 0.6}, {"car1XGames", 270, 40, 0.6},
        {"car2XGames", 390, 40, 0.6},          {"carKawasaki", 40, -40, 1.2},       {"carKawasakiFake", 90, -40, 1.2},
        {"moto1Lev12", 150, -40, 0.5},         {"moto2Lev12", 210, -40, 0.5},       {"moto3Lev12", 270, -40, 0.5},
        {"moto4Lev12", 330, -40, 0.5},         {"moto1Lev19", 400, -40, 0.5},       {"carAudiWheel", 30, -100, 0.8},
        {"carBuickExWheel", 60, -100, 0.8},    {"carDodgeChallWheel", 90, -100, 0.8}, {"carBMWSideWhBody", 120, -100, 0.8},
        {"carBMWWheel1Body", 150, -100, 0.8},  {"carBMWWheel2Body", 180, -100, 0.8}, {"carChryslerVoyagWheel", 210, -100, 0.8},
        {"carDodgeRamWheel", 245, -100, 0.6},  {"carOnAvtovozWheel", 280, -100, 0.8}, {"wheelSubaru", 310, -100, 0.8},
        {"carKawasakiWheel", 335, -100, 1.5},  {"circleHeadHelmet", 360, -100, 1},  {"carChryslerVoyagDoor", 400, -100, 0.7},
        {"mSwingarmBody", 440, -100, 1.5},     {"carBMWSideBody", 240, -170, 0.5},  {"stone1", 100, -170, 0.8},
        {"stone2", 380, -170, 0.8},            {"carTestarossaP1", 40, -230, 1},    {"carTestarossaP2", 90, -230, 1},
        {"carTestarossaP3", 140, -230, 1},     {"carTestarossaP4", 190, -230, 1},   {"carTestarossaP5", 240, -230, 1},
        {"carTestarossaP6", 290, -230, 1},     {"carTestarossaP7", 340, -230, 1},   {"carTestarossaP8", 390, -230, 1},
        {"manUpTDBody", 140, -290, 1},         {"manBodyTDBody", 200, -290, 1},     {"manFootUpTDBody", 260, -290, 1},
        {"manFootBotTDBody", 320, -290, 1},    {"carJaguarTopBody", 400, -290, 1},  {"cars4", 60, -290, 1},
        {"carAudiTTRS", 120, -360, 0.5},       {"carBuickEx", 240, -360, 0.5},      {"carDodgeChall8", 360, -360, 0.5},
        {"carJaguarXF", 240, -430, 0.6},
    };
    for (const Placement& p : placements) {
        // A symbol that cannot be made is skipped and the loop goes on, unlike in StoneCarDemo,
        // where it ends the setup.
        auto clip = placeSymbol<kit::BodyShape>(*this, p.symbol, p.x, p.y, p.scale);
        // Hulls that carry a wreck picture show it only when their level blows them up.
        if (auto wreck = clip ? clip->explosImg() : nullptr) wreck->setVisible(false);
    }
}

}  // namespace objects
