/*
 * Writes complete parameter sets onto placed bodies and joints, given only the values that differ
 * from the defaults. The public functions are thin fronts: they find or wrap the clip, turn inline
 * overrides into owned values and hand both to one template, which walks the parameter table.
 * jointValues prepares the same kind of list from a table row.
 */
#include "objects/placed_parameters.h"

#include <algorithm>
#include <stdexcept>

namespace objects {

namespace {

template <class Parameters, class Clip>
void assign(Clip& clip, const kit::ParameterTable<Parameters>& table, const ParameterValues& differences) {
    // One default object per parameter type, built on first use and shared by later calls.
    static const Parameters defaults;
    // Names are checked before anything is written, so a misspelt one throws with the clip
    // unchanged.
    for (const auto& [name, value] : differences)
        if (!table.find(name)) throw std::invalid_argument("no placed-clip parameter \"" + name + "\"");
    // The table sets the order, not the caller's list, and parameters not listed are reset to
    // their defaults. A second call therefore does not add to the first; it replaces it.
    for (const auto& entry : table.entries()) {
        // The search stops at the first match, so if a name is listed twice the earlier value
        // wins.
        auto given = std::find_if(differences.begin(), differences.end(),
                                  [&](const auto& pair) { return pair.first == entry.name; });
        entry.set(clip, given != differences.end() ? given->second : entry.get(defaults));
    }
}

ParameterValues valuesOf(ParameterOverrides overrides) {
    ParameterValues values;
    for (const auto& [name, value] : overrides) values.emplace_back(std::string(name), value);
    return values;
}

}  // namespace

void assignBodyParameters(const platform::Ref<kit::BodyShape>& clip, const ParameterValues& differences) {
    assign<kit::BodyParameters>(static_cast<kit::BodyParameters&>(*clip), kit::bodyParameterTable(),
                                differences);
}

void assignJointParameters(const platform::Ref<kit::Joint>& clip, const ParameterValues& differences) {
    assign<kit::JointParameters>(static_cast<kit::JointParameters&>(*clip), kit::jointParameterTable(),
                                 differences);
}

void configureBody(kit::BodyShape& clip, ParameterOverrides overrides) {
    assignBodyParameters(platform::Ref<kit::BodyShape>(&clip), valuesOf(overrides));
}

void configureJoint(kit::Joint& clip, ParameterOverrides overrides) {
    assignJointParameters(platform::Ref<kit::Joint>(&clip), valuesOf(overrides));
}

void configureBodyChild(platform::DisplayObjectContainer& parent, std::string_view name, ParameterOverrides overrides) {
    assignBodyParameters(parent.child<kit::BodyShape>(name), valuesOf(overrides));
}

void configureJointChild(platform::DisplayObjectContainer& parent, std::string_view name, ParameterOverrides overrides) {
    assignJointParameters(parent.child<kit::Joint>(name), valuesOf(overrides));
}

ParameterValues jointValues(const JointRow& row) {
    ParameterValues values{{"type", platform::Value(row.type)},
                           {"target1Name", platform::Value(row.target1Name)},
                           {"target2Name", platform::Value(row.target2Name)}};
    // False and zero are left out and fall to the toolkit's defaults. A row with limits -10 and 0
    // yields a lowerLimit entry and no upperLimit.
    if (row.enableLimit) values.emplace_back("enableLimit", platform::Value(true));
    if (row.lowerLimit != 0) values.emplace_back("lowerLimit", platform::Value(row.lowerLimit));
    if (row.upperLimit != 0) values.emplace_back("upperLimit", platform::Value(row.upperLimit));
    // Appended last, so an entry here cannot override a column already written above.
    values.insert(values.end(), row.other.begin(), row.other.end());
    return values;
}

}  // namespace objects
