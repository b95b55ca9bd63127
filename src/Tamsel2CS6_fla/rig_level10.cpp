// The captive of the saw-table level: eight bodies on seven skeleton joints, held over the table
// by two ropes from fixed points (their lower ends marked by the locators "jRope1" and "jRope2")
// and pinned to the world at the hip ("jMouseBodyB") and the hand (`__id227_`). No body can be
// dragged. The content (tools/rigs/symbol1_817.json) places each pin over its own body only,
// and `__id220_` over the shin and the foot, which it joins.

#include "Tamsel2CS6_fla/rig_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const objects::ParameterValues kFixed{{"allowDragging", false}};
const objects::ParameterValues kArm{{"allowDragging", false}, {"categoryBits", "0x0010"}, {"maskBits", "0x0010"}};
const objects::ParameterValues kLeg{{"allowDragging", false}, {"maskBits", "0x0010"}};

const RegisterRig captiveRig({
    "Symbol1_817",
    {},
    {
        {"armT1", kArm},
        {"bodyB", kFixed},
        {"bodyT", kFixed},
        {"footB1", kLeg},
        {"footT1", kLeg},
        {"foot1", kLeg},
        {"armB1", kArm},
        {"headLev10", {{"allowDragging", false}, {"categoryBits", "0x0101"}, {"maskBits", "0x0011"}}},
        limitedJointRow("__id220_", "Revolute", "", "", -1.2, 0.5),
        limitedJointRow("__id221_", "Revolute", "footT1", "footB1", -1.2, 1.0),
        limitedJointRow("__id222_", "Revolute", "bodyB", "footB1", -1.0, 1.0),
        limitedJointRow("__id223_", "Revolute", "bodyB", "bodyT", -0.75, 0.2),
        jointRow("__id224_", "Revolute", "armB1", "bodyT"),
        limitedJointRow("__id225_", "Revolute", "armB1", "armT1", -0.5, 2.0),
        limitedJointRow("__id226_", "Revolute", "headLev10", "bodyT", -0.75, 0.75),
        jointRow("jMouseAnim1", "Rope", "", "jRope1", {{"maxForce", 1000.0}}),
        jointRow("jMouseAnim2", "Rope", "", "jRope2", {{"maxForce", 1000.0}}),
        jointRow("jMouseBodyB", "Revolute", "bodyB", "", {{"maxForce", 20.0}}),
        jointRow("jRope1", "None", "footB1", ""),
        jointRow("jRope2", "None", "headLev10", ""),
        jointRow("__id227_", "Revolute", "armT1", "", {{"maxForce", 20.0}}),
    },
});

}  // namespace
}  // namespace Tamsel2CS6_fla
