// The smoking man of level 16: a dormant ragdoll of 13 bodies and 12 revolute joints (every body
// inactive and asleep until the level wakes it) behind his drawn animation. Limbs of side 1 and
// side 2 are groups of their own; torso and head meet only each other and the default bodies.
#include "Tamsel2CS6_fla/rig_clip.h"

namespace Tamsel2CS6_fla {
namespace {

objects::ParameterValues dormant(objects::ParameterValues values) {
    values.insert(values.begin(), {{"active", false}, {"awake", false}});
    return values;
}
objects::ParameterValues side(const char* bits) { return dormant({{"categoryBits", bits}, {"maskBits", bits}}); }
objects::ParameterValues core() { return dormant({{"maskBits", "0x0001"}}); }

const RegisterRig smokerRig({
    "miss16Main1MC_900",
    {},
    {
        {"footT1", side("0x0010")},
        {"footB1", side("0x0010")},
        {"foot1", side("0x0010")},
        {"bodyT", core()},
        {"bodyB", core()},
        {"head", dormant({{"density", 0.1}, {"maskBits", "0x0001"}})},
        {"armB2", side("0x0100")},
        {"armT2", side("0x0100")},
        {"armT1", side("0x0010")},
        {"armB1", side("0x0010")},
        limitedJointRow("__id901_", "Revolute", "foot1", "footT1", -0.6, 0.6),   // ankle 1
        limitedJointRow("__id902_", "Revolute", "footB1", "footT1", -2.2, 0.3),  // knee 1
        limitedJointRow("__id903_", "Revolute", "bodyB", "footB1", -0.5, 2.2),   // hip 1
        limitedJointRow("__id904_", "Revolute", "bodyB", "bodyT", -0.3, 0.3),    // waist
        limitedJointRow("__id905_", "Revolute", "armB2", "armT2", -1.5, 1.5),    // elbow 2
        limitedJointRow("__id906_", "Revolute", "armB1", "armT1", -1.5, 1.5),    // elbow 1
        limitedJointRow("__id907_", "Revolute", "head", "bodyT", -0.5, 0.5),     // neck
        jointRow("__id908_", "Revolute", "armB1", "bodyT"),                      // shoulder 1
        jointRow("__id909_", "Revolute", "armB2", "bodyT"),                      // shoulder 2
        {"footT2", side("0x0100")},
        {"footB2", side("0x0100")},
        {"foot2", side("0x0100")},
        limitedJointRow("__id910_", "Revolute", "foot2", "footT2", -0.7, 0.7),   // ankle 2
        limitedJointRow("__id911_", "Revolute", "footB2", "footT2", -0.7, 2.2),  // knee 2
        limitedJointRow("__id912_", "Revolute", "bodyB", "footB2", -0.5, 2.2),   // hip 2
    },
    {"mainAnim", "runAnim", "smokeAnim", "headArea"},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
