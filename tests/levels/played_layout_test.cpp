// Pieces that the set-up layout check cannot see together, because one of them is hidden or not
// yet made when a screen opens, stand clear of each other in the played state that shows them both.
// Each state is reached as `marksman --headless --scene SCENE --input SCRIPT` reaches it (the same
// scripts, under the real shell), and the two pieces' boxes on the stage keep a small gap.
#include <cctype>
#include <filesystem>
#include <string_view>

#include "misc/input.h"
#include "mission_fixture.h"
#include "platform/core/math.h"
#include "platform/display/text_field.h"
#include "script_replay.h"
#include "support/stage_boxes.h"

namespace levels::testing {
namespace {

using platform::DisplayObject;
using platform::Ref;

// Pieces closer than this read as touching.
constexpr double kGap = 2;

// The child of `from`, at any depth, that one step of a piece's path names: an instance name, a
// text in quotes ("\"YOU\""), or "#k", the k-th child of `from` itself.
Ref<DisplayObject> findStep(const Ref<DisplayObject>& from, std::string_view step) {
    auto container = platform::as<platform::DisplayObjectContainer>(from);
    if (!container) return nullptr;
    if (step.starts_with('#')) {
        const int index = std::stoi(std::string(step.substr(1)));
        return index < container->numChildren() ? container->getChildAt(index) : nullptr;
    }
    const bool byText = step.size() >= 2 && step.front() == '"' && step.back() == '"';
    for (int i = 0; i < container->numChildren(); ++i) {
        auto child = container->getChildAt(i);
        if (byText) {
            auto field = platform::as<platform::TextField>(child);
            if (field && field->text() == step.substr(1, step.size() - 2)) return child;
        } else if (child->name() == step) {
            return child;
        }
        if (auto below = findStep(child, step)) return below;
    }
    return nullptr;
}

// A piece by its path from the stage, steps parted by '/': each step is looked for below the last.
Ref<DisplayObject> findPiece(const Ref<DisplayObject>& stage, std::string_view path) {
    Ref<DisplayObject> at = stage;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        at = findStep(at, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// On the stage, at least partly within its 480 x 320 (a phone put away rests below it), and neither
// it nor a clip holding it hidden.
bool shown(const DisplayObject& piece) {
    const auto stage = piece.stage();
    if (!stage || !piece.getBounds(stage.get()).intersects(platform::Rectangle(0, 0, 480, 320))) return false;
    for (const DisplayObject* at = &piece; at; at = at->parentPointer())
        if (!at->visible()) return false;
    return true;
}

class PlayedLayoutTest : public MissionTest {
protected:
    struct Row {
        const char* what;
        // As `--scene`: "LevelN" starts the shell at that level, another name is put on the stage alone.
        const char* scene;
        const char* save;    // the save folder's "savegame" before the program starts, or nullptr
        const char* script;  // the input script, or nullptr
        int frames;
        const char* one;
        const char* other;
    };

    // A new run of the program as the headless run starts it: a fresh save folder (holding the
    // row's save), the clock and Math.random from zero, the scene on a new stage.
    void start(const Row& row) {
        if (shell && shell->gameSprite) shell->gameSprite->inMenu();
        tween::resetEngine();
        misc::Input::reset();
        saves.clear();
        if (row.save)
            std::filesystem::copy_file(std::filesystem::path(MARKSMAN_SOURCE_DIR) / row.save, saves.path() / "savegame.json");
        sounds = &test_support::startHeadlessRun();
        platform::math::seedRandom(0);
        main::ach::db.clear();
        stage = platform::make<platform::Stage>(480, 320);
        const std::string_view scene = row.scene;
        if (scene.starts_with("Level") && scene.size() > 5 && std::isdigit(static_cast<unsigned char>(scene[5]))) {
            shell = platform::as<game::Main>(platform::createSymbol("Main"));
            stage->addChild(shell);
            shell->startAtLevel(std::stoi(std::string(scene.substr(5))));
        } else {
            shell = nullptr;
            stage->addChild(platform::createSymbol(scene, stage.get()));
        }
        if (row.script) {
            replayInput(*stage, checkoutInputScript(row.script), row.frames, [this] { frames(1); });
        } else {
            frames(row.frames);
        }
    }
};

TEST_F(PlayedLayoutTest, PiecesShownTogetherWhilePlayingStandClear) {
    const Row rows[] = {
        {"the bought person's spoken description beside the photo, under the paper's title", "Level25",
         "tests/levels/inputs/shop-step2-save.json", "tests/levels/inputs/shop-dossier-speech.txt", 150,
         "pagePapMC/\"DOSSIER\"", "pagePapMC/persDescr1"},
        {"the paper page beside the person's card", "Level25", "tests/levels/inputs/shop-step2-save.json",
         "tests/levels/inputs/shop-dossier-speech.txt", 150, "pageInfMC", "pagePapMC"},
        {"the paper page under the shop's sign", "Level25", "tests/levels/inputs/shop-step2-save.json",
         "tests/levels/inputs/shop-dossier-speech.txt", 150, "\"INFORMATION\"", "pagePapMC"},
        {"the pause strip: RESTART under its own icon", "Level25", nullptr, "tests/levels/inputs/pause-strip-open.txt", 40,
         "pauseButtonListMC/resetButton/#0", "pauseButtonListMC/resetButton/#1"},
        {"the pause strip: RESTART over the HUB/MAP icon", "Level25", nullptr, "tests/levels/inputs/pause-strip-open.txt", 40,
         "pauseButtonListMC/resetButton/#1", "pauseButtonListMC/mainMenuButton/#0"},
        {"the pause strip: HUB/MAP under its own icon", "Level25", nullptr, "tests/levels/inputs/pause-strip-open.txt", 40,
         "pauseButtonListMC/mainMenuButton/#0", "pauseButtonListMC/mainMenuButton/#1"},
        {"the pause strip: HUB/MAP over the MENU icon", "Level25", nullptr, "tests/levels/inputs/pause-strip-open.txt", 40,
         "pauseButtonListMC/mainMenuButton/#1", "pauseButtonListMC/levelButton/#0"},
        {"the main menu's microblog disc beside MORE GAMES", "StartScreen", nullptr, nullptr, 40, "twitButton",
         "publisherButton"},
        {"the dice table's first-visit tutorial between the score plates", "Level24", nullptr, nullptr, 40, "tutorDiceMC",
         "\"YOU\""},
        {"the dice cup's arm and the player's score before the throw", "Level24", nullptr, nullptr, 40,
         "glBody/armCasino", "playerCasinoScore"},
        {"the dice cup's arm and the player's plate while it throws", "Level24", nullptr,
         "tools/snapshots/inputs/level24-throw.txt", 45, "glBody/armCasino", "\"YOU\""},
        {"the dice cup's arm and the player's score after the throw", "Level24", nullptr,
         "tools/snapshots/inputs/level24-throw.txt", 70, "glBody/armCasino", "playerCasinoScore"},
        {"the dice table's lamp and its tutorial", "Level24", nullptr, nullptr, 40, "lamp", "tutorDiceMC"},
        {"the dice table's lamp and the opponent's score", "Level24", nullptr, nullptr, 40, "lamp", "opponentScore"},
        {"the coin table's lamp and its tutorial", "Level23", nullptr, nullptr, 40, "lamp", "tutorCoinMC"},
        {"the coin table's lamp and its title", "Level23", nullptr, nullptr, 40, "lamp", "\"COIN TOSS\""},
        {"the birch quest's CUT button and the sun", "Level9", nullptr, nullptr, 60, "cutOn", "scenery/sun"},
        {"the officer's briefing bubble and the case file", "LevelScreenDLC", nullptr, nullptr, 60,
         "policeTaskTalkingMC/bubble", "caseFile"},
        {"the hub's way onward, back after the daughter's call, and the raised phone's hand", "Level27", nullptr,
         "tests/levels/inputs/hub-daughter-call.txt", 2960, "arrowBut1MC", "cellphoneAnimMC/hand"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        start(row);
        const auto one = findPiece(stage, row.one);
        const auto other = findPiece(stage, row.other);
        if (!one || !other) {
            ADD_FAILURE() << "no " << (one ? row.other : row.one);
            continue;
        }
        EXPECT_TRUE(shown(*one)) << row.one << " is not shown";
        EXPECT_TRUE(shown(*other)) << row.other << " is not shown";
        const platform::Rectangle oneBox = one->getBounds(stage.get());
        const platform::Rectangle otherBox = other->getBounds(stage.get());
        const std::string boxes = std::string(row.one) + " at " + test_support::boxText(oneBox) + ", " + row.other +
                                  " at " + test_support::boxText(otherBox);
        EXPECT_TRUE(test_support::standApart(oneBox, otherBox, kGap)) << "closer than " << kGap << " px: " << boxes;
    }
}

}  // namespace
}  // namespace levels::testing
