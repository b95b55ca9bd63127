/*
 * Drives the towing car and watches over the captive behind it. The constructor sets up the
 * captive's boxes, the hinges between them and the rope, and create() looks these parts up and
 * subscribes to their solved contacts. From then on two paths run: parseInput checks the rope and
 * drives the car each frame, while contacts go through handlePostContact and blow to the level's
 * health bar. The same parent serves as TowHost for the rope and the health, and as DrivingHost
 * for the buttons.
 */
#include "objects/car_player_top_dopros.h"

#include <cmath>

#include "content/requirement.h"
#include "kit/world.h"
#include "main/sound_classes.h"
#include "main/sounds.h"
#include "objects/drive_controls.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/errors.h"
#include "platform/core/trace.h"
#include "shapes/primitives.h"

namespace objects {

namespace {
const platform::RegisterClass<carPlayerTopDopros> registerCar("carPlayerTopDopros");
const platform::RegisterClass<cars4> registerHull("cars4");
const platform::RegisterClass<manUpTDBody> registerArm("manUpTDBody");
const platform::RegisterClass<manBodyTDBody> registerTorso("manBodyTDBody");
const platform::RegisterClass<manFootUpTDBody> registerThigh("manFootUpTDBody");
const platform::RegisterClass<manFootBotTDBody> registerShin("manFootBotTDBody");
const content::RegisterRequirement carSymbol(
    {.symbol = "carPlayerTopDopros",
     .instances = {"carBody", "left", "right", "armMan", "bodyMan", "footBMan", "footTMan", "jArmRope", "jBodyTop",
                   "jFootT", "jBodyBot", "jArmRopeOnCar"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "carPlayerTopDopros"});
const TopDownDrive kDrive(kTowingCarDrive);
}  // namespace

void cars4::shapes() {
    polys({{{26.85, -10.45}, {30.85, -6.15}, {32.6, 0.05}, {30.95, 6.5}, {27.1, 10.65}, {-31.95, 10.45}, {-32.1, -10.45}}});
}

CaptivePart::CaptivePart() {
    configureBody(*innerPrimitive<shapes::boxDyn>(*this), {{"reportPostSolve", true}});
}

carPlayerTopDopros::carPlayerTopDopros() : engine(platform::make<EngineSound>(platform::make<main::carLoop>())) {
    const ParameterOverrides captive = {{"categoryBits", "0x0010"}, {"linearDamping", 1.0}, {"maskBits", "0x0010"},
                                        {"restitution", 0.2}};
    // The second target names a joint, not a body: jArmRope, which is set up below on the
    // captive's arm. The rope thus runs from the car to the arm.
    configureJointChild(*this, "jArmRopeOnCar", {{"type", "Rope"}, {"target1Name", "carBody"}, {"target2Name", "jArmRope"}});
    for (const char* part : {"armMan", "bodyMan", "footBMan", "footTMan"}) configureBodyChild(*this, part, captive);
    // The limits let each hinge bend 0.75 radians, about 43 degrees, to either side, so the
    // captive trails limply without folding up.
    const ParameterOverrides hinge = {{"dampingRatio", 2.0}, {"enableLimit", true}, {"enableMotor", true},
                                      {"frequencyHz", 20.0}, {"lowerLimit", -0.75}, {"upperLimit", 0.75},
                                      {"maxForce", 50.0}, {"springDamping", 30.0}, {"type", "Revolute"}};
    // The hinges form a chain from arm to torso to one leg part to the other. They share one set
    // of parameters and differ only in the two bodies they name.
    const std::tuple<const char*, const char*, const char*> hinges[] = {
        {"jBodyBot", "bodyMan", "footBMan"}, {"jFootT", "footBMan", "footTMan"}, {"jBodyTop", "bodyMan", "armMan"}};
    for (const auto& [name, first, second] : hinges) {
        const auto clip = child<kit::Joint>(name);
        configureJoint(*clip, hinge);
        clip->setParameter("target1Name", first);
        clip->setParameter("target2Name", second);
    }
    configureJointChild(*this, "jArmRope",
                        {{"type", "Revolute"}, {"target1Name", "armMan"}, {"target2Name", ""}, {"dampingRatio", 2.0},
                         {"enableMotor", true}, {"frequencyHz", 20.0}, {"lowerLimit", -1.0}, {"upperLimit", 1.0},
                         {"maxForce", 50.0}});
    // The car carries bits 0x0001 and 0x0010 while the captive has only 0x0010. Under Box2D's
    // filter rule the car can therefore touch the captive and also shapes that use 0x0001 alone,
    // which the captive passes through.
    configureBodyChild(*this, "carBody",
                       {{"angularDamping", 6.0}, {"categoryBits", "0x0011"}, {"density", 1.8}, {"friction", 0.5},
                        {"linearDamping", 4.0}, {"maskBits", "0x0011"}, {"restitution", 0.2}});
}

TowHost& carPlayerTopDopros::tow() const { return towLevel_.required(parentPointer()); }

DrivingHost& carPlayerTopDopros::driving() const { return drivingLevel_.required(parentPointer()); }

void carPlayerTopDopros::create() {
    ScrollerChild::create();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &carPlayerTopDopros::parseInput), false, 10);
    armTopMan = child<kit::BodyShape>("armMan");
    bodyTopMan = child<kit::BodyShape>("bodyMan");
    footBottomMan = child<kit::BodyShape>("footBMan");
    footTopMan = child<kit::BodyShape>("footTMan");
    for (auto& part : {armTopMan, bodyTopMan, footBottomMan, footTopMan}) part->setReportPostSolve(true);
    jointArmRope = child<kit::Joint>("jArmRope");
    jointArmRopeOnCar = child<kit::Joint>("jArmRopeOnCar");
    bodyC = child<kit::BodyShape>("carBody");
    leftCarWheel = getChildByName("left");
    rightCarWheel = getChildByName("right");
    // As children of the car body the wheels ride along with it, and parseInput only has to set
    // their own angle. They are looked up before the move, while they are still direct children of
    // this symbol.
    for (auto& wheel : {leftCarWheel, rightCarWheel}) {
        wheel->setVisible(false);
        bodyC->addChild(wheel);
    }
    bodyC->focusOn = true;
    // All four parts share one handler, which does not ask which part was hit, so a blow to the
    // arm costs as much as one to the torso.
    for (auto& part : {armTopMan, bodyTopMan, footBottomMan, footTopMan}) {
        listenWhileVisible(part.get(), kit::ContactEvent::POST_SOLVE,
                           platform::listener(this, &carPlayerTopDopros::handlePostContact), false, 0, true);
    }
    engine->start();
}

void carPlayerTopDopros::destroy() {
    engine->stop();
    ScrollerChild::destroy();
}

// Offsets of 150 and 200 pixels make exactly 250 and the rope still holds; only a greater distance
// breaks it. No break is remembered here, so ropeBreak(false) is called again on each further
// frame spent beyond the reach.
void carPlayerTopDopros::checkRopeLength() {
    const double d = std::hypot(bodyC->x() - armTopMan->x(), bodyC->y() - armTopMan->y());
    platform::traceWithNumber("rope ", d);
    if (d > kReach) tow().ropeBreak(false);
}

// A null `other` fails both casts and counts as harmless, so blow() needs no check of its own.
bool carPlayerTopDopros::hurts(const platform::Object* other) {
    return dynamic_cast<const shapes::circleDyn*>(other) || dynamic_cast<const shapes::boxStatic*>(other);
}

void carPlayerTopDopros::handlePostContact(kit::ContactEvent& event) {
    // An event without impulses has no strength to measure and is ignored.
    if (event.impulses) blow(event.impulses->normalImpulse1, event.relatedObject.get());
}

// Damage is taken off however small it is; the threshold concerns only the sound. An impulse of
// 0.2 costs 0.4 and is heard, while 0.15 costs 0.3 in silence.
void carPlayerTopDopros::blow(double normalImpulse, const platform::Object* other) {
    if (!hurts(other)) return;
    const double damage = damageFor(normalImpulse);
    if (damage >= kSoundDamage) main::sounds::PlaySnd("bodyHitTD", 1);
    tow().changeHealthBar(damage);
}

// There is no start light to wait for, so the input acts from the first frame. The wheels and the
// speed are updated before turn() and impulse(), which work on the same `drive`, and endFrame()
// closes the frame once the impulse has been applied.
void carPlayerTopDopros::parseInput(platform::Event&) {
    checkRopeLength();
    DrivingHost& level = driving();
    const DriveInput in = readDriveInput(level);
    showDriveButtons(level, in);
    kDrive.steerWheels(drive, in);
    leftCarWheel->setRotation(drive.wheelAngle);
    rightCarWheel->setRotation(drive.wheelAngle);
    engine->choose(level.BOOL_BUTT_GAS || level.BOOL_BUTT_BREAK);
    kDrive.controlSpeed(drive, in);
    b2Body* body = &*bodyC->b2body();
    const double heading = kDrive.turn(drive, OptAngle);
    bodyC->world->physics()->setTransform(body, body->GetPosition(), static_cast<float>(heading));
    // The angle is taken back from the body after the turn, so the impulse points along the
    // heading the body now has.
    OptAngle = body->GetAngle();
    OptPos = platform::Point(body->GetPosition().x, body->GetPosition().y);
    kDrive.impulse(drive, OptAngle);
    body->ApplyLinearImpulse(b2Vec2(static_cast<float>(drive.Xspeed), static_cast<float>(drive.Yspeed)),
                             body->GetWorldCenter(), true);
    kDrive.endFrame(drive);
}

}  // namespace objects
