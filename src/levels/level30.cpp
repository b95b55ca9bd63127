/*
 * Judges the one shot that counts in a hostage scene and plays the matching ending. onShot tests
 * two hidden head areas and calls one of three handlers; each sets RUN, which makes later shots
 * return early, and passes its label and result to ending. The shoot button handlers go straight
 * to ending, so they leave RUN alone and play no censor clip.
 */
#include "levels/level30.h"

#include "content/requirement.h"
#include "main/sounds.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"

namespace levels {

namespace {
const platform::RegisterClass<Level30> registerLevel30("Level30");
const content::RegisterRequirement level30Needs(
    {.symbol = "Level30",
     .instances = {"aimL1", "ammIc", "killBut", "reloadBut", "bloodL30MC", "shootBut1", "shootBut2", "shootBut3",
                   "animManL30", "txtL30"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level30"});
// Both head areas must be inside the figure's clip and not in the level, because addMissionView
// fetches them as children of animationMan.
const content::RegisterRequirement target30Needs({.symbol = "Tamsel2CS6_fla::mainAnim1Lev30_1084",
                                                  .instances = {"headArea1", "headArea2"},
                                                  .labels = {"killer", "both", "miss"},
                                                  .minimumFrames = 262,
                                                  .declaredBy = "Level30"});
}  // namespace

Level30::Level30() : ExtraMission(extraRecord(1, 0, 0), 3) {}

std::vector<platform::Listener> Level30::shootHandlers() {
    return {platform::listener(this, &Level30::handleShoot), platform::listener(this, &Level30::handleShoot2),
            platform::listener(this, &Level30::handleShoot3)};
}

void Level30::addMissionView() {
    findFailureText("txtL30", false);
    animationMan = find<platform::MovieClip>("animManL30");
    headAreaMC = animationMan->child<platform::Sprite>("headArea1");
    headAreaMC->setVisible(false);
    headAreaMC2 = animationMan->child<platform::Sprite>("headArea2");
    headAreaMC2->setVisible(false);
    findBlood("bloodL30MC");
    addCensors({"censAnimLev30"}, false);
}

void Level30::onShot(const platform::Point& p) {
    if (RUN) return;
    // Order matters where the areas overlap: a point inside both must count as the hostage, so
    // area 2 is tested first. Swapped, that shot would reach handleShootMain2 and pass.
    if (headAreaMC2->hitTestPoint(p.x, p.y, true)) {
        handleShootMain();
    } else if (headAreaMC->hitTestPoint(p.x, p.y, true)) {
        handleShootMain2();
    } else {
        handleShootMain3();
    }
}

// The label is the frame the figure jumps to and, when censored is set, also the one given to
// censor clip 0. The win flag picks both the scheduled result and the head that bleeds, so a miss,
// with win and sound false, still shows blood at headAreaMC2.
void Level30::ending(const char* label, bool win, bool sound, bool censored) {
    if (win) {
        mission().scheduleComplete(kEndDelay);
    } else {
        mission().scheduleFailure(kEndDelay);
    }
    if (sound) main::sounds::PlaySnd("headExplos", 1);
    platform::trace("Shoot");
    animationMan->gotoAndPlay(label);
    if (censored) playCensor(0, label);
    // The head that bleeds: the gunman's when he alone is hit, else the hostage's.
    if (win) {
        showBloodOn(*headAreaMC, animationMan->child<platform::DisplayObject>("gunman"));
    } else {
        showBloodOn(*headAreaMC2, animationMan->child<platform::DisplayObject>("hostage"));
    }
}

void Level30::handleShootMain() {
    RUN = true;
    platform::trace("Lose");
    ending("both", false, true, true);
}

void Level30::handleShootMain2() {
    RUN = true;
    platform::trace("Win");
    ending("killer", true, true, true);
}

void Level30::handleShootMain3() {
    RUN = true;
    platform::trace("Lose");
    ending("miss", false, false, true);
}

// Button numbers differ from the handleShootMain numbers: handleShoot gives the "killer" ending of
// handleShootMain2, and handleShoot2 the "both" ending of handleShootMain, without its sound.
void Level30::handleShoot(platform::Event&) { ending("killer", true, true, false); }
void Level30::handleShoot2(platform::Event&) { ending("both", false, false, false); }
void Level30::handleShoot3(platform::Event&) { ending("miss", false, false, false); }

}  // namespace levels
