// The captive of the saw-table level: eight bodies on seven skeleton joints, held over the table
// by two ropes from fixed points (their lower ends marked by the locators "jRope1" and "jRope2")
// and pinned to the world at the hip ("jMouseBodyB") and the hand (`__id227_`). No body can be
// dragged. The content (tools/rigs/symbol1_817.json) places each pin over its own body only,
// and `__id220_` over the shin and the foot, which it joins.

#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterRig captiveRig({
    "Symbol1_817",
    {},
    rigTables("symbol1_817"),
});

}  // namespace
}  // namespace Tamsel2CS6_fla
