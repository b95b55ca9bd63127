// The four men on the bridge of level 13: dormant ragdolls (every body inactive and asleep)
// behind their drawn figures. Each has the same twelve bodies and eleven revolute joints between
// the same pairs; the rigs differ in their filters, their joint limits and their art, and only
// the third carries the case. The level wakes one of them when its man is shot.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

// A runner's row: his tables from his source, the drawing and the head's hit area.
RigRow runner(const char* symbol, const char* source) {
    return {symbol, {}, rigTables(source), {"mainAnim", "headArea"}};
}

const RegisterRig runner1(runner("miss13Main1MC_852", "miss13Main1MC"));
const RegisterRig runner2(runner("miss13Main2MC_842", "miss13Main2MC"));
// The man with the case: the case is a loose body of its own, in the filter of its grounds.
const RegisterRig runner3(runner("miss13Main3MC_849", "miss13Main3MC"));
// No two bodies of this man meet: every mask is 0x0001 and none of his categories has it.
const RegisterRig runner4(runner("miss13Main4MC_847", "miss13Main4MC"));

// The run-away clips of the four men and the talk that opens the mission, each resting on its
// last frame.
const RegisterClipRows level13Clips({
    {"level13Run1_40", {{26, ClipAction::stop()}}},
    {"level13Run2_43", {{36, ClipAction::stop()}}},
    {"level13Run3_41", {{13, ClipAction::stop()}}},
    {"level13Run4_42", {{13, ClipAction::stop()}}},
    {"lvl13Talking_856", {{78, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
