#pragma once
// The weapon shop's rifle parts: four scopes, four recoil parts, four damage parts. Each part is
// a Scope item placed in its kind's panel; the table holds its name, rating, price and scale.
// Which parts are bought and fitted is kept in the loader's flags and the "savegame" keys.

#include <array>
#include <cstdint>
#include <string>

#include "game/physics_game.h"
#include "platform/display/sprite.h"

namespace levels {

// Place codes of a part.
inline constexpr std::uint32_t kPlaceScopePanel = 0;
inline constexpr std::uint32_t kPlaceFitted = 1;
inline constexpr std::uint32_t kPlaceRecoilPanel = 3;
inline constexpr std::uint32_t kPlaceDamagePanel = 5;

class Scope : public platform::Sprite {
public:
    Scope() = default;

    std::uint32_t val = 0;
    std::uint32_t amount = 0;
    std::uint32_t cost = 0;
    bool BOUGHT = false;
    bool EQUIP = false;
    std::string objName;
    // The resting place in the panel; the shop records it before the part first moves.
    double initX = 0;
    double initY = 0;
    double scaleFactor = 1;

    std::string className() const override { return "Scope"; }
};

// The twelve symbol classes; each adds nothing to Scope but its class name.
template <const char* Name>
class RiflePart : public Scope {
public:
    std::string className() const override { return Name; }
};
inline constexpr char k_scope1Rifle[] = "scope1Rifle";
using scope1Rifle = RiflePart<k_scope1Rifle>;
inline constexpr char k_scope2Rifle[] = "scope2Rifle";
using scope2Rifle = RiflePart<k_scope2Rifle>;
inline constexpr char k_scope3Rifle[] = "scope3Rifle";
using scope3Rifle = RiflePart<k_scope3Rifle>;
inline constexpr char k_scope4Rifle[] = "scope4Rifle";
using scope4Rifle = RiflePart<k_scope4Rifle>;
inline constexpr char k_recoil1Rifle[] = "recoil1Rifle";
using recoil1Rifle = RiflePart<k_recoil1Rifle>;
inline constexpr char k_recoil2Rifle[] = "recoil2Rifle";
using recoil2Rifle = RiflePart<k_recoil2Rifle>;
inline constexpr char k_recoil3Rifle[] = "recoil3Rifle";
using recoil3Rifle = RiflePart<k_recoil3Rifle>;
inline constexpr char k_recoil4Rifle[] = "recoil4Rifle";
using recoil4Rifle = RiflePart<k_recoil4Rifle>;
inline constexpr char k_damage1Rifle[] = "damage1Rifle";
using damage1Rifle = RiflePart<k_damage1Rifle>;
inline constexpr char k_damage2Rifle[] = "damage2Rifle";
using damage2Rifle = RiflePart<k_damage2Rifle>;
inline constexpr char k_damage3Rifle[] = "damage3Rifle";
using damage3Rifle = RiflePart<k_damage3Rifle>;
inline constexpr char k_damage4Rifle[] = "damage4Rifle";
using damage4Rifle = RiflePart<k_damage4Rifle>;

// One row of the parts table, by index 0 .. 11 (scopes, recoil parts, damage parts).
struct RiflePartRow {
    const char* objName;
    game::PhysicsGame::RifleKind kind;
    int number;  // 1 .. 4 within the kind
    std::uint32_t amount;
    std::uint32_t cost;
    double scaleFactor;
};
inline constexpr int kRifleParts = 12;
const std::array<RiflePartRow, kRifleParts>& riflePartRows();

// "scope", "recoil", "damage": the kind's prefix in instance names and save keys.
const char* rifleKindName(game::PhysicsGame::RifleKind kind);
// The place code of a part lying in its kind's panel.
std::uint32_t panelPlace(game::PhysicsGame::RifleKind kind);

}  // namespace levels
