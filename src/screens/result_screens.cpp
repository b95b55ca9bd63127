/*
 * Puts up the two mission result screens, one for a win and one for a loss, on the same plan.
 * Construction waits for the stage, then init builds the art, holds its animation on the first
 * frame and wires the buttons. playAnim, called from outside, runs the clip. A click then turns
 * into bubbling commands for the shell, and leaveForNextPlace is the exit that both screens share.
 */
#include "screens/result_screens.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"
#include "screens/game_state.h"
#include "screens/screen_support.h"

namespace screens {

using events::GameEvent;

namespace {
const platform::RegisterClass<LevelCompleteScreen> registerComplete("LevelCompleteScreen");
const platform::RegisterClass<GameOverScreen> registerGameOver("GameOverScreen");
// The timeline rows stop both clips on frame 23, so a shorter clip would never reach its stop.
constexpr int kAnimationFrames = 23;
const content::RegisterRequirement completeArtNeeds({.symbol = "LevelCompleteArt",
                                                     .instances = {"mCompleteAnim"},
                                                     .labels = {},
                                                     .minimumFrames = 1,
                                                     .declaredBy = "screens::LevelCompleteScreen"});
const content::RegisterRequirement completeAnimNeeds({.symbol = "Tamsel2CS6_fla::missionCompleteAnim_1203",
                                                      .instances = {"resumeButton"},
                                                      .labels = {},
                                                      .minimumFrames = kAnimationFrames,
                                                      .declaredBy = "screens::LevelCompleteScreen"});
const content::RegisterRequirement failedArtNeeds({.symbol = "GameOverScreenArt",
                                                   .instances = {"mFailedAnim"},
                                                   .labels = {},
                                                   .minimumFrames = 1,
                                                   .declaredBy = "screens::GameOverScreen"});
const content::RegisterRequirement failedAnimNeeds({.symbol = "Tamsel2CS6_fla::missionFailedAnim_1190",
                                                    .instances = {"buttons"},
                                                    .labels = {},
                                                    .minimumFrames = kAnimationFrames,
                                                    .declaredBy = "screens::GameOverScreen"});

// Where resume and back lead: the home hub, or the extra campaign's map.
void leaveForNextPlace(platform::Sprite& screen) {
    playButtonSound(kAccepted);
    // The pause comes before the command because listeners may start other music, which a later
    // pause would silence.
    pauseMusic();
    sendCommand(screen, GameState::inMainCampaign() ? GameEvent::START_LEVEL_28 : GameEvent::SHOW_LEVEL_SCREEN_DLC);
}
}  // namespace

LevelCompleteScreen::LevelCompleteScreen() { initWhenOnStage(this); }

// Unregistering first keeps a return to the stage from building a second view and doubling the
// click listeners.
void LevelCompleteScreen::init() {
    stopWaitingForStage(this);
    addView();
    addButtonActions();
}

void LevelCompleteScreen::addView() {
    view = platform::createSymbolAs<platform::MovieClip>("LevelCompleteArt");
    mCompleteAnimMC = part<platform::MovieClip>(*view, "mCompleteAnim");
    // Held here so that the animation does not run before playAnim asks for it.
    mCompleteAnimMC->stop();
    resumeButton = part<platform::MovieClip>(*mCompleteAnimMC, "resumeButton");
    addChild(view);
}

// Needs addView to have run, so the screen must have reached the stage first. Going back to frame
// 1 lets the same screen be shown again.
void LevelCompleteScreen::playAnim() { mCompleteAnimMC->gotoAndPlay(1); }

void LevelCompleteScreen::addButtonActions() {
    onClick(resumeButton, this, &LevelCompleteScreen::handlePlayButtonClick);
}

void LevelCompleteScreen::handlePlayButtonClick(platform::Event&) {
    leaveForNextPlace(*this);
    // Closing goes last because a screen the shell has removed reaches nobody, so a command sent
    // after it would be lost.
    sendCommand(*this, GameEvent::LEVEL_COMPLETE_SCREEN_CLOSE);
}

GameOverScreen::GameOverScreen() { initWhenOnStage(this); }

void GameOverScreen::init() {
    stopWaitingForStage(this);
    addView();
    addButtonActions();
}

void GameOverScreen::addView() {
    view = platform::createSymbolAs<platform::MovieClip>("GameOverScreenArt");
    mFailedAnimMC = part<platform::MovieClip>(*view, "mFailedAnim");
    mFailedAnimMC->stop();
    // The two answers sit one level deeper than on the win screen, so the lookup goes from art to
    // animation to buttons to answer.
    buttonsMC = part<platform::MovieClip>(*mFailedAnimMC, "buttons");
    playButton = part<platform::MovieClip>(*buttonsMC, "playAgainButton");
    playNoButton = part<platform::MovieClip>(*buttonsMC, "playAgainNoButton");
    addChild(view);
}

void GameOverScreen::playAnim() { mFailedAnimMC->gotoAndPlay(1); }

void GameOverScreen::addButtonActions() {
    onClick(playButton, this, &GameOverScreen::handlePlayButtonClick);
    onClick(playNoButton, this, &GameOverScreen::handlePlayNoButtonClick);
}

void GameOverScreen::handlePlayButtonClick(platform::Event&) {
    playButtonSound(kAccepted);
    sendCommands(*this, {GameEvent::RESET_LEVEL, GameEvent::GAME_OVER_CLOSE});
}

// Refusing to replay sends START_LEVEL_28 in the main campaign or SHOW_LEVEL_SCREEN_DLC otherwise,
// and then GAME_OVER_CLOSE.
void GameOverScreen::handlePlayNoButtonClick(platform::Event&) {
    leaveForNextPlace(*this);
    sendCommand(*this, GameEvent::GAME_OVER_CLOSE);
}

}  // namespace screens
