// The man of level 2: a dormant ragdoll of nine bodies, built active and asleep, beside his drawn
// animation. His head and first arm report begin contacts (the falling branch); the anchor pins
// the lower torso to whatever lies under it, or to the ground.
#include "Tamsel2CS6_fla/rig_clip.h"

namespace Tamsel2CS6_fla {
namespace {

objects::ParameterValues asleep(double density, bool reportsContacts = false) {
    objects::ParameterValues values{{"awake", false}, {"density", density}};
    if (reportsContacts) values.emplace_back("reportBeginContact", true);
    return values;
}

const RegisterRig manRig({
    "miss03_691",
    {},
    {
        {"tailBody", asleep(0.05)},
        {"armB1", asleep(0.5, true)},
        {"armT1", asleep(0.2, true)},
        {"armB2", asleep(0.5)},
        {"armT2", asleep(0.2)},
        {"bodyB", asleep(5)},
        {"bodyM", asleep(5)},
        {"bodyT", asleep(4)},
        limitedJointRow("__id25_", "Revolute", "armB1", "armT1", -2.0, 0.2),   // elbow 1
        limitedJointRow("__id26_", "Revolute", "armB2", "armT2", -0.5, 2.5),   // elbow 2
        limitedJointRow("__id27_", "Weld", "bodyM", "bodyT", -0.1, 0.1),       // torso weld
        limitedJointRow("__id28_", "Revolute", "bodyB", "bodyM", -0.1, 0.1),   // waist
        limitedJointRow("__id29_", "Revolute", "bodyB", "", -1.0, 1.0),        // anchor
        jointRow("__id30_", "Revolute", "bodyT", "armB1"),                     // shoulder 1
        jointRow("__id31_", "Revolute", "bodyT", "armB2"),                     // shoulder 2
        {"headLev2", asleep(0.2, true)},
        limitedJointRow("__id32_", "Revolute", "bodyT", "headLev2", -0.3, 0.3),  // neck
        // The tail stores limits it never enables: it turns freely.
        jointRow("__id33_", "Revolute", "headLev2", "tailBody", {{"lowerLimit", -0.3}, {"upperLimit", 0.3}}),
    },
    {"mainAnim", "headArea"},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
