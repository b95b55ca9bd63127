/*
 * Finds a rig's embedded text by source name and turns it into placed rows in two stages.
 * rigTables splits the list of instance names at once and wraps the JSON in a reader; parse runs
 * only when the rows are first asked for. An unknown source therefore fails at the call, but
 * malformed JSON only at that first read.
 */
#include "Tamsel2CS6_fla/rig_tables.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Tamsel2CS6_fla {
namespace {

// Integers become doubles as well, so 1 is stored as 1.0. A null, array or object falls through to
// the string conversion, which throws and is reported by parse.
platform::Value parameterValue(const nlohmann::json& value) {
    if (value.is_boolean()) return platform::Value(value.get<bool>());
    if (value.is_number()) return platform::Value(value.get<double>());
    return platform::Value(value.get<std::string>());
}

objects::ParameterValues parameterValues(const nlohmann::json& differs) {
    objects::ParameterValues values;
    for (const auto& [name, value] : differs.items()) values.emplace_back(name, parameterValue(value));
    return values;
}

// nlohmann's object keeps its keys sorted; the rows keep the source's order of keys only where it
// matters, and parameter sets are applied in alphabetical order anyway.
std::vector<PlacedClip> parse(std::string_view source, const char* text) {
    std::vector<PlacedClip> rows;
    try {
        const auto tables = nlohmann::json::parse(text);
        // Bodies go before joints, the order in which the instance list names them. An entry
        // without "differs" gets an empty parameter set.
        for (const auto& body : tables.at("bodies"))
            rows.push_back({body.at("instance").get<std::string>(), parameterValues(body.value("differs", nlohmann::json::object()))});
        for (const auto& joint : tables.at("joints")) {
            const auto instance = joint.at("instance").get<std::string>();
            const auto other = parameterValues(joint.value("differs", nlohmann::json::object()));
            // The presence of "limits" alone enables the limit: [-0.5, 1.5] gives lower -0.5 and
            // upper 1.5.
            if (joint.contains("limits"))
                rows.push_back(limitedJointRow(instance, joint.at("type").get<std::string>(),
                                               joint.at("target1Name").get<std::string>(),
                                               joint.at("target2Name").get<std::string>(),
                                               joint.at("limits").at(0).get<double>(),
                                               joint.at("limits").at(1).get<double>(), other));
            else
                rows.push_back(jointRow(instance, joint.at("type").get<std::string>(),
                                        joint.at("target1Name").get<std::string>(),
                                        joint.at("target2Name").get<std::string>(), other));
        }
    } catch (const nlohmann::json::exception& error) {
        // Rethrown with the source name, since the JSON error alone does not say which rig failed.
        throw std::invalid_argument("rig tables of " + std::string(source) + ": " + error.what());
    }
    return rows;
}

}  // namespace

PlacedRows rigTables(std::string_view source) {
    for (std::size_t i = 0; i < kRigTablesTextCount; ++i) {
        const RigTablesText& tables = kRigTablesTexts[i];
        if (source != tables.source) continue;
        std::vector<std::string> instances;
        // For "a\nb\n" the first pass takes "a" and drops two characters, the second takes "b" and
        // leaves nothing. A last name without '\n' is still taken whole.
        for (std::string_view names(tables.instances); !names.empty();) {
            const std::size_t end = names.find('\n');
            instances.emplace_back(names.substr(0, end));
            names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
        }
        // The reader keeps a reference, which stays valid because the entry belongs to a global
        // array.
        return PlacedRows(std::move(instances), [&tables] { return parse(tables.source, tables.json); });
    }
    throw std::invalid_argument("no rig source tools/rigs/" + std::string(source) + ".json is compiled in");
}

}  // namespace Tamsel2CS6_fla
