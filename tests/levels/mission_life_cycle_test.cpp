/*
 * Runs a MissionLifeCycle on a bare level under a virtual clock and checks which commands leave
 * the level, in what order and on which frame. The level sits inside a log sprite on the stage, so
 * what it dispatches bubbles up to the log, which stamps each command with a frame counter. The
 * fixture advances that counter and the stage together, which turns delays in seconds into exact
 * frame numbers. A mission settles on one result, so each table row builds a fresh fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_interfaces.h"
#include "levels/mission_life_cycle.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "tween/tween_plus.h"

namespace levels {
namespace {

using platform::make;
using platform::Ref;

class HeldLevel : public kit::World, public game::TitleHeldLevel {
public:
    void startLevel() override {}
};

// Records every command that bubbles past it, with the frame it arrived on.
class CommandLog : public platform::Sprite {
public:
    std::vector<std::string> commands;
    // Parallel to commands: entry i is the frame on which command i arrived.
    std::vector<int> frames;
    int frame = 0;
    void listenTo(const std::vector<std::string>& types) {
        for (const auto& t : types) addEventListener(t, platform::listener(this, &CommandLog::record));
    }
    void record(platform::Event& e) {
        commands.push_back(e.type());
        frames.push_back(frame);
    }
};

struct LifeCycleFixture {
    Ref<platform::Stage> stage = make<platform::Stage>();
    Ref<CommandLog> log = make<CommandLog>();
    Ref<HeldLevel> level = make<HeldLevel>();
    Ref<MissionLifeCycle> mission;

    LifeCycleFixture() {
        // The tween engine and the clock are shared by the whole process, so both start afresh;
        // otherwise calls left over from an earlier fixture could run during this one.
        tween::resetEngine();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        platform::Clock::instance().reset();
        log->listenTo({"showHUD", "levelCompleteScreen", "level1Passed", "endGame"});
        stage->addChild(log);
        level->scale = 30;
        log->addChild(level);
        mission = make<MissionLifeCycle>(*level, "level1Passed");
    }
    ~LifeCycleFixture() { tween::resetEngine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the frame runs, so a command sent during the first frame is stamped
            // 1, and one sent before any frame is stamped 0.
            ++log->frame;
            stage->runFrame();
        }
    }
};

TEST(MissionLifeCycle, FirstScheduledResultWinsAndIsSentOnceAtItsTime) {
    // At 24 frames per second 1 s is 24 frames, 1.5 s 36, 2.5 s 60 and 3 s 72.
    struct Row {
        std::vector<std::pair<char, double>> requests;  // 'c'omplete / 'f'ailure after seconds
        std::vector<std::string> commands;
        int frame;  // of the first command
        const char* reason;
    };
    const Row rows[] = {
        {{{'c', 3}}, {"levelCompleteScreen", "level1Passed"}, 72, "a success after 3 s"},
        {{{'f', 1.5}}, {"endGame"}, 36, "a failure after 1.5 s"},
        {{{'c', 3}, {'f', 1.5}}, {"levelCompleteScreen", "level1Passed"}, 72, "a later, earlier-due failure loses"},
        {{{'f', 2.5}, {'c', 0.3}}, {"endGame"}, 60, "a later, earlier-due success loses"},
        {{{'f', 1}, {'f', 1}}, {"endGame"}, 24, "a second failure is not scheduled"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        LifeCycleFixture f;
        bool first = true;
        // No frame runs between requests, so all delays count from frame 0. In the third row the
        // success is accepted and the failure refused, so nothing arrives at frame 36 and the
        // success arrives at 72.
        for (auto [kind, seconds] : row.requests) {
            const bool scheduled = kind == 'c' ? f.mission->scheduleComplete(seconds) : f.mission->scheduleFailure(seconds);
            EXPECT_EQ(scheduled, first);
            first = false;
        }
        // Runs well past the longest delay, 72 frames, so a result sent twice or a refused one
        // would show up as extra commands.
        f.frames(200);
        EXPECT_EQ(f.log->commands, row.commands);
        ASSERT_FALSE(f.log->frames.empty());
        EXPECT_EQ(f.log->frames.front(), row.frame);
        EXPECT_TRUE(f.mission->sent());
    }
}

TEST(MissionLifeCycle, HooksRunBeforeTheCommandsAndAVetoSendsNothing) {
    LifeCycleFixture f;
    std::vector<std::string> order;
    // Notes how many commands were logged when the hook ran; "stopDrag:0" shows that it ran before
    // endGame went out.
    f.mission->beforeEnd = [&] { order.push_back("stopDrag:" + std::to_string(f.log->commands.size())); };
    f.mission->beforeFailure = [&] { order.push_back("text"); };
    f.mission->gameOverScreen();
    f.mission->gameOverScreen();
    f.mission->levelCompleteScreen();
    EXPECT_EQ(order, (std::vector<std::string>{"text", "stopDrag:0"}));
    EXPECT_EQ(f.log->commands, std::vector<std::string>{"endGame"});

    LifeCycleFixture g;
    // Captured by reference, so setting it to true later changes the hook's answer. The vetoed
    // call must leave the mission unsent, or the second call would send nothing.
    bool allowed = false;
    g.mission->mayComplete = [&] { return allowed; };
    g.mission->levelCompleteScreen();
    EXPECT_TRUE(g.log->commands.empty());
    allowed = true;
    g.mission->levelCompleteScreen();
    EXPECT_EQ(g.log->commands, (std::vector<std::string>{"levelCompleteScreen", "level1Passed"}));
}

TEST(MissionLifeCycle, HudOnceTitleHoldAndALateResultReachesNobody) {
    LifeCycleFixture f;
    EXPECT_FALSE(f.mission->titleHeld());
    f.level->SHOW_TITLE = true;
    EXPECT_TRUE(f.mission->titleHeld());
    f.mission->showHud();
    f.mission->showHud();
    EXPECT_EQ(f.log->commands, std::vector<std::string>{"showHUD"});

    // The level leaves before its result is due: the delayed call still runs, harmlessly.
    f.mission->scheduleComplete(1);
    // Cuts the bubbling path to the log, while the fixture's own reference keeps the level alive.
    // The result is due after 24 frames, so 30 are enough to pass it.
    f.log->removeChild(f.level);
    f.frames(30);
    EXPECT_EQ(f.log->commands, std::vector<std::string>{"showHUD"});
    EXPECT_TRUE(f.mission->sent());
}

}  // namespace
}  // namespace levels
