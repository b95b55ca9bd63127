/*
 * Holds the fixed catalogue of rifle parts, registers their classes by name, and maps a part's
 * kind to its name prefix and its panel's place code. The registrations take effect while static
 * objects are constructed, and the table is constant data handed out by reference, so nothing here
 * changes while the game runs.
 */
#include "levels/rifle_parts.h"

#include "platform/core/class_registry.h"

namespace levels {

namespace {
using Kind = game::PhysicsGame::RifleKind;

// These objects are there for what their constructors do. Each string must equal the class's
// className().
const platform::RegisterClass<scope1Rifle> registerScope1("scope1Rifle");
const platform::RegisterClass<scope2Rifle> registerScope2("scope2Rifle");
const platform::RegisterClass<scope3Rifle> registerScope3("scope3Rifle");
const platform::RegisterClass<scope4Rifle> registerScope4("scope4Rifle");
const platform::RegisterClass<recoil1Rifle> registerRecoil1("recoil1Rifle");
const platform::RegisterClass<recoil2Rifle> registerRecoil2("recoil2Rifle");
const platform::RegisterClass<recoil3Rifle> registerRecoil3("recoil3Rifle");
const platform::RegisterClass<recoil4Rifle> registerRecoil4("recoil4Rifle");
const platform::RegisterClass<damage1Rifle> registerDamage1("damage1Rifle");
const platform::RegisterClass<damage2Rifle> registerDamage2("damage2Rifle");
const platform::RegisterClass<damage3Rifle> registerDamage3("damage3Rifle");
const platform::RegisterClass<damage4Rifle> registerDamage4("damage4Rifle");

// A row's index is four times its kind's position plus number - 1, so recoilThree is at 4 + 2 = 6.
// Giving fewer rows than kRifleParts would still compile and leave rows with a null objName at the
// end.
constexpr std::array<RiflePartRow, kRifleParts> kRows{{
    {"scopeOne", Kind::Scope, 1, 100, 0, 1.66},
    {"scopeTwo", Kind::Scope, 2, 500, 100, 1.66},
    {"scopeThree", Kind::Scope, 3, 1000, 140, 2},
    {"scopeFour", Kind::Scope, 4, 1500, 950, 2.5},
    {"recoilOne", Kind::Recoil, 1, 100, 0, 1.66},
    {"recoilTwo", Kind::Recoil, 2, 200, 150, 1.66},
    {"recoilThree", Kind::Recoil, 3, 300, 300, 1.66},
    {"recoilFour", Kind::Recoil, 4, 400, 750, 1.66},
    {"damageOne", Kind::Damage, 1, 500, 0, 2},
    {"damageTwo", Kind::Damage, 2, 750, 100, 2},
    {"damageThree", Kind::Damage, 3, 1000, 130, 2},
    {"damageFour", Kind::Damage, 4, 1200, 300, 2},
}};
}  // namespace

const std::array<RiflePartRow, kRifleParts>& riflePartRows() { return kRows; }

const char* rifleKindName(Kind kind) {
    switch (kind) {
    case Kind::Scope: return "scope";
    case Kind::Recoil: return "recoil";
    case Kind::Damage: return "damage";
    }
    // Reached only by a value outside the three kinds.
    return "";
}

std::uint32_t panelPlace(Kind kind) {
    switch (kind) {
    case Kind::Scope: return kPlaceScopePanel;
    case Kind::Recoil: return kPlaceRecoilPanel;
    case Kind::Damage: return kPlaceDamagePanel;
    }
    return kPlaceScopePanel;
}

}  // namespace levels
