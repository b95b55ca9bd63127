// The clips of the training range and of level 15: the sparks of a broken target; the man of
// level 15 (his rig, his drawn stop, his run-off, the reversed walk), the stream and the puddle,
// the speech panel and the container that carries the aim area along his walk.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"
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

void stopRig(RigClip& rig) { rig.stop(); }

// The man of level 15: thirteen dormant bodies on twelve revolute joints, in the order his
// class configures them; "jFoot1" is the hip of side 2.
const RegisterRig miss15Rig({
    "miss15MainMC_871",
    {{66, stopRig}},
    rigTables("miss15Main"),
    {"mainAnim", "headArea"},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
