// The parameters of the clips placed on Level 7's timeline: ground and pickup (layers PhysObj
// and CarWheels), then the captive's figure, ropes and markers (ManL2, Man, ManJoints).

#include "levels/level7.h"
#include "levels/placed_scene.h"

namespace levels {

namespace {

// Holds the placed clips of this level as one table that both readers below share: one lists the
// names, the other applies the rows to a level. The table is a function-local static, so it is
// built at the first call and its address stays good until the program ends. That lets another
// file's static initializer ask for the names before this file's own globals are set up. Small
// builders make the repeated kinds of row: wheel suspensions, body parts, and joints of type None.
// Rows refer to one another by clip name, so a renamed clip must be changed in each row that
// mentions it.
const std::vector<PlacedClip>& scene() {
    static const std::vector<PlacedClip> rows = [] {
        // Both wheel suspensions share these parameters. In Box2D a motor speed has no effect on a
        // joint whose motor is off, and the torque limit caps how hard the motor can push towards
        // that speed.
        const objects::ParameterValues wheelJoint{{"axisY", 1.0}, {"enableMotor", true}, {"maxForce", 600.0}, {"maxTorque", 50.0}};
        auto suspension = [&](const char* instance, const char* wheel) {
            PlacedClip row = placedHinge(instance, "carBody", wheel, -4.0, 0.1, wheelJoint);
            row.joint.type = "Line";
            return row;
        };
        // Box2D lets two fixtures touch only if each one's mask shares a bit with the other's
        // category. A limb (category 0x0010, mask 0x0001) meets the ground (both 0x0111), but two
        // limbs do not meet, as 0x0001 & 0x0010 is 0. The reporting key is added only when asked
        // for and is otherwise absent, not false.
        auto part = [](const char* category, const char* mask, double density, bool reports) {
            objects::ParameterValues v{{"categoryBits", category}, {"density", density}, {"maskBits", mask}};
            if (reports) v.emplace_back("reportBeginContact", true);
            return v;
        };
        // With category and mask both 0x0010 these parts may touch each other, but not the limbs
        // below, whose mask 0x0001 misses 0x0010.
        const auto side2 = part("0x0010", "0x0010", 1.0, false);
        const auto limb = part("0x0010", "0x0001", 1.0, false);
        const auto reporting = part("0x0010", "0x0001", 1.0, true);
        const objects::ParameterValues undamped{{"dampingRatio", 0.0}};
        auto marker = [](const char* instance, const char* target) {
            PlacedClip row = placedHinge(instance, target, "", -0.5, 0.8, {{"dampingRatio", 0.0}});
            row.joint.type = "None";
            return row;
        };
        // Such a joint marks a place on a body and can serve as the far end of a rope:
        // jropeCarBase runs from footT1 to jropeCar on carBody, and jMouseAnim1 names jRope1 on
        // headLev7.
        auto none = [](const char* instance, const char* target) { return placedJoint(instance, "None", target, ""); };
        const objects::ParameterValues staticBox{{"type", "Static"}};
        return std::vector<PlacedClip>{
            // PhysObj
            placedBody("__id155_", {{"categoryBits", "0x0111"}, {"friction", 1.0}, {"maskBits", "0x0111"}, {"type", "Static"}}),
            placedBody("__id156_", staticBox),
            placedBody("__id157_", staticBox),
            placedBody("__id158_", staticBox),
            placedBody("carBody", {{"categoryBits", "0x0111"}, {"maskBits", "0x0111"}}),
            placedBody("__id159_", staticBox),
            placedBody("__id160_", staticBox),
            // CarWheels
            placedBody("carWheel1", {{"density", 1.5}, {"friction", 30.0}, {"maskBits", "0x0111"}}),
            placedBody("carWheel2", {{"density", 1.5}, {"friction", 30.0}}),
            suspension("__id161_", "carWheel1"),
            suspension("__id162_", "carWheel2"),
            // ManL2
            placedBody("footT2L7", side2),
            placedBody("footB2L7", part("0x0010", "0x0010", 1.0, true)),
            placedBody("foot2", side2),
            placedHinge("jFootT2", "footB2L7", "footT2L7", -0.2, 2.0),
            placedHinge("jFoot2", "foot2", "footT2L7", -1.2, 0.3, undamped),
            placedHinge("jBodyB2", "bodyB", "footB2L7", -1.7, 0.7),
            placedBody("armB2L7", limb),
            placedBody("armT2L7", limb),
            placedJoint("jArmT2", "Revolute", "armB2L7", "armT2L7"),
            placedJoint("jArmB2", "Revolute", "bodyT", "armB2L7"),
            placedJoint("__id163_", "Revolute", "armT2L7", "armT1"),
            // Man
            placedBody("footT1", limb),
            placedBody("footB1", reporting),
            placedBody("bodyT", reporting),
            placedBody("armB1", limb),
            placedBody("armT1", limb),
            placedBody("bodyB", reporting),
            placedBody("headLev7", part("0x0100", "0x0100", 0.1, true)),
            placedBody("foot1", limb),
            // ManJoints
            placedJoint("jArmT1", "Revolute", "armB1", "armT1"),
            placedJoint("jArmB1", "Revolute", "bodyT", "armB1"),
            placedHinge("jBodyB1", "bodyB", "footB1", -1.7, 0.7),
            placedHinge("jFootT1", "footB1", "footT1", -0.2, 2.0, undamped),
            placedHinge("jBody", "bodyB", "bodyT", -0.5, 0.8, undamped),
            placedJoint("jRopeMan", "Rope", "armT1", "jrope"),
            placedHinge("jFoot1", "foot1", "footT1", -1.2, 0.3, undamped),
            placedHinge("jHead", "bodyT", "headLev7", -1.5, 1.0),
            placedJoint("jMouseAnim1", "Rope", "", "jRope1", {{"maxForce", 1000.0}}),
            none("jRope1", "headLev7"),
            none("jropeCar", "carBody"),
            placedJoint("jropeCarBase", "Rope", "footT1", "jropeCar"),
            marker("jBody2", "bodyB"),
            marker("jBody1", "bodyT"),
            marker("jBodyBot1", "bodyB"),
            marker("jBodyBot2", "footB1"),
            marker("jFootPos1", "footB1"),
            marker("jFootPos2", "footT1"),
        };
    }();
    return rows;
}

}  // namespace

std::vector<std::string> Level7::placedClipNames() { return placedNames(scene()); }

void Level7::applyPlacedParameters() { applyPlacedClips(*this, scene()); }

}  // namespace levels
