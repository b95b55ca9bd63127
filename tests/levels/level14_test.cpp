#include "levels/level14.h"

#include <box2d/b2_body.h>

#include "main/cookie.h"
#include "misc/util.h"
#include "mission_fixture.h"

namespace levels::testing {
namespace {

// Frames are counted from the level's load without its title card: the drive starts 6 s in
// (frame 144), so drive frame d shows at frame 143 + d.
class Level14Test : public MissionTest {
protected:
    platform::Ref<Level14> start() {
        auto level = load<Level14>(14, false);
        loader().addEventListener("level17Passed", platform::listener(log.get(), &CommandRecorder::record));
        return level;
    }
    // Fires so that the shot (76.5 px right of and 30 px below the cross-hair) lands on the plank.
    void shootThePlank(Level14& level) {
        const platform::Point plank = level.plankMC->localToGlobal(platform::Point(0, 4));
        aimAt(*level.scope, *level.aimAnimMC, platform::Point(plank.x - 76.5, plank.y - 30));
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
    // Holds the drive on frame `f` (both layers), as if it were passing there.
    static void holdDrive(Level14& level, int f) {
        level.animationCar->gotoAndStop(f);
        level.animationCarFront->gotoAndStop(f);
    }
    static void moveBody(kit::BodyShape& body, double x, double y) {
        b2Body* b = body.b2body().get();
        b->SetTransform(b2Vec2(static_cast<float>(x / 30), static_cast<float>(y / 30)), 0);
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
    }
    int frameOf(const std::string& command) const {
        for (std::size_t i = 0; i < log->commands.size(); ++i)
            if (log->commands[i] == command) return log->frames[i];
        return -1;
    }
    // Plays of a game sound, by the class its name is registered with ("rockFall": "rockFallS").
    std::size_t plays(const std::string& sound) const { return sounds->plays(sound + "S").size(); }
};

TEST_F(Level14Test, TheDriveFrameWhenRockOneLandsDecides) {
    struct Row {
        const char* reason;
        int shotFrame;  // 0: no shot
        std::vector<std::string> commands;
        int resultFrame;
        bool crashed;
    };
    const std::vector<std::string> complete{"levelCompleteScreen", "level17Passed"};
    const std::vector<std::string> failed{"endGame"};
    const Row rows[] = {
        {"before the car starts: it never starts", 10, failed, 95, false},
        {"too early: the car stops short of the rock", 240, failed, 325, false},
        {"first frame of the window", 241, complete, 362, true},
        {"last frame of the window", 258, complete, 379, true},
        {"too late: the car has passed", 259, failed, 411, false},
        {"no shot: the car gets away", 0, failed, 411, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = start();
        ASSERT_TRUE(level);
        loader().RECOIL_ONE_EQUIP = true;
        if (row.shotFrame) {
            frames(row.shotFrame - 1);
            shootThePlank(*level);
        }
        frames(450 - log->frame);
        EXPECT_EQ(log->commands, row.commands);
        EXPECT_EQ(frameOf(row.commands.front()), row.resultFrame);
        EXPECT_EQ(level->carSubaruBody->visible(), row.crashed);
        EXPECT_EQ(level->animationCar->visible(), !row.crashed);
        EXPECT_EQ(plays("carDeloreanCrash"), row.crashed ? 1u : 0u);
        EXPECT_EQ(main::ach::find("sniper")->cntCur, row.crashed ? 1 : 0);
        if (row.crashed) {
            EXPECT_EQ(savedStep(), 17);
        }
        if (row.shotFrame == 10) {
            EXPECT_EQ(level->animationCar->currentFrame(), 1) << "the stopped car never sets off";
        }
        if (row.shotFrame) {
            EXPECT_TRUE(level->KILL_2);
            EXPECT_FALSE(level->boardForShootBody->parentPointer()) << "the plank's body is gone";
            EXPECT_EQ(plays("shotWoodPlank"), 1u);
        }
        TearDown();
    }
}

// Rock 1 entering the car sensor while the drive stands on a given frame.
TEST_F(Level14Test, TheCrashWindowIsFrames124To141) {
    struct Row {
        int driveFrame;
        std::vector<std::string> commands;  // within 5.5 s of the plank's break
    };
    const Row rows[] = {{123, {"endGame"}},
                        {124, {"levelCompleteScreen", "level17Passed"}},
                        {141, {"levelCompleteScreen", "level17Passed"}},
                        {142, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.driveFrame);
        SetUp();
        auto level = start();
        frames(1);
        holdDrive(*level, row.driveFrame);
        level->afterShoot();
        frames(132);
        EXPECT_EQ(log->commands, row.commands);
        EXPECT_EQ(level->CAR_STOP_IS, row.driveFrame < 124);
        TearDown();
    }
}

TEST_F(Level14Test, OnlyRockOneCounts) {
    for (const char* rock : {"stone2B", "stone3B", "stone4B", "stone5B"}) {
        SCOPED_TRACE(rock);
        SetUp();
        auto level = start();
        frames(1);
        holdDrive(*level, 130);
        // Rock 1 goes; the other rock takes its place above the car sensor.
        const double x = level->stone1Body->x(), y = level->stone1Body->y();
        misc::Util::remove(level->stone1Body.get());
        frames(1);
        moveBody(*level->child<kit::BodyShape>(rock), x, y);
        level->afterShoot();
        frames(60);
        EXPECT_GT(level->child<kit::BodyShape>(rock)->y(), 230) << "it fell through the car sensor";
        EXPECT_TRUE(log->commands.empty());
        EXPECT_FALSE(level->carSubaruBody->visible());
        TearDown();
    }
}

// Rock 1 entering the sensor again in the window crashes the car again, but completes once.
TEST_F(Level14Test, ASecondEntryOfRockOneCompletesOnce) {
    auto level = start();
    frames(1);
    holdDrive(*level, 130);
    level->afterShoot();
    frames(30);
    ASSERT_EQ(plays("carDeloreanCrash"), 1u);
    moveBody(*level->stone1Body, level->carSubaruBody->x() + 70, 150);
    frames(30);
    EXPECT_EQ(plays("carDeloreanCrash"), 2u) << "the crash repeats";
    frames(100);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"levelCompleteScreen", "level17Passed"}));
}

// The car's wheels (layer 0x0010) ride only on the road's boxes (0x0011); they pass through the
// other static boxes and the rocks.
TEST_F(Level14Test, TheWheelsMeetOnlyTheRoad) {
    struct Row {
        const char* box;
        bool rests;
    };
    for (const Row& row : {Row{"ground1", true}, Row{"__id355_", false}, Row{"__id364_", false}, Row{"stone1B", false}}) {
        SCOPED_TRACE(row.box);
        SetUp();
        auto level = start();
        frames(1);
        auto box = level->child<kit::BodyShape>(row.box);
        const platform::Rectangle bounds = box->getBounds(level.get());
        const double x = bounds.x + bounds.width / 2, top = bounds.y;
        auto wheel = level->wheelSubaru1Body;
        wheel->setActive(true);
        moveBody(*wheel, x, top - 30);
        wheel->setAwake(true);
        frames(24);
        if (row.rests) {
            EXPECT_NEAR(wheel->y(), top - 13, 3) << "on the box";
        } else {
            EXPECT_GT(wheel->y(), top + 10) << "through it";
        }
        TearDown();
    }
}

// Behind the title card the drive waits for startLevel (which sends the only "showHUD") and
// starts 6 s after it; a restart sends no "showHUD" and starts the drive 6 s after the load.
TEST_F(Level14Test, TheDriveStartsSixSecondsAfterTheMissionDoes) {
    auto level = load<Level14>(14, true);
    frames(300);
    EXPECT_EQ(level->animationCar->currentFrame(), 1);
    EXPECT_TRUE(log->commands.empty());
    level->startLevel();
    frames(144);
    EXPECT_EQ(level->animationCar->currentFrame(), 1);
    frames(2);
    EXPECT_GT(level->animationCar->currentFrame(), 1);
    EXPECT_EQ(level->animationCarFront->currentFrame(), level->animationCar->currentFrame());
    EXPECT_EQ(log->commands, std::vector<std::string>{"showHUD"});

    log->commands.clear();
    loader().loadLevel(14, false, false);  // the failure screen's restart
    level = platform::as<Level14>(loader().levelArt);
    frames(146);
    EXPECT_GT(level->animationCar->currentFrame(), 1);
    EXPECT_TRUE(log->commands.empty());
}

TEST_F(Level14Test, TheReadOutShowsOverTheIntactPlankOnly) {
    auto level = start();
    const platform::Point plank = level->plankMC->localToGlobal(platform::Point(0, 4));
    const platform::Point placed(level->readOut->x(), level->readOut->y());
    aimAt(*level->scope, *level->aimAnimMC, plank);
    frames(1);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_FALSE(level->readOut->MIRROR);
    EXPECT_EQ(level->readOut->aimInfo()->distanceNumber->text(), "1000");
    EXPECT_EQ(level->readOut->aimInfo()->durabilityNumber->text(), "1.2");
    EXPECT_EQ(platform::Point(level->readOut->x(), level->readOut->y()), placed) << "the holder never moves";
    shootThePlank(*level);
    frames(10);
    aimAt(*level->scope, *level->aimAnimMC, plank);
    frames(30);
    EXPECT_FALSE(level->readOut->visible()) << "the broken plank is no target";
}

}  // namespace
}  // namespace levels::testing
