/*
 * Runs a sniper mission against a rider whose approach is a drawn animation. Timers start the bird
 * and the ride, beforeFrame() samples the ride's speed and notices its end, and onShot() sorts
 * hits into head or bird and schedules their handlers. A head hit leads to replaceRide(), which
 * swaps the drawing for a physical body pushed by the last sampled speed. RUN is raised at the
 * hit, before its delayed handler runs, so the failure timer and later shots can no longer decide
 * the mission.
 */
#include "levels/level19.h"

#include <cmath>

#include "content/requirement.h"
#include "facts/wind.h"
#include "game/utilities.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/core/value.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

using tween::TweenPlus;

const platform::RegisterClass<Level19> registerLevel19("Level19");

const content::RegisterRequirement level19Needs(
    {.symbol = "Level19",
     .instances = {"censMC", "txtL19", "bloodL19MC", "killBut", "reloadBut", "ammIc", "windIc", "aimL19",
                   "aimInfoAnimL19", "shootBut", "animMan", "smokeAnim", "birdAnim", "birdDieAnim", "backHouseFrontR",
                   "__id976_", "__id977_", "__id978_", "__id979_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level19"});
// The ride's timeline must be at least kRideEnd frames long, because beforeFrame() waits for
// exactly that frame; a shorter one would never report the escape.
const content::RegisterRequirement level19RideNeeds({.symbol = "Tamsel2CS6_fla::mainAnimLev19_138",
                                                     .instances = {"mainAnim"},
                                                     .labels = {},
                                                     .minimumFrames = Level19::kRideEnd,
                                                     .declaredBy = "Level19"});
const content::RegisterRequirement level19BirdNeeds({.symbol = "Tamsel2CS6_fla::birdAnimation2_140",
                                                     .instances = {},
                                                     .labels = {},
                                                     .minimumFrames = Level19::kBirdLast,
                                                     .declaredBy = "Level19"});

SniperRecord level19Record() {
    SniperRecord r;
    r.passedCommand = "level20Passed";
    r.scope = "aimL19";
    r.windIcon = "windIc";
    r.distanceOff = 500;
    r.windOff = facts::wind::level19;
    r.windDrifts = false;  // the shot drops with the distance only: the wind icon is art
    r.scopeFrame = 0;
    r.hud = {.worldCreated = false, .endOfView = true, .startLevel = true};
    r.readOutHolder = "aimInfoAnimL19";
    r.readOutDurability = 0.1;
    AimArea area;
    // Names the bird clip as an aim area in addition to what the base level sets up.
    area.path = "birdAnim";
    r.aimAreas = {area};
    r.failureText = "txtL19";
    return r;
}

// The boxes the physical rider lands on: the two 0x1000 ones hold only the motorbike.
struct GroundBox {
    const char* instance;
    const char* bits;
    double restitution;
};
constexpr GroundBox kGround[] = {
    {"__id976_", "0x1111", 4}, {"__id977_", "0x1000", 1.1}, {"__id978_", "0x1111", 1.1}, {"__id979_", "0x1000", 0.2}};

}  // namespace

// Here prevPos takes this frame's x and curPos the reference. With a reference at 100, an x of 120
// gives 3 / 20 = 0.15, while 104 gives 0.75 and is cut to 0.3. The factor thus shrinks as the
// distance grows, and distances under 10 reach the limit. It turns negative when |x| falls.
double RideSpeed::update(double x) {
    prevPos = x;
    if (speedStep == 3) {
        curPos = x;
        speedStep = 0;
    }
    speedStep += 1;
    prevPos = std::fabs(prevPos);
    curPos = std::fabs(curPos);
    speedM = 3 / (prevPos - curPos);
    // On a reference frame, or when the ride has not moved, the division is 3 / 0. NaN from the
    // frames before the first reference fails all these comparisons and passes through; measured()
    // catches it.
    if (speedM == std::numeric_limits<double>::infinity()) speedM = 0;
    if (speedM > 0.3) {
        speedM = 0.3;
    } else if (speedM < -0.3) {
        speedM = -0.3;
    }
    return speedM;
}

double RideSpeed::measured() const { return std::isnan(speedM) ? 0 : speedM; }

Level19::Level19() : SniperLevel(level19Record()) {
    for (const GroundBox& box : kGround) {
        // One value serves as both category and mask, so a box collides with bodies that share its
        // bits in both directions.
        objects::configureBodyChild(*this, box.instance,
                                    {{"categoryBits", box.bits}, {"maskBits", box.bits}, {"restitution", box.restitution},
                                     {"type", "Static"}});
    }
}

void Level19::create() {
    MOTO_END = false;
    SniperLevel::create();
}

// Finds the clips and stops them at once, since a movie clip plays by itself; the timers release
// them later. The clips nested in the ride are fetched here too, as the frame handler reads them
// from the start.
void Level19::addLevelView() {
    txtL13MC = find<platform::DisplayObject>("txtL19");
    txtL13MC->setVisible(false);
    bloodLev19MC = find<platform::MovieClip>("bloodL19MC");
    bloodLev19MC->stop();
    bloodLev19MC->setVisible(false);
    buttonForShoot = find<platform::Sprite>("shootBut");
    buttonForShoot->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Level19::handleShoot));
    animationMan = find<platform::MovieClip>("animMan");
    animationMan->stop();
    smokeAnimMC = find<platform::MovieClip>("smokeAnim");
    smokeAnimMC->stop();
    birdAnimMC = find<platform::MovieClip>("birdAnim");
    birdAnimMC->stop();
    birdDieAnimMC = find<platform::MovieClip>("birdDieAnim");
    birdDieAnimMC->stop();
    birdDieAnimMC->setVisible(false);
    backHouseFrontRMC = find<platform::DisplayObject>("backHouseFrontR");
    animationManMain = animationMan->child<platform::MovieClip>("mainAnim");
    headAreaMC = animationManMain->child<platform::Sprite>("headArea");
    headAreaMC->setVisible(false);
    // Without a title the timers begin right away and the ride waits 11 s; onStart() sets the same
    // pair with 13 s for the ride.
    if (!SHOW_TITLE) {
        TweenPlus::delayedCall(kBirdDelay, tween::callback(this, &Level19::carOneStart));
        TweenPlus::delayedCall(kRideDelayUntitled, tween::callback(this, &Level19::carTwoStart));
    }
}

void Level19::onStart() {
    TweenPlus::delayedCall(kBirdDelay, tween::callback(this, &Level19::carOneStart));
    TweenPlus::delayedCall(kRideDelay, tween::callback(this, &Level19::carTwoStart));
}

void Level19::carOneStart() { birdAnimMC->play(); }

void Level19::carTwoStart() {
    animationMan->play();
    smokeAnimMC->play();
}

void Level19::beforeFrame() {
    // The rider's body does not exist until replaceRide() has run, so its pointers are tested
    // before the cover is moved to the head.
    if (cens && cens->visible() && manB && manB->headB) {
        const platform::Point g = manB->headB->localToGlobal(platform::Point());
        cens->setX(g.x + manB->headB->x());
        cens->setY(g.y + manB->headB->y());
    }
    // MOTO_END lets the failure be scheduled once, although the clip may rest on this frame for
    // many frames.
    if (animationMan->currentFrame() == kRideEnd && !MOTO_END) {
        MOTO_END = true;
        TweenPlus::delayedCall(kEscapeDelay, tween::callback(this, &Level19::gameOverScreen));
    }
    // Must be called once per frame: RideSpeed counts calls, not time, to choose its references.
    speed.update(animationManMain->x());
}

void Level19::onShot(const platform::Point& p) {
    // Once the head has been hit, later shots decide nothing: no second rider, no "hunt".
    if (RUN) return;
    // The head is tested before the bird, so a shot that touches both counts as the kill. The area
    // is hidden, yet its shape still serves for the test.
    if (headAreaMC->hitTestPoint(p.x, p.y, true)) {
        RUN = true;
        TweenPlus::delayedCall(kShotDelay, tween::callback(this, &Level19::handleShootMain));
        return;
    }
    const int birdFrame = birdAnimMC->currentFrame();
    // Outside frames 14 to 157 a hit on the bird is ignored.
    if (birdAnimMC->hitTestPoint(p.x, p.y, true) && birdFrame >= kBirdFirst && birdFrame <= kBirdLast) {
        TweenPlus::delayedCall(kShotDelay, tween::callback(this, &Level19::handleShootBird));
    }
}

// Runs half a second after the hit, so the rider appears where the drawing has got to by then, not
// where it was hit. replaceRide() must come before the scale lines, because it creates manB.
void Level19::handleShootMain() {
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::sounds::PlaySnd("headExplos", 1);
    KILL_MAN = true;
    main::ach::getAch("mistake");
    mission().scheduleComplete(kCompleteDelay);
    replaceRide();
    cens->setScaleX(manB->scaleX());
    cens->setScaleY(cens->scaleX());
}

void Level19::handleShoot(platform::Event&) {
    platform::traceWithNumber("speedM ", speed.speedM);
    replaceRide();
}

// Copies position, rotation and scale from the drawing to the body, so the change of one for the
// other does not show. The drawing's coordinates are relative to "animMan", hence the added kRideX
// and kRideY.
void Level19::replaceRide() {
    timeStep = kSlowStep;
    auto rider = platform::as<objects::motoFinalBody>(platform::createSymbol("motoFinalBody"));
    manB = rider;
    rider->setX(animationManMain->x() + kRideX);
    rider->setY(animationManMain->y() + kRideY);
    rider->setRotation(animationManMain->rotation());
    rider->setScaleX(animationManMain->scaleX());
    rider->setScaleY(rider->scaleX());
    addChildAt(rider, getChildIndex(backHouseFrontRMC) - 1);
    // A factor of 0.15 pushes by 150; the limits allow 300 either way, and a reference frame gives
    // no push.
    rider->pushBody(speed.measured() * 1000);
    // Equals 2 minus the scale: a rider drawn at 0.8 is given 1.2, so a smaller figure gets a
    // larger value.
    rider->upDensity(1 - animationManMain->scaleX() + 1);
    bloodLev19MC->setVisible(true);
    bloodLev19MC->play();
    bloodLev19MC->setScaleX(animationManMain->scaleX());
    bloodLev19MC->setScaleY(bloodLev19MC->scaleX());
    // The head area is nested two levels deep, so its own offset, the ride's and the clip's are
    // added up to place the splash on the level; follow() then ties it to the body's head.
    bloodLev19MC->setX(headAreaMC->x() + animationManMain->x() + kRideX);
    bloodLev19MC->setY(headAreaMC->y() + animationManMain->y() + kRideY);
    bloodOnHead_->follow(bloodLev19MC, rider->headB);
    // Stopped and hidden but not removed, because beforeFrame() goes on reading its frame and
    // position.
    animationMan->stop();
    animationMan->setVisible(false);
}

void Level19::handleShootBird() {
    // Two hits within the half-second delay schedule this twice; the second call finds the bird
    // already off the display and does nothing.
    if (!birdAnimMC || !birdAnimMC->parentPointer()) return;
    main::ach::getAch("hunt");
    birdAnimMC->stop();
    birdAnimMC->parentPointer()->removeChild(birdAnimMC);
    birdDieAnimMC->setVisible(true);
    birdDieAnimMC->play();
}

void Level19::gameOverScreen() {
    // The escape timer is not cancelled by a hit, so it may still fire during the half second
    // before the kill; these flags make it harmless.
    if (RUN || KILL_MAN) return;
    mission().gameOverScreen();
}

}  // namespace levels
