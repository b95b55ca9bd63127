/*
 * Ties the sniper props to their art at static initialisation: one set of constants registers each
 * class under its symbol, another declares which named instances and how many frames a symbol must
 * offer. When a head or a roller is constructed, it fetches its nested shape clips by those same
 * names and passes them body parameters. The names in the requirements and in the child lookups
 * therefore have to change together. The other props need no construction code here.
 */
#include "objects/sniper_props.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {

const platform::RegisterClass<boxBranchTree> registerBranch(boxBranchTree::kSymbol);
const platform::RegisterClass<circleHeadLev2Body> registerHeadCircle(circleHeadLev2Body::kSymbol);
const platform::RegisterClass<circleHeadLev2> registerHead(circleHeadLev2::kSymbol);
const platform::RegisterClass<tailMan> registerTail(tailMan::kSymbol);
const platform::RegisterClass<brushBody> registerBrush(brushBody::kSymbol);
const platform::RegisterClass<rollerBrush> registerRoller(rollerBrush::kSymbol);

const content::RegisterRequirement branchNeeds({.symbol = boxBranchTree::kSymbol,
                                                .instances = {"treeBranchImg"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "objects::boxBranchTree"});
// Both names are required, though the constructor fetches only `__id35_`; `holeH` is looked up on
// each call of its accessor.
const content::RegisterRequirement headNeeds({.symbol = circleHeadLev2::kSymbol,
                                              .instances = {"__id35_", "holeH"},
                                              .labels = {},
                                              .minimumFrames = 1,
                                              .declaredBy = "objects::circleHeadLev2"});
const content::RegisterRequirement rollerNeeds({.symbol = rollerBrush::kSymbol,
                                                .instances = {"__id153_", "__id154_"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "objects::rollerBrush"});
const content::RegisterRequirement brushNeeds(
    {.symbol = brushBody::kSymbol, .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "objects::brushBody"});
const content::RegisterRequirement tailNeeds(
    {.symbol = tailMan::kSymbol, .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "objects::tailMan"});
// No class is registered here for this symbol; the entry is declared on behalf of
// `TreeSlicedBodyShape`.
const content::RegisterRequirement textureNeeds(
    {.symbol = "TextureTree", .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "TreeSlicedBodyShape"});

}  // namespace

circleHeadLev2::circleHeadLev2() {
    __id35_ = child<circleHeadLev2Body>("__id35_");
    assignBodyParameters(__id35_, {{"reportBeginContact", true}});
}

rollerBrush::rollerBrush() {
    __id153_ = child<shapes::boxDyn>("__id153_");
    // Density is set on each nested box, because the roller's fixtures come from these two clips
    // and not from the roller itself.
    assignBodyParameters(__id153_, {{"density", 0.1}});
    __id154_ = child<shapes::boxDyn>("__id154_");
    assignBodyParameters(__id154_, {{"density", 0.1}});
}

}  // namespace objects
