#include "objects/placed_parameters.h"

#include <map>
#include <string>

namespace objects {

namespace {

using platform::Value;

using Table = std::map<std::string, Value, std::less<>>;  // sorted: alphabetical assignment

const Table& bodyBaseline() {
    static const Table table{
        {"active", true}, {"allowDragging", true}, {"angularDamping", 0.0}, {"angularVelocity", 0.0},
        {"applyGravity", true}, {"autoSleep", true}, {"awake", true}, {"bubbleContacts", true}, {"bullet", false},
        {"categoryBits", "0x0001"}, {"conveyorBeltSpeed", 0.0}, {"customGravityName", ""}, {"density", 1.0},
        {"disabled", false}, {"fixedRotation", false}, {"focusOn", false}, {"friction", 0.2},
        {"gravityAngle", 0.0}, {"gravityMod", false}, {"gravityScale", 1.0}, {"groupIndex", 0},
        {"inertiaScale", 1.0}, {"isGround", false}, {"isGuideShape", false}, {"isSensor", false},
        {"linearDamping", 0.0}, {"linearVelocityX", 0.0}, {"linearVelocityY", 0.0}, {"maskBits", "0xFFFF"},
        {"regions", ""}, {"reportBeginContact", false}, {"reportEndContact", false},
        {"reportPostSolve", false}, {"reportPreSolve", false}, {"restitution", 0.0}, {"tweened", false},
        {"type", "Dynamic"},
    };
    return table;
}

const Table& jointBaseline() {
    static const Table table{
        {"axisX", 0.0}, {"axisY", 0.0}, {"collideConnected", false}, {"connectorClassName", ""},
        {"connectorColor", 8947848}, {"connectorThickness", 2.0}, {"dampingRatio", 0.7}, {"disabled", false},
        {"enableLimit", false}, {"enableMotor", false}, {"focusOn", false}, {"frequencyHz", 5.0},
        {"gearCollideConnected", false}, {"lowerLimit", 0.0}, {"maxForce", 0.0}, {"maxTorque", 0.0},
        {"motorSpeed", 0.0}, {"pulleyGearPartnerName", ""}, {"pulleyGearRatio", 1.0}, {"spring", false},
        {"springConstant", 0.0}, {"springDamping", 0.0}, {"target1Name", ""}, {"target2Name", ""},
        {"tweened", false}, {"type", "None"}, {"upperLimit", 0.0},
    };
    return table;
}

Table merged(const Table& baseline, ParameterOverrides overrides) {
    Table values = baseline;
    for (const auto& [name, value] : overrides) values.insert_or_assign(std::string(name), value);
    return values;
}

}  // namespace

void configureBody(kit::BodyShape& clip, ParameterOverrides overrides) {
    for (const auto& [name, value] : merged(bodyBaseline(), overrides)) clip.setParameter(name, value);
}

void configureJoint(kit::Joint& clip, ParameterOverrides overrides) {
    for (const auto& [name, value] : merged(jointBaseline(), overrides)) clip.setParameter(name, value);
}

bool configureBodyChild(platform::DisplayObjectContainer& parent, std::string_view name, ParameterOverrides overrides) {
    auto clip = parent.child<kit::BodyShape>(name);
    if (!clip) return false;
    configureBody(*clip, overrides);
    return true;
}

bool configureJointChild(platform::DisplayObjectContainer& parent, std::string_view name, ParameterOverrides overrides) {
    auto clip = parent.child<kit::Joint>(name);
    if (!clip) return false;
    configureJoint(*clip, overrides);
    return true;
}

}  // namespace objects
