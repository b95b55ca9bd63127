/*
 * Runs a side-view car whose physics bodies and visible art are separate children of one symbol.
 * The constructor sets the parameters of the bodies and joints, create() looks the children up and
 * hooks the listeners, and parseInput then lays the art over the bodies each frame. A contact of
 * the hull leads through handleContact to signal() and, after a delay, to carStatic(). CAR_SIGNAL
 * is the state that ties the contacts together.
 */
#include "objects/car_jaguar_xf.h"

#include "content/requirement.h"
#include "main/sounds.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "shapes/primitives.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace objects {

namespace {
const platform::RegisterClass<carJaguarXFScrollChild> registerCar("carJaguarXFScrollChild");
const platform::RegisterClass<carJaguarXF> registerHull("carJaguarXF");
const content::RegisterRequirement carSymbol(
    {.symbol = "carJaguarXFScrollChild",
     .instances = {"carJaguar", "carJaguarWheel1", "carJaguarWheel2", "__id778_", "__id779_", "jCarJaguarWheel1",
                   "jCarJaguarWheel2", "cJagFarsMC", "cJagLay", "cJagWh1MC", "cJagWh2MC"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "carJaguarXFScrollChild"});

void follow(platform::DisplayObject& art, const platform::DisplayObject& body) {
    art.setX(body.x());
    art.setY(body.y());
    art.setRotation(body.rotation());
}
}  // namespace

void carJaguarXF::shapes() {
    polys({{{9.05, -31}, {37.95, -28.55}, {50.75, -7.75}, {51.5, 19.25}, {34.5, 24.5}, {-38.45, 22.25}, {-40.55, -7.6}, {-17.7, -27.7}}});
}

carJaguarXFScrollChild::carJaguarXFScrollChild() {
    configureBodyChild(*this, "carJaguar", {{"reportBeginContact", true}});
    // By Box2D's filter rule a wheel meets only shapes whose category and mask both include
    // 0x0010, so ground without that bit would not carry the car.
    for (const char* wheel : {"carJaguarWheel1", "carJaguarWheel2"}) {
        configureBodyChild(*this, wheel,
                           {{"categoryBits", "0x0010"}, {"density", 5.3}, {"friction", 30.0}, {"maskBits", "0x0010"}});
    }
    // The limits leave 0.2 of travel below the rest position. The motor drives each joint towards
    // the upper limit with a force of at most 50, so a heavier load pushes the joint down and it
    // works as a suspension.
    const std::pair<const char*, const char*> suspensions[] = {{"__id778_", "jCarJaguarWheel1"}, {"__id779_", "jCarJaguarWheel2"}};
    for (const auto& [joint, locator] : suspensions) {
        configureJointChild(*this, joint,
                            {{"type", "Prismatic"}, {"target1Name", ""}, {"target2Name", locator}, {"enableLimit", true},
                             {"lowerLimit", -0.2}, {"upperLimit", 0.0}, {"enableMotor", true}, {"motorSpeed", 1.0},
                             {"maxForce", 50.0}});
    }
}

void carJaguarXFScrollChild::create() {
    CAR_SIGNAL = false;
    ScrollerChild::create();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &carJaguarXFScrollChild::parseInput), false, 10);
    carJaguarBody = child<kit::BodyShape>("carJaguar");
    leftWheel = child<kit::BodyShape>("carJaguarWheel1");
    rightWheel = child<kit::BodyShape>("carJaguarWheel2");
    leftWheelSprite = child<platform::MovieClip>("cJagWh1MC");
    rightWheelSprite = child<platform::MovieClip>("cJagWh2MC");
    farsSprite = child<platform::MovieClip>("cJagFarsMC");
    // The headlight clip is held still and hidden until signal() shows and plays it.
    farsSprite->stop();
    farsSprite->setVisible(false);
    carSprite = child<platform::Sprite>("cJagLay");
    listenWhileVisible(carJaguarBody.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &carJaguarXFScrollChild::handleContact));
}

void carJaguarXFScrollChild::parseInput(platform::Event&) {
    follow(*leftWheelSprite, *leftWheel);
    follow(*rightWheelSprite, *rightWheel);
    follow(*farsSprite, *carJaguarBody);
    follow(*carSprite, *carJaguarBody);
}

void carJaguarXFScrollChild::signal() {
    farsSprite->setVisible(true);
    farsSprite->play();
    CAR_SIGNAL = true;
}

// The sound and the light share one flag, so a figure hit after an obstacle has lit the lamp makes
// no sound. The sound also has to come before signal(), which sets that flag. Further contacts
// schedule carStatic() again, which only sets the same types once more.
void carJaguarXFScrollChild::handleContact(kit::ContactEvent& event) {
    if (platform::as<shapes::boxDyn>(event.relatedObject)) {
        platform::trace("Brush");
        if (!CAR_SIGNAL) signal();
        tween::TweenPlus::delayedCall(0.5, tween::callback(this, &carJaguarXFScrollChild::carStatic));
    }
    if (platform::as<shapes::boxDynX>(event.relatedObject)) {
        platform::trace("Man");
        if (!CAR_SIGNAL) {
            main::sounds::PlaySnd("bodyCarHit", 1);
            signal();
        }
        tween::TweenPlus::delayedCall(0.5, tween::callback(this, &carJaguarXFScrollChild::carStatic));
    }
}

// The wheels are frozen along with the hull, since a wheel left dynamic would still be moved by
// gravity and by its joint's motor.
void carJaguarXFScrollChild::carStatic() {
    carJaguarBody->setType("Static");
    leftWheel->setType("Static");
    rightWheel->setType("Static");
}

}  // namespace objects
