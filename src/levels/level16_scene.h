#pragma once
// The placed bodies and joints of level 16's scene and the values its constructor gives them.

#include "levels/level16.h"

namespace levels::level16 {

// The authoring tool's names of the unnamed clips the level's logic or tests tell apart.
inline constexpr const char* kSensor1 = "__id956_";
inline constexpr const char* kSensor2 = "__id957_";
inline constexpr const char* kStaticA = "__id958_";
inline constexpr const char* kStaticB = "__id973_";
inline constexpr const char* kStaticC = "__id974_";
inline constexpr const char* kBoardHinge = "__id975_";
// The car's springs, from "rect1" to "rect6".
inline constexpr const char* kSprings[] = {"__id961_", "__id962_", "__id963_", "__id965_", "__id968_", "__id970_"};

// Applies the 24 parameter blocks, in the order the scene's constructor applies them.
void applySceneParameters(Level16& level);

}  // namespace levels::level16
