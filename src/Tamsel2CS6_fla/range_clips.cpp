// The clips of the training range and of level 15: the sparks of a broken target; the man of
// level 15 (his rig, his drawn stop, his run-off, the reversed walk), the stream and the puddle,
// the speech panel and the container that carries the aim area along his walk.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/timeline_clip.h"
#include "content/requirement.h"

namespace Tamsel2CS6_fla {
namespace {

const RegisterClipRows rangeAndLevel15Clips({
    {"sparksAnSim_17", {{7, ClipAction::stop()}}},
    {"Lev15RunTo_873", {{35, ClipAction::stop()}}},
    {"miss15MainWalkRunMCReverse_874", {{85, ClipAction::stop()}}, {"lev15RunAnimationRev", "lev15WalkAnimationRev"}},
    {"urineAnim_50", {{121, ClipAction::playFrom(81)}, {132, ClipAction::stop()}}},
    {"urineTrailAnim_51", {{95, ClipAction::stop()}}},
    {"tutTalkingL15_881", {{150, ClipAction::stop()}, {206, ClipAction::stop()}, {258, ClipAction::stop()},
                           {293, ClipAction::stop()}}},
    {"mainAnimLev15_52", {{66, ClipAction::stop()}}},
    {"headAreaContainL15_877", {{85, ClipAction::stop()}}, {"headAreaAimInf"}},
});

// Level 15 plays the panel's segments by label.
const content::RegisterRequirement level15TalkNeeds({.symbol = "Tamsel2CS6_fla::tutTalkingL15_881",
                                                     .instances = {},
                                                     .labels = {"tut3", "tut4", "tut5"},
                                                     .minimumFrames = 293,
                                                     .declaredBy = "Tamsel2CS6_fla::tutTalkingL15_881"});

objects::ParameterValues dormant(const char* category, const char* mask) {
    return {{"active", false}, {"awake", false}, {"categoryBits", category}, {"maskBits", mask}};
}
const objects::ParameterValues kDormant{{"active", false}, {"awake", false}};
const objects::ParameterValues kSide1 = dormant("0x0010", "0x0010");
const objects::ParameterValues kSide2 = dormant("0x0100", "0x0100");

void stopRig(RigClip& rig) { rig.stop(); }

// The man of level 15: thirteen dormant bodies on twelve revolute joints, in the order his
// class configures them; "jFoot1" is the hip of side 2.
const RegisterRig miss15Rig({
    "miss15MainMC_871",
    {{66, stopRig}},
    {
        {"armB1", kSide1},
        {"armT1", kSide1},
        {"footB1", kSide1},
        {"footT1", kSide1},
        {"foot1", kSide1},
        {"bodyT", kDormant},
        {"bodyB", kDormant},
        limitedJointRow("__id1501_", "Revolute", "foot1", "footT1", -2.0, 0.7),
        limitedJointRow("__id1502_", "Revolute", "footB1", "footT1", -0.5, 2.0),
        limitedJointRow("__id1503_", "Revolute", "bodyB", "bodyT", 0.0, 1.2),
        limitedJointRow("__id1504_", "Revolute", "bodyB", "footB1", -2.0, 0.3),
        limitedJointRow("__id1505_", "Revolute", "armB1", "armT1", -3.5, 0.0),
        jointRow("__id1506_", "Revolute", "bodyT", "armB1"),
        {"head", {{"active", false}, {"awake", false}, {"density", 0.1}}},
        limitedJointRow("__id1507_", "Revolute", "bodyT", "head", -0.5, 0.5),
        {"footB2", kSide2},
        {"footT2", kSide2},
        {"foot2", kSide2},
        limitedJointRow("__id1508_", "Revolute", "foot2", "footT2", -2.0, 0.7),
        limitedJointRow("__id1509_", "Revolute", "footB2", "footT2", -0.5, 2.0),
        limitedJointRow("jFoot1", "Revolute", "bodyB", "footB2", -2.0, 0.3),
        {"armB2", kSide2},
        {"armT2", kSide2},
        limitedJointRow("__id1510_", "Revolute", "armB2", "armT2", -3.5, 0.0),
        jointRow("__id1511_", "Revolute", "bodyT", "armB2"),
    },
    {"mainAnim", "headArea"},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
