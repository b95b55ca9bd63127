#pragma once
// The parameters of a clip placed in a symbol, applied as its symbol's class does: all 37 body
// (or 27 joint) parameters in alphabetical order, each either the listed value or the toolkit's
// default, so a value that depends on another (`tweened` forcing `type`) ends as it would.

#include <string>
#include <utility>
#include <vector>

#include "kit/body_shape.h"
#include "kit/joint.h"
#include "platform/value.h"

namespace objects {

using ParameterValues = std::vector<std::pair<std::string, platform::Value>>;

// A missing clip raises the runtime's null-reference error (the rest of the set is not
// assigned); a name that is not a parameter is a programming error (std::invalid_argument).
void assignBodyParameters(const platform::Ref<kit::BodyShape>& clip, const ParameterValues& differences);
void assignJointParameters(const platform::Ref<kit::Joint>& clip, const ParameterValues& differences);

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

}  // namespace objects
