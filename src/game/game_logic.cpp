/*
 * Runs the flow between menu, levels and save data. The constructor opens two saves and builds the
 * level loader and both displays, but they become children only when a game is started or
 * continued. Starting or continuing the main game picks a level number, and loadNewLevel hands it
 * to the loader together with the progress counts. When the loader reports a completed level, the
 * news is passed on to this object's own listeners, and a separate call to onLevelNext moves the
 * number on.
 */
#include "game/game_logic.h"

#include <algorithm>
#include <limits>

#include "events/game_event.h"
#include "game/hud.h"
#include "game/physics_game.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"

namespace game {

std::int32_t GameLogic::_money = GameLogic::kStartMoney;
bool GameLogic::ON_TRAINING = false;
bool GameLogic::IN_GAME = true;
bool GameLogic::IN_DLC = false;

namespace {
const platform::RegisterClass<GameLogic> registerGameLogic("GameLogic");
constexpr const char* kTag = "GAME LOGIC";
constexpr const char* kGameTag = "GAME";
// Past the last level number the game counts as complete.
constexpr std::int32_t kLevelAfterLast = 26;
// The training and hub numbers lie above the ordinary levels and are assigned directly;
// onLevelNext cannot load them, since it loads only numbers below 26.
constexpr std::int32_t kTrainingLevel = 27;
constexpr std::int32_t kHubLevel = 28;
}  // namespace

std::int32_t GameLogic::clampMoney(std::int64_t amount) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(amount, lo, hi));
}

// Limiting delta to 2^40 first keeps the sum from overflowing 64 bits without changing the result,
// as a delta that large lands past the 32-bit limits anyway. With 400 held, a delta of -1000 gives
// -600: the floor is the int32 minimum, not zero.
std::int32_t GameLogic::addMoney(std::int64_t delta) {
    // Both operands fit in 33 bits, so the 64-bit sum is exact.
    delta = std::clamp<std::int64_t>(delta, -(std::int64_t{1} << 40), std::int64_t{1} << 40);
    _money = clampMoney(static_cast<std::int64_t>(_money) + delta);
    return _money;
}

GameLogic::GameLogic() {
    shared = platform::SharedObject::getLocal("savegame");
    sharedDLC = platform::SharedObject::getLocal("savegameDLC");
    physicsGame = platform::make<PhysicsGame>();
    physicsGame->setGameParent(platform::Ref<GameLogic>(this));
    physicsGame->addEventListener(events::GameEvent::LEVEL_COMPLETE, platform::listener(this, &GameLogic::onLevelComplete));
    hud = platform::make<HUD>();
    hudRace = platform::make<HUDRace>();
    hudRace->setVisible(false);
    hud->addEventListener(HUD::RESET_LEVEL, platform::listener(this, &GameLogic::onResetLevel));
}

GameLogic::~GameLogic() = default;

void GameLogic::showRaceHUD() { platform::trace(kTag, "SHOW RACE HUD"); }

void GameLogic::showHUD() {
    platform::trace(kTag, "SHOW HUD");
    hud->setVisible(true);
}

void GameLogic::hideRaceHUD() {
    platform::trace(kTag, "HIDE RACE HUD");
    hudRace->setVisible(false);
}

void GameLogic::hideHUD() {
    platform::trace(kTag, "HIDE HUD");
    hud->setVisible(false);
}

void GameLogic::introFinished(std::int32_t k) { physicsGame->introFinished(k); }

void GameLogic::titleFinished(std::int32_t k) { physicsGame->titleFinished(k); }

// Only announces the completion; _level stays unchanged until onLevelNext is called.
void GameLogic::onLevelComplete(platform::Event&) {
    platform::trace(kGameTag, "Game Stopped for Victory!!!");
    dispatchEvent(platform::make<events::GameEvent>(events::GameEvent::LEVEL_COMPLETE_SCREEN));
}

void GameLogic::onLevelNext() {
    platform::trace(kGameTag, "Next level!!!");
    ++_level;
    // From 24 the count becomes 25 and that level loads; from 25 it becomes 26 and the game ends
    // without a load.
    if (_level >= kLevelAfterLast) {
        onGameComplete();
    } else {
        loadNewLevel(false, false);
    }
}

void GameLogic::onGameComplete() { platform::trace(kGameTag, "You Won the game and beat all the levels!"); }

void GameLogic::addChildren() {
    // Added in drawing order, so both displays lie above the level.
    addChild(physicsGame);
    addChild(hud);
    addChild(hudRace);
}

void GameLogic::startNewGame() {
    platform::trace(kGameTag, "Start new Game");
    for (auto kind : PhysicsGame::kRifleKinds) shared->data().set(PhysicsGame::rifleKey(kind, 1, false), true);
    shared->flush();
    addChildren();
    physicsGame->_levelPassed = 0;
    physicsGame->_personBuy = 0;
    physicsGame->CHECKPOINT_LEV_20 = false;
    // A new game owns only the first part of each kind: every other part of the erased save
    // is taken off the rifle as well.
    physicsGame->resetRifleParts();
    _score = 0;
    _level = kTrainingLevel;
    // Already set when the loader runs; restoreProgress clears it again on a continue.
    ON_TRAINING = true;
    loadNewLevel(true, false);
}

void GameLogic::startDLC() {
    platform::trace(kGameTag, "Start DLC");
    addChildren();
    physicsGame->_levelPassedDLC = 0;
}

void GameLogic::inMenu() { physicsGame->clearLvl(); }

void GameLogic::continueGameDLC() {
    addChildren();
    _levelPassedDLC = sharedDLC->data().get("_levelPassedDLC").toInt();
    physicsGame->_levelPassedDLC = _levelPassedDLC;
}

void GameLogic::continueGame() {
    _level = kHubLevel;
    restoreProgress();
    loadNewLevel(true, false);
}

void GameLogic::restoreProgress() {
    addChildren();
    const platform::Value stored = shared->data().get("_money");
    // Tests for a missing entry, not for zero: a player saved with 0 money continues with 0, while
    // a save with no entry gets 400, written back at once.
    if (stored.isUndefined()) {
        _money = kStartMoney;
        shared->data().set("_money", _money);
        shared->flush();
    } else {
        _money = stored.toInt();
    }
    _levelPassed = shared->data().get("_levelPassed").toInt();
    _personBuy = shared->data().get("_personBuy").toInt();
    physicsGame->checkWeapon();
    // The loader keeps its own copies of the counts, so they are handed over here for callers that
    // restore without loading a level.
    physicsGame->_levelPassed = _levelPassed;
    physicsGame->_personBuy = _personBuy;
    ON_TRAINING = false;
}

void GameLogic::resetLevel() {
    // Returns to the score noted at the last load. With 150 noted and 210 reached, the score goes
    // back to 150 and the reload notes 150 again, so repeated resets do not drift.
    _score = _pointsAtStartOfLevel;
    _jump = 0;
    loadNewLevel(false, false);
}

void GameLogic::loadNewLevel(bool withTitleCard, bool unloadOnly) {
    // Noted before the new level can change the score. The field is an integer, so a fraction in
    // _score is not kept in the snapshot.
    _pointsAtStartOfLevel = platform::toInt32(_score);
    _jump = 0;
    physicsGame->_levelPassed = _levelPassed;
    physicsGame->_personBuy = _personBuy;
    physicsGame->loadLevel(_level, withTitleCard, unloadOnly);
}

void GameLogic::pauseGame() {
    platform::trace(kGameTag, "pauseGame e:null");
    physicsGame->pauseGame();
}

void GameLogic::resumeGame() {
    platform::trace(kGameTag, "resumeGame e:null");
    physicsGame->resumeGame();
}

}  // namespace game
