/*
 * Runs the main menu, turning clicks and the ENTER key into commands for the shell. init opens the
 * saves, builds the buttons, sets the continue button from the saved campaign and attaches the
 * listeners. The paths that start play go through startPending, which pauses the music, lays the
 * black cover and a second later calls a loader that sends the start command and then the hide
 * command. Other clicks open a page or send a single command at once.
 */
#include "screens/start_screen.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "main/ach.h"
#include "platform/core/class_registry.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "screens/intro_screen.h"
#include "screens/link_settings.h"
#include "screens/screen_support.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace screens {

using events::GameEvent;

namespace {
const platform::RegisterClass<StartScreen> registerStartScreen("StartScreen");
const content::RegisterRequirement artNeeds(
    {.symbol = "StartScreenArt",
     .instances = {"continueButton", "creditsButton", "dlcButton", "faceButton", "publisherButton", "startButton",
                   "twitButton"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "screens::StartScreen"});
constexpr double kStartDelay = 1;
constexpr int kNewGameChosenFrame = 2;
constexpr int kContinueEnabledFrame = 1;
constexpr int kContinueDisabledFrame = 2;
constexpr int kContinueChosenFrame = 3;
}  // namespace

StartScreen::StartScreen() {
    goMain = platform::make<platform::URLRequest>(linkAddress(kPublisherLink));
    goFacebook = platform::make<platform::URLRequest>(linkAddress(kSocialLink));
    goTwitter = platform::make<platform::URLRequest>(linkAddress(kMicroBlogLink));
    initWhenOnStage(this);
}

// The saves must be opened before addView, because it ends in checkButtons, which reads shared.
void StartScreen::init() {
    stopWaitingForStage(this);
    shared = platform::SharedObject::getLocal("savegame");
    sharedDLC = platform::SharedObject::getLocal("savegameDLC");
    myCookieRate = std::make_unique<main::Cookie>("rate");
    addView();
    addButtonActions();
    addKeyListeners();
}

void StartScreen::addView() {
    view = platform::createSymbolAs<platform::Sprite>("StartScreenArt");
    platform::trace("STARTSCREEN", "view:" + (view ? view->toString() : std::string("null")));
    startButton = part<platform::MovieClip>(*view, "startButton");
    continueButton = part<platform::MovieClip>(*view, "continueButton");
    continueButton->gotoAndStop(kContinueDisabledFrame);
    creditsButton = part<platform::MovieClip>(*view, "creditsButton");
    facebookButton = part<platform::MovieClip>(*view, "faceButton");
    twitterButton = part<platform::MovieClip>(*view, "twitButton");
    publisherButton = part<platform::MovieClip>(*view, "publisherButton");
    dlcButton = part<platform::MovieClip>(*view, "dlcButton");
    addChild(view);
    checkButtons();
}

// A saved level of 0 still counts as a campaign; only an undefined or null value does not.
bool StartScreen::campaignSaved() const { return !isMissing(shared->data().get("_levelPassed")); }

void StartScreen::checkButtons() {
    continueButton->gotoAndStop(campaignSaved() ? kContinueEnabledFrame : kContinueDisabledFrame);
}

void StartScreen::clearBlackScreen() { clearBlackCover(*this, blackScreen); }

void StartScreen::addButtonActions() {
    onClick(startButton, this, &StartScreen::handleStart);
    onClick(continueButton, this, &StartScreen::handleContinue);
    onClick(creditsButton, this, &StartScreen::handleCredits);
    onClick(publisherButton, this, &StartScreen::handlePublisher);
    onClick(facebookButton, this, &StartScreen::handleFacebook);
    onClick(twitterButton, this, &StartScreen::handleTwitter);
    onClick(dlcButton, this, &StartScreen::handleDLC);
}

void StartScreen::addKeyListeners() {
    auto stage = this->stage();
    stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, platform::listener(this, &StartScreen::reportKeyDown));
    // Remembered weakly, so the listener can be taken off the same stage later without this menu
    // keeping that stage alive.
    keyStage_ = stage;
    // A menu off the stage must not hear keys: its commands would reach nobody.
    addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::listener(this, &StartScreen::removeKeyListeners));
}

void StartScreen::removeKeyListeners() {
    if (auto stage = keyStage_.lock())
        stage->removeEventListener(platform::KeyboardEvent::KEY_DOWN,
                                   platform::listener(this, &StartScreen::reportKeyDown));
    keyStage_ = nullptr;
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, platform::listener(this, &StartScreen::removeKeyListeners));
}

// Looks at the siblings drawn above the menu, which are those with a higher child index. With the
// menu at index 2 among 5 children, indexes 3 and 4 are checked, from the bottom up. A menu
// without a parent counts as covered. The const_cast only serves to build the Ref that
// getChildIndex takes.
bool StartScreen::isCovered() const {
    auto holder = parent();
    if (!holder) return true;
    for (int i = holder->getChildIndex(platform::Ref<platform::DisplayObject>(const_cast<StartScreen*>(this))) + 1;
         i < holder->numChildren(); ++i) {
        auto above = holder->getChildAt(i);
        // The shell keeps the cutscene screen above every screen; what lies above it (the
        // border frame, the achievement pop-up) is not a screen.
        if (platform::is<IntroScreen>(above)) return above->visible();
        if (above->visible()) return true;
    }
    return false;
}

void StartScreen::reportKeyDown(platform::KeyboardEvent& event) {
    if (event.keyCode != kEnterKey) return;
    // The key listener sits on the stage and hears keys whatever is in front, so without this
    // check ENTER would start a game from behind another screen.
    if (!isOnStage() || isCovered()) return;
    platform::trace("STARTSCREEN", "ENTER!!!");
    handleStart(event);
}

void StartScreen::handlePublisher(platform::Event&) {
    playButtonSound(kAccepted);
    platform::trace("STARTSCREEN", "Publisher");
    platform::navigateToURL(goMain);
}

void StartScreen::handleFacebook(platform::Event&) {
    playButtonSound(kAccepted);
    platform::trace("STARTSCREEN", "Facebook");
    platform::navigateToURL(goFacebook);
}

void StartScreen::handleTwitter(platform::Event&) {
    playButtonSound(kAccepted);
    platform::trace("STARTSCREEN", "Twitter");
    platform::navigateToURL(goTwitter);
}

// The loader is a member function, so one routine serves three starts: new game, continue and the
// extra campaign. The cover is kept in blackScreen for clearBlackScreen to remove.
void StartScreen::startPending(void (StartScreen::*loader)()) {
    pauseMusic();
    blackScreen = layBlackCover(*this);
    tween::TweenPlus::delayedCall(kStartDelay, tween::callback(this, loader));
}

// Takes the first case that applies. Without an active "mistake" achievement it shows entry screen
// 3, without a rate key screen 2, and without a saved _levelPassedDLC it starts the campaign
// directly. Screen 1 appears only when all three are there.
void StartScreen::handleDLC(platform::Event&) {
    playButtonSound(kAccepted);
    platform::trace("STARTSCREEN", "DLC");
    auto mistake = main::ach::db.find("mistake");
    // A missing entry is treated like an inactive one, and find avoids adding it to the table.
    if (mistake == main::ach::db.end() || !mistake->second.active) {
        sendCommand(*this, GameEvent::SHOW_DLC_SCREEN_3);
        return;
    }
    // Either key lifts this gate, and only its presence is tested, not its value.
    if (!myCookieRate->isKeyExist("rateAppDLC") && !myCookieRate->isKeyExist("rateAppYes")) {
        sendCommand(*this, GameEvent::SHOW_DLC_SCREEN_2);
        return;
    }
    if (isMissing(sharedDLC->data().get("_levelPassedDLC"))) {
        playButtonSound(kAccepted);
        startPending(&StartScreen::loadLevelContDLC);
        return;
    }
    sendCommand(*this, GameEvent::SHOW_DLC_SCREEN_1);
}

// Hiding goes second, because commands from a removed menu reach nobody.
void StartScreen::loadLevelContDLC() { sendCommands(*this, {GameEvent::START_GAME_DLC, GameEvent::HIDE_START_SCREEN}); }

void StartScreen::handleCredits(platform::Event&) {
    playButtonSound(kAccepted);
    platform::trace("STARTSCREEN", "Credits");
    sendCommand(*this, GameEvent::SHOW_INTRO_CREDITS);
}

void StartScreen::handleContinue(platform::Event&) {
    // The button keeps its click listener on the disabled frame, so the save is checked again
    // here.
    if (!campaignSaved()) return;
    continueButton->gotoAndStop(kContinueChosenFrame);
    playButtonSound(kAccepted);
    startPending(&StartScreen::loadLevelCont);
}

void StartScreen::loadLevelCont() { sendCommands(*this, {GameEvent::CONTINUE_GAME, GameEvent::HIDE_START_SCREEN}); }

// Reached by click and by ENTER. With a campaign saved it leaves the music, the cover and the
// button frame alone, because the game does not start yet.
void StartScreen::handleStart(platform::Event&) {
    playButtonSound(kAccepted);
    if (campaignSaved()) {
        sendCommand(*this, GameEvent::SHOW_WARNING_SCREEN);
        return;
    }
    startButton->gotoAndStop(kNewGameChosenFrame);
    startPending(&StartScreen::loadLevelStart);
}

void StartScreen::loadLevelStart() { sendCommands(*this, {GameEvent::START_GAME, GameEvent::HIDE_START_SCREEN}); }

}  // namespace screens
