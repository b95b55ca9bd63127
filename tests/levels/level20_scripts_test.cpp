// Level 20's input scripts (scripts/levels/inputs/level20-*.txt, tools/levels/level20_inputs.py)
// replayed through the stage as a headless run queues them: the whole chain by touch, the rotary
// dial included, then the ending each script is named after.

#include <fstream>
#include <sstream>

#include "level20_fixture.h"
#include "misc/input.h"

namespace levels::testing {
namespace {

class Level20ScriptTest : public Level20Test {
protected:
    void SetUp() override {
        misc::Input::reset();
        Level20Test::SetUp();
    }
    // Frame F's events are queued just before the stage runs the level's F-th frame.
    void replay(const std::string& name, int lastFrame) {
        std::ifstream in(std::string(MARKSMAN_SOURCE_DIR) + "/scripts/levels/inputs/" + name);
        ASSERT_TRUE(in) << name;
        struct Event {
            int frame;
            std::string action;
            double x, y;
        };
        std::vector<Event> events;
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            Event e{0, "", 0, 0};
            fields >> e.frame >> e.action >> e.x >> e.y;
            events.push_back(e);
        }
        std::size_t next = 0;
        for (int frame = 1; frame <= lastFrame; ++frame) {
            for (; next < events.size() && events[next].frame <= frame; ++next) {
                const Event& e = events[next];
                if (e.action == "tap") {
                    stage->queuePointerDown(1, e.x, e.y);
                    stage->queuePointerUp(1, e.x, e.y);
                } else if (e.action == "down") {
                    stage->queuePointerDown(1, e.x, e.y);
                } else if (e.action == "move") {
                    stage->queuePointerMove(1, e.x, e.y);
                } else if (e.action == "up") {
                    stage->queuePointerUp(1, e.x, e.y);
                }
            }
            frames(1);
        }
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
