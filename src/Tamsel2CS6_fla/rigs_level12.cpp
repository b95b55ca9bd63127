// The four bikers of level 12: dormant ragdolls (thirteen bodies, the motorcycle included, all
// inactive and asleep) seated on their motorcycles. The bikers differ in which hands hold the
// handlebar and in their limits; the second biker's timeline loops its first five frames and
// holds the stretch his phone call plays from "Ring". The clips of the level's animations stop
// or loop where their timelines end. The bodies and joints are the tables of
// tools/rigs/miss12Main*MC.json (written by tools/contentgen/rigs/level12_bikers.py).
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const std::vector<std::string> kBikerChildren{"mainAnim", "headArea"};

void loopFromFirstFrame(RigClip& rig) { rig.gotoAndPlay(1); }

const RegisterRig firstBiker({
    "miss12Main1MC_832",
    {},
    rigTables("miss12Main1MC"),
    kBikerChildren,
});

const RegisterRig secondBiker({
    "miss12Main2MC_834",
    {{5, loopFromFirstFrame}, {111, loopFromFirstFrame}},
    rigTables("miss12Main2MC"),
    kBikerChildren,
});

const RegisterRig thirdBiker({
    "miss12Main3MC_836",
    {},
    rigTables("miss12Main3MC"),
    kBikerChildren,
});

const RegisterRig fourthBiker({
    "miss12Main4MC_838",
    {},
    rigTables("miss12Main4MC"),
    kBikerChildren,
});

const RegisterClipRows level12Clips({
    // The target's idle loops; his call plays from "Ring" and returns to the idle at 173.
    {"mainAnim2Lev12_100", {{67, ClipAction::playFrom(1)}, {173, ClipAction::playFrom(1)}}},
    {"level12Run1_79", {{76, ClipAction::stop()}}},
    {"level12Run2_84", {{76, ClipAction::stop()}}},
    {"level12Run3_89", {{76, ClipAction::stop()}}},
    {"level12Run4_94", {{76, ClipAction::stop()}}},
    {"backFrontRunLev12_831", {{32, ClipAction::stop()}}},
    {"level12RunSmoke_103", {{29, ClipAction::stop()}}},
    {"phoneFallLev12_77", {{28, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
