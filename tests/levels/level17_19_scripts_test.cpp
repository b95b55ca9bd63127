// The input scripts of levels 17 and 19 (tests/data/), replayed through the stage as a headless
// run queues them, each reaching the outcome it is named after.
#include <fstream>
#include <sstream>

#include "levels/level17.h"
#include "levels/level19.h"
#include "misc/input.h"
#include "sniper_story_fixture.h"

namespace levels::testing {
namespace {

struct ScriptEvent {
    int frame = 0;
    std::string action;
    double x = 0, y = 0;
};

std::vector<ScriptEvent> readScript(const std::string& name) {
    std::ifstream in(std::string(MARKSMAN_SOURCE_DIR) + "/tests/data/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<ScriptEvent> events;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ScriptEvent event;
        fields >> event.frame >> event.action >> event.x >> event.y;
        events.push_back(event);
    }
    return events;
}

class ScriptTest : public SniperStoryTest {
protected:
    void SetUp() override {
        misc::Input::reset();
        SniperStoryTest::SetUp();
    }
    void replay(const std::string& name, int lastFrame) {
        const auto events = readScript(name);
        std::size_t next = 0;
        while (log->frame < lastFrame) {
            for (; next < events.size() && events[next].frame <= log->frame + 1; ++next) {
                const ScriptEvent& e = events[next];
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
        if (row.lastAt > 0 && !log->frames.empty()) EXPECT_EQ(log->frames.back(), row.lastAt);
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
