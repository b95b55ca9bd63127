// The parameters of the clips placed on Level 8's timeline: the car, the magnet, the ground,
// the crane's pivots, the water and the guard's field of view (layers PhysObj, SeeArea).

#include "levels/level8.h"
#include "levels/placed_scene.h"

namespace levels {

namespace {

// Both functions at the end of the file read this one table, so the names they use and the
// parameters applied cannot drift apart. The rows are built on the first call and kept for the
// rest of the program, which makes the returned reference safe to hold.
const std::vector<PlacedClip>& scene() {
    static const std::vector<PlacedClip> rows = [] {
        // Wheels carry and accept only bit 0x0010. The ground's 0x0011 shares that bit, so wheel
        // and ground pass each other's mask (0x0010 & 0x0011 = 0x0010), while a body in category
        // 0x0001 alone would meet the ground but not the wheels.
        const objects::ParameterValues wheel{
            {"categoryBits", "0x0010"}, {"density", 5.0}, {"maskBits", "0x0010"}, {"reportBeginContact", true}};
        const objects::ParameterValues ground{{"categoryBits", "0x0011"}, {"maskBits", "0x0011"}, {"type", "Static"}};
        const objects::ParameterValues suspension{{"enableMotor", true}, {"maxForce", 50.0}, {"motorSpeed", 1.0}};
        // The second name given is a joint row of type None on the wheel, not the wheel body
        // itself.
        auto spring = [&](const char* instance, const char* marker) {
            return placedHinge(instance, "carBMWmc", marker, -0.2, 0, suspension);
        };
        PlacedClip wheel1 = spring("__id167_", "jCarBMW330Wheel1");
        PlacedClip wheel2 = spring("__id168_", "jCarBMW330Wheel2");
        // A prismatic joint slides instead of turning, and its motor is limited by a force, hence
        // maxForce in the suspension values where the crane's hinges have maxTorque. The type must
        // be set before the list below copies both clips.
        wheel1.joint.type = wheel2.joint.type = "Prismatic";
        return std::vector<PlacedClip>{
            placedBody("carBMWWheel2", wheel),
            placedBody("carBMWWheel1", wheel),
            placedBody("carBMWmc", {{"reportBeginContact", true}, {"reportEndContact", true}}),
            placedBody("magnetMC", {{"angularDamping", 4.0}, {"density", 10.0}, {"linearDamping", 4.0}, {"reportBeginContact", true}}),
            placedBody("__id165_", ground),
            placedBody("__id166_", ground),
            placedHinge("jScrapCar2", "scrapHand2", "scrapHand1", 0, 2.3,
                        {{"dampingRatio", 0.0}, {"enableMotor", true}, {"maxTorque", 9999999.0}, {"pulleyGearRatio", 0.0}}),
            // The boom's limit value is stored but stays off: the level tests the boom's angle itself.
            placedJoint("jScrapCar1", "Revolute", "scrapHand1", "",
                        {{"dampingRatio", 0.0}, {"enableMotor", true}, {"maxTorque", 9999999.0}, {"pulleyGearRatio", 0.0},
                         {"upperLimit", 1.2}}),
            placedJoint("ancJoint", "Revolute", "scrapHand2", "magnetMC",
                        {{"dampingRatio", 10.0}, {"enableMotor", true}, {"frequencyHz", 1.0}, {"maxForce", 1000.0}}),
            placedBody("sensFall", {{"isSensor", true}, {"reportBeginContact", true}, {"type", "Static"}}),
            placedJoint("magnetExtraJoint1", "None", "magnetMC", ""),
            placedJoint("magnetExtraJoint2", "None", "magnetMC", ""),
            placedJoint("jCarBMW330Wheel1", "None", "carBMWWheel1", ""),
            wheel1,
            placedJoint("jCarBMW330Wheel2", "None", "carBMWWheel2", ""),
            wheel2,
            placedBody("seeAreaMC",
                       {{"isSensor", true}, {"reportBeginContact", true}, {"reportEndContact", true}, {"type", "Static"}}),
        };
    }();
    return rows;
}

}  // namespace

// Static, so the names can be had before a level exists.
std::vector<std::string> Level8::placedClipNames() { return placedNames(scene()); }

void Level8::applyPlacedParameters() { applyPlacedClips(*this, scene()); }

}  // namespace levels
