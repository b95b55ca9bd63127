// The recorded inputs of Levels 10 and 18 (tests/levels/inputs/), replayed through the stage
// frame by frame as a headless run queues them: each reaches the outcome it is named after.


#include "levels/level10.h"
#include "levels/level18.h"
#include "misc/input.h"
#include "quest_level_fixture.h"
#include "script_replay.h"

namespace {

// Adds the two levels' passed events to the log the base fixture keeps, so a replay is judged by
// one ordered list of what was sent.
class RecordedInputTest : public levels::testing::QuestLevelTest {
protected:
    void SetUp() override {
        misc::Input::reset();
        QuestLevelTest::SetUp();
        // Needs the stage and log, so it follows the base set-up.
        for (const char* passed : {events::GameEvent::LEVEL_10_PASSED, events::GameEvent::LEVEL_18_PASSED})
            stage->addEventListener(passed, platform::listener(log.get(), &levels::testing::CommandLog::record));
    }
    // Each step the replay asks for runs one fixture frame, up to `lastFrame`.
    void replay(const std::string& name, int lastFrame) {
        levels::testing::replayInput(*stage, levels::testing::checkoutInputScript("tests/levels/inputs/" + name),
                                     lastFrame, [this] { frames(1); });
    }
};

}  // namespace

TEST_F(RecordedInputTest, EachRecordedInputReachesItsOutcome) {
    struct Row {
        int level;
        const char* script;
        int frames;
        std::vector<std::string> commands;
    };
    // The passed events are crossed: a Level 10 win expects "level18Passed", a Level 18 win
    // "level10Passed".
    const Row rows[] = {
        {10, "level10-win.txt", 1900, {"showHUD", "levelCompleteScreen", "level18Passed"}},
        {10, "level10-cut-early.txt", 300, {"showHUD", "endGame"}},
        {18, "level18-win.txt", 1450, {"showHUD", "levelCompleteScreen", "level10Passed"}},
        {18, "level18-knocked-dead.txt", 480, {"showHUD", "endGame"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        // The rows share one stage. The old level goes before the log is emptied, so nothing sent
        // while clearing counts for the next row; loading comes after, so its commands do.
        state->physicsGame->clearLvl();
        log->entries.clear();
        frame = 0;
        state->physicsGame->loadLevel(row.level, false, false);
        replay(row.script, row.frames);
        // Compares the whole list in order, so an extra or repeated command fails too.
        EXPECT_EQ(sent(), row.commands);
    }
}
