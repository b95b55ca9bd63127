// The rigs of level 5: the target, a puppet of 13 bodies held by nine animated mouse joints
// that follow his jump, and the bystander, six dormant upper-body parts pinned at the waist.
#include "Tamsel2CS6_fla/jump_end.h"
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

const objects::ParameterValues kTorso{{"categoryBits", "0x0100"}, {"maskBits", "0x0001"}};
const objects::ParameterValues kLimb{{"categoryBits", "0x0010"}, {"maskBits", "0x0001"}};
const objects::ParameterValues kBrakedJoint{{"enableMotor", true}, {"motorSpeed", 0.0}, {"maxTorque", 10.0}};

objects::ParameterValues pin(double maxForce) { return {{"maxForce", maxForce}, {"tweened", true}}; }

// Frame 91 ends the jump: the rig stops, then tells its level.
void endJump(RigClip& rig) {
    rig.stop();
    if (auto* level = dynamic_cast<JumpEndListener*>(rig.parentPointer())) level->jumpEnd();
}

const RegisterRig miss01Rig({
    "miss01_736",
    {{91, endJump}},
    {
        {"bodyB", kTorso},
        {"bodyT", kTorso},
        limitedJointRow("jBody", "Revolute", "bodyT", "bodyB", -0.5, 1.0, kBrakedJoint),
        {"head", {{"categoryBits", "0x0100"}, {"density", 0.1}, {"maskBits", "0x0001"}}},
        limitedJointRow("jHead", "Revolute", "bodyT", "head", -0.5, 0.5, kBrakedJoint),
        {"footB2", kLimb},
        {"footT2", kLimb},
        {"foot2", kLimb},
        limitedJointRow("jFootT2", "Revolute", "footT2", "footB2", -0.4, 1.5),
        limitedJointRow("jFoot2", "Revolute", "footT2", "foot2", -0.8, 0.8),
        limitedJointRow("jBodyB2", "Revolute", "bodyB", "footB2", 0.0, 1.5),
        {"armT2", kLimb},
        {"armB2", kLimb},
        limitedJointRow("jArmT2", "Revolute", "armT2", "armB2", -1.5, 1.0),
        jointRow("jArmB2", "Revolute", "bodyT", "armB2"),
        {"armT1", kLimb},
        {"armB1", kLimb},
        {"footB1", kLimb},
        {"footT1", kLimb},
        limitedJointRow("jArmT1", "Revolute", "armT1", "armB1", -1.5, 1.5),
        limitedJointRow("jFootT1", "Revolute", "footT1", "footB1", -2.0, 0.5),
        jointRow("jArmB1", "Revolute", "bodyT", "armB1"),
        limitedJointRow("jBodyB1", "Revolute", "bodyB", "footB1", -2.0, 0.0),
        {"foot1", kLimb},
        limitedJointRow("jFoot1", "Revolute", "footT1", "foot1", -1.0, 0.5),
        jointRow("jMouseArmT1", "Mouse", "armT1", "", pin(1000)),
        jointRow("jMouseArmT2", "Mouse", "armT2", "", pin(1000)),
        jointRow("jMouseArmB1", "Mouse", "armB1", "", pin(1000)),
        jointRow("jMouseFootT1", "Mouse", "footT1", "", pin(1000)),
        jointRow("jMouseFootT2", "Mouse", "footT2", "", pin(1000)),
        jointRow("jMouseBodyB", "Mouse", "bodyB", "", pin(2000)),
        jointRow("jMouseFoot1", "Mouse", "foot1", "", pin(1000)),
        jointRow("jMouseFoot2", "Mouse", "foot2", "", pin(1000)),
        jointRow("jMouseHead", "Mouse", "head", "", pin(2000)),
    },
    {"mainAnim", "headArea"},
});

const objects::ParameterValues kDormant{{"active", false}, {"awake", false}};
objects::ParameterValues dormant(const char* category, const char* mask) {
    return {{"active", false}, {"awake", false}, {"categoryBits", category}, {"maskBits", mask}};
}

const RegisterRig miss01ExtraRig({
    "miss01Extra_737",
    {},
    {
        {"armB1", dormant("0x0010", "0x0010")},
        {"armT1", dormant("0x0010", "0x0010")},
        {"armB2", dormant("0x0010", "0x0010")},
        {"armT2", dormant("0x0010", "0x0010")},
        {"body", dormant("0x0100", "0x0001")},
        {"head", kDormant},
        limitedJointRow("__id113_", "Revolute", "armB2", "armT2", -1.5, 1.5),
        limitedJointRow("__id114_", "Revolute", "armB1", "armT1", -0.75, 1.5),
        jointRow("__id115_", "Revolute", "armB1", "body"),
        jointRow("__id116_", "Revolute", "armB2", "body"),
        jointRow("__id117_", "Revolute", "body", "head"),
        jointRow("__id118_", "Revolute", "body", ""),
    },
    {"mainAnim"},
});

const RegisterClipRows level5Clips({
    {"bloodLev5_49", {{17, ClipAction::stop()}}},
    {"mainAnim1Lev5_56", {{91, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
