/*
 * Builds the extra campaign's map from its art symbol and turns taps into commands for the shell.
 * The clip fields are filled by addView(), which init() runs before attaching handlers, so the
 * methods that show, hide or move clips rely on init() having run. hideAllLevels() clears the map
 * and refreshes the badges, and showLevel() then reveals single mission buttons. A mission tap
 * passes through handleLevel(), a black cover and a short delay before loadLevel() sends the
 * commands.
 */
#include "screens/level_screen_dlc.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "main/ach.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"
#include "screens/screen_support.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace screens {

using events::GameEvent;

namespace {
const platform::RegisterClass<LevelScreenDLC> registerMap("LevelScreenDLC");
// Lists the children addView() looks up. The lev names follow kFirstMission and kMissions, so a
// change to either constant must be repeated here.
const content::RegisterRequirement artNeeds(
    {.symbol = "LevelScreenDLCArt",
     .instances = {"achCop1", "achCop2", "achCop3", "achCopBack", "achCopPan", "lev30", "lev31", "lev32", "lev33",
                   "lev34", "levelButtonHome", "policeTaskTalkingMC"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "screens::LevelScreenDLC"});
const content::RegisterRequirement briefingNeeds({.symbol = "policeTaskTalking",
                                                  .instances = {},
                                                  .labels = {},
                                                  .minimumFrames = 6,
                                                  .declaredBy = "screens::LevelScreenDLC"});
const content::RegisterRequirement panelNeeds({.symbol = "achCopPanel",
                                               .instances = {},
                                               .labels = {},
                                               .minimumFrames = 4,
                                               .declaredBy = "screens::LevelScreenDLC"});

// A name absent from the table counts as locked; find() avoids adding an entry for it.
bool unlocked(const char* name) {
    auto entry = main::ach::db.find(name);
    return entry != main::ach::db.end() && entry->second.active;
}
}  // namespace

LevelScreenDLC::LevelScreenDLC() { initWhenOnStage(this); }

void LevelScreenDLC::init() {
    stopWaitingForStage(this);
    addView();
    addButtonActions();
}

void LevelScreenDLC::clearBlackScreen() { clearBlackCover(*this, blackScreen); }

void LevelScreenDLC::addView() {
    view = platform::createSymbolAs<platform::Sprite>("LevelScreenDLCArt");
    achCopPanMC = part<platform::MovieClip>(*view, "achCopPan");
    achCopPanMC->stop();
    ach1Ach = part<platform::MovieClip>(*view, "achCop1");
    ach2Ach = part<platform::MovieClip>(*view, "achCop2");
    ach3Ach = part<platform::MovieClip>(*view, "achCop3");
    for (auto* badge : {&ach1Ach, &ach2Ach, &ach3Ach}) (*badge)->stop();
    achBack = part<platform::Sprite>(*view, "achCopBack");
    // The back button belongs to an open description, so it starts hidden until handleAchDescr()
    // shows it.
    achBack->setVisible(false);
    for (int k = 0; k < kMissions; ++k)
        levelButtons[k] = part<platform::MovieClip>(*view, "lev" + std::to_string(kFirstMission + k));
    homeButton = part<platform::Sprite>(*view, "levelButtonHome");
    hTalkingMC = part<platform::MovieClip>(*view, "policeTaskTalkingMC");
    hTalkingMC->stop();
    addChild(view);
}

void LevelScreenDLC::addButtonActions() {
    for (auto& button : levelButtons) onClick(button, this, &LevelScreenDLC::handleLevel);
    for (auto* badge : {&ach1Ach, &ach2Ach, &ach3Ach}) onClick(*badge, this, &LevelScreenDLC::handleAchDescr);
    onClick(achBack, this, &LevelScreenDLC::handleAchBack);
    onClick(homeButton, this, &LevelScreenDLC::handleHomeButton);
}

void LevelScreenDLC::handleHomeButton(platform::Event&) {
    playButtonSound(kSecondary);
    changeMusic("level20", 0.7);
    sendCommands(*this, {GameEvent::SHOW_START_SCREEN, GameEvent::CLOSE_LEVEL_SCREEN_DLC});
}

// Hides the badges while a description is open, so handleAchBack() is the way to another one.
void LevelScreenDLC::handleAchDescr(platform::Event& event) {
    achBack->setVisible(true);
    for (auto* badge : {&ach1Ach, &ach2Ach, &ach3Ach}) (*badge)->setVisible(false);
    // Frame 1 is the closed panel, so descriptions start at 2: the third badge steps 2, 3, 4 and
    // shows frame 4.
    int frame = 2;
    for (auto* badge : {&ach1Ach, &ach2Ach, &ach3Ach}) {
        if (event.currentTarget() == badge->get()) {
            achCopPanMC->gotoAndStop(frame);
            return;
        }
        ++frame;
    }
}

void LevelScreenDLC::handleAchBack(platform::Event&) {
    achBack->setVisible(false);
    for (auto* badge : {&ach1Ach, &ach2Ach, &ach3Ach}) (*badge)->setVisible(true);
    achCopPanMC->gotoAndStop(1);
}

void LevelScreenDLC::handleLevel(platform::Event& event) {
    for (int k = 0; k < kMissions; ++k) {
        if (event.currentTarget() != levelButtons[k].get()) continue;
        playButtonSound(kAccepted);
        pauseMusic();
        blackScreen = layBlackCover(*this);
        // The callback holds its own reference, which keeps the screen alive until the delayed
        // call has run.
        platform::Ref<LevelScreenDLC> self(this);
        // The index becomes the mission number again: k = 2 gives 32, and loadLevel() sends
        // "startLevel32".
        int n = kFirstMission + k;
        tween::TweenPlus::delayedCall(kLoadDelay, tween::callback([self, n](const tween::Arguments&) { self->loadLevel(n); }));
        return;
    }
}

void LevelScreenDLC::loadLevel(int n) {
    // Kept in a named variable so that the pointer from c_str() stays valid throughout
    // sendCommands().
    std::string start = "startLevel" + std::to_string(n);
    sendCommands(*this, {GameEvent::SHOW_TITLE_SCREEN, GameEvent::HIDE_START_SCREEN, start.c_str(),
                         GameEvent::CLOSE_LEVEL_SCREEN_DLC});
}

void LevelScreenDLC::hideAllLevels() {
    for (auto& button : levelButtons) button->setVisible(false);
    homeButton->setVisible(false);
    checkAch();
}

// Frame 2 is an unlocked badge, frame 1 a locked one.
void LevelScreenDLC::checkAch() {
    ach1Ach->gotoAndStop(unlocked("cop1") ? 2 : 1);
    ach2Ach->gotoAndStop(unlocked("cop2") ? 2 : 1);
    ach3Ach->gotoAndStop(unlocked("cop3") ? 2 : 1);
}

// Adds one button without hiding the others; numbers outside 30 to 34 are ignored, so 34 reaches
// index 4 and 35 does nothing.
void LevelScreenDLC::showLevel(std::int32_t n) {
    if (n >= kFirstMission && n < kFirstMission + kMissions) levelButtons[n - kFirstMission]->setVisible(true);
}

}  // namespace screens
