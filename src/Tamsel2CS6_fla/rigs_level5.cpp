// The rigs of level 5: the target, a puppet of 13 bodies held by nine animated mouse joints
// that follow his jump, and the bystander, six dormant upper-body parts pinned at the waist.
#include "Tamsel2CS6_fla/jump_end.h"
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

// Frame 91 ends the jump: the rig stops, then tells its level.
void endJump(RigClip& rig) {
    rig.stop();
    if (auto* level = dynamic_cast<JumpEndListener*>(rig.parentPointer())) level->jumpEnd();
}

const RegisterRig miss01Rig({
    "miss01_736",
    {{91, endJump}},
    rigTables("miss01"),
    {"mainAnim", "headArea"},
});

const RegisterRig miss01ExtraRig({
    "miss01Extra_737",
    {},
    rigTables("miss01Extra"),
    {"mainAnim"},
});

const RegisterClipRows level5Clips({
    {"bloodLev5_49", {{17, ClipAction::stop()}}},
    {"mainAnim1Lev5_56", {{91, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
