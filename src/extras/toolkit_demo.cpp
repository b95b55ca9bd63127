#include "extras/toolkit_demo.h"

#include "extras/platform_body.h"
#include "gravity/gravity.h"
#include "kit/joint.h"
#include "kit/ragdoll.h"
#include "misc/input.h"
#include "platform/core/class_registry.h"
#include "platform/display/shape.h"
#include "shapes/primitives.h"

namespace extras {

using kit::drawnBody;
using platform::Ref;

namespace {
const platform::RegisterClass<ToolkitDemo> registerDemo("ToolkitDemo");

Ref<kit::Joint1> joint(const char* type, double x, double y, const char* first, const char* second) {
    auto j = platform::make<kit::Joint1>();
    j->type = type;
    j->setX(x);
    j->setY(y);
    j->target1Name = first;
    j->target2Name = second;
    return j;
}
}  // namespace

ToolkitDemo::ToolkitDemo() {
    scale = 30;
    scrolling = true;

    auto sky = platform::make<platform::Shape>();
    sky->graphics().beginFill(0xDDEEFF);
    sky->graphics().drawRect(-480, -320, 1440, 960);
    sky->graphics().endFill();
    addChild(sky);

    // Ground and the two boxes the ragdoll lands on.
    auto ground = drawnBody<shapes::Box>(240, 310, 1400, 20, 0x556B2F);
    ground->setType("Static");
    ground->setName("ground");
    addChild(ground);
    for (double x : {120.0, 160.0, 200.0, 240.0, 280.0, 320.0, 360.0}) {
        auto block = drawnBody<shapes::Box>(x, 270, 38, 60, 0x8D6E63);
        block->setType("Static");
        addChild(block);
    }

    // The ragdoll; the camera follows its torso.
    auto ragdoll = kit::buildRagdoll<shapes::boxDynX, shapes::circleHead>(240, 90, 0x3D5A80);
    ragdoll->setName("ragdoll");
    // Configured before it is added: a scene made as the stage's child builds its children
    // as soon as they are added.
    platform::as<kit::BodyShape>(ragdoll->getChildByName("torso"))->focusOn = true;
    addChild(ragdoll);

    // A weight on a rope from a point in the air.
    auto weight = drawnBody<shapes::Circle>(-20, 140, 16, 16, 0x6D597A, true);
    weight->setName("weight");
    weight->setLinearVelocityX(6);
    addChild(weight);
    addChild(joint("Rope", -60, 60, "", "weight"));

    // A wheel turning on its motor, pinned to the world.
    auto wheel = drawnBody<shapes::Circle>(450, 200, 40, 40, 0x264653, true);
    wheel->setName("wheel");
    addChild(wheel);
    auto axle = joint("Revolute", 450, 200, "wheel", "");
    axle->setEnableMotor(true);
    axle->setMotorSpeed(3);
    axle->setMaxTorque(500);
    addChild(axle);

    // A box for the player to drag.
    auto crate = drawnBody<shapes::Box>(420, 288, 24, 24, 0xE76F51);
    crate->setName("draggable");
    addChild(crate);

    // A one-way platform with a ball thrown up through it.
    auto plank = drawnBody<Platform>(60, 200, 90, 8, 0x2A9D8F);
    plank->setType("Static");
    plank->setReportEndContact(true);
    addChild(plank);
    auto ball = drawnBody<shapes::Circle>(60, 285, 14, 14, 0xF4A261, true);
    ball->setLinearVelocityY(-11);
    addChild(ball);

    // A conveyor carrying a small crate to the right.
    auto belt = drawnBody<shapes::Box>(-120, 260, 160, 10, 0x444444);
    belt->setType("Static");
    belt->setConveyorBeltSpeed(-2);
    addChild(belt);
    addChild(drawnBody<shapes::Box>(-170, 240, 16, 16, 0xE9C46A));

    // A gravity area that lifts what enters it.
    auto area = drawnBody<shapes::Box>(560, 200, 120, 180, 0xB5E48C);
    area->setType("Static");
    area->setIsSensor(true);
    area->setAlpha(0.4);
    area->setName("liftArea");
    addChild(area);
    auto lift = platform::make<gravity::GravityLinear>();
    lift->sensorName = "liftArea";
    lift->setRotation(180);
    addChild(lift);
    addChild(drawnBody<shapes::Box>(560, 280, 18, 18, 0x90BE6D));
}

void ToolkitDemo::create() {
    misc::Input::initialize(stagePointer());
    World::create();
}

}  // namespace extras
