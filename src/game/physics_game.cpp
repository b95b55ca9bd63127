/*
 * Builds one level at a time by class name, sets it up through whichever level interfaces it
 * implements, and puts it on display as child 0. A load drops the old level first, then creates,
 * configures and adds the new one; titleFinished later starts a level that waits for its card.
 * Rifle flags live in members and in the save: checkWeapon fills the members from it, and
 * checkBugCloseApp unmounts parts that were not bought. Each load or unload also raises a
 * generation count, by which ResultGate tells one level from the next.
 */
#include "game/physics_game.h"

#include "game/game_logic.h"
#include "game/level_interfaces.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/display/symbol.h"

namespace game {

bool PhysicsGame::LCOMP = false;
bool PhysicsGame::_levelComplete = false;

namespace {
const platform::RegisterClass<PhysicsGame> registerPhysicsGame("PhysicsGame");
constexpr const char* kTag = "GAME";
constexpr double kPixelsPerMetre = 30;
constexpr int kRifleParts = 4;
}  // namespace

PhysicsGame::PhysicsGame() : scopeArray(platform::Value::array()) {
    shared = platform::SharedObject::getLocal("savegame");
}

PhysicsGame::~PhysicsGame() = default;

// The link to the parent is weak, so the loader does not keep the game state alive. The result is
// null once that state is gone, and callers must test it.
platform::Ref<GameLogic> PhysicsGame::gameParent() const { return gameParent_.lock(); }

void PhysicsGame::setGameParent(const platform::Ref<GameLogic>& parent) { gameParent_ = parent; }

// Gives null while configure runs, because the level is added to the loader only afterwards.
platform::Ref<PhysicsGame> PhysicsGame::of(const platform::DisplayObject& level) {
    return platform::as<PhysicsGame>(platform::Ref<platform::Object>(level.parent()));
}

// Returns the flag by reference, so callers both read and write through it. Row order in the
// tables is the part number; a part out of range is pulled to the nearest end, so 0 gives part 1
// and 7 gives part 4.
bool& PhysicsGame::rifleFlag(RifleKind kind, int part, bool mounted) {
    struct Pair { bool PhysicsGame::*bought; bool PhysicsGame::*equip; };
    static constexpr Pair kScope[kRifleParts] = {
        {&PhysicsGame::SCOPE_ONE, &PhysicsGame::SCOPE_ONE_EQUIP}, {&PhysicsGame::SCOPE_TWO, &PhysicsGame::SCOPE_TWO_EQUIP},
        {&PhysicsGame::SCOPE_THREE, &PhysicsGame::SCOPE_THREE_EQUIP}, {&PhysicsGame::SCOPE_FOUR, &PhysicsGame::SCOPE_FOUR_EQUIP}};
    static constexpr Pair kRecoil[kRifleParts] = {
        {&PhysicsGame::RECOIL_ONE, &PhysicsGame::RECOIL_ONE_EQUIP}, {&PhysicsGame::RECOIL_TWO, &PhysicsGame::RECOIL_TWO_EQUIP},
        {&PhysicsGame::RECOIL_THREE, &PhysicsGame::RECOIL_THREE_EQUIP}, {&PhysicsGame::RECOIL_FOUR, &PhysicsGame::RECOIL_FOUR_EQUIP}};
    static constexpr Pair kDamage[kRifleParts] = {
        {&PhysicsGame::DAMAGE_ONE, &PhysicsGame::DAMAGE_ONE_EQUIP}, {&PhysicsGame::DAMAGE_TWO, &PhysicsGame::DAMAGE_TWO_EQUIP},
        {&PhysicsGame::DAMAGE_THREE, &PhysicsGame::DAMAGE_THREE_EQUIP}, {&PhysicsGame::DAMAGE_FOUR, &PhysicsGame::DAMAGE_FOUR_EQUIP}};
    const Pair* table = kind == RifleKind::Scope ? kScope : kind == RifleKind::Recoil ? kRecoil : kDamage;
    const Pair& pair = table[std::clamp(part, 1, kRifleParts) - 1];
    return this->*(mounted ? pair.equip : pair.bought);
}

// These strings are the keys of existing saves, so changing their form would lose the stored
// parts. Scope, part 2, mounted gives "_scope2Equip". Unlike rifleFlag, the part is not clamped.
std::string PhysicsGame::rifleKey(RifleKind kind, int part, bool mounted) {
    const char* word = kind == RifleKind::Scope ? "scope" : kind == RifleKind::Recoil ? "recoil" : "damage";
    return "_" + std::string(word) + std::to_string(part) + (mounted ? "Equip" : "Buy");
}

// Changes only the members; the save keeps its values until something else writes them.
void PhysicsGame::resetRifleParts() {
    for (auto kind : kRifleKinds) {
        for (int part = 1; part <= kRifleParts; ++part) {
            rifleFlag(kind, part, false) = part == 1;
            rifleFlag(kind, part, true) = part == 1;
        }
    }
}

// The generation rises even when no level was loaded. levelArt still points to the old level
// afterwards, so both callers set it to null themselves.
void PhysicsGame::unloadCurrent() {
    ++levelGeneration_;
    if (numChildren() > 0) removeChildAt(0);
    if (levelArt) levelArt->remove();
}

// Leaves the loader in the same state as loadLevel with unloadOnly, and also traces whether there
// was a level.
void PhysicsGame::clearLvl() {
    const bool had = static_cast<bool>(levelArt);
    unloadCurrent();
    platform::trace(kTag, had ? "LEVEL ART CLEAR" : "LEVEL ART NOOT CLEAR");
    levelArt = nullptr;
}

void PhysicsGame::loadLevel(std::int32_t n, bool withTitleCard, bool unloadOnly) {
    unloadCurrent();
    levelArt = nullptr;
    if (unloadOnly) return;
    const std::string name = "Level" + std::to_string(n);
    // Built off the stage: a level under construction is not yet a World, so the joints and
    // bodies nested in its placed assemblies must not be created before it is added below.
    auto level = platform::as<kit::World>(platform::createSymbol(name));
    // The old level is already gone here, so an unknown number leaves the loader empty with
    // levelArt null.
    if (!level) {
        platform::trace(kTag, "no level class " + name);
        return;
    }
    levelArt = level;
    levelArt->scale = kPixelsPerMetre;
    // Must come before addChildAt, so the level enters the stage with its title, choice and
    // progress settings in place.
    configure(n, withTitleCard);
    addChildAt(levelArt, 0);
}

// Every interface is tested with a cast, so a level that does not implement it is loaded without
// that setting. Numbers not listed need no setup.
void PhysicsGame::configure(std::int32_t n, bool withTitleCard) {
    kit::World& level = *levelArt;
    switch (n) {
    case 1: case 2: case 3: case 4: case 5: case 11: case 14: case 15: case 17: case 19: case 33: case 34:
        if (withTitleCard) {
            if (auto* held = dynamic_cast<TitleCardFlag*>(&level)) held->SHOW_TITLE = true;
        }
        break;
    case 13:
        if (withTitleCard) {
            if (auto* held = dynamic_cast<TitleCardFlag*>(&level)) held->SHOW_TITLE = true;
        }
        level.gravityY = -10;
        break;
    case 21:
        // Passes on the car chosen in Main::checkRaceBet. The first flag set wins, and without a
        // parent the level keeps its own defaults.
        if (auto* race = dynamic_cast<CarChoiceLevel*>(&level); race && gameParent()) {
            const GameLogic& state = *gameParent();
            if (state.CAR1_SEL) race->CAR1_SEL = true;
            else if (state.CAR2_SEL) race->CAR2_SEL = true;
            else if (state.CAR3_SEL) race->CAR3_SEL = true;
            else if (state.CAR4_SEL) race->CAR4_SEL = true;
        }
        break;
    case 23:
        if (auto* coin = dynamic_cast<CoinChoiceLevel*>(&level); coin && gameParent()) {
            const GameLogic& state = *gameParent();
            if (state.COIN1_SEL) coin->COIN1_SEL = true;
            else if (state.COIN2_SEL) coin->COIN2_SEL = true;
        }
        break;
    case 25:
        platform::trace(kTag, std::to_string(_personBuy));
        if (auto* shop = dynamic_cast<PersonAwareLevel*>(&level)) shop->checkPerson(_personBuy);
        if (auto* shop = dynamic_cast<ProgressAwareLevel*>(&level)) shop->checkLevel(_levelPassed);
        break;
    case 26:
        if (auto* shop = dynamic_cast<ProgressAwareLevel*>(&level)) shop->checkLevel(_levelPassed);
        break;
    case 27:
        // Ignores withTitleCard: the title is shown only while no main step has been passed.
        if (auto* training = dynamic_cast<TitleCardFlag*>(&level)) training->SHOW_TITLE = _levelPassed == 0;
        break;
    case 28:
        if (auto* hub = dynamic_cast<PersonAwareLevel*>(&level)) hub->checkPerson(_personBuy);
        if (auto* hub = dynamic_cast<ProgressAwareLevel*>(&level)) hub->checkLevel(_levelPassed);
        // Hands over the mark left by introFinished(1) and clears it, so only the first load of
        // level 28 after it receives it.
        if (INTRO1_FINISHED) {
            if (auto* hub = dynamic_cast<HubLevel*>(&level)) hub->INTRO1_FINISHED = true;
            INTRO1_FINISHED = false;
        }
        break;
    default:
        break;
    }
}

// Copies the count up to the game state; without a parent nothing happens.
void PhysicsGame::checkPersonBuy() {
    if (auto parent = gameParent()) parent->_personBuy = _personBuy;
}

void PhysicsGame::checkWeapon() {
    const platform::Value& data = shared->data();
    for (auto kind : kRifleKinds) {
        for (int part = 1; part <= kRifleParts; ++part) {
            for (bool mounted : {false, true}) {
                const std::string key = rifleKey(kind, part, mounted);
                const platform::Value stored = data.get(key);
                // A missing key for part 1 means the part is owned and mounted from the start, so
                // true is written back. A stored false is respected, and a missing key for parts 2
                // to 4 reads as false.
                if (part == 1 && stored.isUndefined()) {
                    rifleFlag(kind, part, mounted) = true;
                    data.set(key, true);
                } else {
                    rifleFlag(kind, part, mounted) = stored.toBoolean();
                }
            }
        }
    }
    shared->flush();
}

// Repairs a part that is mounted but not bought: with "_recoil3Equip" true and "_recoil3Buy"
// false, the mount flag is cleared in the member and in the save. Part 1 is skipped.
void PhysicsGame::checkBugCloseApp() {
    for (auto kind : kRifleKinds) {
        for (int part = 2; part <= kRifleParts; ++part) {
            if (rifleFlag(kind, part, true) && !rifleFlag(kind, part, false)) {
                rifleFlag(kind, part, true) = false;
                shared->data().set(rifleKey(kind, part, true), false);
            }
        }
    }
    shared->flush();
}

void PhysicsGame::introFinished(std::int32_t k) {
    if (k == 1) INTRO1_FINISHED = true;
}

// Most step numbers differ from their level number, as in step 3 for "Level17". Steps 33 and 34
// come from Main::titleFinished, which adds 30 to the extra campaign's step.
const char* PhysicsGame::titleHeldClassFor(std::int32_t k) {
    switch (k) {
    case 0: return "Level1";
    case 1: return "Level2";
    case 3: return "Level17";
    case 4: return "Level4";
    case 5: return "Level13";
    case 7: return "Level15";
    case 8: return "Level5";
    case 11: return "Level3";
    case 14: return "Level11";
    case 16: return "Level14";
    case 19: return "Level19";
    case 33: return "Level33";
    case 34: return "Level34";
    default: return "";
    }
}

// The class name must match the finished step, so a card that ends after another level was loaded
// does not start the wrong one.
void PhysicsGame::titleFinished(std::int32_t k) {
    platform::trace(kTag, std::to_string(k));
    const std::string wanted = titleHeldClassFor(k);
    if (wanted.empty() || !levelArt || levelArt->className() != wanted) return;
    if (auto* held = dynamic_cast<TitleHeldLevel*>(levelArt.get())) held->startLevel();
}

// Needs a loaded level, as does resumeGame, since levelArt is null between levels.
void PhysicsGame::pauseGame() { levelArt->paused = true; }

void PhysicsGame::resumeGame() { levelArt->paused = false; }

// Every call with true sends the event, even if the flag was already set. The parent's _jump is
// zeroed after the listeners have run, so they still see the old value.
void PhysicsGame::setPlayerIsDead(bool v) {
    _playerIsDead = v;
    if (!v) return;
    platform::trace(kTag, "Win!");
    dispatchEvent(platform::make<platform::Event>(PLAYER_IS_DEAD));
    if (auto parent = gameParent()) parent->_jump = 0;
}

// Works like setPlayerIsDead, with its own flag and event.
void PhysicsGame::setJumpIsOut(bool v) {
    _jumpIsOut = v;
    if (!v) return;
    platform::trace(kTag, "Win!");
    dispatchEvent(platform::make<platform::Event>(JUMP_IS_OUT));
    if (auto parent = gameParent()) parent->_jump = 0;
}

// Sends no event; the result is read from the static flags. Passing false clears only
// _levelComplete, while LCOMP stays true.
void PhysicsGame::setLevelComplete(bool v) {
    _levelComplete = v;
    if (!v) return;
    platform::trace(kTag, "Win!");
    LCOMP = true;
}

}  // namespace game
