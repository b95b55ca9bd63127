/*
 * Registers the case symbol and, on construction, fetches its single box and gives it a collision
 * group of its own.
 */
#include "objects/case_body.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {

const platform::RegisterClass<caseBody> registerCase(caseBody::kSymbol);
const content::RegisterRequirement caseNeeds({.symbol = caseBody::kSymbol,
                                              .instances = {"__id343_"},
                                              .labels = {},
                                              .minimumFrames = 1,
                                              .declaredBy = "objects::caseBody"});

}  // namespace

caseBody::caseBody() {
    __id343_ = child<shapes::boxDyn>("__id343_");
    // With category and mask both 0x1000, Box2D's filter lets the box touch only shapes that carry
    // this bit in both fields.
    assignBodyParameters(__id343_, {{"categoryBits", "0x1000"}, {"maskBits", "0x1000"}});
}

}  // namespace objects
