// Text of a file quoted in a message: control characters are written out, everything else kept.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/errors.h"
#include "platform/core/printable_text.h"
#include "platform/core/trace.h"
#include "platform/sound/sound_recipe.h"
#include "support/trace_capture.h"

namespace {

TEST(PrintableText, ControlCharactersAreWrittenOutAndTheRestIsKept) {
    struct Case {
        const char* what;
        std::string text;
        std::string shown;
    };
    // Two forms appear in the results. Control characters and bytes that are not valid UTF-8 are
    // written byte by byte, as \xe2\x86 for a character cut short, while valid but invisible
    // characters become one code point, as EF BB BF becomes <U+FEFF>. The explicit length 11 keeps
    // the NUL, where a plain C string would end. Literals such as "\xc2\x9b" "2J" are split
    // because a hex escape would otherwise swallow the digit after it.
    const Case cases[] = {
        {"printable ASCII", "levels/races.json: \"a\\b\" 'x'", "levels/races.json: \"a\\b\" 'x'"},
        {"tab, line feed, carriage return", "a\tb\nc\r\r", "a\\tb\\nc\\r\\r"},
        {"escape, bell, NUL, DEL", std::string("\x1b[31mred\x07\0\x7f", 11), "\\x1b[31mred\\x07\\x00\\x7f"},
        {"UTF-8 characters", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8e\xaf \xc2\xa0", "caf\xc3\xa9 \xe2\x86\x92 \xf0\x9f\x8e\xaf \xc2\xa0"},
        {"a C1 control (CSI)", "\xc2\x9b" "2J", "\\xc2\\x9b2J"},
        {"a byte that starts no character", "\x80\xff", "\\x80\\xff"},
        {"a character cut short", "\xe2\x86", "\\xe2\\x86"},
        {"an overlong form", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a byte-order mark", "\xef\xbb\xbf# The files", "<U+FEFF># The files"},
        {"a zero-width space and joiner", "a\xe2\x80\x8b" "b\xe2\x80\x8d", "a<U+200B>b<U+200D>"},
        {"a right-to-left override and its end", "x\xe2\x80\xaegnp.exe\xe2\x80\xac", "x<U+202E>gnp.exe<U+202C>"},
        {"direction isolates and marks", "\xe2\x81\xa6\xe2\x81\xa9\xe2\x80\x8f\xd8\x9c", "<U+2066><U+2069><U+200F><U+061C>"},
        {"a soft hyphen, a word joiner, a tag", "\xc2\xad\xe2\x81\xa0\xf3\xa0\x80\x81", "<U+00AD><U+2060><U+E0001>"},
        {"variation selectors (U+FE0F, U+E0100)", "\xe2\x9d\xa4\xef\xb8\x8f \xf3\xa0\x84\x80", "\xe2\x9d\xa4<U+FE0F> <U+E0100>"},
        {"a blank Braille pattern, a shorthand format control", "a\xe2\xa0\x80" "b\xf0\x9b\xb2\xa0", "a<U+2800>b<U+1BCA0>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::printableText(c.text), c.shown) << c.what;
        // Shown text must be a fixed point, so a message that passes through the function twice is
        // not escaped twice. This holds because backslashes themselves are left as they are.
        EXPECT_EQ(platform::printableText(c.shown), c.shown) << c.what << ": shown again, it stays";
    }
}

// Where a message of the runtime quotes a file, the file's control characters do not reach the
// terminal: an error a handler throws, traced by the containment, and a sound recipe's problem.
TEST(PrintableText, TracedErrorsAndRecipeProblemsShowTheirFilesControlCharacters) {
    test_support::TraceCapture trace;
    // The exception does not leave runContained(); it is traced with its class name, its message
    // and the context given as first argument, here "test".
    platform::runContained("test", [] { throw platform::ArgumentError("element \"a\x1b[2J\x07\": bad"); });
    // Restored before the assertions, so that their own output is not captured.
    trace.restore();
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"[error] ArgumentError: element \"a\\x1b[2J\\x07\": bad (in test)"});

    const auto result = platform::parseRecipe(
        nlohmann::json::parse(R"({"duration": 1, "layers": [{"wave": "\u001b]0;title\u0007"}]})"), "x.json");
    // ASSERT rather than EXPECT, as front() on an empty vector is undefined.
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors.front().toString(),
              "x.json: /layers/0/wave: unknown wave \"\\x1b]0;title\\x07\"; expected sine, square, saw, triangle or noise");
}

}  // namespace
