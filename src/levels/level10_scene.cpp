// The parameters of the clips placed on Level 10's timeline, in the order the level applies
// them: the saw carriage, the table (the rail's fixed end), the scenery, the logs, the rail and
// the gate. Three logs beyond the first share its values.

#include "levels/level10.h"

#include "objects/placed_parameters.h"

namespace levels {

namespace {

using objects::ParameterValues;

struct Placed {
    const char* instance;
    bool isJoint;
    ParameterValues values;
};

const std::vector<Placed>& scene() {
    static const std::vector<Placed> rows = [] {
        const ParameterValues staticBox{{"type", "Static"}};
        const ParameterValues log{{"categoryBits", "0x1001"}, {"maskBits", "0x1001"}};
        objects::JointRow rail{.instance = "jSaw", .type = "Prismatic", .target1Name = "sawBodyMC",
                               .target2Name = "tableBody", .enableLimit = true, .lowerLimit = 0, .upperLimit = 6,
                               .other = {{"axisX", 1.0}, {"dampingRatio", 0.0}, {"enableMotor", true},
                                         {"maxForce", 100000.0}, {"motorSpeed", 0.0}}};
        return std::vector<Placed>{
            {"sawBodyMC", false, {{"allowDragging", false}, {"categoryBits", "0x0010"}, {"maskBits", "0x0010"}}},
            {"tableBody", false, {{"categoryBits", "0x0010"}, {"maskBits", "0x0001"}, {"type", "Static"}}},
            {"__id208_", false, staticBox},
            {"__id209_", false, staticBox},
            {"__id210_", false, staticBox},
            {"__id211_", false, staticBox},
            {"__id212_", false, {{"categoryBits", "0x0111"}, {"maskBits", "0x0111"}, {"type", "Static"}}},
            {"brevno1B", false, log},
            {"jSaw", true, objects::jointValues(rail)},
            {"sensPass", false, {{"categoryBits", "0x1000"}, {"maskBits", "0x1000"}, {"type", "Static"}}},
            {"__id216_", false, staticBox},
            {"__id217_", false, staticBox},
            {"brevno2B", false, log},
            {"brevno3B", false, log},
            {"brevno4B", false, log},
        };
    }();
    return rows;
}

}  // namespace

std::vector<std::string> Level10::placedClipNames() {
    std::vector<std::string> names;
    for (const Placed& row : scene()) names.emplace_back(row.instance);
    return names;
}

void Level10::applyPlacedParameters() {
    for (const Placed& row : scene()) {
        if (row.isJoint) objects::assignJointParameters(child<kit::Joint>(row.instance), row.values);
        else objects::assignBodyParameters(child<kit::BodyShape>(row.instance), row.values);
    }
}

}  // namespace levels
