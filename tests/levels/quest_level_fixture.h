/*
 * Runs one level frame by frame and keeps two records for a test to check: the commands that reach
 * the stage and the sounds played. SetUp puts a GameLogic and its physicsGame on a new stage, load
 * has physicsGame build the level there, and frames moves the stage and the frame counter on
 * together. CommandLog reads that same counter through a pointer, which is how each entry gets its
 * frame. Call load before playInput, whose default first frame counts the one that load has
 * already run.
 */
#pragma once
// A quest level loaded through the level loader on a headless stage: the content package, the
// sound recorder, a fresh save folder, and the commands the level sends, in order.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "events/game_event.h"
#include "game/game_logic.h"
#include "game/physics_game.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/sound/sound_recorder.h"
#include "support/game_content.h"
#include "support/headless_run.h"
#include "support/save_folder.h"
#include "tween/tween_plus.h"

namespace levels::testing {

// Listens for commands on the stage and writes each down with the frame it came in.
class CommandLog : public platform::Object {
public:
    std::vector<std::string> entries;
    // Borrowed from the fixture's counter. It must be set before the first command arrives,
    // because record reads through it unchecked.
    const int* frame = nullptr;
    // The stamp is the number of frames finished so far, as frames() counts up only after a frame
    // has run. After a single load, a command sent while script frame 2 runs is therefore written
    // with "@1".
    void record(platform::Event& event) { entries.push_back(event.type() + "@" + std::to_string(*frame)); }
};

class QuestLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = &test_support::startHeadlessRun();
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        main::sounds::init(480, 320);
        // The achievement table is global and outlives a test, so entries left by an earlier one
        // are cleared before it is set up again.
        main::ach::db.clear();
        main::ach::init("myAch", nullptr);
        main::ach::loadAchFromCookie();
        log->frame = &frame;
        stage = platform::make<platform::Stage>(480, 320);
        state = platform::make<game::GameLogic>();
        stage->addChild(state);
        state->addChild(state->physicsGame);
        // Only these four commands are logged, so an empty log does not show that the level sent
        // nothing else.
        for (const char* command : {events::GameEvent::SHOW_HUD, events::GameEvent::LEVEL_COMPLETE_SCREEN,
                                    events::GameEvent::GAME_OVER, events::GameEvent::LEVEL_7_PASSED})
            stage->addEventListener(command, platform::listener(log.get(), &CommandLog::record));
    }
    // The level is cleared while its stage still exists, and the shared tween engine is reset so
    // that no tween runs on into the next test.
    void TearDown() override {
        state->physicsGame->clearLvl();
        tween::resetEngine();
    }

    // Loads level n and returns it as Level. If the level built is of another type, the check
    // fails but the test goes on with a null reference.
    template <class Level>
    platform::Ref<Level> load(int n, bool withTitleCard = false) {
        state->physicsGame->loadLevel(n, withTitleCard, false);
        frames(1);
        auto level = platform::as<Level>(state->physicsGame->levelArt);
        EXPECT_TRUE(level);
        return level;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            test_support::runFrames(*stage, 1);
            ++frame;
        }
    }
    // Plays a headless input script (docs/headless.md: "FRAME tap|down|move|up X Y [ID]") from
    // `firstFrame` (2: the frame after the level's load) through `lastFrame`.
    void playInput(const std::string& relativePath, int lastFrame, int firstFrame = 2) {
        struct Line {
            int frame;
            std::string verb;
            double x, y;
            int id;
        };
        std::vector<Line> lines;
        std::ifstream file(std::string(MARKSMAN_SOURCE_DIR) + "/" + relativePath);
        ASSERT_TRUE(file) << relativePath;
        for (std::string text; std::getline(file, text);) {
            // Text from '#' on is dropped, and a blank or comment-only line then fails to parse
            // and is skipped. "12 tap 240 160 # fire" gives frame 12, verb tap, x 240, y 160 and
            // pointer 1.
            std::istringstream in(text.substr(0, text.find('#')));
            Line line{0, "", 0, 0, 1};
            if (in >> line.frame >> line.verb >> line.x >> line.y) {
                // A failed read can leave 0 in id, so the default pointer 1 is put back.
                if (!(in >> line.id)) line.id = 1;
                lines.push_back(line);
            }
        }
        // Both ends are included: 2 through 10 runs nine frames. Script lines outside the range
        // are not played, and lines for the same frame are queued in file order.
        for (int f = firstFrame; f <= lastFrame; ++f) {
            for (const Line& line : lines) {
                if (line.frame != f) continue;
                // Input is queued before its frame runs. A tap queues its press here and its
                // release below, both for the same frame.
                if (line.verb == "tap" || line.verb == "down") stage->queuePointerDown(line.id, line.x, line.y);
                if (line.verb == "move") stage->queuePointerMove(line.id, line.x, line.y);
                if (line.verb == "tap" || line.verb == "up") stage->queuePointerUp(line.id, line.x, line.y);
            }
            frames(1);
        }
    }
    const std::vector<std::string>& commands() const { return log->entries; }
    // The commands without their frames.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& c : log->entries) out.push_back(c.substr(0, c.find('@')));
        return out;
    }
    // Counts what the recorder holds so far, so the plays of one step are the difference between
    // two calls.
    int plays(const std::string& soundClass) const {
        return int(recorder->recordsOf(platform::SoundRecord::Kind::Play, soundClass).size());
    }

    // Declared first and so destroyed last, after the stage and the game state.
    test_support::SaveFolder saves;
    platform::SoundRecorder* recorder = nullptr;
    platform::Ref<platform::Stage> stage;
    platform::Ref<game::GameLogic> state;
    platform::Ref<CommandLog> log = platform::make<CommandLog>();
    int frame = 0;
};

}  // namespace levels::testing
