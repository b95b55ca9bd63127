/*
 * Plays the two-rider show of level 11 frame by frame and checks which commands it sends to the
 * shell, when they come and what state it leaves. A test loads the level through start(), which
 * hooks the recorder to the loader, moves time on with frames(), fires with shootAt() and reads
 * the log back through results() and frameOf(). The log keeps the commands and the frames they
 * came in as two parallel lists. Tests with several cases call SetUp() and TearDown() themselves
 * to get a fresh level between them. Time runs at 24 frames a second.
 */
#include "levels/level11.h"

#include "misc/input.h"
#include "mission_fixture.h"

namespace levels::testing {
namespace {

class Level11Test : public MissionTest {
protected:
    void SetUp() override {
        // The key state is static and outlives a level, so it has to be cleared before the new
        // mission can read it.
        misc::Input::reset();
        MissionTest::SetUp();
    }
    // Loads the show (from the shell's restart, or behind its title card) with every command of
    // the titled load recorded.
    platform::Ref<Level11> start(bool withTitle = false) {
        shell->startAtLevel(11);
        // The listeners go on after the shell has started the level, so what they record begins
        // with what follows that load; only a titled load, made below, is recorded from its
        // beginning.
        for (const char* type : {"showHUD", "levelCompleteScreen", "endGame", "level15Passed"}) {
            loader().addEventListener(type, platform::listener(log.get(), &CommandRecorder::record));
        }
        if (withTitle) {
            // Both lists are emptied together because frameOf() pairs them by index.
            log->commands.clear();
            log->frames.clear();
            loader().loadLevel(11, true, false);
        }
        return platform::as<Level11>(loader().levelArt);
    }
    // The commands sent but "showHUD".
    std::vector<std::string> results() const {
        std::vector<std::string> sent;
        for (const auto& c : log->commands)
            if (c != "showHUD") sent.push_back(c);
        return sent;
    }
    static platform::Point headOf(const platform::Sprite& area) { return area.localToGlobal(platform::Point()); }
    // Fires so that the shot (15 px below the cross-hair) lands on the point.
    void shootAt(Level11& level, platform::Point target) {
        // The cross-hair goes above the target by the drop: with 15 px, a target at (200, 100) is
        // aimed at from (200, 85).
        aimAt(*level.scope, *level.aimAnimMC, platform::Point(target.x, target.y - Level11::kDrop));
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
    // Gives the frame of the first sending, or -1 if the command was not sent, which then fails
    // the timing checks that subtract the shot's frame.
    int frameOf(const std::string& command) const {
        for (std::size_t i = 0; i < log->commands.size(); ++i)
            if (log->commands[i] == command) return log->frames[i];
        return -1;
    }
    // Runs until rider 2's front wheel or head (whichever leads) is within `px` of the end
    // sensor's left edge (false when he never gets there).
    bool rideUntilNearTheEnd(Level11& level, double px) {
        const double edge = level.sensorEndBody->getBounds(&level).x;
        // The position is tested before each step, so no frame passes if he is already there; the
        // bound of 400 keeps a rider who stalls from hanging the test.
        for (int i = 0; i < 400; ++i) {
            if (leadingEdge(level) >= edge - px) return true;
            frames(1);
        }
        return false;
    }
    static double leadingEdge(const Level11& level) {
        const auto& rider = *level.moto2Body;
        // Wheel and head are in the rider's own coordinates, so his x is added last. With the
        // wheel at 100 and the head at 104 the candidates are 107 and 109, and the result is 109
        // plus the rider's x.
        const double wheel = rider.frontWheel->x() + 7, head = rider.headBody->x() + 5;
        return std::max(wheel, head) + rider.x();
    }
};

// The show without a shot: rider 1 rides into the start sensor, rider 2 sets off, goes into
// slow motion over the jump and back to normal time after it, and fails the show at the end.
TEST_F(Level11Test, AnUnshotTargetReachesTheEndAndFailsTheShow) {
    auto level = start();
    ASSERT_TRUE(level);
    frames(20);
    EXPECT_FALSE(level->moto2Body->MOTO2_ACTIVE) << "rider 2 waits for rider 1 at the start sensor";
    double slowest = 1, after = 0;
    bool slowed = false;
    // Ends at the second logged command or after 300 frames, whichever is first, so a show that
    // sends nothing still finishes and fails the checks below.
    for (int i = 0; i < 300 && log->commands.size() < 2; ++i) {
        frames(1);
        if (level->timeStep < slowest) slowest = level->timeStep;
        // The flag latches: the first slow frame with a step under 0.01 sets it, and from then on
        // `after` is overwritten every frame. It therefore ends as the step of the last frame run,
        // which must be back at 0.05.
        if (level->moto2Body->SLOW_TIME && level->timeStep < 0.01) slowed = true;
        if (slowed) after = level->timeStep;
    }
    EXPECT_TRUE(level->moto2Body->MOTO2_ACTIVE);
    EXPECT_DOUBLE_EQ(slowest, 0.007) << "slow motion over the jump";
    EXPECT_DOUBLE_EQ(after, 0.05) << "and normal time once he has left the slow sensor";
    EXPECT_EQ(results(), std::vector<std::string>{"endGame"});
    EXPECT_FALSE(level->txtL13MC->visible()) << "the failure text is for the wrong rider only";
}

TEST_F(Level11Test, HeadShotsDecideTheShow) {
    struct Row {
        const char* reason;
        int shootAtFrame;
        bool target;  // rider 2's head, else rider 1's
        std::vector<std::string> commands;
        int resultAfterShot;  // frames
        bool failureText;
        bool riderTwoRode;
    };
    // A hit on the target gives its result 132 frames (5.5 s) after the shot whatever the phase of
    // the ride; hitting rider 1 gives it after 84 frames (3.5 s). The last row expects rider 2 not
    // to ride, since rider 1 is shot before he reaches the start sensor.
    const Row rows[] = {
        // His bike still rides off riderless when rider 1 reaches the start sensor.
        {"the target standing, before he sets off", 10, true, {"levelCompleteScreen", "level15Passed"}, 132, false, true},
        {"the target riding to the ramp", 34, true, {"levelCompleteScreen", "level15Passed"}, 132, false, true},
        {"the target in slow motion over the cars", 100, true, {"levelCompleteScreen", "level15Passed"}, 132, false, true},
        {"rider 1: the wrong man", 10, false, {"endGame"}, 84, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = start();
        frames(row.shootAtFrame);
        const double stepAtShot = level->timeStep;
        // Taken before firing, as the result delays are counted from this frame.
        const int shot = log->frame;
        shootAt(*level, headOf(row.target ? *level->headArea2MC : *level->headArea1MC));
        frames(2);
        EXPECT_DOUBLE_EQ(level->timeStep, stepAtShot) << "the shot does not touch the world's time";
        // With the two frames above this makes 400 after the shot, well past the longest delay of
        // 132, so an extra late command would show up too.
        frames(398);
        EXPECT_EQ(results(), row.commands);
        EXPECT_EQ(frameOf(row.commands.front()) - shot, row.resultAfterShot);
        EXPECT_EQ(main::ach::find("xgames")->active, row.target);
        EXPECT_EQ(level->txtL13MC->visible(), row.failureText);
        EXPECT_EQ(level->moto2Body->MOTO2_ACTIVE, row.riderTwoRode);
        EXPECT_FALSE(level->bloodLev11MC->visible()) << "the splash has played out";
        if (row.target) {
            EXPECT_EQ(savedStep(), 15);
        }
        TearDown();
    }
}

// The first head hit decides: a later one, or the end sensor while the hit on the target is
// still being judged, changes nothing.
TEST_F(Level11Test, OnlyTheFirstResultCounts) {
    {
        SCOPED_TRACE("the target reaches the end sensor in the half second after the hit");
        auto level = start();
        // Stopping 12 px short leaves him close enough to cross the edge between the hit and its
        // judgement, which is the overlap this case needs.
        ASSERT_TRUE(rideUntilNearTheEnd(*level, 12));
        const int shot = log->frame;
        shootAt(*level, headOf(*level->headArea2MC));
        bool reachedTheEnd = false;
        // KILL_2 marks the judgement. The loop watches for the crossing until then, with a limit
        // of 20 frames so that a missing judgement cannot loop forever.
        while (!level->KILL_2 && log->frame < shot + 20) {
            frames(1);
            reachedTheEnd = reachedTheEnd || leadingEdge(*level) >= level->sensorEndBody->getBounds(level.get()).x;
        }
        EXPECT_TRUE(reachedTheEnd) << "he met the end sensor before the judgement";
        frames(200);
        EXPECT_EQ(results(), (std::vector<std::string>{"levelCompleteScreen", "level15Passed"}));
        // The same 132 frames as for an ordinary hit: touching the end sensor neither fails the
        // show nor shifts the result.
        EXPECT_EQ(frameOf("levelCompleteScreen") - shot, 132);
        TearDown();
    }
    {
        SCOPED_TRACE("the target, then rider 1 after a reload");
        SetUp();
        auto level = start();
        frames(10);
        shootAt(*level, headOf(*level->headArea2MC));
        frames(20);
        platform::Event tap("touchTap");
        // A shot empties the rifle, so without this reload, and the 40 frames given to it, the
        // second shot would prove nothing. It is fired 60 frames after the first, before the first
        // result is due at 132.
        level->handleReload(tap);
        frames(40);
        shootAt(*level, headOf(*level->headArea1MC));
        frames(200);
        EXPECT_EQ(results(), (std::vector<std::string>{"levelCompleteScreen", "level15Passed"}));
        EXPECT_FALSE(level->MOTO1_KILL);
        TearDown();
    }
}

TEST_F(Level11Test, TheFailureIsSentOnceAndNeverAfterTheTargetIsThrown) {
    auto level = start();
    frames(5);
    level->gameOverScreen();
    // The second call must add nothing; the result is checked without running a frame, so the
    // command has to be sent within the call itself.
    level->gameOverScreen();
    EXPECT_EQ(results(), std::vector<std::string>{"endGame"});

    TearDown();
    SetUp();
    level = start();
    frames(5);
    platform::Event click("click");
    level->handleShoot2(click);  // the story button throws rider 2 off
    level->gameOverScreen();
    // Longer than the 132 frames a rifle hit takes, so a delayed result from the button or the
    // refused failure would be seen.
    frames(300);
    EXPECT_TRUE(results().empty());
}

// The W / up-arrow shot: no cartridge needed, no marker, no result of its own.
TEST_F(Level11Test, TheKeyboardShotThrowsARiderOffWithoutAResult) {
    struct Row {
        const char* reason;
        int atFrame;
        bool target;
    };
    for (const Row& row : {Row{"rider 1", 10, false}, Row{"rider 2 riding", 34, true}}) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = start();
        // One frame short, because the key shot happens in the single frame run after the key goes
        // down, which brings the total to atFrame.
        frames(row.atFrame - 1);
        shootAt(*level, platform::Point(240, 20));  // a miss empties the rifle
        // Counted after the miss, so anything that shot added to the level is already included and
        // only the keyboard shot could change the number.
        const std::size_t markers = level->numChildren();
        const platform::Point head = headOf(row.target ? *level->headArea2MC : *level->headArea1MC);
        level->scope->setX(head.x);
        level->scope->setY(head.y - Level11::kDrop);
        misc::Input::handleKeyDown(87);  // W
        frames(1);
        // The casts give both branches of the conditional the same base type, so one reference can
        // stand for either rider.
        const objects::MotoShowBike& rider = row.target ? static_cast<objects::MotoShowBike&>(*level->moto2Body)
                                                        : static_cast<objects::MotoShowBike&>(*level->moto1Body);
        // A rider is off his bike once this joint has no parent.
        EXPECT_FALSE(rider.jointArmMoto->parentPointer()) << "thrown off";
        EXPECT_TRUE(rider.headHole->visible());
        EXPECT_EQ(level->numChildren(), markers);
        EXPECT_EQ(level->MOTO1_KILL, !row.target);
        frames(400);
        EXPECT_TRUE(results().empty());
        // Released only after the 400 frames, so holding the key down that long must not produce a
        // result either.
        misc::Input::handleKeyUp(87);
        TearDown();
    }
}

TEST_F(Level11Test, TheReadOutFollowsRiderOneOnly) {
    auto level = start();
    frames(3);
    aimAt(*level->scope, *level->aimAnimMC, headOf(*level->headArea1MC));
    frames(1);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_TRUE(level->readOut->MIRROR);
    EXPECT_EQ(level->readOut->aimInfo()->distanceNumber->text(), "500");
    EXPECT_EQ(level->readOut->aimInfo()->durabilityNumber->text(), "2");
    const double y = level->readOut->y();
    for (int i = 0; i < 20; ++i) {
        // He moves every frame, so the cross-hair has to be put back on his head before each step
        // to keep the read-out open.
        aimAt(*level->scope, *level->aimAnimMC, headOf(*level->headArea1MC));
        frames(1);
        EXPECT_DOUBLE_EQ(level->readOut->x(), level->headArea1MC->x() - 5) << "beside his head as he rides";
    }
    EXPECT_DOUBLE_EQ(level->readOut->y(), y);
    aimAt(*level->scope, *level->aimAnimMC, headOf(*level->headArea2MC));
    // Two seconds are 48 frames: at 47 the read-out must still be open, and at 50 it must be
    // closed, even though the cross-hair rests on rider 2's head throughout.
    frames(47);
    EXPECT_TRUE(level->readOut->visible()) << "it closes 2 s after the cross-hair left";
    frames(3);
    EXPECT_FALSE(level->readOut->visible()) << "rider 2 has none";
}

TEST_F(Level11Test, TheTitleCardHoldsRiderOne) {
    auto level = start(true);
    const double x = level->moto1Body->headBody->x();
    frames(100);
    EXPECT_NEAR(level->moto1Body->headBody->x(), x, 5) << "he only settles on his bike";
    EXPECT_EQ(log->commands, (std::vector<std::string>{"showHUD"}));
    level->startLevel();
    frames(30);
    // Rider 1 rides towards smaller x, so setting off shows as a drop of more than 40 px, far
    // beyond the 5 px allowed for settling.
    EXPECT_LT(level->moto1Body->headBody->x(), x - 40);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"showHUD", "showHUD"}));
}

}  // namespace
}  // namespace levels::testing
