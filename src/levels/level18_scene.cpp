// The parameters of the 27 obstacle bodies on Level 18's timeline, in ascending instance order:
// the movable boxes and logs, the static blocks, the static trees.

#include "levels/level18.h"

#include "facts/level18.h"

#include "objects/placed_parameters.h"

namespace levels {

namespace {

struct Placed {
    std::string instance;
    objects::ParameterValues values;
};

const std::vector<Placed>& scene() {
    // Built on first use, not at file start-up: level18.cpp asks for the clip names while its own
    // globals are being initialised, and the order between source files is not fixed.
    static const std::vector<Placed> rows = [] {
        const objects::ParameterValues movable{
            {"angularDamping", 4.0}, {"friction", 0.5}, {"linearDamping", 4.0}, {"restitution", 0.2}};
        const objects::ParameterValues town{{"categoryBits", "0x0011"}, {"maskBits", "0x0011"}, {"type", "Static"}};
        std::vector<Placed> out;
        namespace f = facts::level18;
        for (int n = f::firstObstacle; n <= f::lastObstacle; ++n) {
            // Rows are told apart by position alone: the first movableObstacles numbers get the
            // movable values, the rest the static ones. The copy lets one row be extended without
            // touching the shared list.
            objects::ParameterValues values = n < f::firstObstacle + f::movableObstacles ? movable : town;
            if (n == 455) {
                values.push_back({"categoryBits", "0x0011"});
                values.push_back({"maskBits", "0x0011"});
            }
            // Number 455 becomes "__id455_", which must match the clip's instance name on the
            // timeline.
            out.push_back({"__id" + std::to_string(n) + "_", values});
        }
        return out;
    }();
    return rows;
}

}  // namespace

std::vector<std::string> Level18::placedClipNames() {
    std::vector<std::string> names;
    for (const Placed& row : scene()) names.push_back(row.instance);
    return names;
}

void Level18::applyPlacedParameters() {
    // Looks each clip up by name as a body shape, so a row without a matching clip has nothing to
    // set.
    for (const Placed& row : scene()) objects::assignBodyParameters(child<kit::BodyShape>(row.instance), row.values);
}

}  // namespace levels
