/*
 * Runs a scene with two targets, one that passes and one that fails. onShot picks an outcome at
 * the moment of impact and runs it kOutcomeDelay later; the outcome removes both aim areas,
 * schedules the mission's end and sends the figure and the censor clip to the same label. Clearing
 * MAN_ACTIVE1 or MAN_ACTIVE2 there feeds back into the aim record, whose predicates read those
 * flags. Meanwhile onFrame positions the read-out for the area being aimed at.
 */
#include "levels/level31.h"

#include "content/requirement.h"
#include "facts/wind.h"
#include "main/sounds.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {
const platform::RegisterClass<Level31> registerLevel31("Level31");
const content::RegisterRequirement level31Needs(
    {.symbol = "Level31",
     .instances = {"aimL1", "ammIc", "killBut", "reloadBut", "windIc", "bloodL31MC", "shootBut1", "shootBut2",
                   "shootBut3", "animManL31", "hookDestrL31", "hookStat", "sparkL31", "headArea1", "headArea2",
                   "aimInfoAnimL31", "txtL31"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level31"});
const content::RegisterRequirement target31Needs({.symbol = "Tamsel2CS6_fla::mainAnimLev31_1088",
                                                  .instances = {},
                                                  .labels = {"hook", "shoot", "miss"},
                                                  .minimumFrames = 164,
                                                  .declaredBy = "Level31"});

SniperRecord level31Record() {
    SniperRecord r = ExtraMission::extraRecord(2, 100, facts::wind::level31);
    r.readOutMirrorByFirstArea = true;
    // The predicates capture only the person number and take the level as an argument, since the
    // record is built before the base constructor runs. They read the flag at each call, so a flag
    // cleared by an outcome counts from then on. The static_cast is valid only while the record
    // belongs to a Level31.
    auto active = [](int person) {
        return [person](const SniperLevel& level) {
            const auto& mission = static_cast<const Level31&>(level);
            return person == 1 ? mission.MAN_ACTIVE1 : mission.MAN_ACTIVE2;
        };
    };
    r.aimAreas = {{"headArea1", active(1), false, ReadOutPlacement::AtAreaWhileRewound, 0.4},
                  {"headArea2", active(2), true, ReadOutPlacement::AtAreaWhileRewound, 1.1}};
    return r;
}

// Where "aimInfo" stands in the holder for the area it opened on.
constexpr double kInfoX[] = {-86.8, 86.8};
constexpr double kInfoY[] = {0, 20};
}  // namespace

Level31::Level31() : ExtraMission(level31Record(), 3) {}

std::vector<platform::Listener> Level31::shootHandlers() {
    return {platform::listener(this, &Level31::handleShoot), platform::listener(this, &Level31::handleShoot2),
            platform::listener(this, &Level31::handleShoot3)};
}

void Level31::addMissionView() {
    findFailureText("txtL31", true);
    animationMan = find<platform::MovieClip>("animManL31");
    hookDestr = find<platform::MovieClip>("hookDestrL31");
    hookDestr->stop();
    hookStatMC = find<platform::Sprite>("hookStat");
    headAreaMC = findHidden<platform::Sprite>("headArea1");
    headAreaMC2 = findHidden<platform::Sprite>("headArea2");
    sparkL31MC = findHidden<platform::MovieClip>("sparkL31");
    sparkL31MC->stop();
    findBlood("bloodL31MC");
    addCensors({"censAnimLev31"}, false);
}

void Level31::onShot(const platform::Point& p) {
    if (RUN) return;
    // Set here as well as in the outcomes, so that a second shot during the 0.5 s wait is ignored
    // and cannot schedule another outcome.
    RUN = true;
    void (Level31::*outcome)() = &Level31::handleShootMain3;
    // Area 2 goes first, so a point inside both areas breaks the hook and passes. If neither is
    // hit, outcome keeps its initial value, the miss.
    if (headAreaMC2->hitTestPoint(p.x, p.y, true)) {
        outcome = &Level31::handleShootMain;
    } else if (headAreaMC->hitTestPoint(p.x, p.y, true)) {
        outcome = &Level31::handleShootMain2;
    }
    tween::TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, outcome));
}

void Level31::onFrame() {
    const int area = aimedArea();
    // A negative area means there is nothing to place, and it would be a bad index below. While
    // AIM holds for the other area, the position is left as it is. Otherwise area 1, for example,
    // checks AIM(0) and moves the read-out to x 86.8, y 20.
    if (area < 0 || AIM(area == 0 ? 1 : 0)) return;
    auto info = readOut->aimInfo();
    info->setX(kInfoX[area]);
    info->setY(kInfoY[area]);
}

// Swaps the whole hook for the breaking one: hookStatMC is hidden while hookDestr, held stopped
// since addMissionView, starts to play. Shared by the shot's handleShootMain and the button's
// handleShoot.
void Level31::breakHook() {
    main::sounds::PlaySnd("shootMetall", 1);
    sparkL31MC->setVisible(true);
    sparkL31MC->play();
    hookDestr->play();
    hookStatMC->setVisible(false);
}

void Level31::handleShootMain() {
    MAN_ACTIVE2 = false;
    RUN = true;
    removeAreas({headAreaMC, headAreaMC2});
    mission().scheduleComplete(kEndDelay);
    breakHook();
    platform::trace("Shoot");
    animationMan->gotoAndPlay("hook");
    playCensor(0, "hook");
}

void Level31::handleShootMain2() {
    MAN_ACTIVE1 = false;
    RUN = true;
    removeAreas({headAreaMC, headAreaMC2});
    mission().scheduleFailure(kEndDelay);
    main::sounds::PlaySnd("headExplos", 1);
    showBlood();
    platform::trace("Shoot");
    animationMan->gotoAndPlay("shoot");
    playCensor(0, "shoot");
}

// Neither MAN_ACTIVE flag changes on a miss, but both areas are removed as in the other outcomes.
void Level31::handleShootMain3() {
    RUN = true;
    removeAreas({headAreaMC, headAreaMC2});
    mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot");
    animationMan->gotoAndPlay("miss");
    playCensor(0, "miss");
}

void Level31::handleShoot(platform::Event&) {
    mission().scheduleComplete(kEndDelay);
    breakHook();
    platform::trace("Shoot");
    animationMan->gotoAndPlay("hook");
}

// Unlike handleShootMain2, this moves only the figure: no blood, sound or censor clip, and RUN and
// the flags stay as they were.
void Level31::handleShoot2(platform::Event&) {
    mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot");
    animationMan->gotoAndPlay("shoot");
}

void Level31::handleShoot3(platform::Event&) {
    mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot");
    animationMan->gotoAndPlay("miss");
}

}  // namespace levels
