/*
 * Drives the player's race car from level buttons and keys. Each frame parseInput reads the input,
 * passes it with the car's DriveState through the driving model, and gives the body the resulting
 * angle and impulse. The result comes later by delayed call, when the sounds are stopped and the
 * base class sends the event. The level is used in two roles, as the race host and as the driving
 * host.
 */
#include "objects/car_player_top.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "kit/world.h"
#include "main/sound_classes.h"
#include "objects/drive_controls.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/errors.h"
#include "platform/core/trace.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace objects {

namespace {
const platform::RegisterClass<carPlayerTop> registerCar("carPlayerTop");
const content::RegisterRequirement carSymbol({.symbol = "carPlayerTop",
                                              .instances = {"carBody", "carImg"},
                                              .labels = {},
                                              .minimumFrames = 1,
                                              .declaredBy = "carPlayerTop"});
// The model is constant and holds no car's state; what changes from frame to frame is in the
// `drive` member passed to it.
const TopDownDrive kDrive(kRaceCarDrive);
}  // namespace

carPlayerTop::carPlayerTop() : engine(platform::make<EngineSound>(platform::make<main::carLoop>())) {
    configureBodyChild(*this, "carBody",
                       {{"angularDamping", 6.0}, {"autoSleep", false}, {"density", 2.0}, {"friction", 0.5},
                        {"linearDamping", 4.0}, {"restitution", 0.2}});
}

DrivingHost& carPlayerTop::driving() const { return drivingLevel_.required(levelParent.unsafeGet()); }

void carPlayerTop::create() {
    RaceCar::create();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &carPlayerTop::parseInput), false, 10);
    if (auto art = child<platform::MovieClip>("carImg")) {
        leftCarWheel = art->getChildByName("left");
        rightCarWheel = art->getChildByName("right");
        if (leftCarWheel) leftCarWheel->setVisible(false);
        if (rightCarWheel) rightCarWheel->setVisible(false);
    }
    setUpRaceParts();
    if (bodyC) bodyC->focusOn = true;
    engine->start();
    platform::trace("player's race car on its level");
}

void carPlayerTop::destroy() {
    engine->stop();
    RaceCar::destroy();
}

void carPlayerTop::parseInput(platform::Event&) {
    DrivingHost& level = driving();
    const DriveInput in = readDriveInput(level);
    showDriveButtons(level, in);

    b2Body* body = &*bodyC->b2body();
    // Before the light and after the finish the buttons and the engine sound still follow the
    // input, but the body gets no turn and no impulse. The sound is chosen from the keys alone
    // here, so the engine can be revved on the start line.
    if (!host().light_allow || THIS_FINISH) {
        drive.UP_CONTROL = false;
        OptPos = platform::Point(body->GetPosition().x, body->GetPosition().y);
        engine->choose(anyKeyDown({"W", "UP", "S", "DOWN"}));
        return;
    }
    if (currPP && lookAtMarkers().hit(currPP)) changePP();

    kDrive.steerWheels(drive, in);
    if (leftCarWheel) leftCarWheel->setRotation(drive.wheelAngle);
    if (rightCarWheel) rightCarWheel->setRotation(drive.wheelAngle);

    engine->choose(level.BOOL_BUTT_GAS || level.BOOL_BUTT_BREAK);

    kDrive.controlSpeed(drive, in);
    const double heading = kDrive.turn(drive, OptAngle);
    // The position is passed back unchanged, so this only turns the body; movement comes from the
    // impulse below. The angle is then read back from the body, so that the impulse and the next
    // frame's turn start from the angle it really has.
    bodyC->world->physics()->setTransform(body, body->GetPosition(), static_cast<float>(heading));
    OptAngle = body->GetAngle();
    OptPos = platform::Point(body->GetPosition().x, body->GetPosition().y);
    kDrive.impulse(drive, OptAngle);
    body->ApplyLinearImpulse(b2Vec2(static_cast<float>(drive.Xspeed), static_cast<float>(drive.Yspeed)),
                             body->GetWorldCenter(), true);
    kDrive.endFrame(drive);

    // The standings are checked on every tenth driven frame; frames that returned early above do
    // not count.
    if (++PosCheckTimer == 10) {
        checkStandings();
        PosCheckTimer = 0;
    }
}

void carPlayerTop::scheduleResult(bool won) {
    tween::TweenPlus::delayedCall(2, won ? tween::callback(this, &carPlayerTop::showStartScreenWin)
                                         : tween::callback(this, &carPlayerTop::showStartScreenLose));
}

// of() is used here instead of driving() because its result may be null, and then only the engine
// needs stopping. Both sounds end before the result is sent, so they do not run on into what
// follows the race.
void carPlayerTop::stopSounds() {
    engine->stop();
    if (auto* level = drivingLevel_.of(levelParent.unsafeGet()); level && level->zanosSoundChannel) {
        level->zanosSoundChannel->stop();
    }
}

void carPlayerTop::showStartScreenWin() {
    stopSounds();
    sendResult(events::GameEvent::SHOW_RACE_SCREEN_WIN);
}

void carPlayerTop::showStartScreenLose() {
    stopSounds();
    sendResult(events::GameEvent::SHOW_RACE_SCREEN_LOSE);
}

}  // namespace objects
