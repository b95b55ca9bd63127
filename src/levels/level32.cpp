/*
 * Plays a duel settled by one shot. onShot fixes hit or miss at once and runs the outcome after
 * kOutcomeDelay: a hit jumps the figure to "shoot", while a miss only lets the stopped figure play
 * on. beforeFrame watches that clip and adds the hero's blood once it reaches kFireFrame, so the
 * visible result of a miss comes from the frame check and not from the miss handler.
 */
#include "levels/level32.h"

#include "content/requirement.h"
#include "facts/wind.h"
#include "main/sounds.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/display/symbol.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {
const platform::RegisterClass<Level32> registerLevel32("Level32");
const content::RegisterRequirement level32Needs(
    {.symbol = "Level32",
     .instances = {"aimL1", "ammIc", "killBut", "reloadBut", "windIc", "bloodL32MC", "shootBut1", "shootBut2",
                   "animManL32", "headArea1", "aimInfoAnimL32"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level32"});
// The 115 frames reach past kFireFrame, which the clip must be able to get to for beforeFrame to
// act.
const content::RegisterRequirement target32Needs({.symbol = "Tamsel2CS6_fla::mainAnimLev32_1098",
                                                  .instances = {},
                                                  .labels = {"shoot"},
                                                  .minimumFrames = 115,
                                                  .declaredBy = "Level32"});

SniperRecord level32Record() {
    SniperRecord r = ExtraMission::extraRecord(3, 1510, facts::wind::level32);
    r.aimAreas = {{"headArea1", [](const SniperLevel& level) { return static_cast<const Level32&>(level).MAN_ACTIVE1; },
                   false, ReadOutPlacement::AtAreaWhileRewound, std::nullopt}};
    return r;
}
}  // namespace

Level32::Level32() : ExtraMission(level32Record(), 2) {}

void Level32::create() {
    // Cleared before the base create, so that a level created again can show the hero's blood
    // again; beforeFrame does nothing while this is set.
    TRIG_ANIM = false;
    ExtraMission::create();
}

std::vector<platform::Listener> Level32::shootHandlers() {
    return {platform::listener(this, &Level32::handleShoot), platform::listener(this, &Level32::handleShoot2)};
}

void Level32::addMissionView() {
    headAreaMC = findHidden<platform::Sprite>("headArea1");
    animationMan = find<platform::MovieClip>("animManL32");
    // Holds the man until a shot decides. The miss relies on this, as its play() continues from
    // the frame where he was stopped.
    animationMan->stop();
    findBlood("bloodL32MC");
    addCensors({"censAnimLev32"}, true);
}

void Level32::onShot(const platform::Point& p) {
    if (RUN) return;
    RUN = true;
    // Tested now and not after the delay, so the result belongs to the moment the shot landed.
    const bool hit = headAreaMC->hitTestPoint(p.x, p.y, true);
    tween::TweenPlus::delayedCall(kOutcomeDelay,
                                  tween::callback(this, hit ? &Level32::handleShootMain : &Level32::handleShootMain2));
}

void Level32::beforeFrame() {
    // TRIG_ANIM makes this a one-time step: without it, each call that finds the clip on frame 58
    // would add another pair of blood clips and repeat the sound. The comparison is exact, so
    // frames 57 and 59 do nothing.
    if (animationMan->currentFrame() != kFireFrame || TRIG_ANIM) return;
    heroBlood = platform::createSymbolAs<platform::MovieClip>("bloodAnimHero");
    addChild(heroBlood);
    heroBloodGlass = platform::createSymbolAs<platform::MovieClip>("bloodAnimHeroGlass");
    // As a child of aimAnimMC this clip moves with it, while heroBlood belongs to the level
    // itself.
    aimAnimMC->addChild(heroBloodGlass);
    main::sounds::PlaySnd("headExplos", 1);
    TRIG_ANIM = true;
}

void Level32::handleShootMain() {
    RUN = true;
    MAN_ACTIVE1 = false;
    removeAreas({headAreaMC});
    mission().scheduleComplete(kEndDelay);
    main::sounds::PlaySnd("headExplos", 1);
    platform::trace("Shoot");
    animationMan->gotoAndPlay("shoot");
    showBlood();
    playCensor(0, "shoot");
}

// Starts no blood or sound itself, since beforeFrame adds them at kFireFrame. MAN_ACTIVE1 stays
// true because the man was not hit.
void Level32::handleShootMain2() {
    RUN = true;
    removeAreas({headAreaMC});
    mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot");
    animationMan->play();
}

void Level32::handleShoot(platform::Event&) {
    mission().scheduleComplete(kEndDelay);
    platform::trace("Shoot");
    animationMan->gotoAndPlay("shoot");
    showBlood();
}

void Level32::handleShoot2(platform::Event&) {
    mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot");
    animationMan->play();
}

}  // namespace levels
