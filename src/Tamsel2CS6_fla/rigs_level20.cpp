// The three men of the dark-house mission. Man 1, the target, is a full figure of thirteen
// bodies; men 2 and 3 are upper bodies at their windows whose torso is pinned where it stands
// (their waist joint names only the torso). Every body is active and asleep until the level
// pushes a head. The limbs of the second filter group ("0x0010") pass through the first. The
// bodies and joints are the tables of tools/rigs/miss20MC*.json.
// Their timelines: man 1's animation stops itself at 198 (he has left: the mission's timeout)
// and 210; his dropped phone falls until 44; the home phone's slide rests at 23 (up) and 45.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"
#include "Tamsel2CS6_fla/timeline_clip.h"
#include "content/requirement.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterRig man1Rig({
    "miss20MC1_943",
    {},
    rigTables("miss20MC1"),
    {"mainAnim"},
});

const RegisterRig man2Rig({"miss20MC2_944", {}, rigTables("miss20MC2"), {"mainAnim", "headArea"}});
const RegisterRig man3Rig({"miss20MC3_945", {}, rigTables("miss20MC3"), {"mainAnim", "headArea"}});

const RegisterClipRows level20Rows({
    {"mainAnim1Lev20_110", {{198, ClipAction::stop()}, {210, ClipAction::stop()}}, {"headArea"}},
    {"phoneFallLev20_111", {{44, ClipAction::stop()}}},
    {"homephoneGraphicMC_949", {{23, ClipAction::stop()}, {45, ClipAction::stop()}}, {"spinningWheelMark2"}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
