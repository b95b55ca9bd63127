// What a window run shows when content fails: the message box's text, and a start-up failure
// reaching the box as a failure later in the run does.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/application.h"
#include "app/runner/content_location.h"
#include "app/runner/failure_box.h"
#include "platform/core/class_registry.h"
#include "platform/display/sprite.h"
#include "platform/display/symbol.h"
#include "platform/events/event.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The lines of a box's text.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::size_t characters(const std::string& line) {
    std::size_t count = 0;
    for (char byte : line) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return count;
}

TEST(FailureBoxText, AQuotedFileKeepsItsStartAndLinesAreBrokenToTheBox) {
    const std::string path = "\"M 863.0 1335.0 " + repeated("L 873.6 1335.0 ", 200);
    const std::string where = "bad content: levels/races.json: line 18, column 3016: syntax error while parsing value - ";
    struct Case {
        const char* what;
        std::string message;
        std::string shown;  // with its lines broken at spaces joined again by spaces
    };
    const Case cases[] = {
        {"a short message", "bad content: a.json: cannot be read", "bad content: a.json: cannot be read"},
        {"a quote up to the end of the line", where + "invalid string: missing closing quote; last read: '" + path + "'",
         where + "invalid string: missing closing quote; last read: '" + path.substr(0, 40) + "...'"},
        {"a quote with what was expected after it",
         "x.json: line 1, column 9: syntax error - invalid literal; last read: '" + path + "'; expected '}'",
         "x.json: line 1, column 9: syntax error - invalid literal; last read: '" + path.substr(0, 40) +
             "...'; expected '}'"},
        {"a short quote", "x.json: invalid literal; last read: '\"rou'; expected string literal",
         "x.json: invalid literal; last read: '\"rou'; expected string literal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = failureBoxText(c.message);
        std::string joined;
        for (const auto& line : linesOf(text)) {
            EXPECT_LE(characters(line), kFailureBoxLineLength) << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(joined, c.shown);
    }
}

TEST(FailureBoxText, LongWordsAreCutAndLongMessagesEndInAnEllipsis) {
    struct Case {
        const char* what;
        std::string message;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a word longer than a line", repeated("0123456789", 25),
         {repeated("0123456789", 10), repeated("0123456789", 10), repeated("0123456789", 5)}},
        {"characters of two bytes", repeated("\xc3\xa9", 150), {repeated("\xc3\xa9", 100), repeated("\xc3\xa9", 50)}},
        {"lines of the message stay lines", "first\n\nthird", {"first", "", "third"}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(failureBoxText(c.message)), c.lines) << c.what;
    const std::vector<std::string> many = linesOf(failureBoxText(repeated("line\n", 20) + "last"));
    ASSERT_EQ(many.size(), kFailureBoxLines);
    EXPECT_EQ(many.back(), "line...");
}

// A scene class that builds the symbol "Deep" in its listener on its second frame, where what
// a handler throws is contained; should the run go on, it closes the window on its frame 60.
class WindowDeep : public platform::Sprite {
public:
    WindowDeep() { addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &WindowDeep::step)); }
    std::string className() const override { return "WindowDeep"; }

private:
    void step() {
        ++frames_;
        if (frames_ == 2) addChild(platform::createSymbol("Deep"));
        if (frames_ == 60) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    int frames_ = 0;
};
const platform::RegisterClass<WindowDeep> registerDeep("WindowDeep");

// Content that fails at start-up in a window run, or cannot be found, is shown in the box, as a
// failure later in the run is, instead of ending the run with an empty window or none. SDL's
// dummy video driver, asked for by name, stands for a display.
TEST(WindowRun, ContentThatFailsAtStartUpIsShownInTheBox) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("window_run_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "content");
    std::ofstream(folder / "content" / "a.json") << "{\"symbols\": {\"A\": {\"elem";
    std::ofstream(folder / "content" / "no-manifest.txt") << "a test's own package\n";
    fs::create_directories(folder / "unlisted");
    std::ofstream(folder / "unlisted" / "a.json") << "{\"symbols\": {}}";
    const std::string unlisted = (folder / "unlisted").string();
    const std::string content = (folder / "content").string(), saves = (folder / "saves").string();
    const bool packageBesideUs = findContent(contentCandidates(executablePath(nullptr))).found.has_value();
    struct Case {
        const char* what;
        std::vector<const char*> args;
        std::string message;
    };
    const Case cases[] = {
        {"a truncated file", {"marksman", "--content", content.c_str(), "--save-dir", saves.c_str()},
         "bad content: a.json: line 1, column 25: "},
        {"no package found", {"marksman", "--save-dir", saves.c_str()}, "no content package found (tried "},
        // The scene closes its window after a while should the run start.
        {"a package without its manifest",
         {"marksman", "--scene", "WindowDeep", "--content", unlisted.c_str(), "--save-dir", saves.c_str()},
         "bad content: manifest.txt: missing from the package"},
    };
    const char* previousDriver = std::getenv("SDL_VIDEODRIVER");
    const std::optional<std::string> previous = previousDriver ? std::optional<std::string>(previousDriver) : std::nullopt;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.args.size() == 3 && packageBesideUs) continue;  // this test program finds a package
        std::vector<std::pair<std::string, std::string>> shown;
        std::ostringstream out, errors;
        EXPECT_EQ(runApplication(static_cast<int>(c.args.size()), c.args.data(), out, errors,
                                 [&](const std::string& title, const std::string& text) { shown.emplace_back(title, text); }),
                  1);
        const std::string written = errors.str();
        EXPECT_EQ(written.rfind("marksman: " + c.message, 0), 0u) << written;
        ASSERT_EQ(shown.size(), 1u) << written;
        EXPECT_EQ(shown[0].first, "Marksman");
        EXPECT_EQ(shown[0].second, failureBoxText(written.substr(10, written.size() - 11)));
    }
    if (previous) ::setenv("SDL_VIDEODRIVER", previous->c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
    fs::remove_all(folder);
}

// Content that breaks a limit when it is first built, inside a handler, ends a window run with
// the box, as content that fails at start-up does, instead of leaving the window white.
TEST(WindowRun, ContentThatBreaksALimitInAHandlerIsShownInTheBox) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("window_run_deep_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "content");
    std::ofstream(folder / "content" / "deep.json") << R"({"symbols": {"Deep": {"elements": [{"symbol": "Deep"}]}}})";
    std::ofstream(folder / "content" / "no-manifest.txt") << "a test's own package\n";
    const std::string content = (folder / "content").string(), saves = (folder / "saves").string();
    const char* previousDriver = std::getenv("SDL_VIDEODRIVER");
    const std::optional<std::string> previous = previousDriver ? std::optional<std::string>(previousDriver) : std::nullopt;
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<const char*> args{"marksman", "--scene", "WindowDeep", "--content", content.c_str(), "--save-dir",
                                  saves.c_str()};
    std::vector<std::string> shown;
    std::ostringstream out, errors;
    EXPECT_EQ(runApplication(static_cast<int>(args.size()), args.data(), out, errors,
                             [&](const std::string&, const std::string& text) { shown.push_back(text); }),
              1);
    const std::string message = "bad content: deep.json: symbols.Deep: Symbol Deep is nested deeper than 64 symbols.";
    EXPECT_EQ(errors.str(), "marksman: " + message + "\n");
    EXPECT_EQ(shown, std::vector<std::string>{failureBoxText(message)});
    if (previous) ::setenv("SDL_VIDEODRIVER", previous->c_str(), 1);
    else ::unsetenv("SDL_VIDEODRIVER");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace app
