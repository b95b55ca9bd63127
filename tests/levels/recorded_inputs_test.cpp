// The recorded inputs of Levels 10 and 18 (scripts/levels/inputs/), replayed through the stage
// frame by frame as a headless run queues them: each reaches the outcome it is named after.

#include <fstream>
#include <sstream>

#include "levels/level10.h"
#include "levels/level18.h"
#include "misc/input.h"
#include "quest_level_fixture.h"

namespace {

struct ScriptEvent {
    int frame;
    std::string action;
    double x, y;
    int id;
};

std::vector<ScriptEvent> readScript(const std::string& name) {
    std::ifstream in(std::string(MARKSMAN_SOURCE_DIR) + "/scripts/levels/inputs/" + name);
    EXPECT_TRUE(in) << name;
    std::vector<ScriptEvent> events;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ScriptEvent event{0, "", 0, 0, 1};
        fields >> event.frame >> event.action >> event.x >> event.y;
        if (!(fields >> event.id)) event.id = 1;
        events.push_back(event);
    }
    return events;
}

class RecordedInputTest : public levels::testing::QuestLevelTest {
protected:
    void SetUp() override {
        misc::Input::reset();
        QuestLevelTest::SetUp();
        for (const char* passed : {events::GameEvent::LEVEL_10_PASSED, events::GameEvent::LEVEL_18_PASSED})
            stage->addEventListener(passed, platform::listener(log.get(), &levels::testing::CommandLog::record));
    }
    // Frame F's events are queued just before the stage runs its F-th frame.
    void replay(const std::string& name, int lastFrame) {
        const auto events = readScript(name);
        std::size_t next = 0;
        while (frame < lastFrame) {
            for (; next < events.size() && events[next].frame <= frame + 1; ++next) {
                const ScriptEvent& e = events[next];
                if (e.action == "tap") {
                    stage->queuePointerDown(e.id, e.x, e.y);
                    stage->queuePointerUp(e.id, e.x, e.y);
                } else if (e.action == "down") stage->queuePointerDown(e.id, e.x, e.y);
                else if (e.action == "move") stage->queuePointerMove(e.id, e.x, e.y);
                else if (e.action == "up") stage->queuePointerUp(e.id, e.x, e.y);
            }
            frames(1);
        }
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
    const Row rows[] = {
        {10, "level10-win.txt", 1900, {"showHUD", "levelCompleteScreen", "level18Passed"}},
        {10, "level10-cut-early.txt", 300, {"showHUD", "endGame"}},
        {18, "level18-win.txt", 1450, {"showHUD", "levelCompleteScreen", "level10Passed"}},
        {18, "level18-knocked-dead.txt", 480, {"showHUD", "endGame"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        state->physicsGame->clearLvl();
        log->entries.clear();
        frame = 0;
        state->physicsGame->loadLevel(row.level, false, false);
        replay(row.script, row.frames);
        EXPECT_EQ(sent(), row.commands);
    }
}
