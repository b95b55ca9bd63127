/*
 * Turns a JointRequest into a Box2D joint. buildJoint() picks a definition by the type name, fills
 * it from the settings after replacing unusable numbers, and has the world create it; an unknown
 * type or an impossible request gives null. Points arrive in metres in world coordinates. The
 * request is passed by reference because its two bodies may be swapped. buildGearJoint() works on
 * two joints made earlier, so it has to be called after both exist.
 */
#include "kit/joint_factory.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_friction_joint.h>
#include <box2d/b2_gear_joint.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_pulley_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_wheel_joint.h>

namespace kit {

namespace {
float finite(double v, double fallback = 0) { return static_cast<float>(std::isfinite(v) ? v : fallback); }
// Used for force and torque limits: negative, NaN and infinite values become 0, which leaves the
// motor or joint without strength.
float nonNegative(double v) { return std::isfinite(v) && v > 0 ? static_cast<float>(v) : 0.0f; }
b2Vec2 point(const V2& v) { return b2Vec2(finite(v.x), finite(v.y)); }

void initJointDef(b2JointDef& def, const JointRequest& r) {
    def.collideConnected = r.settings.collideConnected;
    def.userData.pointer = clipPointer(r.clip);
}

// Box2D asserts lower <= upper on live writes; definitions are kept ordered the same way.
std::pair<float, float> orderedLimits(const JointSettings& s) {
    // Values that are not finite become 0 before the ordering, so NaN and -2 give -2 and 0, while
    // 3 and -1 give -1 and 3.
    const float lower = finite(s.lowerLimit), upper = finite(s.upperLimit);
    return {std::min(lower, upper), std::max(lower, upper)};
}

// Makes the moving body B, the one whose angle or translation Box2D measures relative to A and the
// one buildGearJoint() couples. It must run before Initialize(), which stores the bodies.
void staticBodyFirst(JointRequest& r) {
    if (r.body1->GetType() != b2_staticBody && r.body2->GetType() == b2_staticBody) std::swap(r.body1, r.body2);
}
}  // namespace

V2 jointAxis(const JointRequest& r) {
    // An axis of (0, 0) means none was given, so the line between joint and target is used.
    V2 axis = (r.axis.x == 0 && r.axis.y == 0) ? V2::subtract(r.targetPoint, r.jointPoint) : r.axis;
    const double length = axis.length();
    // Coinciding points or a value that is not finite leave no direction, so the y axis is used.
    // Otherwise the result has length 1: (3, 4) becomes (0.6, 0.8).
    if (!std::isfinite(length) || length < 1e-9) return V2(0, 1);
    return axis.divideN(length);
}

b2Joint* buildJoint(PhysicsWorld& world, JointRequest& r) {
    if (!r.body1 || !r.body2 || r.body1 == r.body2) return nullptr;
    const JointSettings& s = r.settings;
    const b2Vec2 J = point(r.jointPoint), T = point(r.targetPoint);
    const std::string& type = r.type;
    b2Joint* joint = nullptr;
    if (type == "Distance") {
        b2DistanceJointDef def;
        initJointDef(def, r);
        def.Initialize(r.body1, r.body2, J, T);
        joint = world.createJoint(def);
        // Box2D 2.4 definitions take stiffness and damping, not a frequency and ratio, so the
        // world sets these on the finished joint.
        if (joint) world.setSpring(joint, s.frequencyHz, s.dampingRatio);
    } else if (type == "Line") {
        b2WheelJointDef def;
        initJointDef(def, r);
        // Anchored at the target point T, unlike the prismatic, revolute, weld and friction
        // joints, which are anchored at J.
        def.Initialize(r.body1, r.body2, T, point(jointAxis(r)));
        def.enableMotor = s.enableMotor;
        def.maxMotorTorque = nonNegative(s.maxTorque);
        def.motorSpeed = finite(s.motorSpeed);
        joint = world.createJoint(def);
        if (joint) world.setSpring(joint, s.frequencyHz, s.dampingRatio);
    } else if (type == "Mouse") {
        b2MouseJointDef def;
        initJointDef(def, r);
        // The ground is body A and the dragged body is B; the request's second body is not used.
        // The starting target also fixes which point of the body is held.
        def.bodyA = world.groundBody().get();
        def.bodyB = r.body1;
        def.target = J;
        def.maxForce = nonNegative(s.maxForce);
        joint = world.createJoint(def);
        if (joint) world.setSpring(joint, s.frequencyHz, s.dampingRatio);
    } else if (type == "Prismatic") {
        staticBodyFirst(r);
        b2PrismaticJointDef def;
        initJointDef(def, r);
        def.Initialize(r.body1, r.body2, J, point(jointAxis(r)));
        def.enableLimit = s.enableLimit;
        std::tie(def.lowerTranslation, def.upperTranslation) = orderedLimits(s);
        def.enableMotor = s.enableMotor;
        def.maxMotorForce = nonNegative(s.maxForce);
        def.motorSpeed = finite(s.motorSpeed);
        joint = world.createJoint(def);
    } else if (type == "Pulley") {
        // Box2D 2.4 computes no maximum lengths of its own; the limits are not used.
        const float ratio = finite(s.pulleyGearRatio);
        if (!r.partnerBody || std::fabs(ratio) <= b2_epsilon) return nullptr;
        // Each rope runs from a fixed point, the clip's target, to the clip's own place on its
        // body; the partner supplies the second rope and body.
        const b2Vec2 groundA = T, groundB = point(r.partnerTargetPoint), anchorA = J, anchorB = point(r.partnerPoint);
        // A rope of almost no length has no direction to pull in, and Box2D needs a positive
        // ratio, so such pulleys are not built.
        if (b2DistanceSquared(groundA, anchorA) < b2_linearSlop * b2_linearSlop ||
            b2DistanceSquared(groundB, anchorB) < b2_linearSlop * b2_linearSlop || ratio <= 0) {
            return nullptr;
        }
        b2PulleyJointDef def;
        initJointDef(def, r);
        def.Initialize(r.body1, r.partnerBody, groundA, groundB, anchorA, anchorB, ratio);
        joint = world.createJoint(def);
    } else if (type == "Revolute") {
        staticBodyFirst(r);
        b2RevoluteJointDef def;
        initJointDef(def, r);
        def.Initialize(r.body1, r.body2, J);
        def.enableLimit = s.enableLimit;
        std::tie(def.lowerAngle, def.upperAngle) = orderedLimits(s);
        def.enableMotor = s.enableMotor;
        def.maxMotorTorque = nonNegative(s.maxTorque);
        def.motorSpeed = finite(s.motorSpeed);
        joint = world.createJoint(def);
    } else if (type == "Weld") {
        b2WeldJointDef def;
        initJointDef(def, r);
        def.Initialize(r.body1, r.body2, J);
        joint = world.createJoint(def);
    } else if (type == "Friction") {
        b2FrictionJointDef def;
        initJointDef(def, r);
        def.Initialize(r.body1, r.body2, J);
        def.maxForce = nonNegative(s.maxForce);
        def.maxTorque = nonNegative(s.maxTorque);
        joint = world.createJoint(def);
    } else if (type == "Rope") {
        // No rope joint in Box2D 2.4: a distance joint that may shorten freely but never
        // grows beyond its maximum length, without a spring.
        b2DistanceJointDef def;
        initJointDef(def, r);
        def.Initialize(r.body1, r.body2, J, T);
        // An upper limit of 0 or one that is not finite means the present distance: points 4 m
        // apart give 4, while a limit of 6 gives 6. A negative limit ends as b2_linearSlop, since
        // the maximum must stay positive.
        const float maxLength = s.upperLimit != 0 && std::isfinite(s.upperLimit) ? finite(s.upperLimit) : def.length;
        def.maxLength = std::max(maxLength, b2_linearSlop);
        def.minLength = 0;
        def.length = def.maxLength;
        def.stiffness = 0;
        def.damping = 0;
        joint = world.createJoint(def);
    }
    return joint;
}

b2Joint* buildGearJoint(PhysicsWorld& world, b2Joint* first, b2Joint* second, double ratio, bool collideConnected,
                        platform::EventDispatcher* clip) {
    auto gearable = [](b2Joint* j) { return j && (j->GetType() == e_revoluteJoint || j->GetType() == e_prismaticJoint); };
    if (!gearable(first) || !gearable(second) || !std::isfinite(ratio)) return nullptr;
    // A gear needs two different moving bodies; joints that share their body B have nothing to
    // couple.
    if (first->GetBodyB() == second->GetBodyB()) return nullptr;
    b2GearJointDef def;
    def.collideConnected = collideConnected;
    def.userData.pointer = clipPointer(clip);
    def.bodyA = first->GetBodyB();
    def.bodyB = second->GetBodyB();
    def.joint1 = first;
    def.joint2 = second;
    // Box2D holds first + ratio * second constant, so with a ratio of 2 a turn of 1 radian in the
    // second joint turns the first by -2.
    def.ratio = static_cast<float>(ratio);
    return world.createJoint(def);
}

}  // namespace kit
