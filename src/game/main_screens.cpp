// Main: showing and closing the screens, cutscenes, and the commands passed on to the game state.
#include <string>

#include "game/game_logic.h"
#include "game/main.h"
#include "game/screen_access.h"
#include "game/screen_interfaces.h"
#include "main/ach_screen.h"
#include "main/music_env.h"
#include "platform/core/system.h"
#include "platform/core/trace.h"

namespace game {

namespace {
constexpr int kTutorTitle = 20;
// Added to the extra campaign's step to number its title cards, so they follow the tutorial card,
// 20.
constexpr int kFirstExtraTitle = 21;
constexpr int kFirstExtraLevel = 30;
}  // namespace

// --- screens made on their show command ---

void Main::showStartScreen(platform::Event&) {
    startScreen = insertScreen("StartScreen");
    screenApi<BlackCoverScreen>(startScreen, "the main menu").clearBlackScreen();
    screenApi<StartScreenApi>(startScreen, "the main menu").checkButtons();
    if (gameSprite) gameSprite->inMenu();
    platform::System::gc();
}

void Main::showWarningScreen(platform::Event&) {
    warningScreen = insertScreen("NewGameWarningScreen");
    screenApi<BlackCoverScreen>(warningScreen, "the new-game warning").clearBlackScreen();
}

// Needs the campaign flags set beforehand: IN_GAME decides which step counter picks the card. Main
// step 2 shows card 2, extra step 2 shows card 23.
void Main::showTitleScreen(platform::Event&) {
    // A card still held from an earlier mission goes first, so cards never pile up.
    removeScreen(titleScreen);
    titleScreen = insertScreen("TitleScreen");
    const int k = IN_GAME ? state()._levelPassed : state()._levelPassedDLC + kFirstExtraTitle;
    screenApi<TitleScreenApi>(titleScreen, "the title card").showTitle(k);
}

// Uses the same field as showTitleScreen, so closeTitleScreen removes either card.
void Main::showTutorTitleScreen(platform::Event&) {
    removeScreen(titleScreen);
    titleScreen = insertScreen("TitleScreen");
    screenApi<TitleScreenApi>(titleScreen, "the title card").showTitle(kTutorTitle);
}

void Main::showLevelScreen(platform::Event&) {
    levelScreen = insertScreen("LevelScreen");
    auto& map = screenApi<LevelMapApi>(levelScreen, "the map");
    // This hides the buttons on the map itself; the flags in mapButtonVis stay as they are and
    // decide below what is shown again.
    map.hideAllLevels();
    for (int index = 0; index < kMapButtons; ++index) {
        // Index 0 is the race, index 1 the casino, and from index 2 on the level is index - 1, so
        // index 2 shows level 1.
        if (!mapButtonVis[index].toBoolean()) continue;
        if (index == 0) map.showLevelRace();
        else if (index == 1) map.showLevelCasino();
        else map.showLevel(index - 1);
    }
    screenApi<BlackCoverScreen>(levelScreen, "the map").clearBlackScreen();
    state().inMenu();
    platform::System::gc();
    platform::System::gc();
}

// The step selects everything on this map. Steps 0 to 4 show levels 30 to 34, and step 5 shows the
// home button instead. The talking clip stands on frame step + 1, so frames 1 to 6 are used.
void Main::showLevelScreenDLC(platform::Event&) {
    const int step = state()._levelPassedDLC;
    if (step >= 5) {
        main::musicEnv::fadeTo("finalDLC");
        main::musicEnv::vol = 0.8;
    } else {
        main::musicEnv::fadeTo("mapDLC");
        main::musicEnv::vol = 0.7;
    }
    levelScreenDLC = insertScreen("LevelScreenDLC");
    auto& map = screenApi<ExtraLevelMapApi>(levelScreenDLC, "the extra map");
    map.hideAllLevels();
    // Asks the save and not INTRO_8_IS_SHOWN or INTRO_9_IS_SHOWN, which showIntro tests. playOnce
    // sets both, so a cutscene started here is not repeated by showIntro.
    const auto storedTrue = [this](const char* key) { return sharedDLC->data().get(key).looseEquals(true); };
    if (step == 3 && !storedTrue("intro8_isShown")) playOnce(8, INTRO_8_IS_SHOWN, sharedDLC);
    if (step == 5 && !storedTrue("intro9_isShown")) playOnce(9, INTRO_9_IS_SHOWN, sharedDLC);
    if (step >= 0 && step <= 4) map.showLevel(kFirstExtraLevel + step);
    if (step == 5) map.homeButtonClip()->setVisible(true);
    if (step >= 0 && step <= 5) map.talkingClip()->gotoAndStop(step + 1);
    screenApi<BlackCoverScreen>(levelScreenDLC, "the extra map").clearBlackScreen();
    state().inMenu();
    platform::System::gc();
    platform::System::gc();
}

// n must be 1 to 3, since n - 1 indexes both arrays. The array holds pointers to the fields, so
// the new screen lands in the member that closeScreenDLC later removes.
void Main::showScreenDLC(int n) {
    static constexpr const char* kClasses[] = {"dlcScreen1", "dlcScreen2", "dlcScreen3"};
    platform::Ref<platform::DisplayObject>* fields[] = {&dlcScreen1MC, &dlcScreen2MC, &dlcScreen3MC};
    *fields[n - 1] = insertScreen(kClasses[n - 1]);
    if (n == 1) screenApi<BlackCoverScreen>(dlcScreen1MC, "the extra menu").clearBlackScreen();
}

// The test for a screen already held comes before the gate because admit changes the gate's state.
// A target that is not a display object becomes null, which the gate lets through.
void Main::showLevelCompleteScreen(platform::Event& event) {
    if (levelCompleteScreen) return;
    if (!resultGate_.admit(ResultGate::Result::Complete, dynamic_cast<platform::DisplayObject*>(event.target()), event.type())) return;
    levelCompleteScreen = insertScreen("LevelCompleteScreen");
    screenApi<ResultScreenApi>(levelCompleteScreen, "the mission-complete screen").playAnim();
}

// Shares the gate with showLevelCompleteScreen, so once one load of a level has been admitted as
// complete, a later failure from it shows nothing.
void Main::showGameOverScreen(platform::Event& event) {
    if (gameOverScreen) return;
    if (!resultGate_.admit(ResultGate::Result::Failed, dynamic_cast<platform::DisplayObject*>(event.target()), event.type())) return;
    gameOverScreen = insertScreen("GameOverScreen");
    screenApi<ResultScreenApi>(gameOverScreen, "the mission-failed screen").playAnim();
}

// A second command while the screen is held does nothing, so only one copy exists at a time.
void Main::showAchScreen(platform::Event&) {
    if (achScreenMC) return;
    achScreenMC = insertScreen(main::achScreen::kSymbol);
    platform::as<main::achScreen>(achScreenMC)->updateButtonActions();
}

// --- close handlers ---

void Main::hideStartScreen(platform::Event&) { removeScreen(startScreen); }
void Main::closeWarningScreen(platform::Event&) { removeScreen(warningScreen); }
void Main::closeTitleScreen(platform::Event&) { removeScreen(titleScreen); }
void Main::closeLevelScreen(platform::Event&) { removeScreen(levelScreen); }
void Main::closeLevelScreenDLC(platform::Event&) { removeScreen(levelScreenDLC); }
void Main::closeLevelCompleteScreen(platform::Event&) { removeScreen(levelCompleteScreen); }
void Main::closeGameOverScreen(platform::Event&) { removeScreen(gameOverScreen); }

void Main::closeScreenDLC(int n) {
    platform::Ref<platform::DisplayObject>* fields[] = {&dlcScreen1MC, &dlcScreen2MC, &dlcScreen3MC};
    removeScreen(*fields[n - 1]);
}

void Main::closeAchScreen(platform::Event&) {
    if (!achScreenMC) return;
    // The clip is stopped while the field still refers to it; a screen that is not a MovieClip is
    // just removed.
    if (auto clip = platform::as<platform::MovieClip>(achScreenMC)) clip->stop();
    removeScreen(achScreenMC);
}

// Hides the sender and leaves it in place, unlike the other close handlers, which remove a screen
// held in a field. An event whose target is not a display object raises an error.
void Main::closeTargetScreen(platform::Event& event) {
    auto* target = dynamic_cast<platform::DisplayObject*>(event.target());
    if (!target) throw platform::NullReferenceError("closeScreen without a target");
    target->setVisible(false);
}

// --- cutscenes ---

void Main::playCutscene(int n) {
    introScreen->setVisible(true);
    screenApi<IntroScreenApi>(introScreen, "the cutscene screen").showIntro(n);
}

// The cutscene screen is only hidden and stopped, never removed here, because playCutscene shows
// the same object again.
void Main::putAwayCutscene() {
    introScreen->setVisible(false);
    // A stand-in for a missing cutscene screen plays nothing: the campaign goes on without it.
    if (auto* cutscenes = dynamic_cast<IntroScreenApi*>(introScreen.get())) cutscenes->stopIntro();
}

// Marks the cutscene as shown in the caller's flag and in the save, flushing at once so that the
// mark outlasts the session. For n = 8 the key is "intro8_isShown", the one showLevelScreenDLC
// looks up.
void Main::playOnce(int n, bool& shownFlag, const platform::Ref<platform::SharedObject>& store) {
    main::musicEnv::played(false);
    playCutscene(n);
    shownFlag = true;
    store->data().set("intro" + std::to_string(n) + "_isShown", true);
    store->flush();
}

// Cutscenes 4, 5, 6, 8 and 9 play once per save, the first three recorded in the main save and the
// last two in the extra one. Other numbers, such as 7, play on every call.
void Main::showIntro(int n) {
    switch (n) {
    case 4: if (!INTRO_4_IS_SHOWN) playOnce(4, INTRO_4_IS_SHOWN, shared); break;
    case 5: if (!INTRO_5_IS_SHOWN) playOnce(5, INTRO_5_IS_SHOWN, shared); break;
    case 6: if (!INTRO_6_IS_SHOWN) playOnce(6, INTRO_6_IS_SHOWN, shared); break;
    case 8: if (!INTRO_8_IS_SHOWN) playOnce(8, INTRO_8_IS_SHOWN, sharedDLC); break;
    case 9: if (!INTRO_9_IS_SHOWN) playOnce(9, INTRO_9_IS_SHOWN, sharedDLC); break;
    default: playCutscene(n); break;
    }
}

// Picks the cutscene from the main campaign's step: step 0 plays 1 and step 5 plays 2.
void Main::showIntroScreen(platform::Event&) {
    introScreen->setVisible(true);
    const int step = state()._levelPassed;
    if (step == 0) screenApi<IntroScreenApi>(introScreen, "the cutscene screen").showIntro(1);
    if (step == 5) screenApi<IntroScreenApi>(introScreen, "the cutscene screen").showIntro(2);
}

// --- passed on to the game state ---

void Main::showHUD(platform::Event&) { state().showHUD(); }
void Main::hideHUD(platform::Event&) { state().hideHUD(); }
void Main::showRaceHUD(platform::Event&) { state().showRaceHUD(); }
void Main::hideRaceHUD(platform::Event&) { state().hideRaceHUD(); }
void Main::resetLevel(platform::Event&) { state().resetLevel(); }
void Main::pauseGame(platform::Event&) { state().pauseGame(); }
void Main::resumeGame(platform::Event&) { state().resumeGame(); }
void Main::levelNext(platform::Event&) { state().onLevelNext(); }
void Main::intro1Finished(platform::Event&) { state().introFinished(1); }

// The extra campaign's steps are moved up by 30 to keep them apart from the main ones: step 3
// becomes 33, which PhysicsGame::titleHeldClassFor maps to "Level33".
void Main::titleFinished(platform::Event&) {
    state().titleFinished(state()._levelPassed);
    if (IN_DLC) state().titleFinished(state()._levelPassedDLC + kFirstExtraLevel);
}

// The command has an effect only while the extra map is held.
void Main::checkAchDLC(platform::Event&) {
    if (levelScreenDLC) screenApi<ExtraLevelMapApi>(levelScreenDLC, "the extra map").checkAch();
}

}  // namespace game
