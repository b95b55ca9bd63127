/*
 * Registers the casino bodies by symbol name and states which named children four of the symbols
 * must hold. When a coin or die is built, its constructor fetches the nested shape clip by
 * instance name and puts the body values on that clip, so the same instance name has to stand in
 * both the requirement and the constructor.
 */
#include "objects/casino_bodies.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {

const platform::RegisterClass<coinBody> registerCoin(coinBody::kSymbol);
const platform::RegisterClass<fingerCasinoBody> registerFinger("fingerCasinoBody");
const platform::RegisterClass<dice1Body> registerDice1(dice1Body::kSymbol);
const platform::RegisterClass<dice2Body> registerDice2(dice2Body::kSymbol);
const platform::RegisterClass<glassBody> registerGlass("glassBody");

// The owner string is built from the symbol, so "coinBody" is declared by "objects::coinBody".
content::Requirement needs(const char* symbol, std::vector<std::string> instances) {
    return {.symbol = symbol, .instances = std::move(instances), .labels = {}, .minimumFrames = 1,
            .declaredBy = std::string("objects::") + symbol};
}

const content::RegisterRequirement casinoBodyNeeds[] = {
    content::RegisterRequirement(needs(coinBody::kSymbol, {"__id763_", "coinSide1MC", "coinSide2MC"})),
    content::RegisterRequirement(needs(dice1Body::kSymbol, {"__id769_"})),
    content::RegisterRequirement(needs(dice2Body::kSymbol, {"__id770_"})),
    content::RegisterRequirement(needs("glassBody", {"topGlass", "armCasino"})),
};

}  // namespace

// Only the coin fixes type, density and dragging here; the dice constructors set contact reporting
// alone and leave every other value as it was.
coinBody::coinBody() {
    __id763_ = child<shapes::BoxCar>("__id763_");
    assignBodyParameters(__id763_, {{"allowDragging", false}, {"density", 0.1}, {"reportBeginContact", true},
                                    {"type", "Dynamic"}});
}

dice1Body::dice1Body() {
    __id769_ = child<shapes::boxDyn>("__id769_");
    assignBodyParameters(__id769_, {{"reportBeginContact", true}});
}

dice2Body::dice2Body() {
    __id770_ = child<shapes::boxDyn>("__id770_");
    assignBodyParameters(__id770_, {{"reportBeginContact", true}});
}

}  // namespace objects
