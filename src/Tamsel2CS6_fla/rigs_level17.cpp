// The rigs of level 17. The man is a dormant ragdoll (every body inactive and asleep) kneeling
// by the minivan's wheel; none of his bodies meets another (no mask holds a category of the
// rig), only the joints hold him together. The car transporter is three static boxes; the car
// on it stands on two free axles; the minivan sleeps until touched, its door on a hinge that
// opens 0 to 1.42 rad.
#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"

namespace Tamsel2CS6_fla {
namespace {

// A free axle: its limits and drive values are stored but never enabled.
PlacedClip axle(std::string instance, std::string car, std::string wheel) {
    return jointRow(std::move(instance), "Revolute", std::move(car), std::move(wheel),
                    {{"axisY", 1}, {"lowerLimit", -4}, {"maxForce", 600}, {"upperLimit", 0.1}});
}

const RegisterRig manRig({
    "miss17MainMC_906",
    {},
    rigTables("miss17MainMC"),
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
