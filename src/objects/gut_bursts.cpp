/*
 * Builds and throws the gut pieces of a torn captive. The constructors of the two assemblies bind
 * the pieces by name and set up the two joints that chain the first three; create then fetches the
 * same six clips again as plain body shapes. explode works on those second references, so it has
 * no effect before create. The strength given to the base constructor is all that differs in the
 * throw itself.
 */
#include "objects/gut_bursts.h"

#include <cmath>

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"

namespace objects {

namespace {

const platform::RegisterClass<manGuts> registerGuts(manGuts::kSymbol);
const platform::RegisterClass<manGuts2> registerGuts2("manGuts2");
const platform::RegisterClass<manGuts3> registerGuts3("manGuts3");
const platform::RegisterClass<manGuts4> registerGuts4("manGuts4");
const platform::RegisterClass<manAllGuts> registerBurst7(manAllGuts::kSymbol);
const platform::RegisterClass<manAllGuts2> registerBurst9(manAllGuts2::kSymbol);

const content::RegisterRequirement gutsNeeds(
    {.symbol = manGuts::kSymbol, .instances = {"__id782_"}, .labels = {}, .minimumFrames = 1, .declaredBy = "objects::manGuts"});
const content::RegisterRequirement burst7Needs({.symbol = manAllGuts::kSymbol,
                                                .instances = {"__id780_", "__id781_", "gutB1", "gutB2", "gutB3", "gutB4",
                                                              "gutB5", "gutB6"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "objects::manAllGuts"});
const content::RegisterRequirement burst9Needs({.symbol = manAllGuts2::kSymbol,
                                                .instances = {"__id787_", "__id788_", "gutB1", "gutB2", "gutB3", "gutB4",
                                                              "gutB5", "gutB6"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "objects::manAllGuts2"});

// The fixed scale of the burst point: pixels to metres, whatever the world's own scale.
constexpr double kPixelsPerMetre = 30;
// Closer than this to the middle piece's centre (a tenth of a millimetre, below what Box2D's
// single-precision positions resolve at level distances) a point gives no direction to push in.
constexpr double kNoDirection = 1e-4;

// The mask lacks the pieces' own bit: 0x0001 & 0x0100 is 0, so the chained pieces cannot jam
// against one another.
const ParameterValues kGutFilter{{"categoryBits", "0x0100"}, {"maskBits", "0x0001"}};

// With the limit off, the zero bounds do not hold the joint, and the two pieces turn freely about
// it. The names are instance names within the assembly and must match its requirement.
ParameterValues chainLink(const char* first, const char* second) {
    return jointValues({.instance = "", .type = "Revolute", .target1Name = first, .target2Name = second,
                        .enableLimit = false, .lowerLimit = 0, .upperLimit = 0, .other = {}});
}

}  // namespace

manGuts::manGuts() {
    __id782_ = child<shapes::boxDyn>("__id782_");
    assignBodyParameters(__id782_, kGutFilter);
}

GutBurst::GutBurst(Strength strength) : strength_(strength) {}

// Called by the derived constructors before they use gutB1 to gutB3, which are null until then.
void GutBurst::bindPieces() {
    gutB1 = child<manGuts>("gutB1");
    gutB2 = child<manGuts>("gutB2");
    gutB3 = child<manGuts>("gutB3");
    gutB4 = child<manGuts2>("gutB4");
    gutB5 = child<manGuts3>("gutB5");
    gutB6 = child<manGuts4>("gutB6");
}

void GutBurst::create() {
    misc::ScrollerChild::create();
    platform::trace("Brevno");
    gutBody1 = child<kit::BodyShape>("gutB1");
    gutBody2 = child<kit::BodyShape>("gutB2");
    gutBody3 = child<kit::BodyShape>("gutB3");
    gutBody4 = child<kit::BodyShape>("gutB4");
    gutBody5 = child<kit::BodyShape>("gutB5");
    gutBody6 = child<kit::BodyShape>("gutB6");
}

// Worked example for manAllGuts: with the middle piece's centre at (10, 10) metres and the point
// at (210, 180) pixels, the difference is (3, 4), the length 5 and the direction (0.6, 0.8). Each
// piece gets the impulse (0.72, 0.96), the spin factor is 0.6 * 0.8 = 0.48, and each torque is 2 *
// 1.2 * 0.48 = 1.152.
void GutBurst::explode(const platform::Point& point) {
    // The middle piece alone sets the direction for all six, so without its body the whole burst
    // is skipped.
    if (!gutBody2 || !gutBody2->b2body()) return;
    b2Vec2 centre = gutBody2->b2body()->GetWorldCenter();
    double dx = centre.x - point.x / kPixelsPerMetre;
    double dy = centre.y - point.y / kPixelsPerMetre;
    double length = std::hypot(dx, dy);
    // The comparison is negated so that a NaN length also returns here; an infinite one is caught
    // by the second test. Past this line the division is well defined.
    if (!(length > kNoDirection) || !std::isfinite(length)) return;
    double ux = dx / length, uy = dy / length;
    const b2Vec2 impulse(float(strength_.impulse * ux), float(strength_.impulse * uy));
    const platform::Ref<kit::BodyShape> pieces[] = {gutBody1, gutBody2, gutBody3, gutBody4, gutBody5, gutBody6};
    // The impulse acts at each piece's own centre of mass, so it gives no rotation, and a lighter
    // piece leaves faster than a heavy one.
    for (const auto& piece : pieces)
        if (piece && piece->b2body()) piece->b2body()->ApplyLinearImpulse(impulse, piece->b2body()->GetWorldCenter(), true);
    // Right-pointing bursts spin one way, left-pointing the other; none straight up or across.
    double spin = ux * std::abs(uy);
    // The index pairs pieces with torques, so both lists must keep the same order. The spin factor
    // is at most 0.5 in size, reached on a diagonal. A torque acts over the next time step,
    // whereas the impulse changes the velocity at once.
    for (int i = 0; i < 6; ++i)
        if (pieces[i] && pieces[i]->b2body())
            pieces[i]->b2body()->ApplyTorque(float(strength_.torques[i] * strength_.impulse * spin), true);
}

manAllGuts::manAllGuts() : GutBurst({1.2, {2, 2, 2, 2, 2, 2}}) {
    bindPieces();
    __id780_ = child<kit::Joint1>("__id780_");
    __id781_ = child<kit::Joint1>("__id781_");
    // gutB2 stands in both links, which makes the chain 1-2-3; gutB4 to gutB6 are tied to nothing
    // and fly on their own.
    assignJointParameters(__id780_, chainLink("gutB1", "gutB2"));
    assignJointParameters(__id781_, chainLink("gutB2", "gutB3"));
}

// The second torque belongs to gutB2. At a spin factor of 0.48 it gets 1000 * 0.8 * 0.48 = 384,
// against 2.688 for gutB1.
manAllGuts2::manAllGuts2() : GutBurst({0.8, {7, 1000, 2, 2, 2, 2}}) {
    bindPieces();
    __id787_ = child<kit::Joint1>("__id787_");
    __id788_ = child<kit::Joint1>("__id788_");
    // The manGuts constructor has set this filter on its nested box; here the piece itself gets it
    // too.
    assignBodyParameters(gutB1, kGutFilter);
    assignBodyParameters(gutB2, kGutFilter);
    assignBodyParameters(gutB3, kGutFilter);
    assignJointParameters(__id787_, chainLink("gutB1", "gutB2"));
    assignJointParameters(__id788_, chainLink("gutB2", "gutB3"));
}

}  // namespace objects
