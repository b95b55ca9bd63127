// The two painters of level 6: dormant ragdolls (every body inactive and asleep) beside their
// working and running animations. Worker 1 holds a brush on one revolute joint, worker 2 a
// roller on two. Their filters split each figure into groups that pass through each other.
#include "Tamsel2CS6_fla/rig_clip.h"

namespace Tamsel2CS6_fla {
namespace {

objects::ParameterValues dormant(objects::ParameterValues filter = {}) {
    objects::ParameterValues values{{"active", false}, {"awake", false}};
    values.insert(values.end(), filter.begin(), filter.end());
    return values;
}
objects::ParameterValues group(const char* bits) { return dormant({{"categoryBits", bits}, {"maskBits", bits}}); }

const std::vector<std::string> kWorkerChildren{"mainAnim", "runAnim", "headArea"};

const RegisterRig brushWorkerRig({
    "miss6Main1MC_745",
    {},
    {
        {"footB1", dormant()},
        {"footT1", dormant()},
        {"footB2", group("0x0010")},
        {"footT2", group("0x0010")},
        {"foot1", dormant()},
        {"foot2", group("0x0010")},
        {"body", dormant()},
        limitedJointRow("__id130_", "Revolute", "footT1", "foot1", -1.0, 1.0),
        limitedJointRow("__id131_", "Revolute", "footT2", "foot2", -1.3, 0.8),
        limitedJointRow("__id132_", "Revolute", "footT1", "footB1", -0.3, 2.5),
        limitedJointRow("__id133_", "Revolute", "footT2", "footB2", -0.5, 2.3),
        limitedJointRow("__id134_", "Revolute", "body", "footB1", -1.5, 2.0),
        limitedJointRow("__id135_", "Revolute", "body", "footB2", -2.0, 2.0),
        {"armB1", dormant()},
        {"armT1", dormant()},
        limitedJointRow("__id136_", "Revolute", "armT1", "armB1", -1.7, 1.7),
        jointRow("__id137_", "Revolute", "body", "armB1"),
        {"armB2", group("0x0100")},
        {"armT2", group("0x0100")},
        limitedJointRow("__id138_", "Revolute", "armT2", "armB2", -1.5, 1.7),
        jointRow("__id139_", "Revolute", "body", "armB2"),
        {"head", group("0x0010")},
        limitedJointRow("__id140_", "Revolute", "body", "head", -0.5, 0.5),
        {"brushB", dormant()},
        // The hand stores limits it never enables: the brush turns freely.
        jointRow("jBrush", "Revolute", "armT1", "brushB", {{"lowerLimit", -0.2}, {"upperLimit", 0.5}}),
    },
    kWorkerChildren,
});

const RegisterRig rollerWorkerRig({
    "miss6Main2MC_749",
    {},
    {
        {"footB1", dormant()},
        {"footT1", dormant()},
        {"footB2", group("0x0010")},
        {"footT2", group("0x0010")},
        {"foot1", dormant()},
        {"foot2", group("0x0010")},
        {"body", group("0x0010")},
        limitedJointRow("__id142_", "Revolute", "footT1", "foot1", -0.8, 1.0),
        limitedJointRow("__id143_", "Revolute", "footT2", "foot2", -0.7, 1.1),
        limitedJointRow("__id144_", "Revolute", "footT1", "footB1", -2.5, 0.3),
        limitedJointRow("__id145_", "Revolute", "footT2", "footB2", -2.3, 0.5),
        limitedJointRow("__id146_", "Revolute", "body", "footB1", -1.5, 2.0),
        limitedJointRow("__id147_", "Revolute", "body", "footB2", -2.0, 2.0),
        {"armB1", group("0x1000")},
        {"armT1", group("0x1000")},
        limitedJointRow("__id148_", "Revolute", "armT1", "armB1", -2.0, 0.5),
        jointRow("__id149_", "Revolute", "body", "armB1"),
        {"armB2", group("0x0100")},
        {"armT2", group("0x0100")},
        limitedJointRow("__id150_", "Revolute", "armT2", "armB2", -0.5, 2.0),
        jointRow("__id151_", "Revolute", "body", "armB2"),
        {"head", dormant({{"maskBits", "0x0001"}})},
        limitedJointRow("__id152_", "Revolute", "body", "head", -0.5, 0.5),
        limitedJointRow("jRoll2", "Revolute", "armT2", "rollerBrBody", -0.5, 2.0),
        limitedJointRow("jRoll1", "Revolute", "armT1", "rollerBrBody", -2.0, 0.5),
        {"rollerBrBody", group("0x0010")},
    },
    kWorkerChildren,
});

}  // namespace
}  // namespace Tamsel2CS6_fla
