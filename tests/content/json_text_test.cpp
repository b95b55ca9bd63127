/*
 * Feeds good and bad JSON text to parseJsonText and to ContentDocumentReader and checks the
 * ContentError that comes back. An error is looked at in parts: place() says where, problem() says
 * what. The place is a line and column for malformed text, but a path such as x[0] for a repeated
 * key. One test compares the whole what() of both readers, so a change to the message of one has
 * to be matched by the other.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/content_error.h"
#include "content/json_text.h"

namespace {

struct MalformedCase {
    const char* why;
    std::string text;
    std::string place;
    std::string problemFragment;
};

TEST(JsonText, MalformedTextNamesLineAndColumn) {
    // Columns count from 1. Text that stops too early is placed one past its end: {"a has three
    // characters, so column 4. A number too large for a double is placed at its last character
    // (-2e999 fills columns 11 to 16, so 16), an integer beyond 64 bits at its first (column 13).
    // 18446744073709551615, which is 2^64 - 1, still passes; the error in that array is the second
    // number, at column 24.
    const MalformedCase cases[] = {
        {"missing comma between members", "{\n  \"a\": 1\n  \"b\": 2\n}", "line 3, column 5", "expected '}'"},
        {"unterminated string", "{\"symbols\": {\"A\": \"open", "line 1, column 24", "missing closing quote"},
        {"trailing comma", "[1, 2,]", "line 1, column 7", "syntax error"},
        {"empty file", "", "line 1, column 1", "unexpected end of input"},
        {"nesting bomb stops before the parser", std::string(100000, '['), "line 1, column 49", "nested deeper"},
        {"a string without its end", "{\"a", "line 1, column 4", "missing closing quote"},
        {"a number beyond a double's range", "{\n \"x\": [1, -2e999]}", "line 2, column 16",
         "number overflow parsing '-2e999'"},
        {"invalid bytes are escaped, not echoed", "{\"x\": \x80}", "line 1, column 7", "\\x80'"},
        {"no library prefix", "{\"x\": 1e400}", "line 1, column 11", "number overflow"},
        {"an integer beyond 64 bits", "{\"x\": \"-1\",\n \"y\": [1e3, -9223372036854775809]}", "line 2, column 13",
         "integer beyond 64 bits"},
        {"an integer beyond 64 bits, unsigned", "[18446744073709551615, 100000000000000000000]", "line 1, column 24",
         "integer beyond 64 bits"},
        {"a byte-order mark first", "\xEF\xBB\xBF{\"symbols\": {}}", "line 1, column 1",
         "starts with a byte-order mark (U+FEFF)"},
        {"brackets inside strings do not count", "{\"a\": \"" + std::string(100, '[') + "\", }", "line 1, column 111",
         "syntax error"},
    };
    for (const auto& c : cases) {
        try {
            content::parseJsonText(c.text);
            ADD_FAILURE() << c.why << ": no error";
        } catch (const content::ContentError& error) {
            EXPECT_EQ(error.place(), c.place) << c.why;
            EXPECT_NE(error.problem().find(c.problemFragment), std::string::npos) << c.why << ": " << error.problem();
            EXPECT_EQ(error.problem().find("json.exception"), std::string::npos) << error.problem();
            // The message has to be printable ASCII, 0x20 to 0x7e, so the byte 0x80 may appear
            // only spelled out as \x80. A line break in a message would fail here too.
            for (unsigned char byte : error.problem()) EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << c.why;
        }
    }
}

TEST(JsonText, NestingUpToTheLimitParses) {
    // 48 open brackets are the deepest nesting accepted; the extra pair below makes 49, the same
    // limit that puts the nesting bomb's error at column 49.
    std::string text = std::string(48, '[') + std::string(48, ']');
    EXPECT_NO_THROW(content::parseJsonText(text));
    EXPECT_THROW(content::parseJsonText("[" + text + "]"), content::ContentError);
}

// Keys are compared as they read, escapes decoded: two spellings of one key are one key given twice.
TEST(JsonText, RepeatedKeysAreErrorsNotSilentlyDropped) {
    struct Case {
        std::string text;
        std::string place;
        std::string problem;
    };
    const Case cases[] = {
        {R"({"symbols": {"A": {}, "B": {},)" "\n" R"("A": {"frames": 2}}})", "symbols", R"(key "A" given twice)"},
        {R"({"symbols": {"A": {"layers": [{"keyframes": [{"frame": 1, "frame": 2}]}]}}})",
         "symbols.A.layers[0].keyframes[0]", R"(key "frame" given twice)"},
        {R"({"a\"b": 1, "a\"b": 1})", "", R"(key "a"b" given twice)"},
        {R"({"symbols": {"Zed": {}, "\u005aed": {}}})", "symbols", R"(key "Zed" given twice)"},
        {R"({"a/": 1, "a\/": 2})", "", R"(key "a/" given twice)"},
        {R"({"x": [{"\u00e9": 1, "\u00E9": 2}]})", "x[0]", "key \"\xc3\xa9\" given twice"},
        {R"({"symbols": {"A": {}, "B": {}, "C": {}, "D": {}, "E": {}, "F": {}, "G": {}, "H": {}, "I": {}, "\u0041": {}}})",
         "symbols", R"(key "A" given twice)"},
    };
    for (const auto& c : cases) {
        // Both readers must refuse the same text with the same place and problem.
        for (bool tree : {true, false}) {
            try {
                if (tree) {
                    content::parseJsonText(c.text);
                } else {
                    content::ContentDocumentReader reader;
                    reader.read(c.text);
                }
                ADD_FAILURE() << c.text;
            } catch (const content::ContentError& error) {
                EXPECT_EQ(error.place(), c.place) << c.text;
                EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
            }
        }
    }
    // Equal keys in different objects are fine.
    EXPECT_NO_THROW(content::parseJsonText(R"({"a": {"x": 1}, "b": {"x": 2}, "c": [{"x": 1}, {"x": 2}], "d": ["x", "x"]})"));
}

// The loader's reader parses most files the fast way; every text must give the tree's message.
TEST(JsonText, TheLoadersReaderReportsWhatTheTreeReports) {
    const std::string texts[] = {
        "{\n  \"a\": 1\n  \"b\": 2\n}",
        std::string(100000, '['),
        std::string(49, '[') + std::string(49, ']'),
        R"({"symbols": {"A": {}, "B": {},)" "\n" R"("A": {"frames": 2}}})",
        R"({"a": 1, "b": {"c": [1, {"d": 1, "d": 2}]}})",
        R"({"a/": 1, "a\/": 2})",
        "{\"x\": 1e400}",
        "{\"x\": \x80}",
        R"({"x": "\ud800"})",
        "",
        "[1, 2,]",
        "{\"x\": 1} 2",
    };
    for (const auto& text : texts) {
        // Starting from the same marker turns a disagreement about whether a text parses into a
        // plain string difference. Two successful parses would also compare equal, so this test
        // alone does not show that a text is refused.
        std::string tree = "(parsed)", fast = "(parsed)";
        try {
            content::parseJsonText(text);
        } catch (const content::ContentError& error) {
            tree = error.what();
        }
        try {
            content::ContentDocumentReader reader;
            reader.read(text);
        } catch (const content::ContentError& error) {
            fast = error.what();
        }
        // The cut to 80 characters keeps the text of 100,000 brackets out of a failure message.
        EXPECT_EQ(fast, tree) << text.substr(0, 80);
    }
}

TEST(JsonText, UnreadableFileIsAContentError) {
    EXPECT_THROW(content::readFileText("/nonexistent/content.json"), content::ContentError);
}

}  // namespace
