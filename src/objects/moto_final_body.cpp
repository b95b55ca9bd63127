/*
 * Sets up a ragdoll of rider and motorbike from clips placed in its symbol: the constructor writes
 * density, collision bits and hinge parameters onto the named children, and create() later looks
 * up the three bodies kept as fields. pushBody() and upDensity() work through those fields, so
 * they need create() to have run. The bike and the helmeted head are also registered as body
 * classes of their own.
 */
#include "objects/moto_final_body.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "shapes/primitives.h"

namespace objects {

namespace {
const platform::RegisterClass<motoFinalBody> registerRider("motoFinalBody");
const platform::RegisterClass<moto1Lev19> registerBike("moto1Lev19");
const platform::RegisterClass<circleHeadHelmet> registerHead("circleHeadHelmet");

struct Hinge {
    const char* name;
    const char* first;
    const char* second;
    bool limited;
    double lower, upper;
};
// The legs' ranges mirror each other: footB1 turns from 0 to 1.0 against the body and footB2 from
// -1.0 to 0. Where limited is false, the two zeros are passed on but the limit is switched off.
constexpr Hinge kHinges[] = {
    {"__id805_", "head", "body", true, -1.1, 1.1},     {"__id803_", "armB1", "body", false, 0, 0},
    {"__id795_", "armT1", "armB1", false, 0, 0},      {"__id804_", "armB2", "body", false, 0, 0},
    {"__id796_", "armB2", "armT2", false, 0, 0},      {"__id801_", "footB1", "body", true, 0, 1.0},
    {"__id797_", "footB1", "footT1", true, -1.5, 1.0}, {"__id799_", "footT1", "foot1", true, -1.0, 1.0},
    {"__id802_", "footB2", "body", true, -1.0, 0},     {"__id798_", "footB2", "footT2", true, -1.0, 1.5},
    {"__id800_", "footT2", "foot2", true, -1.0, 1.0},
};

// Joint names come from the same table the constructor walks, so a hinge added there is required
// of the content too: 13 bodies and 11 hinges give 24 names.
std::vector<std::string> riderNames() {
    std::vector<std::string> names{"motoB", "body", "head", "armB1", "armT1", "footB1", "footT1", "foot1",
                                   "armB2", "armT2", "footB2", "footT2", "foot2"};
    for (const Hinge& h : kHinges) names.emplace_back(h.name);
    return names;
}
const content::RegisterRequirement riderSymbol({.symbol = "motoFinalBody", .instances = riderNames(), .labels = {},
                                                .minimumFrames = 1, .declaredBy = "motoFinalBody"});
}  // namespace

motoFinalBody::motoFinalBody() {
    configureBodyChild(*this, "motoB", {{"categoryBits", "0x1000"}, {"density", 200.0}, {"maskBits", "0x1000"}});
    configureBodyChild(*this, "head", {{"density", 0.1}});
    for (const char* limb : {"armB1", "armT1", "footB1", "footT1", "foot1"}) {
        configureBodyChild(*this, limb, {{"categoryBits", "0x0010"}, {"maskBits", "0x0010"}});
    }
    // Box2D lets two fixtures collide only if each one's category is in the other's mask; 0x0010
    // and 0x0100 share no bit, so these limbs pass through those of the other side.
    for (const char* limb : {"armB2", "armT2", "footB2", "footT2", "foot2"}) {
        configureBodyChild(*this, limb, {{"categoryBits", "0x0100"}, {"maskBits", "0x0100"}});
    }
    for (const Hinge& h : kHinges) {
        configureJointChild(*this, h.name,
                            {{"type", "Revolute"}, {"target1Name", h.first}, {"target2Name", h.second},
                             {"enableLimit", h.limited}, {"lowerLimit", h.lower}, {"upperLimit", h.upper}});
    }
}

void motoFinalBody::create() {
    ScrollerChild::create();
    bodyC = child<kit::BodyShape>("motoB");
    bodyM = child<kit::BodyShape>("body");
    headB = child<kit::BodyShape>("head");
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &motoFinalBody::parseInput), false, 10);
}

// The sign of scaleX turns the push with the way the clip faces: with scaleX -1 and n 200 the bike
// gets -200 and the torso -0.1. Acting at the centre of mass, neither impulse adds spin.
void motoFinalBody::pushBody(double n) {
    const double k = scaleX() * n;
    b2Body* bike = &*bodyC->b2body();
    bike->ApplyLinearImpulse(b2Vec2(static_cast<float>(k), 0), bike->GetWorldCenter(), true);
    b2Body* torso = &*bodyM->b2body();
    torso->ApplyLinearImpulse(b2Vec2(static_cast<float>(k * 0.0005), 0), torso->GetWorldCenter(), true);
}

void motoFinalBody::upDensity(double d) { bodyM->setDensity(d); }

namespace {
constexpr const char* kBoxes[4] = {"__id791_", "__id792_", "__id793_", "__id794_"};
constexpr double kDensities[4] = {100, 50, 100, 100};
const content::RegisterRequirement bikeSymbol({.symbol = "moto1Lev19", .instances = {kBoxes[0], kBoxes[1], kBoxes[2], kBoxes[3]},
                                               .labels = {}, .minimumFrames = 1, .declaredBy = "moto1Lev19"});
}  // namespace

moto1Lev19::moto1Lev19() : MotorcycleOfBoxes(kBoxes, kDensities) {}

circleHeadHelmet::circleHeadHelmet() {
    configureBody(*innerPrimitive<shapes::circleHead>(*this), {{"density", 0.1}});
}

}  // namespace objects
