// The couple of level 3: each rig carries two dormant ragdolls, one in the standing pose and
// one in the pose of the kiss. In the man's rig the kiss bodies carry the suffix "BefKiss"; in
// the woman's rig the standing ones do.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/timeline_clip.h"

namespace Tamsel2CS6_fla {
namespace {

objects::ParameterValues dormant(objects::ParameterValues more = {}) {
    objects::ParameterValues values{{"active", false}, {"awake", false}};
    values.insert(values.end(), more.begin(), more.end());
    return values;
}
objects::ParameterValues dormantIn(const char* category, const char* mask, objects::ParameterValues more = {}) {
    more.emplace_back("categoryBits", category);
    more.emplace_back("maskBits", mask);
    return dormant(std::move(more));
}

void holdOnLastFrame(RigClip& rig) { rig.stop(); }

const RegisterRig miss03MainRig({
    "miss03Main_717",
    {{242, holdOnLastFrame}},
    {
        // Standing pose: the bodies but the head, the joints but the neck, then the head and neck.
        {"footB1", dormant()},
        {"footT1", dormant()},
        {"footB2", dormant()},
        {"footT2", dormant()},
        {"foot2", dormant()},
        {"foot1", dormant()},
        {"bodyT", dormant()},
        {"bodyB", dormant()},
        {"armB1", dormant()},
        {"armB2", dormant()},
        {"armT2", dormant()},
        {"armT1", dormant()},
        limitedJointRow("jElbow1", "Revolute", "armB1", "armT1", -2.0, 0.75),
        jointRow("jElbow2", "Revolute", "armB2", "armT2"),
        limitedJointRow("jWaist", "Revolute", "bodyB", "bodyT", -0.5, 1.0),
        jointRow("jKnee1", "Revolute", "footB1", "footT1"),
        jointRow("jKnee2", "Revolute", "footB2", "footT2"),
        jointRow("jAnkle2", "Revolute", "footT2", "foot2"),
        jointRow("jAnkle1", "Revolute", "footT1", "foot1"),
        jointRow("jShoulder1", "Revolute", "bodyT", "armB1"),
        jointRow("jShoulder2", "Revolute", "bodyT", "armB2"),
        jointRow("jHip1", "Revolute", "bodyB", "footB1"),
        jointRow("jHip2", "Revolute", "bodyB", "footB2"),
        {"head", dormant({{"density", 0.1}})},
        jointRow("jNeck", "Revolute", "bodyT", "head"),
        // Kiss pose: arms in one group, the rest in another; neither meets the woman's kiss pose.
        {"headBefKiss", dormantIn("0x1000", "0x1000", {{"density", 0.1}})},
        {"bodyTBefKiss", dormantIn("0x1000", "0x1000")},
        {"bodyBBefKiss", dormantIn("0x1000", "0x1000")},
        {"armB1BefKiss", dormantIn("0x0100", "0x0100")},
        {"armT1BefKiss", dormantIn("0x0100", "0x0100")},
        {"armB2BefKiss", dormantIn("0x0100", "0x0100")},
        {"armT2BefKiss", dormantIn("0x0100", "0x0100")},
        {"footB1BefKiss", dormantIn("0x1000", "0x1000")},
        {"footB2BefKiss", dormantIn("0x1000", "0x1000")},
        {"footT1BefKiss", dormantIn("0x1000", "0x1000")},
        {"footT2BefKiss", dormantIn("0x1000", "0x1000")},
        {"foot1BefKiss", dormantIn("0x1000", "0x1000")},
        {"foot2BefKiss", dormantIn("0x1000", "0x1000")},
        limitedJointRow("jElbow1Kiss", "Revolute", "armB1BefKiss", "armT1BefKiss", -1.5, 3.0),
        jointRow("jElbow2Kiss", "Revolute", "armB2BefKiss", "armT2BefKiss"),
        limitedJointRow("jWaistKiss", "Revolute", "bodyTBefKiss", "bodyBBefKiss", -0.5, 1.0),
        jointRow("jKnee1Kiss", "Revolute", "footB1BefKiss", "footT1BefKiss"),
        jointRow("jKnee2Kiss", "Revolute", "footB2BefKiss", "footT2BefKiss"),
        jointRow("jAnkle1Kiss", "Revolute", "footT1BefKiss", "foot1BefKiss"),
        jointRow("jAnkle2Kiss", "Revolute", "footT2BefKiss", "foot2BefKiss"),
        jointRow("jHip1Kiss", "Revolute", "bodyBBefKiss", "footB1BefKiss"),
        jointRow("jHip2Kiss", "Revolute", "bodyBBefKiss", "footB2BefKiss"),
        jointRow("jShoulder1Kiss", "Revolute", "bodyTBefKiss", "armB1BefKiss"),
        jointRow("jShoulder2Kiss", "Revolute", "bodyTBefKiss", "armB2BefKiss"),
        limitedJointRow("jNeckKiss", "Revolute", "bodyTBefKiss", "headBefKiss", -0.5, 0.5),
    },
    {"mainAnim", "runAnim", "headArea"},
});

// The shoulders carry the numbers -0.5 .. 0.5 with the limit off.
objects::ParameterValues freeShoulder() { return {{"lowerLimit", -0.5}, {"upperLimit", 0.5}}; }

const RegisterRig miss03ExtraRig({
    "miss03Extra_698",
    {{242, holdOnLastFrame}},
    {
        // Kiss pose.
        {"armB2", dormantIn("0x0010", "0x0010")},
        {"armT2", dormantIn("0x0010", "0x0010")},
        {"footB1", dormant()},
        {"footT1", dormant()},
        {"footT2", dormant()},
        {"hip", dormant()},
        {"head", dormant()},
        {"body", dormant()},
        {"footB2", dormant()},
        {"armB1", dormantIn("0x0010", "0x0010")},
        {"armT1", dormantIn("0x0010", "0x0010")},
        limitedJointRow("__id40_", "Revolute", "body", "hip", -0.5, 0.5),
        limitedJointRow("__id41_", "Revolute", "footT1", "hip", -0.5, 0.5),
        limitedJointRow("__id42_", "Revolute", "footT2", "hip", -0.5, 0.5),
        limitedJointRow("__id43_", "Revolute", "footT1", "footB1", -0.5, 0.5),
        limitedJointRow("__id44_", "Revolute", "footT2", "footB2", -0.5, 0.5),
        limitedJointRow("__id45_", "Revolute", "body", "head", -0.5, 0.5),
        jointRow("__id46_", "Revolute", "body", "armB1", freeShoulder()),
        limitedJointRow("__id47_", "Revolute", "armT1", "armB1", -1.7, 1.5),
        jointRow("__id48_", "Revolute", "body", "armB2", freeShoulder()),
        limitedJointRow("__id49_", "Revolute", "armT2", "armB2", -1.7, 1.5),
        // Standing pose.
        {"headBefKiss", dormant()},
        {"footT1BefKiss", dormant()},
        {"footT2BefKiss", dormant()},
        {"hipBefKiss", dormant()},
        {"footB1BefKiss", dormant()},
        {"footB2BefKiss", dormant()},
        {"bodyBefKiss", dormant()},
        {"armB1BefKiss", dormantIn("0x0010", "0x0010")},
        {"armB2BefKiss", dormantIn("0x0010", "0x0010")},
        {"armT1BefKiss", dormantIn("0x0010", "0x0010")},
        {"armT2BefKiss", dormantIn("0x0010", "0x0100")},
        limitedJointRow("__id50_", "Revolute", "bodyBefKiss", "headBefKiss", -0.5, 0.5),
        limitedJointRow("__id51_", "Revolute", "bodyBefKiss", "hipBefKiss", -0.5, 0.5),
        limitedJointRow("__id52_", "Revolute", "footT1BefKiss", "hipBefKiss", -0.5, 0.5),
        limitedJointRow("__id53_", "Revolute", "footT2BefKiss", "hipBefKiss", -0.5, 0.5),
        limitedJointRow("__id54_", "Revolute", "footT1BefKiss", "footB1BefKiss", -0.5, 0.5),
        limitedJointRow("__id55_", "Revolute", "footT2BefKiss", "footB2BefKiss", -0.5, 0.5),
        jointRow("__id56_", "Revolute", "bodyBefKiss", "armB1BefKiss", freeShoulder()),
        limitedJointRow("__id59_", "Revolute", "armT1BefKiss", "armB1BefKiss", -2.0, 3.0),
        jointRow("__id60_", "Revolute", "bodyBefKiss", "armB2BefKiss", freeShoulder()),
        limitedJointRow("__id61_", "Revolute", "armT2BefKiss", "armB2BefKiss", -1.5, 3.0),
    },
    {"mainAnim", "runAnim", "headArea"},
});

const RegisterClipRows level3Clips({
    {"bloodLev3_39", {{17, ClipAction::stop()}}},
    {"level3Run1_74", {{33, ClipAction::stop()}}},
    {"level3Run2_75", {{25, ClipAction::stop()}}},
    {"mainAnim1Lev3_72", {{242, ClipAction::stop()}}},
    {"mainAnim2Lev3_73", {{242, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
