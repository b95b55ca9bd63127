/*
 * Wires the buttons of the three extra-campaign screens to game commands. Each constructor looks
 * up its buttons first and attaches the click handlers second, as attaching needs the references.
 * Both buttons of the first screen share one path: pause the music, lay the cover and, after a
 * delay, run a loader that sends the commands. The other two screens send their close command
 * straight from the click handler.
 */
#include "screens/dlc_screens.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "platform/core/class_registry.h"
#include "screens/link_settings.h"
#include "screens/screen_support.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace screens {

using events::GameEvent;

namespace {
const platform::RegisterClass<dlcScreen1> registerScreen1("dlcScreen1");
const platform::RegisterClass<dlcScreen2> registerScreen2("dlcScreen2");
const platform::RegisterClass<dlcScreen3> registerScreen3("dlcScreen3");
// The instance names are the ones addView looks up, so a renamed button has to change in both
// places.
const content::RegisterRequirement screen1Needs({.symbol = "dlcScreen1",
                                                 .instances = {"resumeButton", "newButton"},
                                                 .labels = {},
                                                 .minimumFrames = 1,
                                                 .declaredBy = "screens::dlcScreen1"});
const content::RegisterRequirement screen2Needs({.symbol = "dlcScreen2",
                                                 .instances = {"resumeButton", "playAgainButton"},
                                                 .labels = {},
                                                 .minimumFrames = 1,
                                                 .declaredBy = "screens::dlcScreen2"});
const content::RegisterRequirement screen3Needs({.symbol = "dlcScreen3",
                                                 .instances = {"resumeButton"},
                                                 .labels = {},
                                                 .minimumFrames = 1,
                                                 .declaredBy = "screens::dlcScreen3"});
}  // namespace

dlcScreen1::dlcScreen1() {
    addView();
    addButtonActions();
}

// Takes away the cover that startPending laid, through the reference kept in blackScreen.
void dlcScreen1::clearBlackScreen() { clearBlackCover(*this, blackScreen); }

void dlcScreen1::addView() {
    // The same instance name is the "no" button here and the "yes" button in dlcScreen2, so go by
    // the field when choosing a handler.
    noButtonRate = part<platform::MovieClip>(*this, "resumeButton");
    yesButtonRate = part<platform::MovieClip>(*this, "newButton");
}

void dlcScreen1::addButtonActions() {
    onClick(noButtonRate, this, &dlcScreen1::handleContinueGame);
    onClick(yesButtonRate, this, &dlcScreen1::handleNewGame);
}

// Common path of both buttons, which differ only in the loader, a member function called once the
// delay of 1 is over. The cover goes up before the wait, so it is already in place when the
// commands change the screens.
void dlcScreen1::startPending(void (dlcScreen1::*loader)()) {
    playButtonSound(kSecondary);
    pauseMusic();
    blackScreen = layBlackCover(*this);
    tween::TweenPlus::delayedCall(1, tween::callback(this, loader));
}

void dlcScreen1::handleNewGame(platform::Event&) { startPending(&dlcScreen1::loadLevelStart); }

void dlcScreen1::loadLevelStart() {
    // The close of this screen is listed last, after the start of the game and the hiding of the
    // start screen.
    sendCommands(*this, {GameEvent::START_GAME_DLC, GameEvent::HIDE_START_SCREEN, GameEvent::CLOSE_DLC_SCREEN_1});
}

void dlcScreen1::handleContinueGame(platform::Event&) { startPending(&dlcScreen1::loadLevelCont); }

void dlcScreen1::loadLevelCont() {
    sendCommands(*this, {GameEvent::CONTINUE_GAME_DLC, GameEvent::HIDE_START_SCREEN, GameEvent::CLOSE_DLC_SCREEN_1});
}

dlcScreen2::dlcScreen2() {
    // Prepared before any tap, so handleYes only has to open it.
    goAppstore = platform::make<platform::URLRequest>(linkAddress(kStoreLink));
    addView();
    addButtonActions();
}

void dlcScreen2::addView() {
    myCookieRate = std::make_unique<main::Cookie>("rate");
    noButtonRate = part<platform::MovieClip>(*this, "playAgainButton");
    yesButtonRate = part<platform::MovieClip>(*this, "resumeButton");
}

void dlcScreen2::addButtonActions() {
    onClick(noButtonRate, this, &dlcScreen2::handleClose);
    onClick(yesButtonRate, this, &dlcScreen2::handleYes);
}

void dlcScreen2::handleYes(platform::Event&) {
    playButtonSound(kSecondary);
    // The store is opened afresh and marked before the link is followed, so the mark records the
    // tap and not whether a rating was given.
    myCookieRate = std::make_unique<main::Cookie>("rate");
    myCookieRate->put("rateAppDLC", platform::Value(1));
    platform::navigateToURL(goAppstore);
    sendCommand(*this, GameEvent::CLOSE_DLC_SCREEN_2);
}

void dlcScreen2::handleClose(platform::Event&) {
    playButtonSound(kSecondary);
    sendCommand(*this, GameEvent::CLOSE_DLC_SCREEN_2);
}

dlcScreen3::dlcScreen3() {
    addView();
    addButtonActions();
}

void dlcScreen3::addView() { yesButtonRate = part<platform::MovieClip>(*this, "resumeButton"); }

void dlcScreen3::addButtonActions() { onClick(yesButtonRate, this, &dlcScreen3::handleClose); }

// Leaves nothing behind: no mark is stored and no campaign is started, the screen just asks to be
// closed.
void dlcScreen3::handleClose(platform::Event&) {
    playButtonSound(kSecondary);
    sendCommand(*this, GameEvent::CLOSE_DLC_SCREEN_3);
}

}  // namespace screens
