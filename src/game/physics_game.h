#pragma once
// PhysicsGame: the level loader. It holds the current level (a kit::World made by class name
// "Level" + n, always its child 0), configures it through the interfaces of
// level_interfaces.h before it enters the stage, starts a title-held level when its card ends,
// and keeps the rifle parts bought and mounted. Levels reach it as their display parent.

#include <array>
#include <cstdint>
#include <string>

#include "kit/world.h"
#include "platform/core/value.h"
#include "platform/saves/shared_object.h"

namespace game {

class GameLogic;

class PhysicsGame : public kit::ToolkitRoot {
public:
    static constexpr const char* LEVEL_COMPLETE = "PhysicGameLevelComplete";
    static constexpr const char* PLAYER_IS_DEAD = "PlayerIsDead";
    static constexpr const char* JUMP_IS_OUT = "JumpIsOut";
    static bool LCOMP;
    static bool _levelComplete;

    PhysicsGame();
    ~PhysicsGame() override;

    bool _playerIsDead = false;
    bool _jumpIsOut = false;
    std::int32_t _levelPassed = 0;
    std::int32_t _levelPassedDLC = 0;
    // Persons bought in the information shop, 0 to 14.
    std::int32_t _personBuy = 0;

    // Rifle parts: bought (plain name) and mounted (_EQUIP). Part 1 of each kind from the start.
    bool SCOPE_ONE = true, SCOPE_ONE_EQUIP = true;
    bool SCOPE_TWO = false, SCOPE_TWO_EQUIP = false;
    bool SCOPE_THREE = false, SCOPE_THREE_EQUIP = false;
    bool SCOPE_FOUR = false, SCOPE_FOUR_EQUIP = false;
    bool RECOIL_ONE = true, RECOIL_ONE_EQUIP = true;
    bool RECOIL_TWO = false, RECOIL_TWO_EQUIP = false;
    bool RECOIL_THREE = false, RECOIL_THREE_EQUIP = false;
    bool RECOIL_FOUR = false, RECOIL_FOUR_EQUIP = false;
    bool DAMAGE_ONE = true, DAMAGE_ONE_EQUIP = true;
    bool DAMAGE_TWO = false, DAMAGE_TWO_EQUIP = false;
    bool DAMAGE_THREE = false, DAMAGE_THREE_EQUIP = false;
    bool DAMAGE_FOUR = false, DAMAGE_FOUR_EQUIP = false;

    // Set when the training ended; handed once to the next load of the hub.
    bool INTRO1_FINISHED = false;
    // Level 20's checkpoint (memory only; a new game clears it).
    bool CHECKPOINT_LEV_20 = false;

    platform::Ref<kit::World> levelArt;
    // The weapon shop keeps its item list here.
    platform::Value scopeArray;
    platform::Ref<platform::SharedObject> shared;

    // The owning game state (null before the game state adopts the loader).
    platform::Ref<GameLogic> gameParent() const;
    void setGameParent(const platform::Ref<GameLogic>& parent);

    // The loader that holds a level (its display parent); null when there is none.
    static platform::Ref<PhysicsGame> of(const platform::DisplayObject& level);

    // --- rifle flags by kind and part ---
    enum class RifleKind { Scope, Recoil, Damage };
    static constexpr std::array<RifleKind, 3> kRifleKinds{RifleKind::Scope, RifleKind::Recoil, RifleKind::Damage};
    // part 1 .. 4; mounted picks the _EQUIP flag.
    bool& rifleFlag(RifleKind kind, int part, bool mounted);
    // "_scope2Buy", "_damage4Equip", ...
    static std::string rifleKey(RifleKind kind, int part, bool mounted);
    // Every one of the 24 flags back to its initial value (part 1 bought and mounted).
    void resetRifleParts();

    void clearLvl();
    void loadLevel(std::int32_t n, bool withTitleCard, bool unloadOnly);
    void checkPersonBuy();
    void checkWeapon();
    void checkBugCloseApp();
    void introFinished(std::int32_t k);
    void titleFinished(std::int32_t k);
    void pauseGame();
    void resumeGame();

    bool playerIsDead() const { return _playerIsDead; }
    void setPlayerIsDead(bool v);
    bool jumpIsOut() const { return _jumpIsOut; }
    void setJumpIsOut(bool v);
    static bool levelComplete() { return _levelComplete; }
    static void setLevelComplete(bool v);

    // Counts loads and unloads: a new value means another level (or none).
    std::uint64_t levelGeneration() const { return levelGeneration_; }

    // The level class that waits for the title card of step k ("" when none).
    static const char* titleHeldClassFor(std::int32_t k);

    std::string className() const override { return "PhysicsGame"; }

private:
    void unloadCurrent();
    void configure(std::int32_t n, bool withTitleCard);
    platform::WeakRef<GameLogic> gameParent_;
    std::uint64_t levelGeneration_ = 0;
};

}  // namespace game
