#pragma once
// GameLogic: the game state of one run. It holds the money, the level to load, the progress
// of both campaigns, the bought persons and the choices made before a race or a coin game, and
// owns the level loader and the two heads-up displays. Main creates it on the first new game
// or continue and keeps it; levels, screens and shops read and write its fields directly.

#include <cstdint>

#include "platform/display/sprite.h"
#include "platform/events/event.h"
#include "platform/saves/shared_object.h"

namespace game {

class HUD;
class HUDRace;
class PhysicsGame;

class GameLogic : public platform::Sprite {
public:
    // The player's money. Kept as a 32-bit int (as saved); every change goes through
    // addMoney/setMoney, which compute in 64 bits and clamp.
    static std::int32_t _money;
    static bool ON_TRAINING;
    static bool IN_GAME;
    static bool IN_DLC;

    static constexpr std::int32_t kStartMoney = 400;

    // Clamps a 64-bit amount into the 32-bit range of _money.
    static std::int32_t clampMoney(std::int64_t amount);
    // _money + delta in 64 bits, clamped; returns the new value.
    static std::int32_t addMoney(std::int64_t delta);
    static void setMoney(std::int64_t amount) { _money = clampMoney(amount); }

    GameLogic();
    ~GameLogic() override;

    std::int32_t _level = 0;
    std::int32_t _levelPassed = 0;
    std::int32_t _levelPassedDLC = 0;
    // Persons bought in the information shop, 0 to 14.
    std::int32_t _personBuy = 0;
    std::int32_t _pointsAtStartOfLevel = 0;
    bool CAR1_SEL = false;
    bool CAR2_SEL = false;
    bool CAR3_SEL = false;
    bool CAR4_SEL = false;
    bool COIN1_SEL = false;
    bool COIN2_SEL = false;
    platform::Ref<HUD> hud;
    platform::Ref<HUDRace> hudRace;
    platform::Ref<PhysicsGame> physicsGame;
    platform::Ref<platform::SharedObject> shared;
    platform::Ref<platform::SharedObject> sharedDLC;
    double _jump = 0;
    double _score = 0;

    void showRaceHUD();
    void showHUD();
    void hideRaceHUD();
    void hideHUD();
    void introFinished(std::int32_t k);
    void titleFinished(std::int32_t k);
    void onLevelComplete(platform::Event& event);
    void onLevelNext();
    void onGameComplete();
    void startNewGame();
    void startDLC();
    void inMenu();
    void continueGameDLC();
    void continueGame();
    // The continue's set-up without its load: money, step, persons and rifle parts from the
    // save, the loader and displays as children.
    void restoreProgress();
    void resetLevel();
    void onResetLevel(platform::Event& event) { resetLevel(); }
    void loadNewLevel(bool withTitleCard, bool unloadOnly = false);
    void pauseGame();
    void resumeGame();

    double score() const { return _score; }
    void setScore(double v) { _score = v; }
    double jump() const { return _jump; }
    void setJump(double v) { _jump = v; }

    std::string className() const override { return "GameLogic"; }

private:
    void addChildren();
};

}  // namespace game
