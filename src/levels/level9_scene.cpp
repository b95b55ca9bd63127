// The parameters of the clips placed on Level 9's timeline: the captive's figure and ropes,
// then the birches, pegs, rail and ground, in the order the level applies them.

#include "levels/level9.h"
#include "levels/placed_scene.h"

namespace levels {

namespace {

using objects::JointRow;
using objects::ParameterValues;

// Category and density vary by part while the mask stays fixed. Box2D lets two shapes collide when
// each one's mask holds the other's category. Two arms give 0x0001 & 0x0010 = 0, so overlapping
// parts of the captive pass through each other instead of being pushed apart at their hinges. The
// same mask keeps the captive from colliding with the pegs, whose categories are 0x0100 and
// 0x0010.
ParameterValues limb(const char* category, double density) {
    return {{"categoryBits", category}, {"density", density}, {"maskBits", "0x0001"}};
}

// Without limits the joint turns freely, as where the arms and footT parts meet the body halves;
// the head and the lower leg joints pass true with a range. The two footT-to-footB hinges mirror
// each other, -3.0 to 0 on side 1 and 0 to 3.0 on side 2, so a copied row needs its range flipped
// when it changes sides.
JointRow hinge(const char* a, const char* b, bool limited = false, double lower = 0, double upper = 0) {
    return JointRow{.instance = "", .type = "Revolute", .target1Name = a, .target2Name = b,
                    .enableLimit = limited, .lowerLimit = lower, .upperLimit = upper, .other = {}};
}
// The row's own limit fields stay off here, so the peg rails bring theirs in `other`: butBer1 has
// an upper limit of 5.0 and butBer2 a lower limit of -5.0. With the same axis for both, the two
// rails open in opposite directions along x.
JointRow link(const char* type, const char* a, const char* b, ParameterValues other = {}) {
    return JointRow{.instance = "", .type = type, .target1Name = a, .target2Name = b,
                    .enableLimit = false, .lowerLimit = 0, .upperLimit = 0, .other = std::move(other)};
}

PlacedClip bodyRow(const char* instance, ParameterValues values) { return placedBody(instance, std::move(values)); }
// The clip's name goes into PlacedClip, while the row's own `instance` stays empty. The true flag
// is what sends the row to the joint branch of applyPlacedClips.
PlacedClip jointRow(const char* instance, JointRow row) { return {instance, true, {}, std::move(row)}; }

// The joints split the captive in two: bodyPart1 carries the head, arm 1 and foot 1, bodyPart2
// carries arm 2 and foot 2, and jBodyL9 is the single joint between the halves. Side 1 is roped to
// tree1's blocks and side 2 to tree2's, so once the weld is gone each half is left with its own
// birch. Another joint across the halves would keep them together.
const std::vector<PlacedClip>& scene() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid and a restarted level reads the same rows. Nothing that belongs to one run may
    // be stored here.
    static const std::vector<PlacedClip> rows = [] {
        const ParameterValues limbs = limb("0x0010", 1.0);
        // Box2D takes mass as density times area, so at equal size a foot piece weighs a tenth of
        // a limb.
        const ParameterValues feet = limb("0x0010", 0.1);
        // maxForce caps how hard a Box2D mouse joint may pull its body toward the target; both
        // tree joints share the cap so the sides behave alike.
        const ParameterValues spring{{"maxForce", 10000.0}, {"tweened", true}};
        // Each instance must match a clip's name exactly, numbered ones such as __id191_ included,
        // and the row's kind must fit the clip, since the lookup asks for either a Joint or a
        // BodyShape.
        return std::vector<PlacedClip>{
            // the captive (layer PhysObj)
            bodyRow("headLev9", limb("0x0100", 0.2)),
            bodyRow("footT1L9", limbs),
            bodyRow("footT2", limbs),
            bodyRow("footB1L9", limbs),
            bodyRow("footB2", limbs),
            bodyRow("bodyPart1", limb("0x0100", 0.5)),
            bodyRow("armB1L9", limbs),
            bodyRow("armT1L9", limbs),
            bodyRow("armB2", limbs),
            bodyRow("armT2", limbs),
            bodyRow("footPes1", feet),
            bodyRow("footPes2", feet),
            jointRow("jHeadL9", hinge("headLev9", "bodyPart1", true, -0.5, 0.5)),
            jointRow("jArm1L9", hinge("bodyPart1", "armB1L9")),
            jointRow("jArm2L9", hinge("bodyPart2", "armB2")),
            jointRow("__id191_", hinge("armB1L9", "armT1L9")),
            jointRow("__id192_", hinge("armB2", "armT2")),
            jointRow("__id193_", hinge("footT1L9", "footB1L9", true, -3.0, 0)),
            jointRow("__id194_", hinge("footB1L9", "footPes1", true, -1.0, 1.0)),
            jointRow("jFoot1L9", hinge("bodyPart1", "footT1L9")),
            bodyRow("bodyPart2", limb("0x1000", 0.5)),
            // a weld reads none of these: the halves stay rigid until the weld goes
            jointRow("jBodyL9", JointRow{.instance = "", .type = "Weld", .target1Name = "bodyPart1",
                                         .target2Name = "bodyPart2", .enableLimit = true, .lowerLimit = 0,
                                         .upperLimit = 0, .other = {{"enableMotor", true}, {"maxForce", 10000.0}}}),
            jointRow("__id195_", hinge("footB2", "footPes2", true, -1.0, 1.0)),
            jointRow("__id196_", hinge("footT2", "footB2", true, 0, 3.0)),
            jointRow("jFoot2L9", hinge("bodyPart2", "footT2")),
            jointRow("jArmT1L9", link("Rope", "armT1L9", "tree1BlockTop")),
            jointRow("jFootB1L9", link("Rope", "footB1L9", "tree1BlockBottom")),
            jointRow("jArmT2L9", link("Rope", "armT2", "tree2BlockTop")),
            jointRow("jFootB2L9", link("Rope", "footB2", "tree2BlockBottom")),
            // the birches, pegs and ground (layers PhysObj, PhysGround, physDrag)
            jointRow("dragJointTree1Top", link("Mouse", "", "", spring)),
            jointRow("dragJointTree2Top", link("Mouse", "", "", spring)),
            bodyRow("groundForBut", {{"type", "Static"}}),
            bodyRow("__id197_", {{"type", "Static"}}),
            jointRow("treeJointMidOne1", link("Weld", "", "")),
            jointRow("treeJointBottom1", link("Weld", "", "")),
            jointRow("treeJointMidTwo1", link("Weld", "", "")),
            jointRow("treeJointTop1", link("Weld", "", "")),
            bodyRow("__id198_", {{"type", "Static"}}),
            jointRow("treeJointMidOne2", link("Weld", "", "")),
            jointRow("treeJointBottom2", link("Weld", "", "")),
            jointRow("treeJointMidTwo2", link("Weld", "", "")),
            jointRow("treeJointTop2", link("Weld", "", "")),
            bodyRow("bodyBorder1", {{"type", "Static"}}),
            bodyRow("bodyBorder2", {{"type", "Static"}}),
            bodyRow("__id199_", {{"type", "Static"}}),
            bodyRow("__id200_", {{"type", "Static"}}),
            bodyRow("__id201_", {{"type", "Static"}}),
            bodyRow("__id202_", {{"type", "Static"}}),
            bodyRow("__id203_", {{"type", "Static"}}),
            bodyRow("__id204_", {{"type", "Static"}}),
            bodyRow("butBer1", {{"categoryBits", "0x0100"}, {"density", 8000.0}, {"friction", 1.0},
                                {"linearDamping", 30.0}, {"maskBits", "0x0100"}}),
            jointRow("__id205_", link("Prismatic", "butBer1", "groundForBut",
                                      {{"axisX", 1.0}, {"enableLimit", true}, {"enableMotor", true},
                                       {"maxForce", 10000.0}, {"upperLimit", 5.0}})),
            jointRow("dragTreeJoint1", link("Rope", "butBer1", "tree1BlockTop")),
            bodyRow("butBer2", {{"categoryBits", "0x0010"}, {"density", 8000.0}, {"friction", 1.0},
                                {"linearDamping", 30.0}, {"maskBits", "0x0010"}}),
            jointRow("__id206_", link("Prismatic", "butBer2", "groundForBut",
                                      {{"axisX", 1.0}, {"enableLimit", true}, {"enableMotor", true},
                                       {"lowerLimit", -5.0}, {"maxForce", 10000.0}})),
            jointRow("dragTreeJoint2", link("Rope", "butBer2", "tree2BlockTop")),
        };
    }();
    return rows;
}

}  // namespace

// Reads the table the parameters come from, so a row added or renamed there changes the list of
// required clips as well.
std::vector<std::string> Level9::placedClipNames() { return placedNames(scene()); }

// The clips must already be children of the level, because the rows are looked up by name during
// this call.
void Level9::applyPlacedParameters() { applyPlacedClips(*this, scene()); }

}  // namespace levels
