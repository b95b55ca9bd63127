/*
 * Lets the player drop rocks on a passing car by shooting a plank. A hit on the plank leads to
 * afterShoot, which removes the static board; the first stone's contacts then reach handleContact,
 * which crashes or stops the car according to flags that beforeFrame derives from the drive clip's
 * frame. Until the crash the car is a pair of animated layers, and activeCar replaces them with
 * physics bodies that wait inactive. Changes that follow from a contact are put off until the
 * physics step is over, and they hold the level weakly.
 */
#include "levels/level14.h"

#include <box2d/b2_body.h>

#include "content/requirement.h"
#include "facts/wind.h"
#include "game/utilities.h"
#include "levels/placed_scene.h"
#include "main/sounds.h"
#include "misc/util.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "shapes/primitives.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

using objects::ParameterValues;
using platform::Value;
using tween::TweenPlus;

const platform::RegisterClass<Level14> registerLevel14("Level14");

// The placed bodies and joints, in the order the constructor assigns them. stone3B, stone4B and
// dmcDoorBodyTwo keep every default and have no row.
std::vector<PlacedClip> scene() {
    const ParameterValues fixed{{"type", Value("Static")}};
    // Shares the 0x0010 bit with the wheels, so the two collide.
    const ParameterValues road{{"categoryBits", Value("0x0011")}, {"maskBits", Value("0x0011")}, {"type", Value("Static")}};
    const ParameterValues sensor{{"isSensor", Value(true)}, {"type", Value("Static")}};
    const ParameterValues reporting{{"reportBeginContact", Value(true)}};
    // Category and mask are both 0x0010: a wheel meets the road, since 0x0011 & 0x0010 is not 0,
    // but passes through a body that has only the 0x0001 bit.
    const ParameterValues wheel{{"awake", Value(false)}, {"categoryBits", Value("0x0010")}, {"density", Value(6.0)},
                                {"maskBits", Value("0x0010")}};
    const ParameterValues slide{{"enableMotor", Value(true)}, {"maxForce", Value(50.0)}, {"motorSpeed", Value(1.0)}};
    // One wheel's suspension: a sliding joint with travel limited to between -0.2 and 0. The
    // positive motor speed pushes towards the upper limit with a force of at most 50, so a
    // stronger load presses the slide back and the motor then returns it.
    auto wheelSlide = [&](const char* instance, const char* marker) {
        PlacedClip row = placedJoint(instance, "Prismatic", "carSubaru", marker, slide);
        row.joint.enableLimit = true;
        row.joint.lowerLimit = -0.2;
        row.joint.upperLimit = 0;
        return row;
    };
    return {
        placedBody("carSens", sensor),
        placedBody("smoke1Sens", sensor),
        placedBody("smoke2Sens", sensor),
        placedBody("ground1", road),
        placedBody("stone1B", reporting),
        placedBody("stone2B", reporting),
        placedBody("stone5B", reporting),
        placedBody("__id355_", fixed),
        placedBody("__id356_", fixed),
        placedBody("__id357_", fixed),
        placedBody("__id358_", fixed),
        placedBody("__id359_", road),
        placedBody("__id360_", road),
        placedBody("__id361_", road),
        placedBody("__id362_", road),
        placedBody("__id363_", road),
        placedBody("__id364_", fixed),
        placedBody("__id365_", road),
        placedBody("__id366_", road),
        placedBody("boardForShoot", fixed),
        placedBody("wheelSubaru1B", wheel),
        placedBody("wheelSubaru2B", wheel),
        placedBody("carSubaru", {{"awake", Value(false)}}),
        placedJoint("jCarJaguarWheel1", "None", "wheelSubaru1B", ""),
        placedJoint("jCarJaguarWheel2", "None", "wheelSubaru2B", ""),
        wheelSlide("__id367_", "jCarJaguarWheel1"),
        wheelSlide("__id368_", "jCarJaguarWheel2"),
        placedHinge("__id369_", "carSubaru", "dmcDoorBodyTwo", -1.51, 0),
    };
}

// The level needs these three bodies on stage as well, but scene() has no row to take their names
// from, so they are added by hand. A new body without a row has to be added here too.
std::vector<std::string> sceneNames() {
    std::vector<std::string> names = placedNames(scene());
    for (const char* unset : {"stone3B", "stone4B", "dmcDoorBodyTwo"}) names.emplace_back(unset);
    return names;
}

const content::RegisterRequirement level14Needs(placedSceneRequirement(
    "Level14",
    {"censMC", "aimL14", "aimInfoAnimL14", "ammIc", "windIc", "plankBrokeAnimMC", "animCar", "animCarFront", "killBut",
     "reloadBut", "killButOld", "glassBroken", "sparkL14", "smoke1", "smoke2"},
    sceneNames()));

SniperRecord level14Record() {
    SniperRecord r;
    r.passedCommand = "level17Passed";
    r.scope = "aimL14";
    r.windIcon = "windIc";
    r.distanceOff = 1000;
    r.windOff = facts::wind::level14;
    r.scopeFrame = 0;
    r.tickPriority = 10;
    r.readOutHolder = "aimInfoAnimL14";
    r.readOutDurability = 1.2;
    r.readOutHideDelay = 1;
    // The read-out opens over the plank until afterShoot sets KILL_2; once the plank is broken
    // there is nothing left to aim at.
    r.aimAreas = {{.path = "plankBrokeAnimMC",
                   .enabled = [](const SniperLevel& level) { return !static_cast<const Level14&>(level).KILL_2; },
                   .mirror = false,
                   .placement = ReadOutPlacement::None,  // the holder stays where the layout put it
                   .durability = std::nullopt,
                   .anchor = "",
                   .at = std::nullopt,
                   .xOffset = 0,
                   .y = HolderAxis::Kept,
                   .enabledFirst = true}};
    r.sniperKey = "lev14";
    return r;
}

void stopAndHide(platform::MovieClip& clip) {
    clip.stop();
    clip.setVisible(false);
}

// Does nothing while the clip has no physics body. The last argument wakes a sleeping body, which
// would otherwise ignore the torque.
void torque(const platform::Ref<kit::BodyShape>& clip, double value) {
    if (b2Body* body = clip->b2body().get()) body->ApplyTorque(static_cast<float>(value), true);
}

}  // namespace

Level14::Level14() : SniperLevel(level14Record()) {
    scale = 30;  // what the loader gives every level; a level shown alone (--scene) gets it too
    applyPlacedClips(*this, scene());
}

// Cleared before the base class's create runs, so a stop or an ended drive from an earlier run
// does not carry over.
void Level14::create() {
    CAR_ALLOW = CAR_STOP = CAR_END = CAR_STOP_IS = KILL_2 = false;
    SniperLevel::create();
}

void Level14::addLevelView() {
    plankMC = find<platform::MovieClip>("plankBrokeAnimMC");
    plankMC->stop();
    animationCar = find<platform::MovieClip>("animCar");
    animationCarFront = find<platform::MovieClip>("animCarFront");
    carSubaruBody = find<objects::carSubaruImprezaBody>("carSubaru");
    // A weak reference, so the car's link back to the level does not keep the level alive.
    carSubaruBody->levelParent = platform::WeakRef<platform::Object>(this);
    wheelSubaru1Body = find<kit::BodyShape>("wheelSubaru1B");
    wheelSubaru2Body = find<kit::BodyShape>("wheelSubaru2B");
    doorSubaru2Body = find<kit::BodyShape>("dmcDoorBodyTwo");
    stone1Body = find<kit::BodyShape>("stone1B");
    stone2Body = find<kit::BodyShape>("stone2B");
    stone5Body = find<kit::BodyShape>("stone5B");
    stone3Body = find<kit::BodyShape>("stone3B");
    stone4Body = find<kit::BodyShape>("stone4B");
    // The nine moving bodies are drawn from cached bitmaps.
    for (kit::BodyShape* moving : {stone1Body.get(), stone2Body.get(), stone3Body.get(), stone4Body.get(),
                                   stone5Body.get(), static_cast<kit::BodyShape*>(carSubaruBody.get()),
                                   doorSubaru2Body.get(), wheelSubaru1Body.get(), wheelSubaru2Body.get()}) {
        shapes::cacheAsBitmapAtOwnScale(*moving);
    }
    boardForShootBody = find<kit::BodyShape>("boardForShoot");
    // Only the first stone's contacts are listened to, so this one rock decides what happens to
    // the car and when the smoke appears.
    listenWhileVisible(stone1Body.get(), kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level14::handleContact));
    glassBrokMC = find<platform::MovieClip>("glassBroken");
    sparkL14MC = find<platform::MovieClip>("sparkL14");
    smoke1MC = find<platform::MovieClip>("smoke1");
    smoke2MC = find<platform::MovieClip>("smoke2");
    for (auto* clip : {glassBrokMC.get(), sparkL14MC.get(), smoke1MC.get(), smoke2MC.get()}) stopAndHide(*clip);
    // The physical car waits, inactive and hidden, for the crash.
    for (kit::BodyShape* part : {static_cast<kit::BodyShape*>(carSubaruBody.get()), wheelSubaru1Body.get(),
                                 wheelSubaru2Body.get(), doorSubaru2Body.get()}) {
        // An inactive body neither moves nor collides, so the waiting car cannot disturb the rocks
        // before activeCar switches it on.
        part->setActive(false);
        part->setAwake(false);
        part->setVisible(false);
    }
    animationCar->stop();
    animationCarFront->stop();
    // Without a title the drive is booked here; otherwise onStart books it after the same delay.
    if (!SHOW_TITLE) TweenPlus::delayedCall(kCarPlayDelay, tween::callback(this, &Level14::carPlay));
}

void Level14::onStart() { TweenPlus::delayedCall(kCarPlayDelay, tween::callback(this, &Level14::carPlay)); }

void Level14::carPlay() {
    // A rock can stop the car before this delayed call arrives; without the check the stopped car
    // would drive off again.
    if (CAR_STOP_IS) return;
    animationCar->play();
    animationCarFront->play();
}

void Level14::carEnd() {
    platform::trace("Car end");
    mission().scheduleFailure(kFailDelay);
}

void Level14::beforeFrame() {
    if (cens && cens->visible()) {
        cens->setX(carSubaruBody->x() + kCensorDx);
        cens->setY(carSubaruBody->y() + kCensorDy);
    }
    // The drive clip's frame is the car's position as far as the rules go. Before kCrashFrom a
    // rock lands in front of the car and stops it; from kCrashFrom up to but not including
    // kCrashUntil it hits the car. After that both flags are false, so a rock changes nothing and
    // the car drives on to kDriveEnd.
    const int f = animationCar->currentFrame();
    CAR_ALLOW = f >= kCrashFrom && f < kCrashUntil;
    CAR_STOP = f < kCrashFrom;
    // The clip can show the same frame over several ticks; CAR_END makes the failure get scheduled
    // once instead of on each of them.
    if (f == kDriveEnd && !CAR_END) {
        CAR_END = true;
        carEnd();
    }
}

void Level14::onShot(const platform::Point& p) {
    platform::trace("kill");
    if (plankMC->hitTestPoint(p.x, p.y, true)) {
        // RUN is set only by a hit on the plank. A miss leaves it false and schedules nothing, so
        // a later shot can still hit, while further hits are ignored once the first is being
        // judged.
        if (!RUN) {
            RUN = true;
            TweenPlus::delayedCall(kJudgeDelay, tween::callback(this, &Level14::afterShoot));
        }
    } else {
        platform::trace("Lose");
    }
}

// Breaks the plank and takes away the static board, leaving the rocks free to fall. Whether the
// level is won is not settled here but in handleContact, when the first stone reaches the car's
// sensor.
void Level14::afterShoot() {
    platform::trace("kill");
    main::sounds::PlaySnd("shotWoodPlank", 1);
    KILL_2 = true;
    plankMC->play();
    misc::Util::remove(boardForShootBody.get());
}

// Sorts the stone's contacts by the class of the other shape: the first sensor class decides the
// car's fate, the other two each play a rock sound and start their own smoke clip.
void Level14::handleContact(kit::ContactEvent& event) {
    kit::FixtureRecord* record = event.otherRecord();
    // A contact without a record, or whose object no longer exists, leaves this null.
    const platform::Ref<platform::Object> other = record ? record->m_userData.lock() : nullptr;
    if (platform::as<shapes::boxSens1>(other)) {
        // The flags hold what beforeFrame last worked out. If neither is set, the car has already
        // passed and the contact has no effect on it.
        if (CAR_ALLOW) activeCar();
        else if (CAR_STOP) stopCar();
    }
    if (platform::as<shapes::boxSens2>(other)) {
        main::sounds::PlaySnd("rockFall", 1);
        smoke1MC->play();
        smoke1MC->setVisible(true);
    }
    if (platform::as<shapes::boxSens3>(other)) {
        main::sounds::PlaySnd("rockFall", 1);
        smoke2MC->play();
        smoke2MC->setVisible(true);
    }
}

// The win. A rock that enters the sensor again crashes the car again, but the mission
// completes once.
void Level14::activeCar() {
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    countSniperKill();
    mission().scheduleComplete(kCompleteDelay);
    // Box2D locks its world while it reports contacts, and bodies must not be switched on or off
    // during that time, so the swap waits until the step is over. The level may be gone by then,
    // which is why the weak reference is locked and checked first.
    doOutsideTimeStep([self = platform::WeakRef<Level14>(this)] {
        auto level = self.lock();
        if (!level) return;
        main::sounds::PlaySnd("carDeloreanCrash", 1);
        level->sparkL14MC->setVisible(true);
        level->sparkL14MC->play();
        level->glassBrokMC->play();
        level->glassBrokMC->setVisible(true);
        // The drive clip stops on a frame inside the crash range, so it cannot reach kDriveEnd and
        // schedule a failure after the win.
        for (auto* layer : {level->animationCar.get(), level->animationCarFront.get()}) stopAndHide(*layer);
        level->showPhysicalCar();
        for (kit::BodyShape* part : {static_cast<kit::BodyShape*>(level->carSubaruBody.get()),
                                     level->wheelSubaru1Body.get(), level->wheelSubaru2Body.get(),
                                     level->doorSubaru2Body.get()}) {
            // Only activated, not woken: these parts were put to sleep in addLevelView, and a
            // contact or a push with its wake flag set gets them moving.
            part->setActive(true);
        }
        platform::trace("sens");
    });
}

// The rock came down too early: both layers halt where they are and the mission is set to fail.
// The physical car stays hidden and inactive.
void Level14::stopCar() {
    doOutsideTimeStep([self = platform::WeakRef<Level14>(this)] {
        auto level = self.lock();
        if (!level) return;
        level->animationCar->stop();
        level->animationCarFront->stop();
        level->mission().scheduleFailure(kFailDelay);
        platform::trace("sens");
        // Keeps a carPlay call that is still pending from starting the layers again.
        level->CAR_STOP_IS = true;
    });
}

// Throws the physical car: an impulse for the shove, then torques on the second wheel and the car
// for the spin. It neither activates nor shows the parts; activeCar does that.
void Level14::destroyCar() {
    doOutsideTimeStep([self = platform::WeakRef<Level14>(this)] {
        auto level = self.lock();
        if (!level) return;
        if (b2Body* body = level->carSubaruBody->b2body().get()) {
            // Applied at the centre of mass, so it moves the car without turning it; the turning
            // comes from the torques below.
            body->ApplyLinearImpulse(b2Vec2(static_cast<float>(kCrashImpulseX), static_cast<float>(kCrashImpulseY)),
                                     body->GetWorldCenter(), true);
        }
        torque(level->wheelSubaru2Body, kWheelTorque);
        torque(level->carSubaruBody, kCarTorque);
        platform::trace("sens");
    });
}

// Only makes the four parts visible, also after the physics step; unlike activeCar it leaves their
// active state and the animated layers alone.
void Level14::visibleCar() {
    doOutsideTimeStep([self = platform::WeakRef<Level14>(this)] {
        auto level = self.lock();
        if (!level) return;
        level->showPhysicalCar();
        platform::trace("sens");
    });
}

void Level14::showPhysicalCar() {
    for (kit::BodyShape* part : {static_cast<kit::BodyShape*>(carSubaruBody.get()), wheelSubaru1Body.get(),
                                 wheelSubaru2Body.get(), doorSubaru2Body.get()}) {
        part->setVisible(true);
    }
}

}  // namespace levels
