/*
 * Sets up a motor-driven disc and the finger that turns with it. The constructor finds the placed
 * clips and assigns their collision bits and joint settings; create() then looks up the disc and
 * its joint through their base types and replaces the joint's limits. After that the motor alone
 * moves the disc, since a mouse press on it only writes a trace.
 */
#include "objects/rotary_dial.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"

namespace objects {

namespace {

const platform::RegisterClass<rotaryDial> registerRotaryDial(rotaryDial::kSymbol);

const content::RegisterRequirement rotaryDialNeeds({.symbol = rotaryDial::kSymbol,
                                                    .instances = {"__id807_", "discJ", "fingerTouch", "rotaryDisc", "weldJ"},
                                                    .labels = {},
                                                    .minimumFrames = 1,
                                                    .declaredBy = "objects::rotaryDial"});

}  // namespace

rotaryDial::rotaryDial() {
    __id807_ = child<shapes::boxStatic>("__id807_");
    discJ = child<kit::Joint1>("discJ");
    fingerTouch = child<shapes::circleHead>("fingerTouch");
    rotaryDisc = child<shapes::boxDyn>("rotaryDisc");
    weldJ = child<kit::Joint1>("weldJ");
    // Box2D lets two fixtures collide only if each one's mask contains the other's category. Mask
    // 0x0001 shares no bit with the finger's 0x0010 or the stop's 0x0100, so the disc passes both,
    // while the finger's mask 0x0100 does match the stop.
    assignBodyParameters(rotaryDisc, {{"maskBits", "0x0001"}});
    assignJointParameters(discJ, jointValues({.instance = "discJ", .type = "Revolute", .target1Name = "", .target2Name = "",
                                              .enableLimit = false, .lowerLimit = 0, .upperLimit = 0,
                                              .other = {{"enableMotor", true}, {"motorSpeed", 4.0}, {"maxTorque", 100.0},
                                                        {"maxForce", 1000.0}, {"frequencyHz", 999999.0}}}));
    assignJointParameters(weldJ, jointValues({.instance = "weldJ", .type = "Weld", .target1Name = "fingerTouch",
                                              .target2Name = "rotaryDisc", .enableLimit = false, .lowerLimit = 0,
                                              .upperLimit = 0,
                                              .other = {{"maxForce", 999999.0}, {"frequencyHz", 999999.0}}}));
    assignBodyParameters(fingerTouch, {{"categoryBits", "0x0010"}, {"density", 2.0}, {"maskBits", "0x0100"}});
    assignBodyParameters(__id807_, {{"categoryBits", "0x0100"}, {"type", "Static"}});
}

void rotaryDial::create() {
    ScrollerChild::create();
    rotaryDiscBody = child<kit::BodyShape>("rotaryDisc");
    discJoint = child<kit::Joint>("discJ");
    // The dial is created before its children, so the joint is built with these limits.
    discJoint->setEnableLimit(true);
    // Radians: -180 to +90 degrees, three quarters of a turn in all. The motor speed of 4.0 is
    // positive, so it drives towards the upper limit.
    discJoint->setLowerLimit(kLowerLimit);
    discJoint->setUpperLimit(kUpperLimit);
    listenWhileVisible(rotaryDiscBody.get(), platform::MouseEvent::MOUSE_DOWN, platform::listener(this, &rotaryDial::mousePressed));
}

void rotaryDial::mousePressed(platform::MouseEvent&) { platform::trace("On disc"); }

}  // namespace objects
