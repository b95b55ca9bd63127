/*
 * Ties the billboard's two clip classes to their art symbols, records what that art has to
 * contain, and sets up the board's inner box when a board is constructed. The registrations are
 * namespace-scope constants, so they take place during static initialization, before a level asks
 * for the symbols.
 */
#include "objects/billboard_bodies.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {

const platform::RegisterClass<boxBillboardBoard> registerBoard(boxBillboardBoard::kSymbol);
const platform::RegisterClass<boxBillboardLeg> registerLeg(boxBillboardLeg::kSymbol);

// The instance name here is the one the constructor looks up, so a rename in the art has to reach
// both places.
const content::RegisterRequirement boardNeeds({.symbol = boxBillboardBoard::kSymbol,
                                               .instances = {"billboardMain"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "objects::boxBillboardBoard"});
const content::RegisterRequirement legNeeds({.symbol = boxBillboardLeg::kSymbol,
                                             .instances = {},
                                             .labels = {},
                                             .minimumFrames = 1,
                                             .declaredBy = "objects::boxBillboardLeg"});
const content::RegisterRequirement legArtNeeds(
    {.symbol = "TextureBranch", .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "BranchSlicedBodyShape"});

}  // namespace

boxBillboardBoard::boxBillboardBoard() {
    // Kept in the public field, so the box can be reached later without another lookup by name.
    billboardMain = child<shapes::boxDyn>("billboardMain");
    assignBodyParameters(billboardMain, {{"bubbleContacts", true},
                                         {"density", 2},
                                         {"reportBeginContact", true},
                                         {"type", "Dynamic"}});
}

}  // namespace objects
