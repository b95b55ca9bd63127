#pragma once
// Placed-clip parameters: a symbol's constructor assigns every parameter of each body and joint
// clip it places, in alphabetical order, each either the symbol's own value or the toolkit's
// default, so a value that depends on another (`tweened` forcing `type`) ends as it would.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/body_shape.h"
#include "kit/joint.h"
#include "platform/core/value.h"
#include "platform/display/display_object_container.h"

namespace objects {

using ParameterValues = std::vector<std::pair<std::string, platform::Value>>;
using ParameterOverrides = std::initializer_list<std::pair<std::string_view, platform::Value>>;

// A missing clip raises the runtime's null-reference error (the rest of the set is not
// assigned); a name that is not a parameter is a programming error (std::invalid_argument).
void assignBodyParameters(const platform::Ref<kit::BodyShape>& clip, const ParameterValues& differences);
void assignJointParameters(const platform::Ref<kit::Joint>& clip, const ParameterValues& differences);

// The same, written inline at the call.
void configureBody(kit::BodyShape& clip, ParameterOverrides overrides);
void configureJoint(kit::Joint& clip, ParameterOverrides overrides);

// The same for the child of that instance name; a child that is missing or not of that kind
// raises the runtime's null-reference error, as a missing clip does above.
void configureBodyChild(platform::DisplayObjectContainer& parent, std::string_view name, ParameterOverrides overrides);
void configureJointChild(platform::DisplayObjectContainer& parent, std::string_view name, ParameterOverrides overrides);

// The table forms of the content: the joint columns and a body's differences.
struct JointRow {
    std::string instance;
    std::string type;
    std::string target1Name, target2Name;
    bool enableLimit = false;
    double lowerLimit = 0, upperLimit = 0;
    ParameterValues other;
};
ParameterValues jointValues(const JointRow& row);

// The first inner body clip of class T of a body symbol (the unnamed collision primitive).
template <class T>
platform::Ref<T> innerPrimitive(const platform::DisplayObjectContainer& holder) {
    for (const auto& child : holder.children()) {
        if (auto found = platform::as<T>(child)) return found;
    }
    return nullptr;
}

}  // namespace objects
