// The rig classes take their bodies and joints from the rig sources compiled into the program:
// every parameter a source row gives reaches the row the class applies, limits that a source
// stores without enabling stay disabled, a source that is not compiled in is refused, and every
// source's symbol is built by a rig row that applies that source's tables.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "Tamsel2CS6_fla/rig_clip.h"
#include "Tamsel2CS6_fla/rig_tables.h"
#include "platform/display/symbol.h"
#include "support/game_content.h"

namespace {

using Tamsel2CS6_fla::PlacedClip;
using Tamsel2CS6_fla::rigTables;

const PlacedClip& rowOf(const std::vector<PlacedClip>& rows, const std::string& instance) {
    for (const auto& row : rows)
        if (row.instance == instance) return row;
    throw std::out_of_range("no row " + instance);
}

std::optional<platform::Value> parameter(const PlacedClip& row, const std::string& name) {
    for (const auto& [key, value] : row.differs)
        if (key == name) return value;
    return std::nullopt;
}

TEST(RigTables, EveryParameterOfASourceRowReachesTheClassRow) {
    const auto rows = rigTables("miss03");
    struct Case {
        const char* instance;
        const char* parameter;
        std::optional<std::string> expected;  // as text; nullopt: not set
    };
    const Case cases[] = {
        {"armB1", "reportBeginContact", "true"},  // a body's own parameters
        {"armB1", "density", "0.5"},
        {"__id25_", "enableLimit", "true"},  // "limits" turn the limit on
        {"__id25_", "lowerLimit", "-2"},
        {"__id27_", "type", "Weld"},  // a weld whose limits are set through its parameters
        {"__id27_", "enableLimit", "true"},
        {"__id33_", "lowerLimit", "-0.3"},  // stored limits that are never enabled
        {"__id33_", "upperLimit", "0.3"},
        {"__id33_", "enableLimit", std::nullopt},
        {"__id29_", "target2Name", ""},  // the anchor names one body only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.instance) + "." + c.parameter);
        const auto value = parameter(rowOf(rows, c.instance), c.parameter);
        ASSERT_EQ(value.has_value(), c.expected.has_value());
        if (value) {
            EXPECT_EQ(value->toString(), *c.expected);
        }
    }
}

TEST(RigTables, ASourceThatIsNotCompiledInIsRefused) {
    EXPECT_THROW(rigTables("noSuchRig"), std::invalid_argument);
}

// A rig is written once, in its source: no symbol made from a source has a class of its own
// that could drift from the tables the content was generated from.
TEST(RigTables, EverySourcesSymbolIsARigRowApplyingThatSourcesTables) {
    ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
    for (std::size_t i = 0; i < Tamsel2CS6_fla::kRigTablesTextCount; ++i) {
        const auto& source = Tamsel2CS6_fla::kRigTablesTexts[i];
        SCOPED_TRACE(std::string("tools/rigs/") + source.source + ".json");
        auto rig = platform::createSymbolAs<Tamsel2CS6_fla::RigClip>(source.symbol);
        ASSERT_TRUE(rig) << source.symbol << " is not built by a rig row";
        const auto tables = rigTables(source.source);
        ASSERT_EQ(rig->row().placed.size(), tables.size());
        for (std::size_t row = 0; row < tables.size(); ++row) {
            EXPECT_EQ(rig->row().placed[row].instance, tables[row].instance);
            EXPECT_EQ(rig->row().placed[row].differs, tables[row].differs) << tables[row].instance;
        }
    }
}

}  // namespace
