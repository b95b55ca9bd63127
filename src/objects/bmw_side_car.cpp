/*
 * Sets up a side-view car from a hull, two wheels and two hinges, and ends the mission after it
 * touches a trigger. The constructor hands a fixed row of drive settings to SideViewCar and then
 * configures the children by instance name. A trigger contact raises the inherited stop flag and
 * schedules the game-over event, while a break lets the base class act first and then throws the
 * wheels.
 */
#include "objects/bmw_side_car.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "misc/util.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "shapes/primitives.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace objects {

namespace {
const platform::RegisterClass<carBMWSideScrollChild> registerCar("carBMWSideScrollChild");
const platform::RegisterClass<carBMWSideBody> registerHull("carBMWSideBody");
const platform::RegisterClass<carBMWSideWhBody> registerWheel("carBMWSideWhBody");

content::Requirement needs(const char* symbol, std::vector<std::string> instances, const char* declaredBy) {
    return {.symbol = symbol, .instances = std::move(instances), .labels = {}, .minimumFrames = 1, .declaredBy = declaredBy};
}
const content::RegisterRequirement requirements[] = {
    content::RegisterRequirement(needs("carBMWSideScrollChild",
        {"carBMWSide", "carBMWSideWheel1", "carBMWSideWheel2", "jCarWheel1", "jCarWheel2"}, "carBMWSideScrollChild")),
    content::RegisterRequirement(needs("carBMWSideBody", {"__id1_", "explosImg", "fullImg"}, "carBMWSideBody")),
    content::RegisterRequirement(needs("carBMWSideWhBody", {"__id2_"}, "carBMWSideWhBody")),
};

// Pushing at the centre of mass changes the speed by impulse / mass and adds no spin; the last
// argument wakes a sleeping body.
void applyImpulse(kit::BodyShape& clip, double x, double y) {
    b2Body* body = &*clip.b2body();
    body->ApplyLinearImpulse(b2Vec2(static_cast<float>(x), static_cast<float>(y)), body->GetWorldCenter(), true);
}
}  // namespace

const SideViewCarRow& carBMWSideScrollChild::bmwRow() {
    // Static, so the reference given to the base class stays valid for the life of each car. The
    // braking step has the opposite sign of the starting step.
    static const SideViewCarRow row{.body = "carBMWSide", .wheel1 = "carBMWSideWheel1", .wheel2 = "carBMWSideWheel2",
                                    .cruise = -12, .startStep = -4, .startThreshold = -15, .brakeStep = 4,
                                    .startReleasesBrake = false, .wakesBody = true, .cruiseWakes = true,
                                    .stopParks = false, .brokenJoints = {1, 2}};
    return row;
}

carBMWSideScrollChild::carBMWSideScrollChild() : SideViewCar(bmwRow()) {
    configureBodyChild(*this, "carBMWSide", {{"reportBeginContact", true}});
    for (const char* wheel : {"carBMWSideWheel1", "carBMWSideWheel2"}) {
        // Box2D lets two fixtures collide only if each one's category is in the other's mask, so a
        // wheel rolls only on things that are in layer 0x0010 and also accept it.
        configureBodyChild(*this, wheel, {{"categoryBits", "0x0010"}, {"friction", 30.0}, {"maskBits", "0x0010"}});
    }
    // Plain hinges: no motor, so the full stop's brake torque holds nothing.
    configureJointChild(*this, "jCarWheel1",
                        {{"target1Name", "carBMWSide"}, {"target2Name", "carBMWSideWheel1"}, {"type", "Revolute"}});
    configureJointChild(*this, "jCarWheel2",
                        {{"target1Name", "carBMWSide"}, {"target2Name", "carBMWSideWheel2"}, {"type", "Revolute"}});
}

// Contacts with other clips are ignored. Two touches 0.5 s apart schedule two calls, due 2 s and
// 2.5 s after the first touch.
void carBMWSideScrollChild::handleContact(kit::ContactEvent& event) {
    if (!platform::as<shapes::boxSens1>(otherClip(event))) return;
    platform::trace("Contact");
    // This only raises the flag; no braking is done here.
    STOP_FULL = true;
    // Every such contact schedules its own call.
    tween::TweenPlus::delayedCall(kGameOverDelay, tween::callback(this, &carBMWSideScrollChild::gameOverScreen));
}

// Leaving the trigger is only traced: the stop flag stays up and the scheduled call still comes.
void carBMWSideScrollChild::handleEndContact(kit::ContactEvent& event) {
    if (platform::as<shapes::boxSens1>(otherClip(event))) platform::trace("Is'nt contact");
}

void carBMWSideScrollChild::brokeCar() {
    // The base class goes first, because an impulse on a wheel that is still hinged would be
    // passed on to the hull through the joint.
    SideViewCar::brokeCar();
    applyImpulse(*carWheel1, kWheel1ImpulseX, kWheel1ImpulseY);
    applyImpulse(*carWheel2, kWheel2ImpulseX, kWheel2ImpulseY);
}

void carBMWSideScrollChild::gameOverScreen() {
    dispatchEvent(platform::make<events::GameEvent>(events::GameEvent::GAME_OVER));
}

carBMWSideBody::carBMWSideBody() { configureBodyChild(*this, "__id1_", {{"reportBeginContact", true}}); }

carBMWSideWhBody::carBMWSideWhBody() {
    // These are the same values the car's constructor gives the wheel clips, here set on the inner
    // circle.
    configureBodyChild(*this, "__id2_", {{"categoryBits", "0x0010"}, {"friction", 30.0}, {"maskBits", "0x0010"}});
}

}  // namespace objects
