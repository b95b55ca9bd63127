#include "platform/json_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// `count` keys "k0".. with the value of their place, then `tail` (a JSON fragment) if given.
std::string objectText(int count, const std::string& tail = "") {
    std::string text = "{";
    for (int i = 0; i < count; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    if (!tail.empty()) text += (count ? "," : "") + tail;
    return text + "}";
}

// Wide objects are indexed, narrow ones searched: either way the document is the one the
// library's own parser builds, key order and repeated keys included (first place, last value).
TEST(JsonReader, BuildsTheSameDocumentAsTheLibraryWhateverTheWidth) {
    struct Case {
        const char* why;
        std::string text;
    };
    const std::vector<Case> cases{
        {"a repeated key in a narrow object", R"({"b":1,"a":2,"b":3})"},
        {"a repeated key in a wide object", objectText(200, R"("k3":"again","k199":[1,{"x":2}])")},
        {"a repeated key just as the object becomes wide", objectText(31, R"("k0":"again","new":1,"k30":2)")},
        {"wide objects inside arrays inside wide objects",
         objectText(40, R"("list":[)" + objectText(50) + "," + objectText(33, R"("k1":null)") + "]")},
        {"scalars of every kind", R"([null,true,false,-3,18446744073709551615,0.5,"s",{},[]])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        nlohmann::ordered_json ordered;
        ASSERT_FALSE(readJson(c.text, ordered, 16));
        EXPECT_EQ(ordered.dump(), nlohmann::ordered_json::parse(c.text).dump());
        nlohmann::json sorted;
        ASSERT_FALSE(readJson(c.text, sorted, 16));
        EXPECT_EQ(sorted, nlohmann::json::parse(c.text));
    }
}

TEST(JsonReader, ErrorsNameTheirPlace) {
    struct Case {
        std::string text;
        std::string place;
        std::string message;
    };
    const std::vector<Case> cases{
        {"{\"a\":1,\n \"b\":}", "line 2, column 6", "syntax error"},
        {"[[[[1]]]]", "line 1, column 4", "nested deeper than 3 levels"},
    };
    for (const Case& c : cases) {
        nlohmann::ordered_json document;
        const auto error = readJson(c.text, document, 3);
        ASSERT_TRUE(error) << c.text;
        EXPECT_EQ(error->place(), c.place) << c.text;
        EXPECT_NE(error->message.find(c.message), std::string::npos) << error->message;
    }
}

}  // namespace
}  // namespace platform
