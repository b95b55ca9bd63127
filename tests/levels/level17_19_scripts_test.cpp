// The input scripts of levels 17 and 19 (tests/data/), replayed through the stage as a headless
// run queues them, each reaching the outcome it is named after.

#include "levels/level17.h"
#include "levels/level19.h"
#include "misc/input.h"
#include "sniper_story_fixture.h"
#include "script_replay.h"

namespace levels::testing {
namespace {

class ScriptTest : public SniperStoryTest {
protected:
    void SetUp() override {
        misc::Input::reset();
        SniperStoryTest::SetUp();
    }
    void replay(const std::string& name, int lastFrame) {
        replayInput(*stage, checkoutInputScript("tests/data/" + name), lastFrame, [this] { frames(1); });
    }
};

TEST_F(ScriptTest, EachScriptReachesItsOutcome) {
    struct Row {
        int level;
        const char* script;
        int frames;
        std::vector<std::string> commands;
        // The frame of the last command: a tap is dispatched before the tween engine's tick of
        // its frame, so delays count from the frame before it.
        int lastAt;
    };
    const Row rows[] = {
        {17, "level17-win.txt", 250, {"showHUD", "levelCompleteScreen", "level4Passed"}, 187},
        {17, "level17-miss.txt", 200, {"showHUD", "endGame"}, 115},
        {19, "level19-win.txt", 500, {"showHUD", "levelCompleteScreen", "level20Passed"}, 407},
        {19, "level19-escape.txt", 600, {"showHUD", "endGame"}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        SetUp();
        if (row.level == 17) {
            loadStory<Level17>(17, false);
        } else {
            loadStory<Level19>(19, false);
        }
        replay(row.script, row.frames);
        EXPECT_EQ(log->commands, row.commands);
        if (row.lastAt > 0 && !log->frames.empty()) {
            EXPECT_EQ(log->frames.back(), row.lastAt);
        }
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
