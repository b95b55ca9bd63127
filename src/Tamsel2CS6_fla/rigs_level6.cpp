// The two painters of level 6: dormant ragdolls (every body inactive and asleep) beside their
// working and running animations. Worker 1 holds a brush on one revolute joint, worker 2 a
// roller on two. Their filters split each figure into groups that pass through each other.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"

namespace Tamsel2CS6_fla {
namespace {

const std::vector<std::string> kWorkerChildren{"mainAnim", "runAnim", "headArea"};

const RegisterRig brushWorkerRig({
    "miss6Main1MC_745",
    {},
    rigTables("miss6Main1MC"),
    kWorkerChildren,
});

const RegisterRig rollerWorkerRig({
    "miss6Main2MC_749",
    {},
    rigTables("miss6Main2MC"),
    kWorkerChildren,
});

}  // namespace
}  // namespace Tamsel2CS6_fla
