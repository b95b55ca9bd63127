// The three men of the dark-house mission. Man 1, the target, is a full figure of thirteen
// bodies; men 2 and 3 are upper bodies at their windows whose torso is pinned where it stands
// (their waist joint names only the torso). Every body is active and asleep until the level
// pushes a head. The limbs of the second filter group ("0x0010") pass through the first.
// Their timelines: man 1's animation stops itself at 198 (he has left: the mission's timeout)
// and 210; his dropped phone falls until 44; the home phone's slide rests at 23 (up) and 45.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/timeline_clip.h"
#include "content/requirement.h"

namespace Tamsel2CS6_fla {
namespace {

objects::ParameterValues asleep(objects::ParameterValues more = {}) {
    objects::ParameterValues values{{"awake", false}};
    values.insert(values.end(), more.begin(), more.end());
    return values;
}
objects::ParameterValues secondGroup() { return asleep({{"categoryBits", "0x0010"}, {"maskBits", "0x0010"}}); }

const RegisterRig man1Rig({
    "miss20MC1_943",
    {},
    {
        {"bodyB", asleep()},
        {"head", asleep()},
        {"armB1", asleep()},
        {"armB2", secondGroup()},
        {"armT1", secondGroup()},
        {"armT2", secondGroup()},
        limitedJointRow("__id304_", "Revolute", "armB1", "armT1", -2.5, 0.0),  // elbow 1
        limitedJointRow("__id309_", "Revolute", "armB2", "armT2", -0.4, 2.3),  // elbow 2
        jointRow("__id303_", "Revolute", "armB1", "bodyT"),                    // shoulder 1
        jointRow("__id308_", "Revolute", "armB2", "bodyT"),                    // shoulder 2
        limitedJointRow("__id305_", "Revolute", "bodyB", "footT1", -2.0, 2.0),  // hip 1
        jointRow("__id301_", "Revolute", "head", "bodyT"),                     // neck
        {"bodyT", asleep()},
        jointRow("__id302_", "Revolute", "bodyB", "bodyT"),  // waist
        {"footT1", asleep()},
        {"footT2", secondGroup()},
        jointRow("__id310_", "Revolute", "bodyB", "footT2"),  // hip 2
        {"footB1", asleep()},
        limitedJointRow("__id306_", "Revolute", "footB1", "footT1", 0.0, 2.4),  // knee 1
        {"footB2", secondGroup()},
        limitedJointRow("__id311_", "Revolute", "footB2", "footT2", 0.0, 2.4),  // knee 2
        {"foot2", secondGroup()},
        limitedJointRow("__id312_", "Revolute", "footB2", "foot2", -2.0, 0.6),  // ankle 2
        {"foot1", asleep()},
        limitedJointRow("__id307_", "Revolute", "footB1", "foot1", -2.0, 0.6),  // ankle 1
    },
    {"mainAnim"},
});

std::vector<PlacedClip> windowManRows(bool secondArm) {
    const auto arm2 = [&] { return secondArm ? secondGroup() : asleep(); };
    return {
        {"body", asleep()},
        {"head", asleep()},
        {"armB1", asleep()},
        {"armB2", arm2()},
        {"armT1", asleep()},
        {"armT2", arm2()},
        jointRow("__id321_", "Revolute", "armB1", "armT1"),
        jointRow("__id322_", "Revolute", "armB2", "armT2"),
        jointRow("__id323_", "Revolute", "armB1", "body"),
        jointRow("__id324_", "Revolute", "armB2", "body"),
        jointRow("__id325_", "Revolute", "body", ""),  // the waist: pinned to what lies under it
        jointRow("__id326_", "Revolute", "head", "body"),
    };
}

const RegisterRig man2Rig({"miss20MC2_944", {}, windowManRows(false), {"mainAnim", "headArea"}});
const RegisterRig man3Rig({"miss20MC3_945", {}, windowManRows(true), {"mainAnim", "headArea"}});

const RegisterClipRows level20Rows({
    {"mainAnim1Lev20_110", {{198, ClipAction::stop()}, {210, ClipAction::stop()}}, {"headArea"}},
    {"phoneFallLev20_111", {{44, ClipAction::stop()}}},
    {"homephoneGraphicMC_949", {{23, ClipAction::stop()}, {45, ClipAction::stop()}}},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
