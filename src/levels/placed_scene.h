#pragma once
// A level's table of placed body and joint clips, in the order its constructor assigns their
// parameters (every clip once; the parameters a row leaves out keep the toolkit's defaults).

#include <string>
#include <vector>

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/display/display_object_container.h"

namespace levels {

struct PlacedClip {
    const char* instance;
    bool isJoint;
    objects::ParameterValues body;  // bodies
    objects::JointRow joint;        // joints
};

inline PlacedClip placedBody(const char* instance, objects::ParameterValues values) {
    return {instance, false, std::move(values), {}};
}
inline PlacedClip placedJoint(const char* instance, const char* type, const char* target1, const char* target2,
                              objects::ParameterValues other = {}) {
    return {instance, true, {},
            objects::JointRow{.instance = "", .type = type, .target1Name = target1, .target2Name = target2,
                              .enableLimit = false, .lowerLimit = 0, .upperLimit = 0, .other = std::move(other)}};
}
// A revolute joint with its limits on.
inline PlacedClip placedHinge(const char* instance, const char* target1, const char* target2, double lower, double upper,
                              objects::ParameterValues other = {}) {
    return {instance, true, {},
            objects::JointRow{.instance = "", .type = "Revolute", .target1Name = target1, .target2Name = target2,
                              .enableLimit = true, .lowerLimit = lower, .upperLimit = upper, .other = std::move(other)}};
}

// Assigns every row's parameters to the level's child of that name (a missing clip raises the
// runtime's null-reference error).
void applyPlacedClips(platform::DisplayObjectContainer& level, const std::vector<PlacedClip>& rows);
std::vector<std::string> placedNames(const std::vector<PlacedClip>& rows);

// What the package must hold for level `symbol` ("Level7"): its view children and every placed
// clip, declared by the level's class.
content::Requirement placedSceneRequirement(const std::string& symbol, std::vector<std::string> children,
                                            const std::vector<std::string>& placed);

}  // namespace levels
