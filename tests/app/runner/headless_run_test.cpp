// Whole headless runs through the program's entry point, with a scene class of the test's own:
// a marker square that moves 10 points right each frame and changes colour on a pointer press
// (blue), a key press (green) or a deactivation (black), above a row of squares placed by
// Math.random.

#include <gtest/gtest.h>

#include <cairo.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/application.h"
#include "content/package_index_file.h"
#include "content/package_reader.h"
#include "content/requirement.h"
#include "platform/core/class_registry.h"
#include "platform/core/errors.h"
#include "platform/core/math.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/events/event.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/saves/save_folder_lock.h"
#include "platform/services/native_application.h"
#include "support/trace_capture.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using platform::make;
using platform::Ref;

class HeadlessProbe : public platform::Sprite {
public:
    HeadlessProbe() {
        // A background the pointer can hit anywhere on the stage.
        graphics().beginFill(0xFFFFFF);
        graphics().drawRect(0, 0, 480, 320);
        marker_ = make<platform::Shape>();
        marker_->setY(100);
        paintMarker(0xFF0000);
        addChild(marker_);
        for (int i = 0; i < 10; ++i) {
            auto square = make<platform::Shape>();
            square->graphics().beginFill(0x000000);
            square->graphics().drawRect(0, 0, 8, 8);
            square->setX(platform::math::random() * 470);
            square->setY(250);
            addChild(square);
        }
        addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &HeadlessProbe::step));
        addEventListener(platform::MouseEvent::MOUSE_DOWN, platform::listener(this, &HeadlessProbe::pressed));
        addEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &HeadlessProbe::added));
        platform::NativeApplication::nativeApplication()->addEventListener(
            platform::Event::DEACTIVATE, platform::listener(this, &HeadlessProbe::deactivated), false, 0, true);
    }
    std::string className() const override { return "HeadlessProbe"; }

private:
    void paintMarker(std::uint32_t colour) {
        marker_->graphics().clear();
        marker_->graphics().beginFill(colour);
        marker_->graphics().drawRect(0, 0, 40, 40);
    }
    void step() { marker_->setX(marker_->x() + 10); }
    void pressed() { paintMarker(0x0000FF); }
    void added() { stage()->addEventListener(platform::KeyboardEvent::KEY_DOWN, platform::listener(this, &HeadlessProbe::keyDown)); }
    void keyDown() { paintMarker(0x00FF00); }
    void deactivated() { paintMarker(0x000000); }

    Ref<platform::Shape> marker_;
};

const platform::RegisterClass<HeadlessProbe> registerProbe("HeadlessProbe");

// A scene class that needs its symbol and an instance of it from the package.
class HeadlessNeedy : public platform::Sprite {
public:
    std::string className() const override { return "HeadlessNeedy"; }
};
const platform::RegisterClass<HeadlessNeedy> registerNeedy("HeadlessNeedy");
const content::RegisterRequirement needyNeeds(
    {.symbol = "HeadlessNeedy", .instances = {"dial"}, .labels = {}, .minimumFrames = 1, .declaredBy = "HeadlessNeedy"});

// A scene class that asks the package for the symbol "Late" on its third frame, as the game asks
// for a level's art when the level starts: the file that defines it is read only then. On its
// second frame it removes `goneBeforeNeeded` when that is set.
class HeadlessLate : public platform::Sprite {
public:
    HeadlessLate() { addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &HeadlessLate::step)); }
    std::string className() const override { return "HeadlessLate"; }
    static inline std::string goneBeforeNeeded;

private:
    void step() {
        ++frames_;
        if (frames_ == 2 && !goneBeforeNeeded.empty()) std::filesystem::remove(goneBeforeNeeded);
        if (frames_ == 3) addChild(platform::createSymbol("Late"));
    }
    int frames_ = 0;
};
const platform::RegisterClass<HeadlessLate> registerLate("HeadlessLate");

// A scene class whose making asks for more memory than any machine has.
class HeadlessGreedy : public platform::Sprite {
public:
    HeadlessGreedy() { hoard_.resize(std::size_t(1) << 46); }
    std::string className() const override { return "HeadlessGreedy"; }

private:
    std::vector<char> hoard_;
};
const platform::RegisterClass<HeadlessGreedy> registerGreedy("HeadlessGreedy");

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Image readPng(const std::string& path) {
    Image image;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        image.width = cairo_image_surface_get_width(surface);
        image.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]);
    }
    cairo_surface_destroy(surface);
    return image;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / ("headless_run_" + std::to_string(::getpid()));
        freshPackage();
        fs::create_directories(folder / "saves");
    }
    // An empty package of the test's own, which says it has no manifest.
    void freshPackage() {
        fs::remove_all(folder / "content");
        fs::create_directories(folder / "content");
        std::ofstream(folder / "content" / "no-manifest.txt") << "a test's own package\n";
    }
    // The test's package made a copy of the shipped one.
    void copyShippedPackage() {
        fs::remove_all(folder / "content");
        fs::copy(fs::path(MARKSMAN_SOURCE_DIR) / "content", folder / "content", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Runs marksman with `args` (the program's name first), what it writes in `out` and `errors`;
    // returns the exit code.
    int runMarksman(const std::vector<std::string>& args) {
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        out.str("");
        errors.str("");
        return runApplication(static_cast<int>(argv.size()), argv.data(), out, errors);
    }
    // Runs marksman headless on the test's package and save folder, with `args` after those.
    int runHeadless(const std::vector<std::string>& args) {
        std::vector<std::string> all{"marksman", "--headless", "--content", (folder / "content").string(), "--save-dir",
                                     (folder / "saves").string()};
        all.insert(all.end(), args.begin(), args.end());
        return runMarksman(all);
    }
    // Runs the scene HeadlessProbe with `args`.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--scene", "HeadlessProbe"});
        return runHeadless(args);
    }
    // The validator's run over the test's package: its report in `out`, its problems in `errors`.
    int validate() { return runMarksman({"marksman", "--validate-content", "--content", (folder / "content").string()}); }
    // Checks that a run on the test's package ends at the start with `message` as bad content and
    // that the validator fails it too; returns the problems the validator wrote.
    std::string refusedAtStart(const std::string& message) {
        EXPECT_EQ(runHeadless({"--frames", "1"}), 1);
        EXPECT_EQ(errors.str(), "marksman: bad content: " + message + "\n");
        EXPECT_EQ(validate(), 1);
        return errors.str();
    }
    std::string file(const std::string& name) const { return (folder / name).string(); }
    std::string script(const std::string& text) const {
        const std::string path = file("input.txt");
        std::ofstream(path) << text;
        return path;
    }
    // The marker's colour in a snapshot at render scale 1, at its position after `frames`.
    std::uint32_t markerAfter(const Image& image, int frames) { return image.at(10 * frames + 20, 120) & 0xFFFFFF; }

    fs::path folder;
    std::ostringstream out, errors;
};

TEST_F(HeadlessRun, ASaveFolderInUseByAnotherCopyIsRefused) {
    platform::SaveFolderLock otherCopy;
    std::string error;
    ASSERT_TRUE(otherCopy.take(folder / "saves", error));
    EXPECT_EQ(run({"--frames", "1"}), 1);
    EXPECT_NE(errors.str().find("marksman: the save folder " + (folder / "saves").string() +
                                " is in use by another copy of the game"),
              std::string::npos)
        << errors.str();
    otherCopy.release();
    EXPECT_EQ(run({"--frames", "1"}), 0) << errors.str();
}

TEST_F(HeadlessRun, SnapshotsShowTheirFrames) {
    ASSERT_EQ(run({"--frames", "5", "--render-scale", "1", "--snapshot", "3:" + file("a.png"), "--snapshot",
                   "5:" + file("b.png")}),
              0)
        << errors.str();
    const Image third = readPng(file("a.png")), fifth = readPng(file("b.png"));
    ASSERT_EQ(third.width, 480);
    ASSERT_EQ(third.height, 320);
    EXPECT_EQ(markerAfter(third, 3), 0xFF0000u);
    EXPECT_EQ(markerAfter(fifth, 5), 0xFF0000u);
    EXPECT_EQ(third.at(10 * 3 + 45, 120) & 0xFFFFFF, 0xFFFFFFu) << "nothing right of the marker at frame 3";
}

// The image is made for a run's first snapshot: a frame's picture is the same whether it is the
// run's first snapshot or comes after others.
TEST_F(HeadlessRun, AFramesImageIsTheSameWhetherOrNotEarlierFramesWereDrawn) {
    ASSERT_EQ(run({"--frames", "4", "--snapshot", "4:" + file("alone.png")}), 0) << errors.str();
    ASSERT_EQ(run({"--frames", "4", "--snapshot", "1:" + file("first.png"), "--snapshot", "2:" + file("second.png"),
                   "--snapshot", "4:" + file("after.png")}),
              0)
        << errors.str();
    EXPECT_EQ(readFile(file("alone.png")), readFile(file("after.png")));
    EXPECT_NE(readFile(file("first.png")), readFile(file("after.png"))) << "the marker moved";
}

TEST_F(HeadlessRun, RenderScaleSetsTheImageSize) {
    ASSERT_EQ(run({"--frames", "1", "--snapshot", "1:" + file("a.png")}), 0) << errors.str();
    const Image image = readPng(file("a.png"));
    EXPECT_EQ(image.width, 960);
    EXPECT_EQ(image.height, 640);
}

TEST_F(HeadlessRun, SameArgumentsGiveTheSameRunAndTheSeedChangesIt) {
    ASSERT_EQ(run({"--frames", "4", "--seed", "5", "--snapshot", "4:" + file("a.png")}), 0) << errors.str();
    ASSERT_EQ(run({"--frames", "4", "--seed", "5", "--snapshot", "4:" + file("b.png")}), 0) << errors.str();
    ASSERT_EQ(run({"--frames", "4", "--seed", "6", "--snapshot", "4:" + file("c.png")}), 0) << errors.str();
    EXPECT_EQ(readFile(file("a.png")), readFile(file("b.png")));
    EXPECT_NE(readFile(file("a.png")), readFile(file("c.png")));
}

TEST_F(HeadlessRun, InputScriptEventsReachTheScene) {
    struct Case {
        std::string script;
        std::uint32_t colour;
        const char* why;
    };
    const Case cases[]{
        {"2 deactivate\n", 0x000000, "deactivation first"},
        {"", 0xFF0000, "no input"},
        {"2 tap 240 160\n", 0x0000FF, "a tap presses the scene"},
        {"2 key down 65\n2 key up 65\n", 0x00FF00, "a key reaches the stage"},
        {"2 deactivate\n", 0x000000, "deactivation reaches the application's listeners"},
        {"9 tap 240 160\n", 0xFF0000, "events after the last frame never happen"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(run({"--frames", "3", "--render-scale", "1", "--input", script(c.script), "--snapshot",
                       "3:" + file("a.png")}),
                  0)
            << errors.str();
        EXPECT_EQ(markerAfter(readPng(file("a.png")), 3), c.colour) << c.why;
    }
}

TEST_F(HeadlessRun, FailuresEndWithAMessageAndAnExitCode) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
        const char* why;
    };
    const std::string badScript = script("1 tap 1 2\n2 tap x 2\n");
    // A FIFO nobody writes to would block the run for ever if it were opened for reading.
    const std::string fifo = file("input.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Case cases[]{
        {{"--frames", "2", "--input", badScript}, 1, badScript + ":2: x 'x'", "a bad input script"},
        {{"--frames", "2", "--input", file("missing.txt")}, 1, "cannot open the input script", "a missing script"},
        {{"--frames", "2", "--input", fifo}, 1, fifo + ": not a regular file", "a FIFO without a writer"},
        {{"--frames", "2", "--input", file("content")}, 1, file("content") + ": not a regular file", "a folder"},
        {{"--frames", "2", "--snapshot", "1:" + file("no/such/folder/a.png")}, 1,
         "the folder " + file("no/such/folder") + " cannot be opened (No such file or directory)", "a snapshot into a missing folder"},
        {{"--frames", "2", "--scene", "NoSuchSymbol"}, 2, "--scene is given twice", "scene given twice"},
        {{"--frames", "0"}, 2, "--frames: '0'", "bad frame count"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), c.code) << c.why;
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << c.why << ": " << errors.str();
    }
}

// A file the run would write (a snapshot, the layout rows) that cannot be written is refused
// before the run, saying what stands in the way; none is written through a link planted at its
// name, and none blocks on a FIFO.
TEST_F(HeadlessRun, AFileTheRunCannotWriteIsRefusedBeforeItRunsAndSaysWhy) {
    const std::string fifo = file("rows.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(file("a-folder.png"));
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[]{
        {{"--snapshot", "1:" + file("a-folder.png")}, "--snapshot 1:" + file("a-folder.png") + ": cannot write " +
                                                         file("a-folder.png") + ": it is a folder, not a file"},
        {{"--snapshot", "1:/proc/version"},
         "--snapshot 1:/proc/version: cannot write /proc/version: no new file can be made in /proc: the folder takes "
         "no new files (No such file or directory)"},
        {{"--check-layout", "--layout-rows", fifo}, "--layout-rows: cannot write " + fifo + ": it is a FIFO, not a file"},
        {{"--check-layout", "--layout-rows", file("no/such/rows.txt")},
         "--layout-rows: cannot write " + file("no/such/rows.txt") + ": the folder " + file("no/such") +
             " cannot be opened (No such file or directory)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--frames", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(run(args), 1) << c.message;
        EXPECT_EQ(errors.str(), "marksman: " + c.message + "\n");
    }
    EXPECT_TRUE(fs::is_fifo(fifo));

    // A link planted at the rows' name is replaced, and what it pointed at is kept.
    const std::string rows = file("rows.txt"), victim = file("victim.txt");
    std::ofstream(victim) << "kept";
    fs::create_symlink(victim, rows);
    run({"--frames", "2", "--check-layout", "--layout-rows", rows});
    EXPECT_EQ(readFile(victim), "kept") << errors.str();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(rows))) << errors.str();
}

// With neither XDG_DATA_HOME nor HOME set, the saves go beside wherever the game starts: the
// player is told where (a notice, written on standard error too).
// Memory the system refuses is said as what it is, never as a fault of the scene or the content.
TEST_F(HeadlessRun, MemoryTheSystemRefusesIsSaidAsSuch) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends the process where an allocation fails";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer ends the process where an allocation fails";
#endif
#endif
    EXPECT_EQ(runHeadless({"--frames", "1", "--scene", "HeadlessGreedy"}), 1);
    EXPECT_EQ(errors.str(), "marksman: out of memory: the system refused the memory the game needs (see ulimit -v)\n");
}

TEST_F(HeadlessRun, WithoutAHomeThePlayerIsToldWhereProgressIsSaved) {
    const auto keep = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto home = keep("HOME"), dataHome = keep("XDG_DATA_HOME");
    const fs::path started = fs::current_path();
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    fs::current_path(folder);
    test_support::TraceCapture trace;
    const int code = runMarksman(
        {"marksman", "--headless", "--frames", "1", "--scene", "HeadlessProbe", "--content", (folder / "content").string()});
    trace.restore();
    fs::current_path(started);
    if (home) ::setenv("HOME", home->c_str(), 1);
    if (dataHome) ::setenv("XDG_DATA_HOME", dataHome->c_str(), 1);
    EXPECT_EQ(code, 0) << errors.str();
    EXPECT_TRUE(trace.contains("[notice] Progress is saved in " + (folder / "marksman-saves").string() +
                               " (neither XDG_DATA_HOME nor HOME is set)"))
        << ::testing::PrintToString(trace.lines());
    EXPECT_TRUE(fs::is_directory(folder / "marksman-saves"));
}

TEST_F(HeadlessRun, ASceneWhoseContentLacksWhatItNeedsDoesNotStart) {
    struct Case {
        const char* package;  // "" for an empty package
        int code;
        const char* message;
    };
    const Case cases[]{
        {"", 1, "marksman: bad content: content: HeadlessNeedy needs symbol \"HeadlessNeedy\", which the package lacks"},
        {R"({"symbols": {"HeadlessNeedy": {"base": "Sprite", "elements": [{"art": [{"rect": [0, 0, 4, 4]}], "name": "knob"}]}}})",
         1, "marksman: bad content: a.json: symbols.HeadlessNeedy: HeadlessNeedy needs instance \"dial\", which is not placed"},
        {R"({"symbols": {"HeadlessNeedy": {"base": "Sprite", "elements": [{"art": [{"rect": [0, 0, 4, 4]}], "name": "dial"}]}}})",
         0, ""},
    };
    for (const auto& c : cases) {
        freshPackage();
        if (*c.package) std::ofstream(folder / "content" / "a.json") << c.package;
        EXPECT_EQ(runHeadless({"--frames", "1", "--scene", "HeadlessNeedy"}), c.code) << c.package;
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << c.package << ": " << errors.str();
    }
}

// Content needed only later in the run fails as content at start-up does: the run ends with the
// loader's message, naming the file, and exit code 1; the frames after it do not run.
TEST_F(HeadlessRun, ContentThatFailsWhenFirstNeededEndsTheRun) {
    struct Case {
        const char* why;
        const char* lateFile;
        bool removed;
        int code;
        const char* message;
    };
    const Case cases[]{
        {"a broken file", R"({"symbols": {"Late": {"colour": 3}}})", false, 1,
         "marksman: bad content: late.json: symbols.Late: unknown key \"colour\""},
        {"a file gone before it is needed", R"({"symbols": {"Late": {}}})", true, 1,
         "marksman: bad content: late.json: cannot be read"},
        {"a file that loads", R"({"symbols": {"Late": {}}})", false, 0, ""},
    };
    const std::string saves = (folder / "saves" / "kept.json").string();
    std::ofstream(saves) << "{\"kept\": 1}";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        freshPackage();
        std::ofstream(folder / "content" / "late.json") << c.lateFile;
        HeadlessLate::goneBeforeNeeded = c.removed ? (folder / "content" / "late.json").string() : "";
        fs::remove(file("after.png"));
        EXPECT_EQ(runHeadless({"--frames", "4", "--scene", "HeadlessLate", "--snapshot", "4:" + file("after.png")}), c.code)
            << errors.str();
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
        EXPECT_EQ(fs::exists(file("after.png")), c.code == 0) << "the frames after the failure do not run";
    }
    HeadlessLate::goneBeforeNeeded.clear();
    EXPECT_EQ(readFile(saves), "{\"kept\": 1}");
}

// A file removed from a copy of the shipped package before the start: the run names it and ends
// with exit code 1 at once, rather than running without it until the file is first needed, and
// the validator reports the same file.
TEST_F(HeadlessRun, AFileMissingFromThePackageIsNamedAtTheStart) {
    for (const std::string removed : {"levels/races.json", "levels/level28.json", "sounds/game/HitSound.json"}) {
        SCOPED_TRACE(removed);
        copyShippedPackage();
        fs::remove(folder / "content" / removed);
        const std::string missing = removed + ": missing from the package; its manifest.txt lists it";
        const std::string problems = refusedAtStart(missing);
        EXPECT_EQ(problems.rfind(missing + "\n", 0), 0u) << problems;
    }
}

// A copy of the shipped package whose index is gone, or was not written again after a file
// changed: the run names the index and ends with exit code 1 at the start, and the validator
// reports the same.
TEST_F(HeadlessRun, AMissingOrStaleIndexIsNamedAtTheStart) {
    const fs::path shipped = fs::path(MARKSMAN_SOURCE_DIR) / "content";
    const fs::path races = folder / "content" / "levels" / "races.json";
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string message;
    };
    const Case cases[] = {
        {"the index removed", [&] { fs::remove(folder / "content" / "index.txt"); },
         "index.txt: missing from the package, which has a manifest (tools/content generate writes it)"},
        {"a symbol added to races.json",
         [&] {
             std::string text = readFile(races.string());
             text.insert(text.find('{', text.find("\"symbols\"")) + 1, "\"raceAdded\": {}, ");
             std::ofstream(races, std::ios::trunc) << text;
         },
         "index.txt: stale: levels/races.json is " + std::to_string(fs::file_size(shipped / "levels" / "races.json") + 17) +
             " bytes, not the " + std::to_string(fs::file_size(shipped / "levels" / "races.json")) +
             " it lists (tools/content generate writes it again)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        copyShippedPackage();
        c.change();
        const std::string problems = refusedAtStart(c.message);
        EXPECT_NE(problems.find(c.message + "\n"), std::string::npos) << problems;
    }
}

// A RELOAD planted on a keypad's key, under a rectangle over the whole view that only catches
// taps (its fill is transparent): the layout check still sees both and fails the run, and lists
// the played-only declared overlaps, none used by this run.
TEST_F(HeadlessRun, TheLayoutCheckSeesThroughATransparentRectangleOverTheView) {
    freshPackage();
    std::ofstream(folder / "content" / "a.json") << R"({"symbols": {
        "Key": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [-20, -20, 40, 40], "fill": "#444444"}]}]}},
        "Catcher": {"base": "Sprite", "elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": {"color": "#000000", "alpha": 0}}]}]},
        "Keypad": {"elements": [{"symbol": "Key", "name": "butKey5", "x": 240, "y": 160},
                                {"symbol": "Key", "name": "reloadBut", "x": 255, "y": 170},
                                {"symbol": "Catcher", "name": "tapCatcher"}]}}})";
    const std::string rows = (folder / "rows.txt").string();
    EXPECT_EQ(runHeadless({"--frames", "3", "--scene", "Keypad", "--check-layout", "--layout-rows", rows}), 1);
    EXPECT_NE(errors.str().find("marksman: layout: frame 2: button Key (Keypad > butKey5) and button Key (Keypad > "
                                 "reloadBut) lie on each other at x 235..260, y 150..180"),
              std::string::npos)
        << errors.str();
    // The rectangle takes the taps meant for both keys, drawing nothing there (from the frame it stands still).
    EXPECT_NE(errors.str().find("marksman: layout: frame 3: button Key (Keypad > reloadBut) takes no tap at x 255, y 170: "
                                 "Keypad > tapCatcher > Shape, unseen (it draws nothing there), takes it"),
              std::string::npos)
        << errors.str();
    EXPECT_NE(errors.str().find("marksman: 3 layout problem(s) in 3 frames"), std::string::npos) << errors.str();
    std::ifstream listed(rows);
    std::string line;
    int unused = 0;
    while (std::getline(listed, line)) {
        EXPECT_EQ(line.rfind("unused\t", 0), 0u) << line;
        ++unused;
    }
    EXPECT_GT(unused, 0) << "the played-only rows of the declared overlaps";
}

// Runs the program (every module linked, as a player has it) with `args`; returns its exit code
// and what it wrote to stderr.
int runProgram(const std::vector<std::string>& args, const fs::path& stderrFile, std::string& written) {
    std::vector<char*> argv;
    std::string program = MARKSMAN_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (auto& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open("/dev/null", O_WRONLY), err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
    written = readFile(stderrFile.string());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A copy of the shipped package, changed by `change` before the start, raced from the menu by
// the program: the betting race's recorded input from the save it starts from
// (tests/levels/race21), up to the frame after START is tapped, where the level is made in the
// listener for "startLevel21". What the run wrote and the validator's report of the same copy.
struct RaceRun {
    int code = 0;
    std::string failure;
    int validatorCode = 0;
    std::string report;
};
RaceRun raceFromTheMenu(const fs::path& folder, const std::function<void(const fs::path& package)>& change) {
    const fs::path source = MARKSMAN_SOURCE_DIR;
    const fs::path package = folder / "race-content", saves = folder / "race-saves";
    fs::remove_all(package);
    fs::remove_all(saves);
    fs::copy(source / "content", package, fs::copy_options::recursive);
    fs::create_directories(saves);
    fs::copy_file(source / "tests/levels/race21/race21-save.json", saves / "savegame.json");
    change(package);
    // The package changed on purpose: its index is written again, so that the change is what the
    // run meets.
    if (fs::exists(package / content::kIndexFile))
        std::ofstream(package / content::kIndexFile, std::ios::trunc)
            << content::indexText(content::indexOf(package.string(), content::readPackage(package.string()).records));
    RaceRun run;
    run.code = runProgram({"--headless", "--frames", "1121", "--seed", "2", "--input",
                           (source / "tests/levels/race21/race21-win.txt").string(), "--content", package.string(),
                           "--save-dir", saves.string()},
                          folder / "race-stderr.txt", run.failure);
    run.validatorCode = runProgram({"--validate-content", "--content", package.string()}, folder / "validator-stderr.txt",
                                   run.report);
    return run;
}

// The text of levels/races.json with `symbols` (members of "symbols", each followed by a comma)
// added and `element` placed first in raceFlagMan, the flag man the race's level places.
std::string changedRaces(std::string text, const std::string& symbols, const std::string& element) {
    const std::string flagMan = "\"raceFlagMan\": {", elements = "\"elements\": [";
    const std::size_t at = text.find(elements, text.find(flagMan));
    if (at == std::string::npos) {
        ADD_FAILURE() << "levels/races.json no longer has raceFlagMan's elements";
        return text;
    }
    if (!element.empty()) text.insert(at + elements.size(), element + ", ");
    const std::string section = "\"symbols\": {";
    text.insert(text.find(section) + section.size(), symbols);
    return text;
}

// The last line the program wrote of its own ("marksman: ..."): what it ended with. A sanitizer
// build may write its summary after it.
std::string lastLine(const std::string& text) {
    std::size_t end = text.size();
    while (end > 0) {
        const std::size_t newline = end > 1 ? text.rfind('\n', end - 2) : std::string::npos;
        const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (line.rfind("marksman: ", 0) == 0) return line;
        if (start == 0) break;
        end = start;
    }
    return {};
}

// A content file that breaks a limit of what a build may ask for (nesting, objects, the timeline
// table) fails when the race first builds it, inside the listener that starts the race: the run
// ends with the message naming the file and the symbol, exit code 1, as the other failures of
// content when first needed do, rather than going on over a white stage. The validator
// reports the same copy.
TEST_F(HeadlessRun, ContentThatBreaksALimitWhenTheRaceStartsEndsTheRun) {
    std::string nested, grid = "\"raceGrid\": {\"elements\": [", row = "\"raceGridRow\": {\"elements\": [",
                        timeline = "\"raceFlagTimeline\": {\"layers\": [{\"name\": \"flag\", \"keyframes\": [";
    for (int i = 1; i <= 70; ++i)
        nested += "\"raceNest" + std::to_string(i) + "\": {" +
                  (i < 70 ? "\"elements\": [{\"symbol\": \"raceNest" + std::to_string(i + 1) + "\"}]" : "") + "}, ";
    for (int i = 0; i < 400; ++i) {
        grid += std::string(i > 0 ? ", " : "") + "{\"symbol\": \"raceGridRow\"}";
        row += std::string(i > 0 ? ", " : "") + "{\"symbol\": \"raceGridCell\"}";
    }
    grid += "]}, ";
    row += "]}, \"raceGridCell\": {}, ";
    // 2001 frames where a keyframe begins (one before them included) times 2000 layers.
    for (int frame = 1; frame <= 2000; ++frame)
        timeline += std::string(frame > 1 ? ", " : "") + "{\"frame\": " + std::to_string(frame) + ", \"elements\": []}";
    timeline += "]}";
    for (int layer = 1; layer < 2000; ++layer) timeline += ", {\"name\": \"l" + std::to_string(layer) + "\", \"keyframes\": []}";
    timeline += "]}, ";
    struct Case {
        const char* what;
        std::string symbols;
        std::string element;
        std::string message;  // in the last line the run writes
    };
    const Case cases[] = {
        {"the flag man placed in himself", "", "{\"symbol\": \"raceFlagMan\"}",
         "marksman: bad content: levels/races.json: symbols.raceFlagMan: Symbol raceFlagMan is nested deeper than 64 "
         "symbols."},
        {"two symbols placing each other", "\"raceFlagManTwin\": {\"elements\": [{\"symbol\": \"raceFlagMan\"}]}, ",
         "{\"symbol\": \"raceFlagManTwin\"}", " is nested deeper than 64 symbols."},
        {"70 symbols nested", nested, "{\"symbol\": \"raceNest1\"}", " is nested deeper than 64 symbols."},
        {"400 x 400 objects", grid + row, "{\"symbol\": \"raceGrid\"}",
         "marksman: bad content: levels/races.json: symbols.raceGridCell: Symbol raceGridCell: building it takes more "
         "than 100000 objects."},
        {"a timeline over the cell limit", timeline, "{\"symbol\": \"raceFlagTimeline\"}",
         "marksman: bad content: levels/races.json: symbols.raceFlagTimeline: Symbol raceFlagTimeline: its timeline "
         "changes on more than 4000000 frame and layer cells."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RaceRun run = raceFromTheMenu(folder, [&](const fs::path& package) {
            const std::string races = (package / "levels" / "races.json").string();
            const std::string text = changedRaces(readFile(races), c.symbols, c.element);
            std::ofstream(races, std::ios::trunc) << text;
        });
        EXPECT_EQ(run.code, 1) << run.failure.substr(run.failure.size() > 2000 ? run.failure.size() - 2000 : 0);
        const std::string ended = lastLine(run.failure);
        EXPECT_EQ(ended.rfind("marksman: bad content: levels/races.json: symbols.race", 0), 0u) << ended;
        EXPECT_NE(ended.find(c.message), std::string::npos) << ended;
        EXPECT_EQ(run.validatorCode, 1);
        EXPECT_NE(run.report.find("levels/races.json: symbols."), std::string::npos) << run.report;
    }
}

// The package the game runs keeps its completeness check when it loses a file: without its
// manifest it is named at the start (unless it says it has none), and a symbol the race asks for
// that no file defines (its file emptied, the manifest in place) ends the run as content that
// fails, not as a contained error over the map. The validator reports the same.
TEST_F(HeadlessRun, APackageWithoutItsManifestOrAFileEmptiedFailsAsBadContent) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& package)> change;
        int code;
        std::string ended;  // the last line the run writes; "" for none
    };
    const Case cases[] = {
        {"the manifest and races.json removed",
         [](const fs::path& package) {
             fs::remove(package / "manifest.txt");
             fs::remove(package / "levels" / "races.json");
         },
         1,
         "marksman: bad content: manifest.txt: missing from the package, so its files cannot be checked as complete (a "
         "package meant to have none says so with a file no-manifest.txt)"},
        {"races.json emptied",
         [](const fs::path& package) { std::ofstream(package / "levels" / "races.json", std::ios::trunc) << "{\"symbols\": {}}"; },
         1, "marksman: bad content: content: Level21 needs symbol \"Level21\", which the package lacks"},
        {"no manifest, said so", [](const fs::path& package) {
             fs::remove(package / "manifest.txt");
             std::ofstream(package / "no-manifest.txt") << "made by hand\n";
         }, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RaceRun run = raceFromTheMenu(folder, c.change);
        EXPECT_EQ(run.code, c.code) << lastLine(run.failure);
        EXPECT_EQ(run.validatorCode, c.code) << run.report;
        if (c.code == 0) continue;
        const std::string ended = lastLine(run.failure);
        EXPECT_EQ(ended.rfind(c.ended, 0), 0u) << ended;
        EXPECT_NE(run.report.find(ended.substr(std::string("marksman: bad content: ").size(),
                                               c.ended.size() - std::string("marksman: bad content: ").size()) + "\n"),
                  std::string::npos)
            << run.report;
    }
}

// A scene class whose handler fails as game code may (a null met on its second frame): that
// handler ends, the run goes on and succeeds.
class HeadlessFaulty : public platform::Sprite {
public:
    HeadlessFaulty() { addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &HeadlessFaulty::step)); }
    std::string className() const override { return "HeadlessFaulty"; }

private:
    void step() {
        if (++frames_ == 2) platform::throwNullReference();
    }
    int frames_ = 0;
};
const platform::RegisterClass<HeadlessFaulty> registerFaulty("HeadlessFaulty");

TEST_F(HeadlessRun, AnErrorOfGameCodeInAHandlerEndsOnlyThatHandler) {
    EXPECT_EQ(runHeadless({"--frames", "4", "--scene", "HeadlessFaulty", "--snapshot", "4:" + file("after.png")}), 0)
        << errors.str();
    EXPECT_TRUE(fs::exists(file("after.png")));
}

// A manifest line of a copy of the shipped package with control characters in it: the message at
// the start shows them escaped (an escape sequence, a bell; a line ending in two carriage returns,
// one of them taken as the line's end), in the words the validator uses.
TEST_F(HeadlessRun, AManifestLineWithControlCharactersIsShownEscaped) {
    struct Case {
        const char* what;
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"an escape sequence and a bell", "levels/\x1b[31mred\x07.json\n",
         "levels/\\x1b[31mred\\x07.json: missing from the package; its manifest.txt lists it"},
        {"two carriage returns", "Tamsel2CS6_fla/quest_clips.json\r\r\n",
         "manifest.txt: line 1: \"Tamsel2CS6_fla/quest_clips.json\\r\" is not the path of a .json file in the package"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        copyShippedPackage();
        const std::string manifest = readFile((folder / "content" / "manifest.txt").string());
        std::ofstream(folder / "content" / "manifest.txt", std::ios::trunc) << c.line << manifest;
        const std::string problems = refusedAtStart(c.message);
        EXPECT_NE(problems.find(c.message + "\n"), std::string::npos) << problems;
    }
}

TEST_F(HeadlessRun, UnknownSceneIsNamed) {
    // A save folder of its own: the default one is refused while another copy of the tests uses it.
    EXPECT_EQ(runHeadless({"--frames", "1", "--scene", "NoSuchSymbol"}), 1);
    EXPECT_NE(errors.str().find("NoSuchSymbol"), std::string::npos) << errors.str();
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(DemoRun, TheDemoRunsHeadlessAndItsFrame48IsWritten) {
    const std::string content = std::string(MARKSMAN_SOURCE_DIR) + "/content";
    const std::string png = ::testing::TempDir() + "demo_run_" + std::to_string(::getpid()) + ".png";
    const std::string snapshot = "48:" + png;
    const std::string saves = ::testing::TempDir() + "demo_run_saves_" + std::to_string(::getpid());
    std::vector<const char*> argv{"marksman", "--headless", "--scene", "Demo", "--frames", "48", "--snapshot",
                                  snapshot.c_str(), "--content", content.c_str(), "--save-dir", saves.c_str()};
    std::ostringstream output, failure;
    ASSERT_EQ(runApplication(static_cast<int>(argv.size()), argv.data(), output, failure), 0) << failure.str();
    const Image image = readPng(png);
    std::remove(png.c_str());
    std::filesystem::remove_all(saves);
    ASSERT_EQ(image.width, 960);
    EXPECT_EQ(image.at(590, 230) & 0xFFFFFF, 0xFFFF00u) << "the signal has reached its second keyframe";
}

}  // namespace
}  // namespace app
