/*
 * Gives a joint clip's settings one pattern: without a live Box2D joint a value goes to or comes
 * from stored_, and with one it goes straight to the joint. Limit, motor and force access checks
 * both the clip's type string and the real Box2D type before casting, so a mismatch reads as 0 or
 * false and writes nothing. Spring values go through PhysicsWorld, which remembers frequency and
 * damping ratio. The table at the end binds parameter names to these accessors, so a value
 * assigned by name takes the same path.
 */
#include "kit/joint_parameters.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_friction_joint.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

namespace kit {

using platform::Value;

namespace {

// Access to the protected flag through a member pointer of a derived class.
struct CollideFlag : b2Joint {
    // Forming the pointer through CollideFlag satisfies protected access, yet its type is a member
    // of b2Joint, so it applies to a joint of whatever concrete class. No CollideFlag is ever
    // created.
    static constexpr bool b2Joint::*flag = &CollideFlag::m_collideConnected;
};

// T and type must name the same Box2D class, since the cast itself is unchecked. The test is
// needed because the clip's type string is a plain field that can be reassigned while a joint of
// another kind is live.
template <class T>
T* live(b2Joint* joint, b2JointType type) {
    return joint && joint->GetType() == type ? static_cast<T*>(joint) : nullptr;
}

bool usable(double v) { return std::isfinite(v); }
// Torques, forces and spring values use this stricter test: 0 passes, -1 and NaN do not. Limits
// and motor speeds may be negative and use usable.
bool nonNegative(double v) { return std::isfinite(v) && v >= 0; }

}  // namespace

void setCollideConnectedFlag(b2Joint* joint, bool collide) {
    if (!joint || joint->GetCollideConnected() == collide) return;
    joint->*CollideFlag::flag = collide;
    // A contact between the two bodies always involves a fixture of body B, so refiltering B's
    // fixtures reaches them all. Refiltering also lets new contacts form once collision is
    // allowed.
    for (b2Fixture* f = joint->GetBodyB()->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

// b2joint() covers both a null joint and a world that is gone, so joint_ is touched only after it
// says yes.
bool JointParameters::collideConnected() const {
    return b2joint() ? joint_->GetCollideConnected() : stored_.collideConnected;
}
void JointParameters::setCollideConnected(bool v) {
    if (b2joint()) setCollideConnectedFlag(joint_, v);
    else stored_.collideConnected = v;
}

bool JointParameters::gearCollideConnected() const {
    return b2gear() ? gear_->GetCollideConnected() : gearCollideConnected_;
}
void JointParameters::setGearCollideConnected(bool v) {
    if (b2gear()) setCollideConnectedFlag(gear_, v);
    else gearCollideConnected_ = v;
}

// A live joint without limits, or one that does not match the type string, reads 0 rather than the
// stored value.
double JointParameters::lowerLimit() const {
    if (!b2joint()) return stored_.lowerLimit;
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) return j->GetLowerLimit();
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) return j->GetLowerLimit();
    return 0;
}
// Without a live joint the value is stored unchecked, even NaN or a lower limit above the upper
// one.
void JointParameters::setLowerLimit(double v) {
    if (!b2joint()) { stored_.lowerLimit = v; return; }
    if (!usable(v)) return;
    // Box2D asserts lower <= upper: a lower limit above the upper one moves both.
    const float lower = static_cast<float>(v);
    // With limits 0 to 1, a new lower limit of 3 makes the upper one max(3, 1) = 3, so the range
    // is 3 to 3. Setting the upper limit to 5 afterwards opens it to 3 to 5.
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) j->SetLimits(lower, std::max(lower, j->GetUpperLimit()));
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) j->SetLimits(lower, std::max(lower, j->GetUpperLimit()));
}

double JointParameters::upperLimit() const {
    if (!b2joint()) return stored_.upperLimit;
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) return j->GetUpperLimit();
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) return j->GetUpperLimit();
    return 0;
}
void JointParameters::setUpperLimit(double v) {
    if (!b2joint()) { stored_.upperLimit = v; return; }
    if (!usable(v)) return;
    const float upper = static_cast<float>(v);
    // The mirror case: with limits 2 to 4, an upper limit of 1 pulls the lower one down to min(1,
    // 2) = 1, leaving 1 to 1.
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) j->SetLimits(std::min(upper, j->GetLowerLimit()), upper);
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) j->SetLimits(std::min(upper, j->GetLowerLimit()), upper);
}

bool JointParameters::enableLimit() const {
    if (!b2joint()) return stored_.enableLimit;
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) return j->IsLimitEnabled();
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) return j->IsLimitEnabled();
    return false;
}
void JointParameters::setEnableLimit(bool v) {
    if (!b2joint()) { stored_.enableLimit = v; return; }
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) j->EnableLimit(v);
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) j->EnableLimit(v);
}

// "Line" is a wheel joint in Box2D. The motor accessors cover it, the limit accessors do not.
bool JointParameters::enableMotor() const {
    if (!b2joint()) return stored_.enableMotor;
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) return j->IsMotorEnabled();
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) return j->IsMotorEnabled();
    if (type == "Line") if (auto* j = live<b2WheelJoint>(joint_, e_wheelJoint)) return j->IsMotorEnabled();
    return false;
}
void JointParameters::setEnableMotor(bool v) {
    if (!b2joint()) { stored_.enableMotor = v; return; }
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) j->EnableMotor(v);
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) j->EnableMotor(v);
    if (type == "Line") if (auto* j = live<b2WheelJoint>(joint_, e_wheelJoint)) j->EnableMotor(v);
}

double JointParameters::motorSpeed() const {
    if (!b2joint()) return stored_.motorSpeed;
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) return j->GetMotorSpeed();
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) return j->GetMotorSpeed();
    if (type == "Line") if (auto* j = live<b2WheelJoint>(joint_, e_wheelJoint)) return j->GetMotorSpeed();
    return 0;
}
// Units pass through unconverted: radians per second for Revolute and Line, metres per second for
// Prismatic. The sign gives the direction.
void JointParameters::setMotorSpeed(double v) {
    if (!b2joint()) { stored_.motorSpeed = v; return; }
    if (!usable(v)) return;
    const float speed = static_cast<float>(v);
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) j->SetMotorSpeed(speed);
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) j->SetMotorSpeed(speed);
    if (type == "Line") if (auto* j = live<b2WheelJoint>(joint_, e_wheelJoint)) j->SetMotorSpeed(speed);
}

// For Revolute and Line this caps the motor, for Friction the angular friction. A Prismatic motor
// is capped by a force instead, see maxForce.
double JointParameters::maxTorque() const {
    if (!b2joint()) return stored_.maxTorque;
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) return j->GetMaxMotorTorque();
    if (type == "Line") if (auto* j = live<b2WheelJoint>(joint_, e_wheelJoint)) return j->GetMaxMotorTorque();
    if (type == "Friction") if (auto* j = live<b2FrictionJoint>(joint_, e_frictionJoint)) return j->GetMaxTorque();
    return 0;
}
void JointParameters::setMaxTorque(double v) {
    if (!b2joint()) { stored_.maxTorque = v; return; }
    if (!nonNegative(v)) return;
    const float torque = static_cast<float>(v);
    if (type == "Revolute") if (auto* j = live<b2RevoluteJoint>(joint_, e_revoluteJoint)) j->SetMaxMotorTorque(torque);
    if (type == "Line") if (auto* j = live<b2WheelJoint>(joint_, e_wheelJoint)) j->SetMaxMotorTorque(torque);
    if (type == "Friction") if (auto* j = live<b2FrictionJoint>(joint_, e_frictionJoint)) j->SetMaxTorque(torque);
}

double JointParameters::maxForce() const {
    if (!b2joint()) return stored_.maxForce;
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) return j->GetMaxMotorForce();
    if (type == "Mouse") if (auto* j = live<b2MouseJoint>(joint_, e_mouseJoint)) return j->GetMaxForce();
    if (type == "Friction") if (auto* j = live<b2FrictionJoint>(joint_, e_frictionJoint)) return j->GetMaxForce();
    return 0;
}
// A negative or non-finite force leaves a live joint as it was. A Friction joint has a force cap
// and a torque cap, each with its own setter.
void JointParameters::setMaxForce(double v) {
    if (!b2joint()) { stored_.maxForce = v; return; }
    if (!nonNegative(v)) return;
    const float force = static_cast<float>(v);
    if (type == "Prismatic") if (auto* j = live<b2PrismaticJoint>(joint_, e_prismaticJoint)) j->SetMaxMotorForce(force);
    if (type == "Mouse") if (auto* j = live<b2MouseJoint>(joint_, e_mouseJoint)) j->SetMaxForce(force);
    if (type == "Friction") if (auto* j = live<b2FrictionJoint>(joint_, e_frictionJoint)) j->SetMaxForce(force);
}

namespace {
// Line is left out although PhysicsWorld can give a wheel joint a spring: once live, it reads 0
// for both spring values and ignores writes.
bool hasLiveSpring(const std::string& type) { return type == "Mouse" || type == "Distance"; }
}  // namespace

// The value comes from the world's record, because the joint itself holds only the stiffness
// worked out from it. No record reads as 0.
double JointParameters::frequencyHz() const {
    if (!b2joint()) return stored_.frequencyHz;
    if (!hasLiveSpring(type)) return 0;
    auto s = physics_->spring(joint_);
    return s ? s->first : 0;
}
void JointParameters::setFrequencyHz(double v) {
    if (!b2joint()) { stored_.frequencyHz = v; return; }
    if (!hasLiveSpring(type) || !nonNegative(v)) return;
    auto s = physics_->spring(joint_);
    // The world's setSpring replaces both values, so the damping ratio is read back and passed
    // along. With 5 Hz and 0.7 recorded, writing 2 sends (2, 0.7).
    physics_->setSpring(joint_, v, s ? s->second : 0);
}

double JointParameters::dampingRatio() const {
    if (!b2joint()) return stored_.dampingRatio;
    if (!hasLiveSpring(type)) return 0;
    auto s = physics_->spring(joint_);
    return s ? s->second : 0;
}
void JointParameters::setDampingRatio(double v) {
    if (!b2joint()) { stored_.dampingRatio = v; return; }
    if (!hasLiveSpring(type) || !nonNegative(v)) return;
    auto s = physics_->spring(joint_);
    // With no record yet the frequency goes in as 0, which gives no stiffness; the ratio takes
    // effect once a frequency follows.
    physics_->setSpring(joint_, s ? s->first : 0, v);
}

// The flag changes before the hooks run, so they already see the new value. Assigning the same
// value twice creates nothing twice, and without a live joint only the flag is kept.
void JointParameters::setSpring(bool v) {
    if (v == spring_) return;
    spring_ = v;
    if (!b2joint()) return;
    if (v) createSpring();
    else destroySpring();
}

// The table ---------------------------------------------------------------------------------

namespace {
using J = JointParameters;
using Entry = ParameterTable<JointParameters>::Entry;

// Get and Set are template arguments, so the lambdas capture nothing. Going through the setter is
// what lets a value assigned by name reach the live joint; the field helpers below only write the
// clip.
template <bool (J::*Get)() const, void (J::*Set)(bool)>
Entry boolAccessor(std::string name) {
    return {std::move(name), [](J& c, const Value& v) { (c.*Set)(v.toBoolean()); },
            [](const J& c) { return Value((c.*Get)()); }};
}
template <double (J::*Get)() const, void (J::*Set)(double)>
Entry numberAccessor(std::string name) {
    return {std::move(name), [](J& c, const Value& v) { (c.*Set)(v.toNumber()); },
            [](const J& c) { return Value((c.*Get)()); }};
}
template <double J::*Field>
Entry numberField(std::string name) {
    return {std::move(name), [](J& c, const Value& v) { c.*Field = v.toNumber(); },
            [](const J& c) { return Value(c.*Field); }};
}
template <std::string J::*Field>
Entry stringField(std::string name) {
    return {std::move(name), [](J& c, const Value& v) { c.*Field = v.toString(); },
            [](const J& c) { return Value(c.*Field); }};
}
}  // namespace

const ParameterTable<JointParameters>& jointParameterTable() {
    // Built on first use and shared by later calls. ParameterTable sorts the entries, so their
    // order here is for the reader. The entries with their own lambdas need an unsigned
    // conversion, a virtual setter or a plain bool field, which the helpers do not cover.
    static const ParameterTable<JointParameters> table({
        numberField<&J::axisX>("axisX"),
        numberField<&J::axisY>("axisY"),
        boolAccessor<&J::collideConnected, &J::setCollideConnected>("collideConnected"),
        stringField<&J::connectorClassName>("connectorClassName"),
        {"connectorColor", [](J& c, const Value& v) { c.connectorColor = v.toUint(); },
         [](const J& c) { return Value(c.connectorColor); }},
        numberField<&J::connectorThickness>("connectorThickness"),
        numberAccessor<&J::dampingRatio, &J::setDampingRatio>("dampingRatio"),
        {"disabled", [](J& c, const Value& v) { c.setDisabledParameter(v.toBoolean()); },
         [](const J& c) { return Value(c.disabledParameter()); }},
        boolAccessor<&J::enableLimit, &J::setEnableLimit>("enableLimit"),
        boolAccessor<&J::enableMotor, &J::setEnableMotor>("enableMotor"),
        {"focusOn", [](J& c, const Value& v) { c.setFocusOnParameter(v.toBoolean()); },
         [](const J& c) { return Value(c.focusOnParameter()); }},
        numberAccessor<&J::frequencyHz, &J::setFrequencyHz>("frequencyHz"),
        boolAccessor<&J::gearCollideConnected, &J::setGearCollideConnected>("gearCollideConnected"),
        numberAccessor<&J::lowerLimit, &J::setLowerLimit>("lowerLimit"),
        numberAccessor<&J::maxForce, &J::setMaxForce>("maxForce"),
        numberAccessor<&J::maxTorque, &J::setMaxTorque>("maxTorque"),
        numberAccessor<&J::motorSpeed, &J::setMotorSpeed>("motorSpeed"),
        stringField<&J::pulleyGearPartnerName>("pulleyGearPartnerName"),
        numberField<&J::pulleyGearRatio>("pulleyGearRatio"),
        boolAccessor<&J::spring, &J::setSpring>("spring"),
        numberField<&J::springConstant>("springConstant"),
        numberField<&J::springDamping>("springDamping"),
        stringField<&J::target1Name>("target1Name"),
        stringField<&J::target2Name>("target2Name"),
        {"tweened", [](J& c, const Value& v) { c.tweened = v.toBoolean(); }, [](const J& c) { return Value(c.tweened); }},
        stringField<&J::type>("type"),
        numberAccessor<&J::upperLimit, &J::setUpperLimit>("upperLimit"),
    });
    return table;
}

}  // namespace kit
