/*
 * Works through a level's table of placed clips, either assigning the parameters or collecting the
 * names that the content requirement then lists.
 */
#include "levels/placed_scene.h"

namespace levels {

// Rows are assigned one by one, so an error at a missing clip leaves the rows before it already
// applied.
void applyPlacedClips(platform::DisplayObjectContainer& level, const std::vector<PlacedClip>& rows) {
    for (const PlacedClip& row : rows) {
        if (row.isJoint) objects::assignJointParameters(level.child<kit::Joint>(row.instance), objects::jointValues(row.joint));
        else objects::assignBodyParameters(level.child<kit::BodyShape>(row.instance), row.body);
    }
}

std::vector<std::string> placedNames(const std::vector<PlacedClip>& rows) {
    std::vector<std::string> names;
    for (const PlacedClip& row : rows) names.emplace_back(row.instance);
    return names;
}

content::Requirement placedSceneRequirement(const std::string& symbol, std::vector<std::string> children,
                                            const std::vector<std::string>& placed) {
    content::Requirement r;
    r.symbol = symbol;
    r.declaredBy = "levels::" + symbol;
    r.instances = std::move(children);
    // Placed names follow the view children; a name in both lists appears twice.
    r.instances.insert(r.instances.end(), placed.begin(), placed.end());
    return r;
}

}  // namespace levels
