// The rigs of level 17. The man is a dormant ragdoll (every body inactive and asleep) kneeling
// by the minivan's wheel; none of his bodies meets another (no mask holds a category of the
// rig), only the joints hold him together. The car transporter is three static boxes; the car
// on it stands on two free axles; the minivan sleeps until touched, its door on a hinge that
// opens 0 to 1.42 rad.
#include "Tamsel2CS6_fla/rig_clip.h"

namespace Tamsel2CS6_fla {
namespace {

objects::ParameterValues limb(const char* category, objects::ParameterValues extra = {}) {
    objects::ParameterValues values{
        {"active", false}, {"awake", false}, {"categoryBits", category}, {"maskBits", "0x0001"}};
    values.insert(values.end(), extra.begin(), extra.end());
    return values;
}

// A free axle: its limits and drive values are stored but never enabled.
PlacedClip axle(std::string instance, std::string car, std::string wheel) {
    return jointRow(std::move(instance), "Revolute", std::move(car), std::move(wheel),
                    {{"axisY", 1}, {"lowerLimit", -4}, {"maxForce", 600}, {"upperLimit", 0.1}});
}

const RegisterRig manRig({
    "miss17MainMC_906",
    {},
    {
        {"footB2", limb("0x0100")},
        {"footB1", limb("0x0010")},
        {"footT1", limb("0x0010")},
        {"footT2", limb("0x0100")},
        {"foot1", limb("0x0010")},
        {"foot2", limb("0x0100")},
        {"body", limb("0x0100")},
        {"armB1", limb("0x0010")},
        {"head", limb("0x0100", {{"reportBeginContact", true}})},
        {"armT1", limb("0x0010")},
        limitedJointRow("__id960_", "Revolute", "footB1", "footT1", -2.0, 0.6),
        limitedJointRow("__id961_", "Revolute", "footB2", "footT2", -2.0, 1.0),
        limitedJointRow("__id962_", "Revolute", "footT2", "foot2", -1.0, 1.0),
        limitedJointRow("__id963_", "Revolute", "footT1", "foot1", -1.0, 1.0),
        limitedJointRow("__id964_", "Revolute", "body", "footB1", -2.3, 1.7),
        limitedJointRow("__id965_", "Revolute", "body", "footB2", -2.0, 2.0),
        limitedJointRow("__id966_", "Revolute", "armB1", "armT1", -0.7, 1.5),
        jointRow("jHeadCens", "Revolute", "body", "armB1"),
        limitedJointRow("__id967_", "Revolute", "body", "head", -0.5, 0.5),
        {"armB2", limb("0x0010")},
        {"armT2", limb("0x0010")},
        limitedJointRow("__id968_", "Revolute", "armB2", "armT2", -0.7, 1.5),
        jointRow("__id969_", "Revolute", "body", "armB2"),
    },
    {"mainAnim"},
});

const RegisterRig transporterRig({
    "carAvtovoz_910",
    {},
    {
        {"__id970_", {{"type", "Static"}}},
        {"__id971_", {{"type", "Static"}}},
        {"__id972_", {{"type", "Static"}}},
    },
});

const RegisterRig transportedCarRig({
    "carOnAvtovozScrollChild_911",
    {},
    {
        {"carOnAvtov", {{"reportBeginContact", true}}},
        {"carOnAvtovWheel1", {{"friction", 30}}},
        axle("jCarOnAvtovWheel1", "carOnAvtov", "carOnAvtovWheel1"),
        {"carOnAvtovWheel2", {{"friction", 30}}},
        axle("jCarOnAvtovWheel2", "carOnAvtov", "carOnAvtovWheel2"),
    },
});

const RegisterRig minivanRig({
    "carChryslerVoyagScrollChild_914",
    {},
    {
        {"carChrysler", {{"awake", false}, {"categoryBits", "0x0111"}, {"maskBits", "0x0111"}}},
        {"carChryslerWheel1", {{"awake", false}, {"friction", 30}}},
        {"carChryslerWheel2", {{"awake", false}, {"friction", 30}}},
        axle("jCarChryslerWheel1", "carChrysler", "carChryslerWheel1"),
        axle("jCarChryslerWheel2", "carChrysler", "carChryslerWheel2"),
        {"carChryslerDoor", {{"awake", false}, {"maskBits", "0x1011"}}},
        limitedJointRow("__id973_", "Revolute", "carChrysler", "carChryslerDoor", 0, 1.42),
    },
    {"chryslerDoorMC"},
});

}  // namespace
}  // namespace Tamsel2CS6_fla
