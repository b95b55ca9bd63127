#include "objects/vehicle_demos.h"

#include "misc/input.h"
#include "objects/car_jaguar_xf.h"
#include "objects/moto_final_body.h"
#include "objects/placed_parameters.h"
#include "platform/class_registry.h"
#include "platform/shape.h"
#include "platform/symbol.h"
#include "shapes/primitives.h"

namespace objects {

namespace {
const platform::RegisterClass<MotoFinalDemo> registerMotoFinal("MotoFinalDemo");
const platform::RegisterClass<SideCarsDemo> registerSideCars("SideCarsDemo");

void addScenery(kit::World& world, std::uint32_t sky, std::uint32_t ground, double groundTop) {
    auto art = platform::make<platform::Shape>();
    art->graphics().beginFill(sky);
    art->graphics().drawRect(-600, -400, 1800, 1200);
    art->graphics().endFill();
    art->graphics().beginFill(ground);
    art->graphics().drawRect(-600, groundTop, 1800, 600);
    art->graphics().endFill();
    world.addChild(art);
}

// A static box of the placed-clip kind (it hides itself), `bits` as category and mask.
template <class Box = shapes::boxStatic>
platform::Ref<Box> staticBox(double x, double y, double width, double height, const char* bits, double restitution,
                             const char* symbol = "boxStatic") {
    auto box = platform::createSymbolAs<Box>(symbol);
    configureBody(*box, {{"type", "Static"}, {"categoryBits", bits}, {"maskBits", bits}, {"restitution", restitution}});
    box->setX(x);
    box->setY(y);
    box->setScaleX(width / 20);
    box->setScaleY(height / 20);
    return box;
}

// A drawn block standing where an invisible body stands.
void drawBlock(kit::World& world, double x, double y, double width, double height, std::uint32_t color, double rotation = 0) {
    auto art = platform::make<platform::Shape>();
    art->graphics().lineStyle(1.5, 0x1b1b1f);
    art->graphics().beginFill(color);
    art->graphics().drawRect(-width / 2, -height / 2, width, height);
    art->graphics().endFill();
    art->setX(x);
    art->setY(y);
    art->setRotation(rotation);
    world.addChild(art);
}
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
    for (const Ramp& r : {Ramp{120, 120, 360, 12}, Ramp{120, 270, 360, 12}}) {
        auto ramp = staticBox(r.x, r.y, r.length, 16, "0x0011", 0);
        ramp->setRotation(r.angle);
        ramp->setFriction(0);  // the box wheels slide down
        addChild(ramp);
        drawBlock(*this, r.x, r.y, r.length, 16, 0x5d6d7e, r.angle);
    }
    auto barrier = staticBox<shapes::boxDyn>(270, 112, 24, 60, "0x0011", 0, "boxDyn");
    barrier->setName("barrier");
    addChild(barrier);
    drawBlock(*this, 270, 112, 24, 60, 0xe67e22);
    auto man = staticBox<shapes::boxDynX>(270, 268, 16, 50, "0x0011", 0, "boxDynX");
    man->setName("man");
    addChild(man);
}

void SideCarsDemo::create() {
    misc::Input::initialize(stagePointer());
    World::create();
    const std::pair<double, double> starts[] = {{40, 70}, {40, 220}};
    int n = 0;
    for (const auto& [x, y] : starts) {
        auto car = platform::createSymbolAs<carJaguarXFScrollChild>("carJaguarXFScrollChild");
        if (!car) return;
        car->setName("xf" + std::to_string(++n));
        car->setX(x);
        car->setY(y);
        car->setRotation(12);
        car->setScaleX(0.7);
        car->setScaleY(0.7);
        addChild(car);
    }
}

}  // namespace objects
