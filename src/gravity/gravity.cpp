/*
 * Lets a clip replace gravity in its world, either everywhere or for bodies touching a named
 * sensor. create() finds the world, hooks the clip in as a gravity source and keeps the world's
 * own gravity as the base vector. A step listener then lets a subclass refresh its vector, which
 * GravityLinear does from the clip's rotation.
 */
#include "gravity/gravity.h"

#include "kit/body_shape.h"
#include "misc/util.h"
#include "platform/core/class_registry.h"
#include "shapes/shapes.h"

namespace gravity {

using misc::Util;

namespace {
const platform::RegisterClass<Gravity> registerGravity("gravity.Gravity");
const platform::RegisterClass<GravityLinear> registerGravityLinear("gravity.GravityLinear");
}  // namespace

void Gravity::create() {
    setVisible(false);
    world = Util::findAncestorOfClass<kit::World>(this);
    if (!world) platform::throwNullReference();
    world->ensureCreated();
    // A name that finds no shape installs nothing, so the clip then affects no body.
    if (sensorName.empty()) {
        world->customGravity = platform::Ref<kit::GravitySource>(this);
    } else if (auto sensor = platform::as<shapes::ShapeBase>(Util::getDisplayObjectByPath(world.get(), sensorName, world.get()))) {
        sensor->setReportBeginContact(true);
        sensor->setReportEndContact(true);
        sensor->ensureCreated();
        listenWhileVisible(sensor.get(), kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Gravity::handleBeginContact));
        listenWhileVisible(sensor.get(), kit::ContactEvent::END_CONTACT, platform::listener(this, &Gravity::handleEndContact));
    }
    base = kit::V2(world->gravityX, world->gravityY);
    listenWhileVisible(world.get(), kit::StepEvent::STEP, platform::listener(this, &Gravity::initStep), false, 15);
}

namespace {
// Gravity is set on the shape returned by body(), not on the clip that touched; if either is
// missing this throws.
kit::BodyShape& ownerOf(kit::ContactEvent& event) {
    auto clip = platform::as<kit::BodyShape>(event.relatedObject);
    if (!clip || !clip->body()) platform::throwNullReference();
    return *clip->body();
}
}  // namespace

void Gravity::destroy() {
    // The world is an ancestor that may hold this clip as its gravity: let go of it.
    world = nullptr;
}

void Gravity::handleBeginContact(kit::ContactEvent& event) {
    ownerOf(event).customGravity = platform::Ref<kit::GravitySource>(this);
}

void Gravity::handleEndContact(kit::ContactEvent& event) { ownerOf(event).customGravity = nullptr; }

// Starts again from base at each step, so turns never add up: at 180 degrees (0, 10) becomes (0,
// -10).
void GravityLinear::initStep(kit::StepEvent&) { v = kit::V2::rotate(base, rotation() * Util::D2R); }

}  // namespace gravity
