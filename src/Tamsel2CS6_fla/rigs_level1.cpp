// The rig of level 1's target: a puppet of 14 bodies held by 12 mouse joints (three follow
// the rig's timeline), his drawn animation, flight animation, cigarette and head hit area.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterRig miss02Rig({
    "miss02_681",
    {
        {1, [](RigClip& rig) { rig.showChild("siga", false); }},
        {35, [](RigClip& rig) { rig.showChild("siga", true); }},
    },
    rigTables("miss02"),
    {"mainAnim", "lev1RunAnimation", "siga", "headArea"},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
