#pragma once
// The parameter sets that a class gives the body and joint clips its timeline places: every
// parameter of the clip's set, in alphabetical order, at its baseline unless the row lists
// another value, between raising and lowering the clip's "componentInspectorSetting" flag.
// Rigs, levels and props list only what differs; a row whose clip is missing is skipped.

#include <string>
#include <utility>
#include <vector>

#include "platform/display_object_container.h"
#include "platform/value.h"

namespace kit {

using ParameterValues = std::vector<std::pair<std::string, platform::Value>>;

struct PlacedClip {
    std::string instance;
    ParameterValues differs;
};

// The 37 body parameters and the 27 joint parameters with their baselines, alphabetical.
const ParameterValues& bodyBaseline();
const ParameterValues& jointBaseline();

// Applies the rows to the named children of `holder`, in row order. A body clip gets the body
// set, a joint clip the joint set; anything else is left alone.
void applyPlacedParameters(platform::DisplayObjectContainer& holder, const std::vector<PlacedClip>& rows);

// A joint row in the rig tables' short form.
PlacedClip jointRow(std::string instance, std::string type, std::string target1, std::string target2,
                    ParameterValues other = {});
PlacedClip limitedJointRow(std::string instance, std::string type, std::string target1, std::string target2,
                           double lower, double upper, ParameterValues other = {});

}  // namespace kit
