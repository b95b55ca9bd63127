/*
 * Gives the mission cars their collision shapes. Hulls list polygons in their own pixel
 * coordinates when shapes() is called, whereas wheels configure a nested primitive from their
 * constructors. The registrations let the symbols be created by name and declare the nested
 * instance each wheel depends on.
 */
#include "objects/quest_cars.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {
const platform::RegisterClass<carDodgeRam> registerPickup("carDodgeRam");
const platform::RegisterClass<carDodgeRamWheel> registerPickupWheel("carDodgeRamWheel");
const platform::RegisterClass<carBMW330> registerSedan("carBMW330");
const platform::RegisterClass<carBMWWheel1Body> registerSedanWheel1("carBMWWheel1Body");
const platform::RegisterClass<carBMWWheel2Body> registerSedanWheel2("carBMWWheel2Body");

// The instance name must match the one the wheel's constructor looks up, since a missing child
// raises an error there.
const content::RegisterRequirement pickupWheel(
    {.symbol = "carDodgeRamWheel", .instances = {"__id164_"}, .labels = {}, .minimumFrames = 1, .declaredBy = "carDodgeRamWheel"});
const content::RegisterRequirement sedanWheel1(
    {.symbol = "carBMWWheel1Body", .instances = {"__id170_"}, .labels = {}, .minimumFrames = 1, .declaredBy = "carBMWWheel1Body"});
const content::RegisterRequirement sedanWheel2(
    {.symbol = "carBMWWheel2Body", .instances = {"__id169_"}, .labels = {}, .minimumFrames = 1, .declaredBy = "carBMWWheel2Body"});

void sedanWheelBox(kit::BodyShape& wheel, const char* box) {
    // Box2D needs each fixture's mask to include the other's category, so equal bits here limit
    // the box to partners that both carry and accept 0x0010. Parameters not named, friction among
    // them, take their defaults.
    configureBodyChild(wheel, box,
                       {{"categoryBits", "0x0010"}, {"density", 5.0}, {"maskBits", "0x0010"}, {"reportBeginContact", true}});
}
}  // namespace

void carDodgeRam::shapes() {
    // Box2D accepts only convex polygons, so the hull is cut into four that share edges. The last
    // has eight corners, Box2D's usual maximum, so a further corner there would need another
    // split. Corners run clockwise on screen.
    polys({{{52, -49.5}, {96.1, -16.2}, {-32, -15.3}, {-28.1, -49.5}},
           {{-32, -15.3}, {96.1, -16.2}, {-183.1, 23.15}, {-182.15, -13.1}},
           {{-195.3, 23.65}, {-183.1, 23.15}, {-193.9, 34.3}},
           {{-183.1, 23.15}, {96.1, -16.2}, {179.8, -5.9}, {187.75, 24.75}, {182.75, 43.8}, {102.5, 50.55},
            {-98.15, 50.55}, {-193.9, 34.3}}});
}

carDodgeRamWheel::carDodgeRamWheel() {
    configureBodyChild(*this, "__id164_",
                       {{"bullet", true}, {"categoryBits", "0x0111"}, {"density", 1.8}, {"friction", 30.0},
                        {"maskBits", "0x0111"}});
}

void carBMW330::shapes() {
    // This outline is convex as it stands, so seven corners in one polygon are enough.
    polys({{{0.55, -38.3}, {30, -35.65}, {48.15, -3.05}, {49.25, 28.25}, {-48.15, 28.25}, {-47.05, -3.05}, {-28.9, -35.65}}});
}

carBMWWheel1Body::carBMWWheel1Body() { sedanWheelBox(*this, "__id170_"); }
carBMWWheel2Body::carBMWWheel2Body() { sedanWheelBox(*this, "__id169_"); }

}  // namespace objects
