/*
 * Plays mission 5 frame by frame and checks which commands it sends and when, after hits on either
 * man, a miss, or a wait behind the title card. A test loads the level, runs frames, aims at a
 * head read from the stage and calls the shot handler directly. The results are then read from the
 * command log, whose frame numbers are compared with the frame of the shot.
 */
#include "levels/level5.h"

#include "main/cookie.h"
#include "mission_fixture.h"

namespace levels::testing {
namespace {

class Level5Test : public MissionTest {
protected:
    // Fires so that the shot (the cross-hair shifted 15 right, 1.5 down) lands on the point.
    void shootAt(Level5& level, platform::Point target) {
        // Aiming short by the shift puts the shot on the target: for (100, 50) the cross-hair goes
        // to (85, 48.5).
        aimAt(*level.scope, *level.aimAnimMC, platform::Point(target.x - 15, target.y - 1.5));
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
    // Takes 20 + 40 = 60 frames, so a second shot falls 60 frames after the first; the expected
    // times below count on that sum.
    void reload(Level5& level) {
        platform::Event tap("touchTap");
        frames(20);
        level.handleReload(tap);
        frames(40);
    }
    // Read from the stage at each call, because a point kept from earlier goes stale once the rig
    // moves.
    static platform::Point man1Head(Level5& level) { return level.headAreaMC->localToGlobal(platform::Point()); }
    static platform::Point man2Head(Level5& level) { return level.headM2->localToGlobal(platform::Point()); }
    int achCount(const char* name) { return main::ach::find(name)->cntCur; }
    // Commands and frames are parallel lists. The first match counts, and -1 means the command was
    // not sent.
    int frameOf(const std::string& command) {
        for (std::size_t i = 0; i < log->commands.size(); ++i)
            if (log->commands[i] == command) return log->frames[i];
        return -1;
    }
};

TEST_F(Level5Test, WithoutAHitTheMissionFailsAfterTheJump) {
    auto level = load<Level5>(5, false);
    ASSERT_TRUE(level);
    // At 24 frames a second 8 s are 192 frames: 191 stop just short of the jump and two more go
    // past it.
    frames(191);
    EXPECT_EQ(level->animationMan->currentFrame(), 1) << "he waits 8 s";
    frames(2);
    EXPECT_GT(level->animationMan->currentFrame(), 1) << "and then jumps";
    frames(200);
    EXPECT_EQ(log->commands, std::vector<std::string>{"endGame"});
    EXPECT_EQ(frameOf("endGame"), 342) << "14.25 s after the start";
    EXPECT_EQ(level->animationMan->currentFrame(), 91);
}

TEST_F(Level5Test, ShotsDecideTheOutcome) {
    struct Row {
        const char* reason;
        int shootAtFrame;
        const char* first;   // "man1", "man2", "both" (one point on both heads), "miss"
        const char* second;  // the next shot after a reload, "" none
        std::vector<std::string> commands;
        int resultAfterFirstShot;  // frames from the first shot to the first command
        int killCitiz;
    };
    // Delays are seconds times 24, rounded up: 4.3 s is 103.2, so 104, and 2.8 s is 67.2, so 68.
    // With man 1 hit first, the success is due at 104, the second hit comes at 60 and the failure
    // at 60 + 68 = 128; a lone endGame shows that the second hit dropped the pending success.
    const Row rows[] = {
        {"man 1 mid-jump completes 4.3 s after the shot", 240, "man1", "", {"levelCompleteScreen", "level9Passed"}, 104, 0},
        {"man 1 before the jump: the pending jump is cancelled", 48, "man1", "", {"levelCompleteScreen", "level9Passed"}, 104, 0},
        {"man 2 fails 2.8 s after the shot", 48, "man2", "", {"endGame"}, 68, 1},
        {"a point on both heads is man 1", 48, "both", "", {"levelCompleteScreen", "level9Passed"}, 104, 0},
        {"man 2, then man 1: never completes", 48, "man2", "man1", {"endGame"}, 68, 1},
        {"man 1, then man 2 before the success: the failure wins", 48, "man1", "man2", {"endGame"}, 68 + 60, 1},
        {"a miss changes nothing; he escapes", 48, "miss", "", {"endGame"}, 342 - 48, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        // The log and the achievement count are compared as totals, so a row must not inherit them
        // from the row before.
        SetUp();
        auto level = load<Level5>(5, false);
        frames(row.shootAtFrame);
        auto fire = [&](const std::string& who) {
            if (who == "man1") shootAt(*level, man1Head(*level));
            if (who == "man2") shootAt(*level, man2Head(*level));
            if (who == "miss") shootAt(*level, platform::Point(240, 40));
            if (who == "both") {
                // Bring man 1's head over man 2's (the rig's drawing and pins move with it).
                const platform::Point from = man1Head(*level), to = man2Head(*level);
                level->animationMan->setX(level->animationMan->x() + to.x - from.x);
                level->animationMan->setY(level->animationMan->y() + to.y - from.y);
                shootAt(*level, to);
            }
        };
        const int shot = log->frame;
        fire(row.first);
        if (*row.second) {
            reload(*level);
            fire(row.second);
        }
        // Outlasts the slowest result, 294 frames after a miss, so an unwanted second command
        // would show up as well.
        frames(400);
        EXPECT_EQ(log->commands, row.commands);
        EXPECT_EQ(frameOf(row.commands.front()) - shot, row.resultAfterFirstShot);
        EXPECT_EQ(achCount("killCitiz"), row.killCitiz);
        if (row.commands.size() == 2) {
            EXPECT_EQ(savedStep(), 9);
        }
        TearDown();
    }
}

// Both plays share one fixture, so the count carries over from the first to the second and would
// reach 2 if the level were counted again.
TEST_F(Level5Test, TheSniperCountTakesLevelFiveOnce) {
    for (int play = 0; play < 2; ++play) {
        auto level = load<Level5>(5, false);
        frames(24);
        shootAt(*level, man1Head(*level));
        frames(12);
        level->handleShootMain();  // a second kill of the same man changes nothing
        frames(10);
    }
    EXPECT_EQ(achCount("sniper"), 1);
    EXPECT_TRUE(main::Cookie("countForAch").isKeyExist("lev5"));
}

TEST_F(Level5Test, TheReadOutShowsOverTheBystanderUntilHeIsHit) {
    auto level = load<Level5>(5, false);
    aimAt(*level->scope, *level->aimAnimMC, man2Head(*level));
    frames(1);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_FALSE(level->readOut->MIRROR);
    EXPECT_EQ(level->readOut->aimInfo()->durabilityNumber->text(), "0.4");
    aimAt(*level->scope, *level->aimAnimMC, man1Head(*level));
    frames(30);
    EXPECT_FALSE(level->readOut->visible()) << "the target has no read-out";
    shootAt(*level, man2Head(*level));
    // shootAt left the cross-hair 15 left of the head and 1.5 above it. Aiming at the head again
    // makes the hit, not the aim, the reason for the hidden read-out.
    aimAt(*level->scope, *level->aimAnimMC, man2Head(*level));
    frames(2);
    EXPECT_FALSE(level->readOut->visible()) << "not after the bystander was hit";
}

TEST_F(Level5Test, TheTitleCardHoldsTheJumpUntilStartLevel) {
    auto level = load<Level5>(5, true);
    // 300 frames exceed the 192 of the wait, so a wait that ran behind the card would already have
    // started the jump.
    frames(300);
    EXPECT_EQ(level->animationMan->currentFrame(), 1);
    EXPECT_TRUE(log->commands.empty());
    level->startLevel();
    frames(192);
    EXPECT_EQ(level->animationMan->currentFrame(), 1);
    frames(2);
    EXPECT_GT(level->animationMan->currentFrame(), 1);
    EXPECT_EQ(log->commands.front(), "showHUD");
}

}  // namespace
}  // namespace levels::testing
