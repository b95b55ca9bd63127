// A requirement's texts: the symbol must show each text exactly on its frame (the keyframe in
// effect there, in any layer), so a number printed in the artwork can be checked against code.
#include <gtest/gtest.h>

#include "content/json_text.h"
#include "content/package_checks.h"
#include "content/package_parser.h"

namespace {

content::PackageRecords note() {
    auto contents = content::parseContentFile(content::parseJsonText(R"({"symbols": {"Note": {"frames": 4, "layers": [
        {"name": "paper", "keyframes": [{"frame": 1, "elements": [{"text": "call me"}]}]},
        {"name": "number", "keyframes": [{"frame": 1, "elements": [{"text": "111"}]},
                                         {"frame": 3, "elements": [{"text": "2125550148"}]},
                                         {"frame": 4, "elements": []}]}]}}})"),
                                              "fixture.json");
    content::PackageRecords records;
    for (auto& symbol : contents.symbols) records.symbols.emplace(symbol.className, symbol);
    return records;
}

TEST(RequirementTexts, EachTextMustShowOnItsFrame) {
    struct Row {
        int frame;
        const char* text;
        bool shown;
    };
    const Row rows[] = {
        {3, "2125550148", true},   // its own keyframe
        {1, "call me", true},      // another layer
        {2, "111", true},          // the keyframe before stays in effect
        {2, "2125550148", false},  // not yet
        {4, "2125550148", false},  // an empty keyframe ends it
        {3, "212555014", false},   // exactly, not a part
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.frame) + " " + row.text);
        const content::Requirement requirement{.symbol = "Note", .instances = {}, .labels = {}, .minimumFrames = 0,
                                               .declaredBy = "Level20", .texts = {{row.frame, row.text}}};
        const auto problems = content::checkRequirements(note(), {requirement});
        EXPECT_EQ(problems.empty(), row.shown);
        if (!row.shown && !problems.empty()) {
            EXPECT_EQ(problems.front().text(), "fixture.json: symbols.Note: Level20 needs the text \"" +
                                                   std::string(row.text) + "\" on frame " +
                                                   std::to_string(row.frame) + ", which it does not show");
        }
    }
}

}  // namespace
