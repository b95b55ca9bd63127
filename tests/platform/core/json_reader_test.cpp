#include "platform/core/json_reader.h"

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
// library's own parser builds, key order included.
TEST(JsonReader, BuildsTheSameDocumentAsTheLibraryWhateverTheWidth) {
    struct Case {
        const char* why;
        std::string text;
    };
    const std::vector<Case> cases{
        {"a narrow object", R"({"b":1,"a":2,"c":3})"},
        {"a wide object", objectText(200, R"("z3":"again","z199":[1,{"x":2}])")},
        {"an object just as it becomes wide", objectText(31, R"("z0":"again","new":1,"z30":2)")},
        {"wide objects inside arrays inside wide objects",
         objectText(40, R"("list":[)" + objectText(50) + "," + objectText(33, R"("z1":null)") + "]")},
        {"scalars of every kind", R"([null,true,false,-3,18446744073709551615,0.5,"s",{},[]])"},
        {"one key in two objects", R"({"a":{"a":1},"b":{"a":2}})"},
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

// A key given twice in one object, however spelt, is refused at the second one, in either kind
// of document: the library's builder would keep one value and lose the other without a word.
TEST(JsonReader, AKeyGivenTwiceInOneObjectIsRefusedAtItsPlace) {
    struct Case {
        const char* why;
        std::string text;
        std::string second;  // the refusal points at the last place of this text
        std::string key;
    };
    const std::vector<Case> cases{
        {"in a narrow object", "{\"b\":1,\"a\":2,\n \"b\":3}", "\"b\"", "b"},
        {"spelt with an escape", R"({"volume":1, "vol\u0075me":2})", "\"vol\\u", "volume"},
        {"in a wide object", objectText(200, R"("k3":"again")"), "\"k3\"", "k3"},
        {"just as the object becomes wide", objectText(31, R"("k0":"again")"), "\"k0\"", "k0"},
        {"inside an array", R"([{"x":1},{"y":{"z":1,"z":2}}])", "\"z\"", "z"},
        {"a colon inside a string before it", R"({"a:":"b:", "a":1, "a":2})", "\"a\"", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string place = json_reading::errorAt(c.text, c.text.rfind(c.second), "").place();
        nlohmann::ordered_json ordered;
        nlohmann::json sorted;
        for (const auto& error : {readJson(c.text, ordered, 16), readJson(c.text, sorted, 16)}) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->message, "key \"" + c.key + "\" given twice in one object");
            EXPECT_EQ(error->place(), place);
        }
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
