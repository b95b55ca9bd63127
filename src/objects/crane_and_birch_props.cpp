/*
 * Registers the crane parts, the view area and the birch handles, and gives their nested shape
 * clips the values that their fixtures need. The magnet and the handles configure a child found by
 * name, so those names must match the requirements declared here. The view area has no such child
 * and draws its own polygon from a frame script.
 */
#include "objects/crane_and_birch_props.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {

const platform::RegisterClass<magnetBody> registerMagnet(magnetBody::kSymbol);
const platform::RegisterClass<scrapYardHand1> registerBoom("scrapYardHand1");
const platform::RegisterClass<scrapYardHand2> registerJib("scrapYardHand2");
const platform::RegisterClass<seeArea> registerSeeArea(seeArea::kSymbol);
const platform::RegisterClass<boxButBer> registerHandle1(boxButBer::kSymbol);
const platform::RegisterClass<boxButBer2B> registerHandle2(boxButBer2B::kSymbol);

const content::RegisterRequirement magnetNeeds({.symbol = magnetBody::kSymbol,
                                                .instances = {"__id171_", "hitAreaMagnet"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "objects::magnetBody"});
const content::RegisterRequirement handle1Needs(
    {.symbol = boxButBer::kSymbol, .instances = {"boxD"}, .labels = {}, .minimumFrames = 1, .declaredBy = "objects::boxButBer"});
const content::RegisterRequirement handle2Needs({.symbol = boxButBer2B::kSymbol,
                                                 .instances = {"__id207_"},
                                                 .labels = {},
                                                 .minimumFrames = 1,
                                                 .declaredBy = "objects::boxButBer2B"});

}  // namespace

// The mask 0x0011 is 0x0001 | 0x0010, so other categories are passed over. The damping of 4 on
// both movement and rotation makes a swinging magnet settle soon.
magnetBody::magnetBody() {
    __id171_ = child<shapes::BoxCar>("__id171_");
    assignBodyParameters(__id171_, {{"angularDamping", 4.0},
                                    {"density", 10.0},
                                    {"linearDamping", 4.0},
                                    {"maskBits", "0x0011"},
                                    {"reportBeginContact", true}});
}

// Frame scripts count from 0, so index 0 is frame 1; the polygon comes when that script runs, not
// in the constructor.
seeArea::seeArea() { addFrameScript(0, [this] { frame1(); }); }

void seeArea::frame1() {
    // The triangle narrows to its tip at x = 95.05; the opposite side, at x = -95, is 68.3 high
    // and reaches further to positive y.
    shape([](kit::BodyShape& clip) { clip.polys({{{-95, -22.9}, {95.05, 0}, {-95, 45.4}}}); });
}

boxButBer::boxButBer() {
    boxD = child<shapes::boxDyn>("boxD");
    // Category and mask are the same bit, and it differs from the other handle's: 0x0100 & 0x0010
    // is 0, so the two handles never match each other's mask.
    assignBodyParameters(boxD, {{"categoryBits", "0x0100"}, {"density", 1000.0}, {"friction", 1.0}, {"maskBits", "0x0100"}});
}

boxButBer2B::boxButBer2B() {
    __id207_ = child<shapes::boxDyn>("__id207_");
    assignBodyParameters(__id207_,
                         {{"categoryBits", "0x0010"}, {"density", 1000.0}, {"friction", 1.0}, {"maskBits", "0x0010"}});
}

}  // namespace objects
