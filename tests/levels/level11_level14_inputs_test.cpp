// The recorded inputs of Levels 11 and 14 (scripts/levels/inputs/), replayed through the stage
// as a headless run queues them: each reaches the outcome it is named after.

#include <fstream>
#include <sstream>

#include "levels/level11.h"
#include "levels/level14.h"
#include "misc/input.h"
#include "mission_fixture.h"

namespace levels::testing {
namespace {

class RecordedShotTest : public MissionTest {
protected:
    void SetUp() override {
        misc::Input::reset();
        MissionTest::SetUp();
    }
    // Frame F's events are queued just before the stage runs its F-th frame.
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
            Event e{};
            fields >> e.frame >> e.action >> e.x >> e.y;
            events.push_back(e);
        }
        std::size_t next = 0;
        while (log->frame < lastFrame) {
            for (; next < events.size() && events[next].frame <= log->frame + 1; ++next) {
                const Event& e = events[next];
                if (e.action == "tap" || e.action == "down") stage->queuePointerDown(1, e.x, e.y);
                if (e.action == "move") stage->queuePointerMove(1, e.x, e.y);
                if (e.action == "tap" || e.action == "up") stage->queuePointerUp(1, e.x, e.y);
            }
            frames(1);
        }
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
        SetUp();
        if (row.level == 11) load<Level11>(11, false);
        else load<Level14>(14, false);
        for (const char* passed : {"level15Passed", "level17Passed"})
            loader().addEventListener(passed, platform::listener(log.get(), &CommandRecorder::record));
        replay(row.script, row.frames);
        EXPECT_EQ(log->commands, row.commands);
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
