/*
 * Lists the sound classes as pairs of name and use, grouped into music, effects, sounds on their
 * own channels and unused content. The list is built on the first call and the same one is
 * returned afterwards. Its names are typed by hand, so an alias added to the header appears here
 * only once its name is added to the matching group.
 */
#include "main/sound_classes.h"

namespace main {

const std::vector<SoundClassInfo>& soundClasses() {
    // Initialising a function-local static runs the lambda once, even if several threads make the
    // first call together.
    static const std::vector<SoundClassInfo> all = [] {
        std::vector<SoundClassInfo> list;
        auto add = [&list](SoundUse use, std::initializer_list<std::string_view> names) {
            // The stored views point at string literals, which live as long as the program, so the
            // entries need not own their text.
            for (std::string_view name : names) list.push_back({name, use});
        };
        add(SoundUse::Music, {
            "trainingMusic", "mapMusic", "level1Music", "level2Music", "level3Music", "level4Music",
            "level5Music", "level6Music", "informationMusic", "weaponMusic", "casinoMusic", "racingMusic",
            "finalMusic", "level7Music", "level9Music", "level10Music", "level11Music", "level12Music",
            "level13Music", "level14Music", "level15Music", "level16Music", "level17Music", "level18Music",
            "level19Music", "level20Music", "mapDLCMusic", "level34Music", "finalDLCMusic"
        });
        // These are class names, not the keys of the effect player: clickSound is listed here,
        // while the player's table calls it "click1".
        add(SoundUse::Effect, {
            "snd_ach", "shoot8BITSound", "reload8BITSound", "triangExplosSound", "reloadSound", "shootSound",
            "shootMetallSound", "headExplosSound", "branchSound", "carHitSound", "bodyCarHitSound",
            "sewerExplosSound", "dynBut1Sound", "dynBut2Sound", "dynCallButSound", "weapGrabSound",
            "weapBuySound", "weapOnSound", "buyErrorSound", "clickSound", "clickBetSound", "phoneClickSound",
            "controlPanClickSound", "Zanos", "HitSound", "EngineRev", "carGasDopros", "carGasReverseDopros",
            "carBodyExplosion", "magnetCarContactS", "magnetMoveS", "sawCutFastS", "bodyHalfFallS",
            "birchBendS", "phoneDialRealeseS", "switchOffS", "phoneRingBackS", "curtainsOpeningS",
            "shootWindowS", "phoneDialButtonOnS", "magnetBodyHitS", "splashWaterLargeS", "bodyFallMotoS",
            "motoLeavesS", "shotWoodPlankS", "rockFallS", "carTestarossaCrashS", "carDeloreanCrashS",
            "shotBillboardS", "billboardFallS", "bodyHitTDS", "ropeCutS"
        });
        add(SoundUse::OwnChannel, {
            "carLoop", "ropeStretchLoop", "ropeStretchBirchS", "sawLoopS", "sawMoveLoopS", "sawInBodyS",
            "phoneDialDirectS", "phoneDialReverseS"
        });
        add(SoundUse::Unused, {
            "ZanosMainCandidat", "ZanosOld", "ZanosOld3", "ZanosOld4", "ZanosOld5"
        });
        return list;
    }();
    return all;
}

}  // namespace main
