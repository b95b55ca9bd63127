// The smoking man of level 16: a dormant ragdoll of 13 bodies and 12 revolute joints (every body
// inactive and asleep until the level wakes it) behind his drawn animation. Limbs of side 1 and
// side 2 are groups of their own; torso and head meet only each other and the default bodies.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterRig smokerRig({
    "miss16Main1MC_900",
    {},
    rigTables("miss16Main1MC"),
    {"mainAnim", "runAnim", "smokeAnim", "headArea"},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
