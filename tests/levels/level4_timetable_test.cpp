// Level 4's timetable under the whole shell, however the street is opened: from the map with
// the title card (a first visit and a later one), and by PLAY AGAIN after a failure. Car 1 starts
// as the street starts (the title card gone, or 0.3 s after a restart), car 3 14 s later, and
// car 3 reaches the charge the same time after that on every path. A restart leaves the earlier
// street's pending calls behind: they never reach the new street's cars.

#include <gtest/gtest.h>

#include <cmath>

#include "events/game_event.h"
#include "levels/level4.h"
#include "mission_fixture.h"
#include "platform/core/clock.h"

namespace levels::testing {
namespace {

constexpr double kCharge = 60;       // x of the charge on the street
constexpr double kOneFrame = 1.0 / 24 + 1e-6;

class Level4TimetableTest : public MissionTest {
protected:
    struct Times {
        double streetStarts = -1;  // car 1 sets off
        double carThreeStarts = -1;
        double carThreeAtCharge = -1;
    };
    void send(const char* type) { shell->gameSprite->dispatchEvent(platform::make<events::GameEvent>(type)); }
    // What the map sends for mission 5's pin, at campaign step 4.
    void openFromTheMap() {
        shell->gameSprite->_levelPassed = 4;
        for (const char* command : {"showTitleScreen", "hideStartScreen", "startLevel4", "closeLevelScreen"}) send(command);
    }
    // Runs until car 3 has reached the charge (or 40 s), timing from now on the game's clock.
    Times watch() {
        Times t;
        const int from = platform::getTimer();
        while (t.carThreeAtCharge < 0 && platform::getTimer() - from < 40000) {
            frames(1);
            auto level = platform::as<Level4>(loader().levelArt);
            if (!level) continue;
            const double now = (platform::getTimer() - from) / 1000.0;
            if (t.streetStarts < 0 && level->carDodgeMC->START) t.streetStarts = now;
            if (t.carThreeStarts < 0 && level->carAudiMC->START) t.carThreeStarts = now;
            if (t.carThreeStarts >= 0 && level->carAudiMC->x() + level->carAudiMC->bodyClip()->x() < kCharge)
                t.carThreeAtCharge = now;
        }
        return t;
    }
};

TEST_F(Level4TimetableTest, CarThreeKeepsItsTimeOnEveryWayIn) {
    shell->startAtLevel(28);
    frames(2);
    struct Way {
        const char* name;
        Times times;
    };
    std::vector<Way> ways;

    openFromTheMap();
    ways.push_back({"from the map, after the title card", watch()});
    EXPECT_GT(ways.back().times.streetStarts, 1) << "the street waits for the title card";

    // PLAY AGAIN: the street loaded again without its card, while the first street's calls are
    // long done; then a restart in the middle of a run, its car 3 call still pending.
    send("resetLevel");
    ways.push_back({"PLAY AGAIN", watch()});
    EXPECT_NEAR(ways.back().times.streetStarts, Level4::kRestartDelay, kOneFrame);
    frames(24 * 5);
    send("resetLevel");
    ways.push_back({"PLAY AGAIN 5 s into a run", watch()});
    EXPECT_NEAR(ways.back().times.streetStarts, Level4::kRestartDelay, kOneFrame);

    // A later visit from the map, the title card again.
    send("startLevel28");
    frames(24);
    openFromTheMap();
    ways.push_back({"from the map again", watch()});
    EXPECT_NEAR(ways.back().times.streetStarts, ways.front().times.streetStarts, kOneFrame) << "the same card";

    const Times& first = ways.front().times;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_GE(way.times.carThreeAtCharge, 0) << "car 3 reaches the charge";
        EXPECT_NEAR(way.times.carThreeStarts - way.times.streetStarts, Level4::kCarThreeStart, kOneFrame);
        EXPECT_NEAR(way.times.carThreeAtCharge - way.times.carThreeStarts,
                    first.carThreeAtCharge - first.carThreeStarts, kOneFrame);
    }
}

}  // namespace
}  // namespace levels::testing
