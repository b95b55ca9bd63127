// The recorded inputs of Levels 11 and 14 (tests/levels/inputs/), replayed through the stage
// as a headless run queues them: each reaches the outcome it is named after.


#include "levels/level11.h"
#include "levels/level14.h"
#include "misc/input.h"
#include "mission_fixture.h"
#include "script_replay.h"

namespace levels::testing {
namespace {

class RecordedShotTest : public MissionTest {
protected:
    void SetUp() override {
        // Input state is static, so it is cleared before the mission is built; a key left held by
        // an earlier test would otherwise carry over.
        misc::Input::reset();
        MissionTest::SetUp();
    }
    void replay(const std::string& name, int lastFrame) {
        // The callback moves the game on one frame at a time, which keeps the recorded input and
        // the stage in step up to lastFrame.
        replayInput(*stage, checkoutInputScript("tests/levels/inputs/" + name), lastFrame, [this] { frames(1); });
    }
};

TEST_F(RecordedShotTest, EachRecordedInputReachesItsOutcome) {
    struct Row {
        int level;
        const char* script;
        int frames;
        std::vector<std::string> commands;
    };
    const std::vector<std::string> failed{"endGame"};
    const Row rows[] = {
        {11, "level11-target.txt", 330, {"levelCompleteScreen", "level15Passed"}},
        {11, "level11-decoy.txt", 200, failed},
        {11, "level11-miss.txt", 300, failed},
        {14, "level14-crash.txt", 400, {"levelCompleteScreen", "level17Passed"}},
        {14, "level14-stop.txt", 300, failed},
        {14, "level14-late.txt", 450, failed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        // Every row gets its own mission, so the log compared below holds that row's commands
        // alone.
        SetUp();
        if (row.level == 11) load<Level11>(11, false);
        else load<Level14>(14, false);
        // Both passed events are recorded whichever level runs, so announcing the wrong one would
        // fail the exact comparison of commands and their order.
        for (const char* passed : {"level15Passed", "level17Passed"})
            loader().addEventListener(passed, platform::listener(log.get(), &CommandRecorder::record));
        replay(row.script, row.frames);
        EXPECT_EQ(log->commands, row.commands);
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
