// The scan of a content file's names vouches only for what a JSON parser reads the same way: what
// it accepts, a strict parser accepts with the same names; a syntax error it never accepts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/file_names_scan.h"
#include "content/json_text.h"

namespace {

// No sort is needed: nlohmann::json keeps object keys in a std::map by default, so items() yields
// them in order. A missing section gives an empty list, which matches a scan that found no names.
std::vector<std::string> sortedKeys(const nlohmann::json& document, const char* section) {
    std::vector<std::string> keys;
    if (document.contains(section))
        for (const auto& [key, value] : document.at(section).items()) keys.push_back(key);
    return keys;
}

// The scan reports names in file order, so they are sorted, as strings, to compare with the
// parser's ordered keys.
std::vector<std::string> sorted(const std::vector<std::string_view>& names) {
    std::vector<std::string> copy(names.begin(), names.end());
    std::sort(copy.begin(), copy.end());
    return copy;
}

// When the scan accepts `text`, a strict parser reads it, with the same names.
void expectParserAgrees(const std::string& text) {
    content::FileNames names;
    // The agreement is one-sided. The scan may refuse valid JSON, so a refusal ends the check
    // without a failure.
    if (!content::scanFileNames(text, names)) return;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        ADD_FAILURE() << "the scan accepted what the parser refuses: " << error.what();
        return;
    }
    EXPECT_EQ(sorted(names.symbols), sortedKeys(document, "symbols"));
    EXPECT_EQ(sorted(names.bitmaps), sortedKeys(document, "bitmaps"));
}

// nested(2) gives {"symbols": {"A": [[1]]}}: the brackets come on top of the two objects around
// them, so nested(100) is 102 levels deep.
std::string nested(int levels) {
    return R"({"symbols": {"A": )" + std::string(static_cast<std::size_t>(levels), '[') + "1" +
           std::string(static_cast<std::size_t>(levels), ']') + "}}";
}

TEST(FileNamesScan, AcceptsOnlyWhatTheParserReadsAlike) {
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    const Case cases[] = {
        {"a plain file", "{\"symbols\": {\"A\": {}, \"B\": {\"x\": [1, 2.5, -3e2, 0, -0.5E+3, true, false, null, \"s\"]}},\n"
                         "\t\"bitmaps\": {\"p\": {\"w\": 2}}, \"other\": {\"symbols\": {\"C\": 1}}}\r\n",
         true},
        {"no sections", "{}", true},
        {"text in several scripts", "{\"symbols\": {\"A\": {\"t\": \"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"}}}", true},
        {"simple escapes", R"({"symbols": {"A": {"t": "a\"b\\c\/d\b\f\n\r\t"}}})", true},
        {"nested a hundred deep", nested(100), true},
        {"nested past the parser's limit", nested(1100), false},
        {"a trailing comma in an array", R"({"symbols": {"A": [1, 2,]}})", false},
        {"a trailing comma in an object", R"({"symbols": {"A": {},}})", false},
        {"a missing colon", R"({"symbols": {"A" {}}})", false},
        {"an unclosed string", R"({"symbols": {"A: {}}})", false},
        {"an unclosed object", R"({"symbols": {"A": {})", false},
        {"a control character in a string", "{\"symbols\": {\"A\": \"a\x01\"}}", false},
        {"an unknown escape", R"({"symbols": {"A": "\x41"}})", false},
        {"a \\u escape", R"({"symbols": {"A": "\u0041"}})", false},
        {"a name with an escape", R"({"symbols": {"A\"B": {}}})", false},
        {"a leading zero", R"({"symbols": {"A": 01}})", false},
        {"a bare point", R"({"symbols": {"A": 1.}})", false},
        {"a leading point", R"({"symbols": {"A": .5}})", false},
        {"a lone minus", R"({"symbols": {"A": -}})", false},
        {"an empty exponent", R"({"symbols": {"A": 1e}})", false},
        {"an exponent out of range", R"({"symbols": {"A": 1e400}})", false},
        {"an integer past 64 bits", R"({"symbols": {"A": 123456789012345678901}})", false},
        {"a number run into a letter", R"({"symbols": {"A": 12a}})", false},
        {"a cut literal", R"({"symbols": {"A": tru}})", false},
        {"a literal run on", R"({"symbols": {"A": truex}})", false},
        {"a root that is an array", R"([{"symbols": {}}])", false},
        {"two roots", R"({"symbols": {}} {})", false},
        {"a section given twice", R"({"symbols": {"A": {}}, "symbols": {"B": {}}})", false},
        {"a section that is not an object", R"({"symbols": ["A"]})", false},
        {"a byte-order mark", "\xEF\xBB\xBF{\"symbols\": {}}", false},
        {"an overlong character", "{\"symbols\": {\"A\": \"\xC0\x80\"}}", false},
        {"a lone continuation byte", "{\"symbols\": {\"A\": \"\x80\"}}", false},
        {"an encoded surrogate", "{\"symbols\": {\"A\": \"\xED\xA0\x80\"}}", false},
        {"a character past U+10FFFF", "{\"symbols\": {\"A\": \"\xF4\x90\x80\x80\"}}", false},
        {"a cut character", "{\"symbols\": {\"A\": \"\xE2\x82\"}}", false},
        {"empty text", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        content::FileNames names;
        // Pins the decision itself, which expectParserAgrees cannot do: it passes on any refusal,
        // even of a text that should be accepted.
        EXPECT_EQ(content::scanFileNames(c.text, names), c.accepted);
        expectParserAgrees(c.text);
    }
}

TEST(FileNamesScan, NamesComeInFileOrder) {
    content::FileNames names;
    // Z before A, and q before p, would come out the other way round if sorted. X belongs to an
    // object inside Z, so it is no symbol name, and the sections may stand in either order.
    ASSERT_TRUE(content::scanFileNames(R"({"bitmaps": {"q": {}, "p": {}}, "symbols": {"Z": {"symbols": {"X": 1}}, "A": 2}})",
                                       names));
    EXPECT_EQ(names.symbols, (std::vector<std::string_view>{"Z", "A"}));
    EXPECT_EQ(names.bitmaps, (std::vector<std::string_view>{"q", "p"}));
}

// The package as shipped takes the fast path, file by file, and the scan finds what the parser finds.
TEST(FileNamesScan, EveryFileOfThePackageIsScannedAlike) {
    const std::filesystem::path package = MARKSMAN_SOURCE_DIR "/content";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(package)) {
        // The first component of the path relative to the package names the top folder, so
        // sounds/x.json is skipped, while a file in a folder named sounds further down is still
        // scanned.
        if (entry.path().extension() != ".json" || entry.path().lexically_relative(package).begin()->string() == "sounds")
            continue;
        SCOPED_TRACE(entry.path().string());
        const std::string text = content::readFileText(entry.path().string());
        content::FileNames names;
        // Needed beside the call below, which returns quietly when the scan refuses the text.
        EXPECT_TRUE(content::scanFileNames(text, names));
        expectParserAgrees(text);
        ++files;
    }
    // Without this, a folder with no matching files would pass with nothing checked.
    EXPECT_GT(files, 0);
}

}  // namespace
