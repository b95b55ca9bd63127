/*
 * Runs a scene of three people against a timer, in which hitting the rifle passes and every other
 * result fails. onStart sets up a delayed startL and onShot a delayed outcome; both test and set
 * RUN, so whichever comes first decides and the other does nothing. Outcomes use decide for the
 * mission result, headShot for the blood and sound of a head hit, and play to give each figure its
 * label. destroy cancels the timer and drops persons 1 and 2, so play must cope with their
 * absence.
 */
#include "levels/level33.h"

#include "content/requirement.h"
#include "facts/wind.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {
const platform::RegisterClass<Level33> registerLevel33("Level33");
const content::RegisterRequirement level33Needs(
    {.symbol = "Level33",
     .instances = {"aimL1", "ammIc", "killBut", "reloadBut", "windIc", "bloodL33MC", "shootBut1", "shootBut2",
                   "shootBut3", "shootBut4", "shootBut5", "animMan1L33", "animMan2L33", "animMan3L33", "headArea1",
                   "headArea2", "headArea3", "rifleArea", "sparkL33", "aimInfoAnimL33", "txtL33"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level33"});
const content::RegisterRequirement person1Needs({.symbol = "Tamsel2CS6_fla::mainAnim1Lev33_1104",
                                                 .instances = {},
                                                 .labels = {"shoot", "rifle", "bobShoot"},
                                                 .minimumFrames = 129,
                                                 .declaredBy = "Level33"});
const content::RegisterRequirement person2Needs({.symbol = "Tamsel2CS6_fla::mainAnim2Lev33_1105",
                                                 .instances = {},
                                                 .labels = {"shoot", "panic"},
                                                 .minimumFrames = 72,
                                                 .declaredBy = "Level33"});
const content::RegisterRequirement person3Needs({.symbol = "Tamsel2CS6_fla::mainAnim3Lev33_1106",
                                                 .instances = {},
                                                 .labels = {"shoot", "panic"},
                                                 .minimumFrames = 51,
                                                 .declaredBy = "Level33"});

SniperRecord level33Record() {
    SniperRecord r = ExtraMission::extraRecord(4, 1000, facts::wind::level33);
    r.readOutMirrorByFirstArea = true;
    // Each predicate reads its flag when called, so a person marked inactive by an outcome counts
    // as such from then on. A number other than 1 or 2 falls through to MAN_ACTIVE3.
    auto active = [](int person) {
        return [person](const SniperLevel& level) {
            const auto& mission = static_cast<const Level33&>(level);
            return person == 1 ? mission.MAN_ACTIVE1 : person == 2 ? mission.MAN_ACTIVE2 : mission.MAN_ACTIVE3;
        };
    };
    // Only the three heads are listed. The rifle has no entry, although onShot tests it as a
    // target.
    r.aimAreas = {{"headArea1", active(1), true, ReadOutPlacement::AtAreaWhileRewound, std::nullopt},
                  {"headArea2", active(2), false, ReadOutPlacement::AtAreaWhileRewound, std::nullopt},
                  {"headArea3", active(3), false, ReadOutPlacement::AtAreaWhileRewound, std::nullopt}};
    return r;
}
}  // namespace

Level33::Level33() : ExtraMission(level33Record(), 5) {}

std::vector<platform::Listener> Level33::shootHandlers() {
    return {platform::listener(this, &Level33::handleShoot), platform::listener(this, &Level33::handleShoot2),
            platform::listener(this, &Level33::handleShoot3), platform::listener(this, &Level33::handleShoot4),
            platform::listener(this, &Level33::handleShoot5)};
}

void Level33::addMissionView() {
    findFailureText("txtL33", true);
    headAreaMC = findHidden<platform::Sprite>("headArea1");
    headAreaMC2 = findHidden<platform::Sprite>("headArea2");
    headAreaMC3 = findHidden<platform::Sprite>("headArea3");
    rifleAreaMC = findHidden<platform::Sprite>("rifleArea");
    animationMan1 = find<platform::MovieClip>("animMan1L33");
    animationMan2 = find<platform::MovieClip>("animMan2L33");
    animationMan3 = find<platform::MovieClip>("animMan3L33");
    sparkL31MC = findHidden<platform::MovieClip>("sparkL33");
    sparkL31MC->stop();
    findBlood("bloodL33MC");
    // With no title held, the countdown starts now. Otherwise it is not started here, so the wait
    // before startL does not begin while the level is still being set up behind the title.
    if (!mission().titleHeld()) onStart();
    addCensors({"censAnimLev33_pers1", "censAnimLev33_pers2", "censAnimLev33_pers3"}, false);
}

void Level33::onStart() {
    platform::trace("Start level");
    tween::TweenPlus::delayedCall(kTimedShot, tween::callback(this, &Level33::startL));
}

void Level33::destroy() {
    // Without this, a timer still pending would run startL on a destroyed level. The call is
    // identified by the same object and method that onStart passed.
    tween::TweenPlus::killDelayedCallsTo(tween::callback(this, &Level33::startL));
    for (auto* person : {&animationMan1, &animationMan2}) {
        if (!*person) continue;
        (*person)->stop();
        // The figure is removed only if it is still a direct child of this level. Setting the
        // reference to null afterwards is what play tests for, and it makes a repeated destroy
        // skip the figure.
        if ((*person)->parentPointer() == this) removeChild(*person);
        *person = nullptr;
    }
    ExtraMission::destroy();
}

// A null label leaves that figure doing what it was doing: play("rifle", nullptr, nullptr) moves
// person 1 alone. Person 3 has no null check because destroy does not clear animationMan3.
void Level33::play(const char* one, const char* two, const char* three) {
    // Persons 1 and 2 are gone once the level was destroyed; an outcome still due plays on 3.
    if (one && animationMan1) animationMan1->gotoAndPlay(one);
    if (two && animationMan2) animationMan2->gotoAndPlay(two);
    if (three) animationMan3->gotoAndPlay(three);
}

// The timer's ending, for a player who has not fired in time. If a shot came first, RUN is already
// set and this returns, even when that shot's outcome is still waiting. Otherwise it sets RUN
// itself, which shuts out later shots, and plays the same labels as a miss.
void Level33::startL() {
    if (RUN) return;
    platform::trace("Bob shoots");
    RUN = true;
    mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot");
    play("bobShoot", "panic", "shoot");
    playCensor(2, "shoot");
}

void Level33::onShot(const platform::Point& p) {
    if (RUN) return;
    RUN = true;
    using Outcome = void (Level33::*)();
    static constexpr Outcome outcomes[] = {&Level33::handleShootMain, &Level33::handleShootMain2,
                                           &Level33::handleShootMain3, &Level33::handleShootMain4};
    // The result indexes outcomes, so both lists must keep the same order: headAreaMC is 0 and
    // gives handleShootMain, rifleAreaMC is 3 and gives handleShootMain4. A negative result means
    // no area was hit and gives handleShootMain5. The test is made now; only the outcome waits.
    const int hit = firstHit({headAreaMC, headAreaMC2, headAreaMC3, rifleAreaMC}, p);
    const Outcome outcome = hit < 0 ? &Level33::handleShootMain5 : outcomes[hit];
    tween::TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, outcome));
}

// Takes the three head areas out of play and schedules the end of the mission. Of its callers only
// handleShootMain4, the rifle hit, passes true.
void Level33::decide(bool win) {
    RUN = true;
    removeAreas({headAreaMC, headAreaMC2, headAreaMC3});
    if (win) {
        mission().scheduleComplete(kEndDelay);
    } else {
        mission().scheduleFailure(kEndDelay);
    }
}

// Callers run decide first, so this needs the area's reference to remain valid after removeAreas.
// The blood clip is moved to the x and y of the area that was hit, which lets one clip serve all
// three heads.
void Level33::headShot(const platform::Ref<platform::Sprite>& area) {
    bloodLev1MC->setVisible(true);
    bloodLev1MC->play();
    bloodLev1MC->setX(area->x());
    bloodLev1MC->setY(area->y());
    main::sounds::PlaySnd("headExplos", 1);
    platform::trace("Shoot");
}

void Level33::handleShootMain() {
    decide(false);
    MAN_ACTIVE1 = false;
    headShot(headAreaMC);
    play("shoot", "panic", "panic");
    playCensor(0, "shoot");
}

void Level33::handleShootMain2() {
    decide(false);
    MAN_ACTIVE2 = false;
    headShot(headAreaMC2);
    play("rifle", "shoot", "panic");
    playCensor(1, "shoot");
}

void Level33::handleShootMain3() {
    RUN = true;
    // Called only for a real shot at person 3, although the mission fails; the button version,
    // handleShoot4, leaves it out.
    main::ach::getAch("cop2");
    decide(false);
    MAN_ACTIVE3 = false;
    headShot(headAreaMC3);
    play("rifle", "panic", "shoot");
    playCensor(2, "shoot");
}

// The one winning shot. Persons 2 and 3 get no new label, no MAN_ACTIVE flag is cleared and no
// censor clip is played, since nobody was hit.
void Level33::handleShootMain4() {
    decide(true);
    sparkL31MC->setVisible(true);
    sparkL31MC->play();
    main::sounds::PlaySnd("shootMetall", 1);
    platform::trace("Shoot");
    play("rifle", nullptr, nullptr);
}

// Person 3 is the one sent to "shoot" here, so the censor clip is number 2, counted from 0, the
// same as for a direct hit on that head.
void Level33::handleShootMain5() {
    decide(false);
    platform::trace("Shoot");
    play("bobShoot", "panic", "shoot");
    playCensor(2, "shoot");
}

void Level33::handleShoot(platform::Event&) {
    mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot");
    play("shoot", "panic", "panic");
}

// From here the button numbers part from the handleShootMain numbers: handleShoot2 plays the rifle
// ending of handleShootMain4, handleShoot3 matches handleShootMain2 and handleShoot4 matches
// handleShootMain3. The first and fifth agree. None of the five sets RUN or shows blood.
void Level33::handleShoot2(platform::Event&) {
    mission().scheduleComplete(kEndDelay);
    platform::trace("Shoot");
    play("rifle", nullptr, nullptr);
}

void Level33::handleShoot3(platform::Event&) {
    mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot");
    play("rifle", "shoot", "panic");
}

void Level33::handleShoot4(platform::Event&) {
    mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot");
    play("rifle", "panic", "shoot");
}

void Level33::handleShoot5(platform::Event&) {
    mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot");
    play("bobShoot", "panic", "shoot");
}

}  // namespace levels
