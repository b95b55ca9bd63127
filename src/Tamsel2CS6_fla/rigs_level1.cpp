// The rig of level 1's target: a puppet of 14 bodies held by 12 mouse joints (three follow
// the rig's timeline), his drawn animation, flight animation, cigarette and head hit area.
#include "Tamsel2CS6_fla/rig_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterRig miss02Rig({
    "miss02_681",
    {
        {1, [](RigClip& rig) { rig.showChild("siga", false); }},
        {35, [](RigClip& rig) { rig.showChild("siga", true); }},
    },
    {
        {"armT1", {{"categoryBits", "0x0010"}, {"maskBits", "0x0001"}}},
        {"armB1", {{"categoryBits", "0x0010"}, {"maskBits", "0x0001"}}},
        limitedJointRow("jArmT1", "Revolute", "armT1", "armB1", -1.0, 1.5),
        {"armT2", {{"categoryBits", "0x1000"}, {"maskBits", "0x0001"}}},
        {"armB2", {{"categoryBits", "0x1000"}, {"maskBits", "0x0001"}}},
        limitedJointRow("jArmT2", "Revolute", "armT2", "armB2", -1.0, 3.0),
        {"footB1", {{"categoryBits", "0x0010"}, {"maskBits", "0x0001"}}},
        {"foot1", {{"categoryBits", "0x0010"}, {"maskBits", "0x0001"}}},
        limitedJointRow("jFoot1", "Revolute", "foot1", "footB1", -1.5, 0.75),
        {"footT1", {{"categoryBits", "0x0010"}, {"maskBits", "0x0001"}}},
        {"footB2", {{"categoryBits", "0x1000"}, {"maskBits", "0x0001"}}},
        {"foot2", {{"categoryBits", "0x1000"}, {"maskBits", "0x0001"}}},
        limitedJointRow("jFoot2", "Revolute", "foot2", "footB2", -1.5, 0.75),
        {"footT2", {{"categoryBits", "0x1000"}, {"maskBits", "0x0001"}}},
        limitedJointRow("jFootT1", "Revolute", "footT1", "footB1", 0.0, 1.5),
        limitedJointRow("jFootT2", "Revolute", "footT2", "footB2", 0.0, 1.5),
        limitedJointRow("jBodyB1", "Revolute", "footT1", "bodyB", -1.5, 1.5),
        limitedJointRow("jBodyB2", "Revolute", "footT2", "bodyB", -1.5, 1.5),
        {"bodyB", {{"categoryBits", "0x0100"}, {"maskBits", "0x0001"}}},
        limitedJointRow("jBody", "Revolute", "bodyB", "bodyT", -0.2, 0.2),
        {"bodyT", {{"categoryBits", "0x0100"}, {"maskBits", "0x0001"}}},
        limitedJointRow("jArmB1", "Revolute", "armB1", "bodyT", -2.0, 3.5),
        limitedJointRow("jArmB2", "Revolute", "armB2", "bodyT", -3.0, 3.0),
        {"headLev0", {{"categoryBits", "0x0005"}, {"maskBits", "0x0005"}}},
        jointRow("jMouseHeadL1", "Mouse", "headLev0", "", {{"maxForce", 1000.0}, {"tweened", true}}),
        {"headPart0", {{"categoryBits", "0x0100"}, {"maskBits", "0x0001"}}},
        jointRow("jHeadCens", "Weld", "bodyT", "headPart0"),
        jointRow("jMouseArmT1", "Mouse", "armT1", "", {{"maxForce", 1000.0}}),
        jointRow("jMouseFootT1", "Mouse", "footB1", "", {{"maxForce", 1000.0}}),
        jointRow("jMouseFootT2", "Mouse", "footB2", "", {{"maxForce", 1000.0}}),
        jointRow("jMouseBodyB", "Mouse", "bodyB", "", {{"maxForce", 1000.0}}),
        jointRow("jMouseBodyT", "Mouse", "bodyT", "", {{"maxForce", 1000.0}}),
        jointRow("jMouseArmB1", "Mouse", "armB1", "", {{"maxForce", 1000.0}}),
        jointRow("jMouseArmB2", "Mouse", "armB2", "", {{"maxForce", 1000.0}}),
        jointRow("jMouseFootB1", "Mouse", "footT1", "", {{"maxForce", 1000.0}}),
        jointRow("jMouseFootB2", "Mouse", "footT2", "", {{"maxForce", 1000.0}}),
        jointRow("jMouseArmT2", "Mouse", "armT2", "", {{"maxForce", 1000.0}, {"tweened", true}}),
        jointRow("jMouseFuck", "Mouse", "armB2", "", {{"maxForce", 1000.0}, {"tweened", true}}),
    },
    {"mainAnim", "lev1RunAnimation", "siga", "headArea"},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
