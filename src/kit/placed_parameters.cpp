/*
 * Brings placed body and joint clips to a fully known state by writing every parameter of their
 * kind, whatever they held before. A row is matched to a child by instance name, the child's
 * dynamic type selects the baseline, and the row's own values replace baseline entries as they are
 * written. The row builders only assemble value lists, and the order inside those lists decides
 * which duplicate wins.
 */
#include "kit/placed_parameters.h"

#include <algorithm>

#include "kit/body_shape.h"
#include "kit/joint.h"

namespace kit {

using platform::Value;

// Built on the first call and shared by reference afterwards. The order of the entries is the
// order in which the clip receives them.
const ParameterValues& bodyBaseline() {
    static const ParameterValues values = {
        {"active", true}, {"allowDragging", true}, {"angularDamping", 0.0}, {"angularVelocity", 0.0},
        {"applyGravity", true}, {"autoSleep", true}, {"awake", true}, {"bubbleContacts", true},
        {"bullet", false}, {"categoryBits", "0x0001"}, {"conveyorBeltSpeed", 0.0}, {"customGravityName", ""},
        {"density", 1.0}, {"disabled", false}, {"fixedRotation", false}, {"focusOn", false},
        {"friction", 0.2}, {"gravityAngle", 0.0}, {"gravityMod", false}, {"gravityScale", 1.0},
        {"groupIndex", 0}, {"inertiaScale", 1.0}, {"isGround", false}, {"isGuideShape", false},
        {"isSensor", false}, {"linearDamping", 0.0}, {"linearVelocityX", 0.0}, {"linearVelocityY", 0.0},
        {"maskBits", "0xFFFF"}, {"regions", ""}, {"reportBeginContact", false}, {"reportEndContact", false},
        {"reportPostSolve", false}, {"reportPreSolve", false}, {"restitution", 0.0}, {"tweened", false},
        {"type", "Dynamic"},
    };
    return values;
}

const ParameterValues& jointBaseline() {
    static const ParameterValues values = {
        {"axisX", 0.0}, {"axisY", 0.0}, {"collideConnected", false}, {"connectorClassName", ""},
        {"connectorColor", 8947848u}, {"connectorThickness", 2.0}, {"dampingRatio", 0.7}, {"disabled", false},
        {"enableLimit", false}, {"enableMotor", false}, {"focusOn", false}, {"frequencyHz", 5.0},
        {"gearCollideConnected", false}, {"lowerLimit", 0.0}, {"maxForce", 0.0}, {"maxTorque", 0.0},
        {"motorSpeed", 0.0}, {"pulleyGearPartnerName", ""}, {"pulleyGearRatio", 1.0}, {"spring", false},
        {"springConstant", 0.0}, {"springDamping", 0.0}, {"target1Name", ""}, {"target2Name", ""},
        {"tweened", false}, {"type", "None"}, {"upperLimit", 0.0},
    };
    return values;
}

namespace {

// The loop walks the baseline, not the row, so a name in differs that the baseline lacks is never
// written.
template <class Clip>
void applySet(Clip& clip, const ParameterValues& baseline, const ParameterValues& differs) {
    clip.setProperty("componentInspectorSetting", Value(true));
    for (const auto& [name, value] : baseline) {
        // The first match wins: a second entry of the same name later in the row has no effect.
        auto it = std::find_if(differs.begin(), differs.end(), [&](const auto& d) { return d.first == name; });
        clip.setParameter(name, it == differs.end() ? value : it->second);
    }
    clip.setProperty("componentInspectorSetting", Value(false));
}

}  // namespace

// Each row writes a full set, so a second row for the same instance puts back to baseline whatever
// it doesn't list itself.
void applyPlacedParameters(platform::DisplayObjectContainer& holder, const std::vector<PlacedClip>& rows) {
    for (const PlacedClip& row : rows) {
        auto child = holder.getChildByName(row.instance);
        if (auto* body = dynamic_cast<BodyShape*>(child.get())) {
            applySet(*body, bodyBaseline(), row.differs);
        } else if (auto* joint = dynamic_cast<Joint*>(child.get())) {
            applySet(*joint, jointBaseline(), row.differs);
        }
    }
}

PlacedClip jointRow(std::string instance, std::string type, std::string target1, std::string target2,
                    ParameterValues other) {
    ParameterValues values = {{"type", std::move(type)}, {"target1Name", std::move(target1)},
                              {"target2Name", std::move(target2)}};
    // The extras go last, so a "type" or target name among them loses to the arguments.
    values.insert(values.end(), other.begin(), other.end());
    return {std::move(instance), std::move(values)};
}

PlacedClip limitedJointRow(std::string instance, std::string type, std::string target1, std::string target2,
                           double lower, double upper, ParameterValues other) {
    // Placed ahead of the extras, the limits win over limit entries in other. The finished row
    // reads type, two targets, enableLimit, lowerLimit, upperLimit, extras.
    other.insert(other.begin(), {{"enableLimit", true}, {"lowerLimit", lower}, {"upperLimit", upper}});
    return jointRow(std::move(instance), std::move(type), std::move(target1), std::move(target2), std::move(other));
}

}  // namespace kit
