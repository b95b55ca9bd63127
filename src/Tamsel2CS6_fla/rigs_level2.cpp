// The man of level 2: a dormant ragdoll of nine bodies, built active and asleep, beside his drawn
// animation. His head and first arm report begin contacts (the falling branch); the anchor pins
// the lower torso to whatever lies under it, or to the ground.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterRig manRig({
    "miss03_691",
    {},
    rigTables("miss03"),
    {"mainAnim", "headArea"},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
