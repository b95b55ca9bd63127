/*
 * Checks how a command line becomes either an Options value or an error message. The tests pass
 * their arguments through parse and look at parsed.options first, then at its fields or at
 * parsed.error. They cover the defaults, the run modes, value ranges, options that need another
 * option, and the help text.
 */
#include "app/runner/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Gives a braced list of literals a vector to live in during the call. That vector is gone when
// parse returns, so the result must not refer to it; the characters behind the views belong to the
// caller.
ParsedOptions parse(std::vector<std::string_view> args) { return parseOptions(args); }

TEST(Options, NoArgumentsPlayInAWindowAtScaleTwo) {
    const auto parsed = parse({});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->mode, RunMode::Window);
    EXPECT_EQ(parsed.options->renderScale, 2.0);
    EXPECT_EQ(parsed.options->contentDir, "") << "found beside the program";
    EXPECT_FALSE(parsed.options->seed);
}

TEST(Options, HeadlessRunTakesEveryOption) {
    // Mixes the two spellings of a value, "--name value" and "--name=value". --snapshot is given
    // once in each, and both must be kept in the order given, not sorted by frame: 48 comes before
    // 1.
    const auto parsed = parse({"--headless", "--frames", "48", "--seed", "18446744073709551615", "--device", "ipad3",
                               "--save-dir", "/tmp/saves", "--input", "in.txt", "--snapshot", "48:/tmp/demo.png",
                               "--snapshot=1:first.png", "--scene", "Demo", "--render-scale=1.5", "--content", "pkg",
                               "--check-layout", "--layout-rows", "rows.txt"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const Options& o = *parsed.options;
    EXPECT_EQ(o.mode, RunMode::Headless);
    EXPECT_EQ(o.frames, 48);
    // 18446744073709551615 is 2^64 - 1, the largest seed that fits; the table of bad command lines
    // has the next number, which must be refused.
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.device, "ipad3");
    EXPECT_EQ(o.saveDir, "/tmp/saves");
    EXPECT_EQ(o.inputFile, "in.txt");
    ASSERT_EQ(o.snapshots.size(), 2u);
    EXPECT_EQ(o.snapshots[0].frame, 48);
    EXPECT_EQ(o.snapshots[0].file, "/tmp/demo.png");
    EXPECT_EQ(o.snapshots[1].frame, 1);
    EXPECT_EQ(o.snapshots[1].file, "first.png");
    EXPECT_EQ(o.scene, "Demo");
    EXPECT_EQ(o.renderScale, 1.5);
    EXPECT_TRUE(o.checkLayout);
    EXPECT_EQ(o.layoutRowsFile, "rows.txt");
    EXPECT_EQ(o.contentDir, "pkg");
}

TEST(Options, SnapshotFileMayContainColons) {
    // The split is at the first colon, giving frame 2 and file C:/shots/a.png. A split at the last
    // colon would take "2:C" for the frame.
    const auto parsed = parse({"--headless", "--frames", "3", "--snapshot", "2:C:/shots/a.png"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->snapshots[0].file, "C:/shots/a.png");
}

TEST(Options, ValidateContentAndHelpModes) {
    auto parsed = parse({"--validate-content", "--content", "x"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->mode, RunMode::ValidateContent);
    parsed = parse({"--frames", "0", "--help"});  // a bad value still fails before help
    EXPECT_FALSE(parsed.options);
    parsed = parse({"--help"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->mode, RunMode::Help);
}

// One command line that must be refused. Only a part of the message is compared, so the wording
// around it may change; why is printed when the case fails.
struct BadCommandLine {
    std::vector<std::string_view> args;
    std::string expectedMessagePart;
    const char* why;
};

TEST(Options, BadCommandLinesGiveAClearMessage) {
    // A case that aims at one rule brings along what the other rules ask for: the snapshot at
    // frame 11 comes with --headless and --frames 10, so only the frame past the end is wrong.
    // Values sit just outside a range where they can, such as 0 and 1000001 for frames from 1 to
    // 1000000. NaN has its own case because its ordered comparisons are all false, so a check
    // written as "below 0.25 or above 4" would let it through.
    const std::vector<BadCommandLine> cases{
        {{"--frobnicate"}, "unknown option '--frobnicate'", "unknown option"},
        {{"Demo"}, "unexpected argument 'Demo'", "positional argument"},
        {{"--headless"}, "--headless needs --frames N", "headless without a frame count"},
        {{"--headless", "--frames"}, "--frames needs a value", "value missing at the end"},
        {{"--headless", "--frames", "0"}, "'0' is not a whole number from 1 to 1000000", "zero frames"},
        {{"--headless", "--frames", "-5"}, "is not a whole number", "negative frames"},
        {{"--headless", "--frames", "12x"}, "'12x' is not a whole number", "trailing characters"},
        {{"--headless", "--frames", "1000001"}, "from 1 to 1000000", "too many frames"},
        {{"--headless", "--frames", "2", "--frames", "3"}, "--frames is given twice", "repeated option"},
        {{"--frames", "10"}, "--frames needs --headless", "headless-only option in window mode"},
        {{"--snapshot", "1:a.png"}, "--snapshot needs --headless", "snapshot in window mode"},
        {{"--input", "a.txt"}, "--input needs --headless", "input script in window mode"},
        {{"--check-layout"}, "--check-layout needs --headless", "layout check in window mode"},
        {{"--headless", "--frames", "2", "--check-layout=1"}, "--check-layout takes no value", "layout check with a value"},
        {{"--headless", "--frames", "2", "--layout-rows", "rows.txt"}, "--layout-rows needs --check-layout",
         "rows of a check that does not run"},
        {{"--headless", "--frames", "10", "--snapshot", "11:a.png"}, "frame 11 is after the last frame (10)",
         "snapshot past the end"},
        {{"--headless", "--frames", "10", "--snapshot", "a.png"}, "is not FRAME:FILE", "snapshot without frame"},
        {{"--headless", "--frames", "10", "--snapshot", "0:a.png"}, "frame '0'", "snapshot at frame 0"},
        {{"--headless", "--frames", "10", "--snapshot", "3:"}, "no file name", "snapshot without file"},
        {{"--seed", "-1"}, "--seed: '-1'", "negative seed"},
        {{"--seed", "18446744073709551616"}, "--seed", "seed beyond 64 bits"},
        {{"--render-scale", "0.1"}, "from 0.25 to 4", "scale too small"},
        {{"--render-scale", "nan"}, "from 0.25 to 4", "NaN scale"},
        {{"--render-scale", "inf"}, "from 0.25 to 4", "infinite scale"},
        {{"--scene", "../etc/passwd"}, "is not a symbol name", "path as a scene"},
        {{"--device", "ipad 3"}, "is not a device name", "space in device name"},
        {{"--scene", ""}, "--scene needs a non-empty value", "empty value"},
        {{"--content="}, "--content needs a non-empty value", "empty inline value"},
        {{"--headless=yes", "--frames", "1"}, "--headless takes no value", "value on a flag"},
        {{"--headless", "--validate-content", "--frames", "1"}, "cannot be combined", "two modes"},
        {{"--validate-content", "--scene", "Demo"}, "--validate-content takes only --content", "extra option"},
        {{"--scene", "De\x01mo"}, "control characters", "control character"},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.args);
        EXPECT_FALSE(parsed.options) << c.why;
        EXPECT_NE(parsed.error.find(c.expectedMessagePart), std::string::npos)
            << c.why << ": got '" << parsed.error << "'";
    }
}

TEST(Options, SceneNamesAreTheClassNamesContentAllows) {
    // Colons, dots, dollar signs, underscores and digits must pass, while the table above has a
    // path with slashes refused.
    for (std::string_view name : {"Demo", "Tamsel2CS6_fla::miss02_681", "be.zuzera.physics.Body", "a$b_1"}) {
        const auto parsed = parse({"--scene", name});
        ASSERT_TRUE(parsed.options) << name << ": " << parsed.error;
        EXPECT_EQ(parsed.options->scene, name);
    }
}

TEST(Options, HelpNamesFullScreenQuittingAndExitCodes) {
    // Only these parts are fixed, so the rest of the help may be reworded. The exit code part
    // stops after "1 " and leaves the text for code 1 open.
    const std::string help = usage();
    for (const char* part : {"F11", "close the window to quit", "exit codes: 0 success; 1 ", "2 a bad command line"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

TEST(Options, OverlongArgumentIsRefused) {
    // One character over the limit. It is a named string because the argument list holds only
    // views of it.
    const std::string longPath(kMaxArgumentLength + 1, 'a');
    const auto parsed = parse({"--content", longPath});
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find("longer than"), std::string::npos);
}

}  // namespace
}  // namespace app
