#pragma once
// What the shell (Main) calls on the screens it creates. Main makes every screen by class name
// through the class registry and finds these interfaces with dynamic_cast, so a screen class
// derives from its display base (Sprite or MovieClip) and from the interfaces below that it
// answers to. A screen whose class is missing, or that lacks an interface, ends the handler
// that needed it (a trace line); the game goes on.
//
// Screen class names, as Main looks them up:
//   "IntroScreen"            IntroScreenApi
//   "TitleScreen"            TitleScreenApi
//   "StartScreen"            BlackCoverScreen, StartScreenApi
//   "NewGameWarningScreen"   BlackCoverScreen
//   "LevelScreen"            BlackCoverScreen, LevelMapApi
//   "LevelScreenDLC"         BlackCoverScreen, ExtraLevelMapApi
//   "dlcScreen1"             BlackCoverScreen
//   "dlcScreen2", "dlcScreen3"                     (nothing called)
//   "LevelCompleteScreen", "GameOverScreen"        ResultScreenApi
//   "RaceSelectScreen", "CasinoSelectScreen"       BettingScreenApi
//   "paperBankCreditOnceMC"                        (created and inserted only)
//   "achScreen"              main::achScreen (updateButtonActions, stop)

#include <cstdint>

#include "platform/display/display_object.h"
#include "platform/display/movie_clip.h"

namespace game {

// The cutscene screen.
class IntroScreenApi {
public:
    virtual ~IntroScreenApi() = default;
    // Plays cutscene n (0 to 9; 99 = the credits). When it ends or is skipped the screen
    // dispatches "closeScreen" and then the follow-up commands of that cutscene.
    virtual void showIntro(std::int32_t n) = 0;
    // Drops the cutscene that is playing, if any, without its follow-up commands.
    virtual void stopIntro() = 0;
};

// A mission's title card.
class TitleScreenApi {
public:
    virtual ~TitleScreenApi() = default;
    // Shows card k (0 to 19: main campaign step k; 20: training; 21 to 25: extra steps 0 to 4);
    // when done dispatches "titleFinished" and then "closeScreen".
    virtual void showTitle(std::int32_t k) = 0;
};

// Screens that show a black cover while they start (menu, warning, both maps, dlcScreen1).
class BlackCoverScreen {
public:
    virtual ~BlackCoverScreen() = default;
    virtual void clearBlackScreen() = 0;
};

// The main menu.
class StartScreenApi {
public:
    virtual ~StartScreenApi() = default;
    // Sets the continue button from "_levelPassed" of "savegame".
    virtual void checkButtons() = 0;
};

// The map of the main campaign.
class LevelMapApi {
public:
    virtual ~LevelMapApi() = default;
    // Hides raceButton, casinoButton and every level_<n> button.
    virtual void hideAllLevels() = 0;
    virtual void showLevelRace() = 0;
    virtual void showLevelCasino() = 0;
    // Shows button level_<n>, n = 1 .. 28 (showLevel1 .. showLevel28); 21 to 24, 27 and 28
    // show nothing.
    virtual void showLevel(std::int32_t n) = 0;
};

// The map of the extra campaign.
class ExtraLevelMapApi {
public:
    virtual ~ExtraLevelMapApi() = default;
    // Hides level_30 .. level_34 and homeButton.
    virtual void hideAllLevels() = 0;
    // Shows button level_<n>, n = 30 .. 34.
    virtual void showLevel(std::int32_t n) = 0;
    // The speaking character (frames 1 to 6: the message of extra steps 0 to 5); null when
    // absent (the caller's -> then ends its handler).
    virtual platform::Ref<platform::MovieClip> talkingClip() const = 0;
    // The home button, made visible at extra step 5.
    virtual platform::Ref<platform::DisplayObject> homeButtonClip() const = 0;
    // Sets the badges ach1Ach .. ach3Ach from the achievements "cop1" .. "cop3".
    virtual void checkAch() = 0;
};

// The mission-complete and mission-failed screens.
class ResultScreenApi {
public:
    virtual ~ResultScreenApi() = default;
    // Starts the screen's animation clip from the beginning.
    virtual void playAnim() = 0;
};

// The race and casino betting screens. Stakes are never negative; the shell does all money
// arithmetic in 64 bits.
class BettingScreenApi {
public:
    virtual ~BettingScreenApi() = default;
    // Race screen: betRaceOne (driving race), betRaceTwo (betting race).
    // Casino screen: betCasinoOne (coin game), betCasinoTwo (dice game).
    virtual std::int64_t stakeOne() const = 0;
    virtual std::int64_t stakeTwo() const = 0;
    // CAR<n>_SEL: the chosen car (race, n = 1 .. 4) or coin side (casino, n = 1 .. 2).
    virtual bool choiceSelected(std::int32_t n) const = 0;
    // Writes GameLogic::_money as decimal text into the money field.
    virtual void updateMoneyTxt() = 0;
};

}  // namespace game
