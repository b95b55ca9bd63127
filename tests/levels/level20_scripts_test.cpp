// Level 20's input scripts (tests/levels/inputs/level20-*.txt, tools/contentgen/inputs/level20.py)
// replayed through the stage as a headless run queues them: the whole chain by touch, the rotary
// dial included, then the ending each script is named after.


#include "level20_fixture.h"
#include "misc/input.h"
#include "script_replay.h"

namespace levels::testing {
namespace {

class Level20ScriptTest : public Level20Test {
protected:
    void SetUp() override {
        misc::Input::reset();
        Level20Test::SetUp();
    }
    void replay(const std::string& name, int lastFrame) {
        replayInput(*stage, checkoutInputScript("tests/levels/inputs/" + name), lastFrame, [this] { frames(1); });
    }
};

TEST_F(Level20ScriptTest, EachScriptReachesItsEnding) {
    struct Row {
        const char* script;
        std::vector<std::string> commands;
        int killCitiz;
    };
    const Row rows[] = {
        {"level20-win.txt", {"levelCompleteScreen", "level16Passed"}, 0},
        {"level20-bystander.txt", {"endGame"}, 1},
        {"level20-miss.txt", {"endGame"}, 0},
        {"level20-timeout.txt", {"endGame"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        SetUp();
        auto level = load20();
        replay(row.script, 1450);
        EXPECT_TRUE(level->CALL_HOMEPHONE) << "the dial reached the number";
        EXPECT_TRUE(loader().CHECKPOINT_LEV_20);
        EXPECT_EQ(log->commands, row.commands);
        EXPECT_EQ(main::ach::find("killCitiz")->cntCur, row.killCitiz);
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
