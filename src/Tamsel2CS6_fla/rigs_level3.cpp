// The couple of level 3: each rig carries two dormant ragdolls, one in the standing pose and
// one in the pose of the kiss. In the man's rig the kiss bodies carry the suffix "BefKiss"; in
// the woman's rig the standing ones do.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

void holdOnLastFrame(RigClip& rig) { rig.stop(); }

const RegisterRig miss03MainRig({
    "miss03Main_717",
    {{242, holdOnLastFrame}},
    rigTables("miss03Main"),
    {"mainAnim", "runAnim", "headArea"},
});

const RegisterRig miss03ExtraRig({
    "miss03Extra_698",
    {{242, holdOnLastFrame}},
    rigTables("miss03Extra"),
    {"mainAnim", "runAnim", "headArea"},
});

const RegisterClipRows level3Clips({
    {"bloodLev3_39", {{17, ClipAction::stop()}}},
    {"level3Run1_74", {{33, ClipAction::stop()}}},
    {"level3Run2_75", {{25, ClipAction::stop()}}},
    {"mainAnim1Lev3_72", {{242, ClipAction::stop()}}},
    {"mainAnim2Lev3_73", {{242, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
