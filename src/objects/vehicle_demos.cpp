#include "objects/vehicle_demos.h"

#include "misc/input.h"
#include "objects/moto_final_body.h"
#include "objects/placed_parameters.h"
#include "platform/class_registry.h"
#include "platform/shape.h"
#include "platform/symbol.h"
#include "shapes/primitives.h"

namespace objects {

namespace {
const platform::RegisterClass<MotoFinalDemo> registerMotoFinal("MotoFinalDemo");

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
platform::Ref<shapes::boxStatic> staticBox(double x, double y, double width, double height, const char* bits, double restitution) {
    auto box = platform::createSymbolAs<shapes::boxStatic>("boxStatic");
    configureBody(*box, {{"type", "Static"}, {"categoryBits", bits}, {"maskBits", bits}, {"restitution", restitution}});
    box->setX(x);
    box->setY(y);
    box->setScaleX(width / 20);
    box->setScaleY(height / 20);
    return box;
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
