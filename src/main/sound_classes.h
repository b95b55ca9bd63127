/*
 * Turns a string literal into a distinct type: SoundClassName carries the text as a template
 * argument, SoundClass hands it to the platform's Sound constructor, and each alias binds one name
 * to one type. Creating a sound therefore takes no argument, since its type already says which one
 * it is. soundClasses() offers the same names as data for code that has to go through them at run
 * time. A new sound needs an alias here and an entry in that list, plus a line in the track or
 * effect table if it is to be played by name.
 */
#pragma once
// The game's sound classes: each is a named, playable sound of the content package and adds
// nothing to the platform's Sound. Code creates them by class (make<main::clickSound>()); the
// sound comes from the package's recipe of the same name.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/sound/sound.h"

namespace main {

// A class name as a template argument.
template <std::size_t N>
struct SoundClassName {
    // A string literal cannot be a template argument itself, so its characters are copied into an
    // array member. N includes the terminating zero: "carLoop" gives N = 8, and copying all eight
    // keeps value usable as a C string. The constructor is constexpr and not explicit so that a
    // literal between the angle brackets converts at compile time.
    constexpr SoundClassName(const char (&text)[N]) { std::copy_n(text, N, value); }
    // Has to stay public: C++20 accepts a class type as a template argument only if its members
    // are public, so a private array would break the aliases.
    char value[N];
};

// The size is deduced from the literal, so an alias writes only the text. The same text gives the
// same type again; different texts give separate types that share only the Sound base.
template <SoundClassName Name>
class SoundClass : public platform::Sound {
public:
    // The template argument has static storage, so the array passed here stays valid for the whole
    // program.
    SoundClass() : platform::Sound(Name.value) {}
};

// Music tracks.
using trainingMusic = SoundClass<"trainingMusic">;
using mapMusic = SoundClass<"mapMusic">;
using level1Music = SoundClass<"level1Music">;
using level2Music = SoundClass<"level2Music">;
using level3Music = SoundClass<"level3Music">;
using level4Music = SoundClass<"level4Music">;
using level5Music = SoundClass<"level5Music">;
using level6Music = SoundClass<"level6Music">;
using informationMusic = SoundClass<"informationMusic">;
using weaponMusic = SoundClass<"weaponMusic">;
using casinoMusic = SoundClass<"casinoMusic">;
using racingMusic = SoundClass<"racingMusic">;
using finalMusic = SoundClass<"finalMusic">;
using level7Music = SoundClass<"level7Music">;
using level9Music = SoundClass<"level9Music">;
using level10Music = SoundClass<"level10Music">;
using level11Music = SoundClass<"level11Music">;
using level12Music = SoundClass<"level12Music">;
using level13Music = SoundClass<"level13Music">;
using level14Music = SoundClass<"level14Music">;
using level15Music = SoundClass<"level15Music">;
using level16Music = SoundClass<"level16Music">;
using level17Music = SoundClass<"level17Music">;
using level18Music = SoundClass<"level18Music">;
using level19Music = SoundClass<"level19Music">;
using level20Music = SoundClass<"level20Music">;
using mapDLCMusic = SoundClass<"mapDLCMusic">;
using level34Music = SoundClass<"level34Music">;
using finalDLCMusic = SoundClass<"finalDLCMusic">;

// Effects played by name.
using snd_ach = SoundClass<"snd_ach">;
using shoot8BITSound = SoundClass<"shoot8BITSound">;
using reload8BITSound = SoundClass<"reload8BITSound">;
using triangExplosSound = SoundClass<"triangExplosSound">;
using reloadSound = SoundClass<"reloadSound">;
using shootSound = SoundClass<"shootSound">;
using shootMetallSound = SoundClass<"shootMetallSound">;
using headExplosSound = SoundClass<"headExplosSound">;
using branchSound = SoundClass<"branchSound">;
using carHitSound = SoundClass<"carHitSound">;
using bodyCarHitSound = SoundClass<"bodyCarHitSound">;
using sewerExplosSound = SoundClass<"sewerExplosSound">;
using dynBut1Sound = SoundClass<"dynBut1Sound">;
using dynBut2Sound = SoundClass<"dynBut2Sound">;
using dynCallButSound = SoundClass<"dynCallButSound">;
using weapGrabSound = SoundClass<"weapGrabSound">;
using weapBuySound = SoundClass<"weapBuySound">;
using weapOnSound = SoundClass<"weapOnSound">;
using buyErrorSound = SoundClass<"buyErrorSound">;
using clickSound = SoundClass<"clickSound">;
using clickBetSound = SoundClass<"clickBetSound">;
using phoneClickSound = SoundClass<"phoneClickSound">;
using controlPanClickSound = SoundClass<"controlPanClickSound">;
using Zanos = SoundClass<"Zanos">;
using HitSound = SoundClass<"HitSound">;
using EngineRev = SoundClass<"EngineRev">;
using carGasDopros = SoundClass<"carGasDopros">;
using carGasReverseDopros = SoundClass<"carGasReverseDopros">;
using carBodyExplosion = SoundClass<"carBodyExplosion">;
using magnetCarContactS = SoundClass<"magnetCarContactS">;
using magnetMoveS = SoundClass<"magnetMoveS">;
using sawCutFastS = SoundClass<"sawCutFastS">;
using bodyHalfFallS = SoundClass<"bodyHalfFallS">;
using birchBendS = SoundClass<"birchBendS">;
using phoneDialRealeseS = SoundClass<"phoneDialRealeseS">;
using switchOffS = SoundClass<"switchOffS">;
using phoneRingBackS = SoundClass<"phoneRingBackS">;
using curtainsOpeningS = SoundClass<"curtainsOpeningS">;
using shootWindowS = SoundClass<"shootWindowS">;
using phoneDialButtonOnS = SoundClass<"phoneDialButtonOnS">;
using magnetBodyHitS = SoundClass<"magnetBodyHitS">;
using splashWaterLargeS = SoundClass<"splashWaterLargeS">;
using bodyFallMotoS = SoundClass<"bodyFallMotoS">;
using motoLeavesS = SoundClass<"motoLeavesS">;
using shotWoodPlankS = SoundClass<"shotWoodPlankS">;
using rockFallS = SoundClass<"rockFallS">;
using carTestarossaCrashS = SoundClass<"carTestarossaCrashS">;
using carDeloreanCrashS = SoundClass<"carDeloreanCrashS">;
using shotBillboardS = SoundClass<"shotBillboardS">;
using billboardFallS = SoundClass<"billboardFallS">;
using bodyHitTDS = SoundClass<"bodyHitTDS">;
using ropeCutS = SoundClass<"ropeCutS">;

// Loops and effects that levels and level objects play on channels of their own.
using carLoop = SoundClass<"carLoop">;
using ropeStretchLoop = SoundClass<"ropeStretchLoop">;
using ropeStretchBirchS = SoundClass<"ropeStretchBirchS">;
using sawLoopS = SoundClass<"sawLoopS">;
using sawMoveLoopS = SoundClass<"sawMoveLoopS">;
using sawInBodyS = SoundClass<"sawInBodyS">;
using phoneDialDirectS = SoundClass<"phoneDialDirectS">;
using phoneDialReverseS = SoundClass<"phoneDialReverseS">;

// Part of the content, played by nothing.
using ZanosMainCandidat = SoundClass<"ZanosMainCandidat">;
using ZanosOld = SoundClass<"ZanosOld">;
using ZanosOld3 = SoundClass<"ZanosOld3">;
using ZanosOld4 = SoundClass<"ZanosOld4">;
using ZanosOld5 = SoundClass<"ZanosOld5">;

// Music and Effect sounds are the ones that the tables of musicEnv and sounds hold by name.
// OwnChannel and Unused sounds are in neither table, so asking for them by name there only leaves
// a trace line.
enum class SoundUse { Music, Effect, OwnChannel, Unused };

struct SoundClassInfo {
    // A view, not a copy: the text must outlive the entry, as the literals in soundClasses() do.
    // It holds the class name, such as "buyErrorSound", and not the player's key "buyErr".
    std::string_view name;
    SoundUse use;
};

// Every sound class, grouped by use.
const std::vector<SoundClassInfo>& soundClasses();

}  // namespace main
