/*
 * Builds the warning card from its art symbol once the card is on the stage, then turns its two
 * buttons into commands for the game. The clicks are wired to the buttons that addView() has
 * fetched, so that step has to come first. Confirming runs in two stages joined by a delayed call,
 * while cancelling sends its one command at once.
 */
#include "screens/warning_screen.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"
#include "screens/screen_support.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace screens {

using events::GameEvent;

namespace {
const platform::RegisterClass<NewGameWarningScreen> registerWarning("NewGameWarningScreen");
// These instance names must match the ones addView() looks up in the same symbol.
const content::RegisterRequirement artNeeds({.symbol = "NewGameWarningScreenArt",
                                             .instances = {"resumeButton", "playAgainButton"},
                                             .labels = {},
                                             .minimumFrames = 1,
                                             .declaredBy = "screens::NewGameWarningScreen"});
}  // namespace

NewGameWarningScreen::NewGameWarningScreen() { initWhenOnStage(this); }

void NewGameWarningScreen::init() {
    // addView() has no guard against a second run, which would add another copy of the art, so the
    // wait begun in the constructor is ended first.
    stopWaitingForStage(this);
    addView();
    addButtonActions();
}

void NewGameWarningScreen::clearBlackScreen() { clearBlackCover(*this, blackScreen); }

void NewGameWarningScreen::addView() {
    view = platform::createSymbolAs<platform::MovieClip>("NewGameWarningScreenArt");
    resumeButton = part<platform::Sprite>(*view, "resumeButton");
    playAgainButton = part<platform::Sprite>(*view, "playAgainButton");
    addChild(view);
}

void NewGameWarningScreen::addButtonActions() {
    onClick(resumeButton, this, &NewGameWarningScreen::handlePlayButtonClick);
    onClick(playAgainButton, this, &NewGameWarningScreen::handleResetButtonClick);
}

// The click of resumeButton is the confirming one, and it erases the save.
void NewGameWarningScreen::handlePlayButtonClick(platform::Event&) {
    playButtonSound(kAccepted);
    shared = platform::SharedObject::getLocal("savegame");
    // Cleared and flushed before the delay, so loadLevelStart() begins with the save already
    // emptied.
    shared->clear();
    shared->flush();
    pauseMusic();
    blackScreen = layBlackCover(*this);
    // The callback holds this screen strongly, so the start still goes ahead if the screen leaves
    // the stage during the wait.
    tween::TweenPlus::delayedCall(1, tween::callback(this, &NewGameWarningScreen::loadLevelStart));
}

void NewGameWarningScreen::loadLevelStart() {
    sendCommands(*this, {GameEvent::START_GAME, GameEvent::HIDE_START_SCREEN, GameEvent::CLOSE_WARNING_SCREEN});
}

// The click of playAgainButton cancels: save, music and cover are left alone.
void NewGameWarningScreen::handleResetButtonClick(platform::Event&) {
    playButtonSound(kAccepted);
    sendCommand(*this, GameEvent::CLOSE_WARNING_SCREEN);
}

}  // namespace screens
