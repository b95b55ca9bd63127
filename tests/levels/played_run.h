#pragma once
// A run of the program as `marksman --headless --scene SCENE --input SCRIPT` makes it, under the
// real shell on a headless stage, and the pieces it shows found by their paths from the stage.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "misc/input.h"
#include "mission_fixture.h"
#include "platform/core/math.h"
#include "platform/display/text_field.h"
#include "script_replay.h"

namespace levels::testing {

// The child of `from`, at any depth, that one step of a piece's path names: an instance name, a
// text in quotes ("\"YOU\""), or "#k", the k-th child of `from` itself.
inline platform::Ref<platform::DisplayObject> findStep(const platform::Ref<platform::DisplayObject>& from, std::string_view step) {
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
inline platform::Ref<platform::DisplayObject> findPiece(const platform::Ref<platform::DisplayObject>& stage, std::string_view path) {
    platform::Ref<platform::DisplayObject> at = stage;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        at = findStep(at, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// On the stage, at least partly within its 480 x 320 (a phone put away rests below it), and neither
// it nor a clip holding it hidden.
inline bool shown(const platform::DisplayObject& piece) {
    const auto stage = piece.stage();
    if (!stage || !piece.getBounds(stage.get()).intersects(platform::Rectangle(0, 0, 480, 320))) return false;
    for (const platform::DisplayObject* at = &piece; at; at = at->parentPointer())
        if (!at->visible()) return false;
    return true;
}

// What a played run starts from: its scene, its save and its input, and how long it runs.
struct PlayedRun {
    // As `--scene`: "LevelN" starts the shell at that level, another name is put on the stage alone.
    const char* scene;
    // The save folder's "savegame" before the program starts: nullptr a new game's, a file, or
    // a campaign step ("5": a save that has passed step 5).
    const char* save;
    const char* script;  // the input script, or nullptr
    int frames;
};

class PlayedRunTest : public MissionTest {
protected:
    // A new run of the program as the headless run starts it: a fresh save folder (holding the
    // row's save), the clock and Math.random from zero, the scene on a new stage (`begin`), then
    // the row's frames (`play`).
    void start(const PlayedRun& row) {
        begin(row);
        play(row);
    }
    void begin(const PlayedRun& row) {
        if (shell && shell->gameSprite) shell->gameSprite->inMenu();
        tween::resetEngine();
        misc::Input::reset();
        saves.clear();
        if (row.save && std::isdigit(static_cast<unsigned char>(row.save[0]))) {
            std::ofstream(saves.path() / "savegame.json")
                << R"({"marksmanSharedObject": 1, "data": {"_levelPassed": {"int": )" << row.save << "}}}\n";
        } else if (row.save) {
            std::filesystem::copy_file(std::filesystem::path(MARKSMAN_SOURCE_DIR) / row.save, saves.path() / "savegame.json");
        }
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
    }
    // Plays the row's input (or its frames without input) on the stage `begin` made; `after` is
    // called after each frame with its number.
    void play(const PlayedRun& row, const std::function<void(int)>& after = nullptr) {
        int frame = 0;
        const auto step = [&] {
            frames(1);
            if (after) after(++frame);
        };
        if (row.script) {
            replayInput(*stage, checkoutInputScript(row.script), row.frames, step);
        } else {
            for (int f = 0; f < row.frames; ++f) step();
        }
    }
};

}  // namespace levels::testing
