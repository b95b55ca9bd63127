// The notices about the save folder in whole headless runs of the shipped game (in the levels' test
// program, which links every level and screen as the program does): where they stand
// (measured as the renderer draws them), and that the played layout check finds nothing they
// cover.

#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/application.h"
#include "app/runner/session.h"
#include "platform/core/trace.h"
#include "platform/display/player_notice.h"
#include "platform/display/text_field.h"
#include "render/text_painter.h"
#include "support/trace_capture.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using platform::PlayerNotice;

// The top of the notice's home at the stage's right.
constexpr int kHomeTop = 140;

// The notice is laid out with the measure the renderer draws with: every line of its text shows
// whole in its box with no empty band below, no line runs past the box, the reason comes first,
// whatever the length of the path and the width of the panel.
TEST(PlayerNoticeLayout, ThePanelHoldsItsTextAsDrawn) {
    platform::TextField::setTextMeasure(render::measureTextField);
    const std::string reason = "Progress is not being saved: the save path is not a folder: ";
    struct Case {
        const char* why;
        std::string path;
        bool shortened;
    };
    const std::vector<Case> cases{
        {"a short path", "/tmp/f", false},
        {"a long path", "/home/player/.local/share/games/marksman/saves-of-the-second-account/folder", false},
        {"a long path of wide letters", "/WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW/MMMMMMMMMMMMMMMMMMMMMM", true},
        {"a path of letters outside ASCII", "/home/jürgen/Spielstände/ÄÖÜ/日本語のフォルダ/saves", false},
        {"a path far too long for the panel", "/" + std::string(4000, 'x') + "/end", true},
        {"words with no path", std::string(300, 'w') + " and " + std::string(300, 'v'), true},
    };
    for (const Case& c : cases)
        for (double width : {PlayerNotice::kMaxWidth, PlayerNotice::kMinWidth}) {
        SCOPED_TRACE(std::string(c.why) + ", " + std::to_string(width) + " wide");
        const std::string words = reason + c.path;
        const PlayerNotice notice(words, width);
        EXPECT_LE(notice.panelWidth(), width);
        const platform::TextField& text = notice.text();
        const platform::TextExtent drawn = render::measureTextField(text);
        ASSERT_GT(drawn.lines, 0);
        EXPECT_LE(drawn.lines, PlayerNotice::kMaxLines);
        const double lineHeight = drawn.height / drawn.lines;
        const double room = text.boxHeight() - 4;  // the field's gutters, top and bottom
        EXPECT_GE(room, drawn.height) << "the last line is cut";
        EXPECT_LT(room, drawn.height + lineHeight / 2) << "an empty band below the text";
        EXPECT_LE(drawn.width, text.boxWidth() - 4) << "a line runs past the box";
        // (Narrow, two runs far too long are cut through the middle of the whole text.)
        if (width == PlayerNotice::kMaxWidth || c.path.starts_with("/")) {
            EXPECT_EQ(text.text().rfind(reason, 0), 0u) << "the whole reason comes first: " << text.text();
        }
        const bool cut = text.text().find("...") != std::string::npos;
        if (width == PlayerNotice::kMaxWidth) {
            EXPECT_EQ(cut, c.shortened) << text.text();
        }
        if (cut) {
            EXPECT_TRUE(text.text().ends_with(c.path.substr(c.path.size() - 4))) << text.text();
            if (width == PlayerNotice::kMaxWidth) {
                EXPECT_GT(text.text().size(), reason.size() + 40) << "shortened no more than it must: " << text.text();
            }
        } else {
            EXPECT_EQ(text.text(), words);
        }
        const platform::Rectangle bounds = notice.getBounds(&notice);
        EXPECT_LE(bounds.right(), notice.panelWidth());
        EXPECT_LE(bounds.bottom(), notice.panelHeight());
    }
    platform::TextField::setTextMeasure(nullptr);
}

// The first colour of the PNG `file` at (x, y), as 0xRRGGBB.
std::uint32_t pixelOf(const std::string& file, int x, int y) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    std::uint32_t colour = 0xFFFFFFFFu;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(image) &&
        y < cairo_image_surface_get_height(image)) {
        const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        std::uint32_t argb;
        std::memcpy(&argb, row + 4 * x, 4);
        colour = argb & 0xFFFFFF;
    }
    cairo_surface_destroy(image);
    return colour;
}

// Whether `shown` is `words`, or `words` shortened in the middle: its start, "...", its end.
bool showsWords(const std::string& shown, const std::string& words) {
    if (shown == words) return true;
    const std::size_t cut = shown.find("...");
    if (cut == std::string::npos || shown.size() >= words.size()) return false;
    const std::string before = shown.substr(0, cut), after = shown.substr(cut + 3);
    return words.starts_with(before) && words.ends_with(after) && !before.empty() && !after.empty();
}

class SaveNoticeRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) / ("save_notice_run_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        trace.emplace();
    }
    void TearDown() override {
        trace.reset();
        fs::remove_all(folder);
    }

    // The notices traced, without their tag.
    std::vector<std::string> notices() const {
        std::vector<std::string> found;
        for (const auto& line : trace->lines())
            if (line.starts_with("[notice] ")) found.push_back(line.substr(9));
        return found;
    }

    struct Case {
        const char* why;
        std::string scene;
        fs::path saves;
        void (*make)(const fs::path& saves);
        std::string told;  // the start of the notice
        bool atHome;       // nothing the level shows at the start lies where the notice first stands
    };
    // Save folders the game cannot use, in levels that keep controls at every edge.
    std::vector<Case> cases() const {
        const auto aFile = [](const fs::path& saves) {
            fs::create_directories(saves.parent_path());
            std::ofstream(saves) << "x";
        };
        const auto aBadSave = [](const fs::path& saves) {
            fs::create_directories(saves);
            std::ofstream(saves / "savegame.json") << "{\"marksmanSharedObject\": 1, \"data\": {";
        };
        const fs::path deep = folder / "a-long-folder-name-for-the-saves-of-one-player" / "and-another-one-below-it" / "saves";
        const std::string notAFolder = "Progress is not being saved: the save path is not a folder: ";
        return {
            {"a save path that is a file", "Level1", folder / "f", aFile, notAFolder + (folder / "f").string(), true},
            {"a long save path that is a file, a sniper level", "Level1", deep, aFile, notAFolder + deep.string(), true},
            {"the same, a level with the wind read-out", "Level11", deep, aFile, notAFolder + deep.string(), true},
            {"the same, a level with the phone", "Level12", deep, aFile, notAFolder + deep.string(), false},
            {"the same, the information shop", "Level25", deep, aFile, notAFolder + deep.string(), true},
            {"the same, the hub", "Level28", deep, aFile, notAFolder + deep.string(), true},
            {"a save that cannot be read", "Level1", folder / "bad", aBadSave,
             "Saved progress could not be read and starts afresh; the unreadable file is kept as: " +
                 (folder / "bad" / "savegame.json.bad").string(), true},
        };
    }
    // A fresh folder for the case, with its save folder made as the case makes it.
    void prepare(const Case& c) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make(c.saves);
        trace->clear();
    }

    fs::path folder;
    std::optional<test_support::TraceCapture> trace;
};

// Under the played layout check, a run of a level whose save folder is a file, or whose save cannot
// be read, tells the player on screen and finds nothing that the notice covers or that covers it:
// the pause button, the wind read-out, FIRE and RELOAD, the phone, the shop's cards, the hub's
// buttons.
TEST_F(SaveNoticeRun, TheNoticesOfTheSaveFolderCoverNoControlOfALevel) {
    const std::string content = std::string(MARKSMAN_SOURCE_DIR) + "/content";
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.why);
        prepare(c);
        const std::string saves = c.saves.string(), snapshot = "20:" + (folder / "shown.png").string();
        std::vector<const char*> argv{"marksman", "--headless", "--check-layout", "--frames", "200", "--scene",
                                      c.scene.c_str(), "--save-dir", saves.c_str(), "--content", content.c_str(),
                                      "--render-scale", "1", "--snapshot", snapshot.c_str()};
        std::ostringstream output, errors;
        EXPECT_EQ(runApplication(static_cast<int>(argv.size()), argv.data(), output, errors), 0) << errors.str();
        ASSERT_FALSE(notices().empty());
        EXPECT_EQ(notices().front(), c.told);
        if (!c.atHome) continue;
        // The panel's dark, inside its edge at its home, the top right.
        const std::uint32_t shown = pixelOf((folder / "shown.png").string(), 460, kHomeTop + 3);
        EXPECT_LT((shown >> 16) & 0xFF, 0x40u) << std::hex << shown;
        EXPECT_LT(shown & 0xFF, 0x40u) << std::hex << shown;
    }
}

// The notice the trace tells of is on the stage for the player: the stage's topmost child, shown
// (visible and opaque up its whole chain), inside the stage, with the words traced as its text.
TEST_F(SaveNoticeRun, TheNoticeTracedIsShownOnTheStage) {
    const std::string content = std::string(MARKSMAN_SOURCE_DIR) + "/content";
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.why);
        prepare(c);
        Options options;
        options.scene = c.scene;
        options.saveDir = c.saves.string();
        options.contentDir = content;
        Session session;
        std::string error;
        ASSERT_TRUE(startSession(options, platform::Clock::Mode::Virtual, 0, session, error)) << error;
        for (int frame = 0; frame < 20; ++frame) runFrame(*session.stage);
        ASSERT_FALSE(notices().empty());
        const platform::Ref<PlayerNotice> notice = PlayerNotice::showingOn(*session.stage);
        ASSERT_TRUE(notice) << "traced, but no notice on the stage: " << notices().front();
        platform::Stage& stage = *session.stage;
        ASSERT_GT(stage.numChildren(), 0);
        EXPECT_EQ(stage.getChildAt(stage.numChildren() - 1), notice) << "the notice is under other children";
        for (const platform::DisplayObject* at = notice.get(); at; at = at->parentPointer()) {
            EXPECT_TRUE(at->visible()) << at->name() << " hides the notice";
            EXPECT_GT(at->alpha(), 0.5) << at->name() << " fades the notice out";
        }
        EXPECT_TRUE(notice->text().visible());
        EXPECT_GT(notice->text().alpha(), 0.5);
        EXPECT_TRUE(showsWords(notice->text().text(), c.told)) << "the notice shows other words than the trace: "
                                                                << notice->text().text();
        EXPECT_EQ(notice->words(), notices().front());
        const platform::Rectangle box = notice->getBounds(&stage);
        EXPECT_GT(box.width, 0);
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= 480 && box.bottom() <= 320)
            << "the notice runs off the stage: " << box.x << "," << box.y << " " << box.width << "x" << box.height;
        finishSession();
    }
}

// The first object named `name` below `object`, depth first, or null.
const platform::DisplayObject* findNamed(const platform::DisplayObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    if (const auto* container = object.asContainer())
        for (const auto& child : container->children())
            if (const auto* found = findNamed(*child, name)) return found;
    return nullptr;
}

// Level 12's rifle scope is its main control, though no button: the notice of a save folder that is
// a file stands clear of it (with its gap) on every frame it shows before the phone is raised, as
// it does of Level 1's, wherever the level's start puts the scope.
TEST_F(SaveNoticeRun, TheNoticeStandsClearOfTheRifleScope) {
    const std::string content = std::string(MARKSMAN_SOURCE_DIR) + "/content";
    struct Scope {
        const char* scene;
        const char* name;
    };
    for (const Scope& level : {Scope{"Level12", "aimL12"}, Scope{"Level1", "aimL1"}}) {
        SCOPED_TRACE(level.scene);
        const Case c{"a save path that is a file", level.scene, folder / "f",
                     [](const fs::path& saves) { std::ofstream(saves) << "x"; }, "", true};
        prepare(c);
        Options options;
        options.scene = c.scene;
        options.saveDir = c.saves.string();
        options.contentDir = content;
        Session session;
        std::string error;
        ASSERT_TRUE(startSession(options, platform::Clock::Mode::Virtual, 0, session, error)) << error;
        int shownFrames = 0;
        for (int frame = 0; frame < 100; ++frame) {
            runFrame(*session.stage);
            const platform::Ref<PlayerNotice> notice = PlayerNotice::showingOn(*session.stage);
            const platform::DisplayObject* scope = findNamed(*session.stage, level.name);
            ASSERT_TRUE(scope) << "no " << level.name << " on the stage";
            if (!notice || !notice->visible()) continue;
            ++shownFrames;
            platform::Rectangle kept = scope->getBounds(session.stage.get());
            kept.inflate(PlayerNotice::kClearance, PlayerNotice::kClearance);
            const platform::Rectangle box = notice->getBounds(session.stage.get());
            EXPECT_TRUE(box.intersection(kept).isEmpty())
                << "frame " << frame << ": the notice at " << box.x << "," << box.y << " " << box.width << "x"
                << box.height << " lies on the scope at " << kept.x << "," << kept.y << " " << kept.width << "x"
                << kept.height;
        }
        EXPECT_GT(shownFrames, 50) << "the notice shows";
        finishSession();
    }
}

}  // namespace
}  // namespace app
