/*
 * Builds the physics rig of a standing guard from clips already placed in its symbol. While
 * statics are initialised, it registers the class and declares two requirements: the children this
 * symbol must hold, and the child, labels and frame count of the separate drawing. The constructor
 * then binds the children by instance name and gives each body and joint its parameters. No code
 * here wakes a body or plays the drawing.
 */
#include "Tamsel2CS6_fla/miss8_778.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/class_registry.h"

namespace Tamsel2CS6_fla {

namespace {

using objects::JointRow;
using objects::ParameterValues;

// This key and className() both come from kSymbol, a compile-time constant, so the registered name
// cannot drift from the reported one or be read before it is initialised.
const platform::RegisterClass<miss8_778> registerGuard(miss8_778::kSymbol);

// Lists the same 27 names that the constructor looks up, so a child added there has to be added
// here too. One frame is enough because this class adds no frame scripts.
const content::RegisterRequirement guardNeeds({
    .symbol = miss8_778::kSymbol,
    .instances = {"__id179_", "__id180_", "__id181_", "__id182_", "__id183_", "__id184_", "__id185_", "__id186_",
                  "__id187_", "__id188_", "__id189_", "__id190_", "animManL8", "armB1", "armB2", "armT1", "armT2",
                  "bodyB", "bodyT", "foot1", "foot2", "footB1", "footB2", "footT1", "footT2", "head", "seeAreaImgMC"},
    .labels = {},
    .minimumFrames = 1,
    .declaredBy = "Tamsel2CS6_fla::miss8_778"});
// The level restarts the watch at frame 182, shoots from "Shoot", looks down at the water from
// "LookDown", and finds the cigarette in the drawing.
const content::RegisterRequirement drawingNeeds({.symbol = "Tamsel2CS6_fla::mainAnim1Lev8_132",
                                                 .instances = {"siga"},
                                                 .labels = {"Shoot", "LookDown"},
                                                 .minimumFrames = 230,
                                                 .declaredBy = "Tamsel2CS6_fla::miss8_778"});

// Arm 2, forearm 1, leg 2 and the head meet only bodies of category and mask 0x0010 (the car's
// wheels); the rest keep the default filter. Nothing of one group touches the other.
const ParameterValues kAsleep{{"awake", false}};
// Box2D lets two shapes meet only if each one's mask holds the other's category. Against the usual
// default category 0x0001, 0x0010 & 0x0001 is 0, so there is no contact even though the default
// mask would accept it.
const ParameterValues kAsleepWheelGroup{{"awake", false}, {"categoryBits", "0x0010"}, {"maskBits", "0x0010"}};
// Repeats the filter of kAsleepWheelGroup and adds a density, so a change to that filter has to be
// made in both sets.
const ParameterValues kHead{{"awake", false}, {"categoryBits", "0x0010"}, {"density", 0.1}, {"maskBits", "0x0010"}};

// The instance stays empty because the caller passes the joint clip itself. The two targets are
// instance names of bodies in this rig, held as plain strings, so renaming a body clip means
// changing them as well.
JointRow hinge(const char* first, const char* second, double lower, double upper) {
    return JointRow{.instance = "", .type = "Revolute", .target1Name = first, .target2Name = second,
                    .enableLimit = true, .lowerLimit = lower, .upperLimit = upper, .other = {}};
}
// The zero limits are unused while enableLimit is false; switching it on with them would hold the
// joint at a single angle.
JointRow freeHinge(const char* first, const char* second) {
    return JointRow{.instance = "", .type = "Revolute", .target1Name = first, .target2Name = second,
                    .enableLimit = false, .lowerLimit = 0, .upperLimit = 0, .other = {}};
}

}  // namespace

// The lookups come first because the assignments below pass these references on. The 12 joints
// link the 13 bodies as a tree without loops, so dropping any one joint splits the figure in two.
miss8_778::miss8_778() {
    __id179_ = child<kit::Joint1>("__id179_");
    __id180_ = child<kit::Joint1>("__id180_");
    __id181_ = child<kit::Joint1>("__id181_");
    __id182_ = child<kit::Joint1>("__id182_");
    __id183_ = child<kit::Joint1>("__id183_");
    __id184_ = child<kit::Joint1>("__id184_");
    __id185_ = child<kit::Joint1>("__id185_");
    __id186_ = child<kit::Joint1>("__id186_");
    __id187_ = child<kit::Joint1>("__id187_");
    __id188_ = child<kit::Joint1>("__id188_");
    __id189_ = child<kit::Joint1>("__id189_");
    __id190_ = child<kit::Joint1>("__id190_");
    animManL8 = child<platform::MovieClip>("animManL8");
    armB1 = child<shapes::boxDynX>("armB1");
    armB2 = child<shapes::boxDynX>("armB2");
    armT1 = child<shapes::boxDynX>("armT1");
    armT2 = child<shapes::boxDynX>("armT2");
    bodyB = child<shapes::boxDynX>("bodyB");
    bodyT = child<shapes::boxDynX>("bodyT");
    foot1 = child<shapes::boxDynX>("foot1");
    foot2 = child<shapes::boxDynX>("foot2");
    footB1 = child<shapes::boxDynX>("footB1");
    footB2 = child<shapes::boxDynX>("footB2");
    footT1 = child<shapes::boxDynX>("footT1");
    footT2 = child<shapes::boxDynX>("footT2");
    head = child<shapes::circleHead>("head");
    seeAreaImgMC = child<platform::MovieClip>("seeAreaImgMC");

    using objects::assignBodyParameters;
    using objects::assignJointParameters;
    using objects::jointValues;
    // Leg 2 and its joints (layer "Layer9"), then the rest (layer "Layer8"), in the rig's order.
    assignBodyParameters(footB2, kAsleepWheelGroup);
    assignBodyParameters(footT2, kAsleepWheelGroup);
    assignBodyParameters(foot2, kAsleepWheelGroup);
    // Leg 2 hangs as a chain from bodyB through footB2 and footT2 to foot2. Its three ranges equal
    // those of leg 1 at `__id182_` to `__id184_`, so a change to one leg's limits needs the same
    // change in the other to keep them alike.
    assignJointParameters(__id179_, jointValues(hinge("footT2", "foot2", -0.5, 1.5)));
    assignJointParameters(__id180_, jointValues(hinge("footB2", "footT2", -0.5, 2.0)));
    assignJointParameters(__id181_, jointValues(hinge("footB2", "bodyB", -0.5, 2.3)));
    assignBodyParameters(armT2, kAsleepWheelGroup);
    assignBodyParameters(armB1, kAsleep);
    assignBodyParameters(bodyB, kAsleep);
    assignBodyParameters(bodyT, kAsleep);
    assignBodyParameters(footB1, kAsleep);
    assignBodyParameters(footT1, kAsleep);
    assignBodyParameters(foot1, kAsleep);
    assignJointParameters(__id182_, jointValues(hinge("footT1", "foot1", -0.5, 1.5)));
    assignJointParameters(__id183_, jointValues(hinge("footB1", "footT1", -0.5, 2.0)));
    assignJointParameters(__id184_, jointValues(hinge("footB1", "bodyB", -0.5, 2.3)));
    assignJointParameters(__id185_, jointValues(hinge("bodyT", "bodyB", -1.5, 0.5)));
    // The only link between the upper half (arms and head) and the lower half (legs).
    assignJointParameters(__id186_, jointValues(freeHinge("bodyT", "armB1")));
    assignJointParameters(__id187_, jointValues(hinge("armB1", "armT1", -1.0, 2.0)));
    assignBodyParameters(armB2, kAsleepWheelGroup);
    assignBodyParameters(armT1, kAsleepWheelGroup);
    // The arms have different ranges, -2.0 to 0.5 here and -1.0 to 2.0 at `__id187_`, so their
    // limits are not interchangeable.
    assignJointParameters(__id188_, jointValues(hinge("armB2", "armT2", -2.0, 0.5)));
    assignJointParameters(__id189_, jointValues(freeHinge("bodyT", "armB2")));
    assignBodyParameters(head, kHead);
    assignJointParameters(__id190_, jointValues(hinge("bodyT", "head", -0.5, 0.5)));
}

}  // namespace Tamsel2CS6_fla
