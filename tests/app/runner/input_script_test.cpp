/*
 * Checks scripted input from its text form to its hand-out by frame. Text enters through
 * parseInputScript, or through loadInputScript from a file, and the result carries either a script
 * or an error, so the tests check parsed.script before they read events. The last test gives a
 * parsed script to InputScriptCursor and asks it for rising frame numbers.
 */
#include "app/runner/input_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace app {
namespace {

using Kind = ScriptedInput::Kind;

// The default id 1 is what a script line without an ID must give: "2 tap 240 160" is expected with
// touch id 1.
ScriptedInput pointer(int frame, Kind kind, double x, double y, int id = 1) {
    ScriptedInput e;
    e.frame = frame;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.touchId = id;
    return e;
}

ScriptedInput other(int frame, Kind kind, int keyCode = 0) {
    ScriptedInput e;
    e.frame = frame;
    e.kind = kind;
    e.keyCode = keyCode;
    return e;
}

TEST(InputScript, ParsesEveryActionInFileOrder) {
    // The comment line, blank line, trailing comment, CRLF ending, leading tab and last line
    // without a newline must neither add nor lose an event.
    const char* text =
        "# a drag with a second finger, keys and focus\n"
        "\n"
        "2 tap 240 160\n"
        "3 down 10.5 -20 2   # second finger\r\n"
        "3 move 11 -19.25 2\n"
        "\t4 up 12 -19 2\n"
        "5 key down 37\n"
        "6 key up 37\n"
        "7 deactivate\n"
        "9 activate";
    const auto parsed = parseInputScript(text, "drag.txt");
    ASSERT_TRUE(parsed.script) << parsed.error;
    // A tap stands for a pointer down and a pointer up in the same frame, so the eight action
    // lines give nine events.
    const std::vector<ScriptedInput> expected{
        pointer(2, Kind::PointerDown, 240, 160), pointer(2, Kind::PointerUp, 240, 160),
        pointer(3, Kind::PointerDown, 10.5, -20, 2), pointer(3, Kind::PointerMove, 11, -19.25, 2),
        pointer(4, Kind::PointerUp, 12, -19, 2), other(5, Kind::KeyDown, 37), other(6, Kind::KeyUp, 37),
        other(7, Kind::Deactivate), other(9, Kind::Activate),
    };
    EXPECT_EQ(parsed.script->events, expected);
}

TEST(InputScript, ErrorsNameFileLineAndProblem) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1 tap 1 2\nx tap 1 2\n", "s.txt:2: frame 'x' is not a whole number"},
        {"0 tap 1 2\n", "s.txt:1: frame '0'"},
        {"1000001 tap 1 2\n", "s.txt:1: frame '1000001'"},
        {"3\n", "s.txt:1: missing action"},
        {"3 click 1 2\n", "s.txt:1: unknown action 'click'"},
        {"3 tap 1\n", "s.txt:1: expected 'FRAME tap X Y [ID]'"},
        {"3 move 1 2 3 4\n", "s.txt:1: expected 'FRAME move X Y [ID]'"},
        {"3 tap nan 2\n", "s.txt:1: x 'nan'"},
        {"3 tap 1 1e9\n", "s.txt:1: y '1e9'"},
        {"3 down 1 2 0\n", "s.txt:1: touch id '0'"},
        {"3 down 1 2 1001\n", "s.txt:1: touch id '1001'"},
        {"3 key press 37\n", "s.txt:1: key 'press': expected down or up"},
        {"3 key down 256\n", "s.txt:1: key code '256'"},
        {"3 key down\n", "s.txt:1: expected 'FRAME key down|up CODE'"},
        {"3 activate now\n", "s.txt:1: expected 'FRAME activate'"},
        {"5 tap 1 2\n4 tap 1 2\n", "s.txt:2: frame 4 comes after frame 5"},
        {"1 tap 1 2\x01\n", "s.txt:1: control character"},
        {std::string("1 tap 1 2 ") + std::string(kMaxScriptLineLength, ' ') + "\n", "s.txt:1: line longer than"},
    };
    for (const auto& [text, message] : cases) {
        const auto parsed = parseInputScript(text, "s.txt");
        EXPECT_FALSE(parsed.script) << text;
        EXPECT_NE(parsed.error.find(message), std::string::npos) << "got '" << parsed.error << "' for " << text;
    }
}

TEST(InputScript, MissingFileIsAClearError) {
    const auto parsed = loadInputScript("/nonexistent/dir/script.txt");
    EXPECT_FALSE(parsed.script);
    EXPECT_EQ(parsed.error, "/nonexistent/dir/script.txt: cannot open the input script");
}

TEST(InputScript, LoadsFromFile) {
    const std::string path = testing::TempDir() + "input_script_test.txt";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // it is loaded.
    std::ofstream(path) << "4 tap 1 2 3\n";
    const auto parsed = loadInputScript(path);
    // Removed before the ASSERT, which on failure would leave the test early and the file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(parsed.script) << parsed.error;
    EXPECT_EQ(parsed.script->events.size(), 2u);
}

TEST(InputScript, CursorHandsOutEachFrameOnceAndSkipsPastFrames) {
    const auto parsed = parseInputScript("1 key down 1\n3 key down 3\n3 key up 3\n5 key down 5\n", "c.txt");
    ASSERT_TRUE(parsed.script);
    InputScriptCursor cursor(*parsed.script);
    EXPECT_EQ(cursor.eventsOf(1).size(), 1u);
    EXPECT_TRUE(cursor.eventsOf(2).empty());
    const auto third = cursor.eventsOf(3);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0].kind, Kind::KeyDown);
    EXPECT_EQ(third[1].kind, Kind::KeyUp);
    EXPECT_TRUE(cursor.eventsOf(6).empty());  // frame 5 was never asked for: it is not delivered late
}

}  // namespace
}  // namespace app
