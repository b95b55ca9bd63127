/*
 * Plays a level in which a bird and a rider cross the view on timed animations while the player
 * shoots at them through a scope. The tests step the game at 24 frames a second and compare the
 * commands in the shared log, and the frames they came in, with the expected result. A typical
 * case loads the level, waits for a frame of the ride, shoots and counts frames. Table-driven
 * cases load a fresh level for each row.
 */
#include "levels/level19.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "main/ach.h"
#include "sniper_story_fixture.h"

namespace levels::testing {
namespace {

// A name that find does not know counts as not achieved, so a mistyped name would pass wherever
// false is expected.
bool achieved(const char* name) {
    auto a = main::ach::find(name);
    return a && a->active;
}

class Level19Test : public SniperStoryTest {
protected:
    // The point is taken from the clip at the moment of the call, so ask for it right before each
    // shot: the target moves with its animation.
    static platform::Point head(Level19& level) { return level.headAreaMC->localToGlobal(platform::Point()); }
    static platform::Point bird(Level19& level) {
        return level.birdAnimMC->getChildByName("bird")->localToGlobal(platform::Point());
    }
    // Runs until the ride shows `frame`.
    void rideTo(Level19& level, int frame) {
        // The cap of 600 covers the whole ride: without a title card it starts after 264 frames
        // and reaches its last frame, 111, about 375 frames after loading.
        runUntil([&] { return level.animationMan->currentFrame() >= frame; }, 600);
        // Catches a timeout as well as an overshoot, since the wait accepts later frames too. A
        // failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(level.animationMan->currentFrame(), frame);
    }
    static int riders(Level19& level) {
        int n = 0;
        for (const auto& child : level.children()) n += platform::as<objects::motoFinalBody>(child) != nullptr;
        return n;
    }
    // Takes 40 frames: 20 let the recoil end, without which the tap would do nothing, and 20 let
    // the reloading end. A kill due 12 frames after the previous shot has therefore happened on
    // return.
    void reload(Level19& level) {
        frames(20);
        platform::Event tap("touchTap");
        level.handleReload(tap);
        frames(20);
    }
};

// A reference position is taken every third call. In between, the factor is 3 divided by the
// distance from it, limited to 0.3: at 10 px a frame the next two calls give 3/10 = 0.3 and 3/20 =
// 0.15, and the call after them, a new reference, gives 0.
TEST(RideSpeedTest, EveryThirdFrameIsAReferenceAndTheFactorIsLimited) {
    struct Row {
        double perFrame;
        double factors[6];  // from the first reference frame on
        const char* why;
    };
    const Row rows[] = {
        {10, {0, 0.3, 0.15, 0, 0.3, 0.15}, "10 px a frame"},
        {5, {0, 0.3, 0.3, 0, 0.3, 0.3}, "5 px: 0.6 is limited to 0.3"},
        {30, {0, 0.1, 0.05, 0, 0.1, 0.05}, "30 px: faster gives less"},
        {-10, {0, -0.3, -0.15, 0, -0.3, -0.15}, "towards smaller |x|: negative"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        RideSpeed speed;
        // The ride to the left starts at 200 so that x stays positive: after eight steps of -10 it
        // is still 120.
        const double start = row.perFrame > 0 ? 0 : 200;
        for (int frame = 1; frame <= 3; ++frame) {
            speed.update(start + row.perFrame * (frame - 1));
            // NaN means that nothing has been measured yet, unlike the 0 of a reference frame;
            // measured() turns it into a usable 0.
            EXPECT_TRUE(std::isnan(speed.speedM)) << "no reference yet in frame " << frame;
            EXPECT_EQ(speed.measured(), 0);
        }
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(speed.update(start + row.perFrame * (3 + i)), row.factors[i], 1e-12) << i;
    }
}

TEST_F(Level19Test, TheBirdAndTheRideStartThreeAndThirteenSecondsAfterTheTitleOrElevenWithout) {
    for (bool titled : {true, false}) {
        SCOPED_TRACE(titled ? "with its title card" : "restarted");
        // The framework has already run SetUp once and runs TearDown once more after the loop, so
        // both must bear being called twice in a row.
        SetUp();
        auto level = loadStory<Level19>(19, titled);
        EXPECT_EQ(sent("showHUD"), 1) << "at the end of the view";
        if (titled) {
            frames(30);
            level->startLevel();
            EXPECT_EQ(sent("showHUD"), 2) << "and again when the title card ends";
        }
        const int from = log->frame;
        const int birdAt = runUntil([&] { return level->birdAnimMC->currentFrame() > 1; }, 400);
        // 3 s are 72 frames; the clip is seen past its first frame one frame later, hence the + 1.
        EXPECT_EQ(birdAt, 72 + 1);
        const int rideAt = runUntil([&] { return level->animationMan->currentFrame() > 1; }, 400) + birdAt;
        EXPECT_EQ(rideAt, (titled ? 312 : 264) + 1);
        EXPECT_GT(level->smokeAnimMC->currentFrame(), 1);
        // The drawn ride goes left to right, never at a negative x, and keeps its head inside the
        // drag bounds only at x >= 0 (where the speed factor is measured as positive).
        double lastX = -1;
        for (int f = level->animationMan->currentFrame(); f < Level19::kRideEnd; f = level->animationMan->currentFrame()) {
            EXPECT_GE(level->animationManMain->x(), 0);
            EXPECT_GT(level->animationManMain->x(), lastX);
            EXPECT_GT(level->animationManMain->scaleX(), 0);
            EXPECT_LE(level->animationManMain->scaleX(), 1);
            lastX = level->animationManMain->x();
            frames(1);
        }
        EXPECT_GT(log->frame - from, 0);
        TearDown();
    }
}

TEST_F(Level19Test, AHeadHitReplacesTheRideByThePhysicalRiderAndCompletesFourAndAHalfSecondsLater) {
    auto level = loadStory<Level19>(19, false);
    rideTo(*level, 40);
    const int shot = log->frame;
    shootAt(*level, head(*level));
    // The kill comes half a second after the shot, so 11 frames show nothing and the twelfth shows
    // all of it.
    frames(11);
    EXPECT_EQ(plays("headExplos"), 0);
    EXPECT_FALSE(level->manB);
    frames(1);
    EXPECT_EQ(plays("headExplos"), 1);
    EXPECT_TRUE(achieved("mistake"));
    ASSERT_TRUE(level->manB);
    EXPECT_TRUE(level->KILL_MAN);
    EXPECT_EQ(level->timeStep, Level19::kSlowStep);
    EXPECT_FALSE(level->animationMan->visible());
    EXPECT_TRUE(level->bloodLev19MC->visible());
    EXPECT_LT(level->getChildIndex(level->manB), level->getChildIndex(level->backHouseFrontRMC));
    // Completion follows 4 s after the kill, 12 + 96 = 108 frames from the shot, so 95 more are
    // one too few.
    frames(95);
    EXPECT_EQ(sent("levelCompleteScreen"), 0);
    frames(1);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"showHUD", "levelCompleteScreen", "level20Passed"}));
    EXPECT_EQ(log->frames.back() - shot, 108);
    EXPECT_EQ(savedStep(), 20);
    // A ride still running would reach its end 71 frames after the shot and fail 72 later, well
    // within the 308 frames counted by now.
    frames(200);
    EXPECT_EQ(sent("endGame"), 0) << "the stopped ride never reaches its end";
    EXPECT_EQ(level->timeStep, Level19::kSlowStep);
}

// The kill's delayed call outlives the level: the sound and "mistake" still come, nothing else.
TEST_F(Level19Test, AKillDueAfterTheLevelWasLeftStillSoundsAndUnlocksButSendsNothing) {
    auto level = loadStory<Level19>(19, false);
    rideTo(*level, 40);
    shootAt(*level, head(*level));
    // Leaves 10 of the 12 frames of delay, so the kill comes due after clearLvl.
    frames(2);
    loader().clearLvl();
    frames(10);
    EXPECT_EQ(plays("headExplos"), 1);
    EXPECT_TRUE(achieved("mistake"));
    frames(120);
    EXPECT_EQ(log->commands, std::vector<std::string>{"showHUD"});
}

TEST_F(Level19Test, TheRiderIsPushedAlongTheRideByTheMeasuredSpeedAndWeighsByTheRideScale) {
    struct Row {
        double scale;
        double speedM;
        double density;
        const char* why;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The torso's density is 2 minus the scale: 0.8 gives 1.2 and -1 gives 3. The push is scale
    // times speed times 1000, so the rows expect 300, 120, -300 and 0.
    const Row rows[] = {{1, 0.3, 1, "full size, full speed"},
                        {0.8, 0.15, 1.2, "smaller rider, heavier torso"},
                        {-1, 0.3, 3, "mirrored: the push turns round"},
                        {1, nan, 1, "no measurement yet: no push"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        SetUp();
        auto level = loadStory<Level19>(19, false);
        frames(5);
        level->animationMan->stop();
        level->animationManMain->setScaleX(row.scale);
        level->speed.speedM = row.speedM;
        level->speed.speedStep = 5;  // no reference frame comes before the push
        click(*level->buttonForShoot);
        ASSERT_TRUE(level->manB);
        b2Body* bike = level->manB->bodyC->b2body().get();
        b2Body* torso = level->manB->bodyM->b2body().get();
        const double push = std::isnan(row.speedM) ? 0 : row.scale * row.speedM * 1000;
        // An impulse changes the velocity by impulse / mass. The tolerance grows with the push but
        // stays above zero when there is none.
        EXPECT_NEAR(bike->GetLinearVelocity().x, push / bike->GetMass(), 1e-3 * std::abs(push) + 1e-6);
        EXPECT_NEAR(torso->GetFixtureList()->GetDensity(), row.density, 1e-6);
        EXPECT_TRUE(std::isfinite(torso->GetPosition().x));
        EXPECT_EQ(plays("headExplos"), 0) << "the story button adds no kill";
        // Longer than the 108 frames a completion takes; the stopped ride cannot end in a failure
        // either.
        frames(150);
        EXPECT_EQ(log->commands, std::vector<std::string>{"showHUD"});
        TearDown();
    }
}

TEST_F(Level19Test, WithoutAKillTheMissionFailsThreeSecondsAfterTheRideEndsOnce) {
    auto level = loadStory<Level19>(19, false);
    rideTo(*level, Level19::kRideEnd);
    // The failure is scheduled by the level's handler of the frame showing 111, which runs
    // before the tween engine's tick of that frame: 3 s count from the previous tick.
    const int end = log->frame - 1;
    frames(70);
    EXPECT_EQ(sent("endGame"), 0);
    frames(1);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"showHUD", "endGame"}));
    EXPECT_EQ(log->frames.back() - end, 72);
    EXPECT_TRUE(level->getChildByName("txtL19")->visible());
    frames(100);
    EXPECT_EQ(sent("endGame"), 1);
}

// A head hit decides at the shot: the ride's end during the half second before the kill, or a
// second hit, adds no result, no second rider and no second completion.
TEST_F(Level19Test, AHeadHitIsTheOnlyResultWhateverComesAfterIt) {
    struct Row {
        const char* why;
        int shotFrame;  // of the ride; beyond 111 the ride rests on its last frame
        int extra;      // frames after reaching it
        bool second;    // hit the head again after reloading
    };
    // In the first row the failure is due 71 frames after the ride's end. The shot falls at 67 but
    // its kill only at 79, so the failure stays away only if the shot itself cancels it.
    const Row rows[] = {{"hit 67 frames after the ride's end", Level19::kRideEnd, 67, false},
                        {"hit twice", 60, 0, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        SetUp();
        auto level = loadStory<Level19>(19, false);
        rideTo(*level, row.shotFrame);
        frames(row.extra);
        const int shot = log->frame;
        shootAt(*level, head(*level));
        if (row.second) {
            // The second shot comes 40 frames after the first, when the kill is done but the
            // completion, due at 108, is still pending.
            reload(*level);
            shootAt(*level, head(*level));
        }
        frames(300);
        EXPECT_EQ(log->commands, (std::vector<std::string>{"showHUD", "levelCompleteScreen", "level20Passed"}));
        EXPECT_EQ(log->frames.back() - shot, 108);
        EXPECT_EQ(riders(*level), 1);
        EXPECT_EQ(plays("headExplos"), 1);
        EXPECT_FALSE(level->getChildByName("txtL19")->visible());
        TearDown();
    }
}

TEST_F(Level19Test, TheBirdFallsOnlyInItsFrames14To157AndNotAfterTheKill) {
    struct Row {
        int birdFrame;
        bool afterKill;
        bool hunted;
    };
    // Both limits are inclusive. Rows expecting no hunt follow rows that unlock it, so SetUp has
    // to start each row with "hunt" locked again.
    const Row rows[] = {{13, false, false}, {14, false, true}, {157, false, true}, {158, false, false}, {100, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "bird frame " << row.birdFrame << (row.afterKill ? " after the kill" : ""));
        SetUp();
        auto level = loadStory<Level19>(19, false);
        if (row.afterKill) {
            // The rider waits behind the gate house; his head can be hit there already.
            frames(5);
            // The reload's 40 frames carry the test past the kill, yet the bird, which starts
            // after 72, has not set off.
            shootAt(*level, head(*level));
            reload(*level);
            ASSERT_TRUE(level->KILL_MAN);
        }
        runUntil([&] { return level->birdAnimMC->currentFrame() == row.birdFrame; }, 600);
        ASSERT_EQ(level->birdAnimMC->currentFrame(), row.birdFrame);
        shootAt(*level, bird(*level));
        frames(13);
        EXPECT_EQ(achieved("hunt"), row.hunted);
        EXPECT_EQ(level->birdDieAnimMC->visible(), row.hunted);
        EXPECT_EQ(level->birdAnimMC->parentPointer() == nullptr, row.hunted);
        TearDown();
    }
}

TEST_F(Level19Test, TheStoryButtonInTheFirstFramesMakesARiderWithFiniteBodies) {
    // The speed has no reference in these frames and is NaN. A NaN push would spread to the
    // positions as the world steps, so 24 frames run before they are checked.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        SetUp();
        auto level = loadStory<Level19>(19, false);
        frames(frame);
        click(*level->buttonForShoot);
        frames(24);
        ASSERT_TRUE(level->manB);
        for (const auto& child : level->manB->children()) {
            auto body = platform::as<kit::BodyShape>(child);
            if (!body || !body->b2body()) continue;
            const b2Vec2 p = body->b2body()->GetPosition();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << child->name();
        }
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
