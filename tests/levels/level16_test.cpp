#include "levels/level16.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "levels/level16_scene.h"
#include "main/cookie.h"
#include "misc/input.h"
#include "mission_fixture.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "script_replay.h"
#include "support/trace_capture.h"

namespace levels::testing {
namespace {

// Stage points of the scene (the leg stands at x 143 .. 157 from y 130 to the street at 290).
const platform::Point kLegMiddle(150, 200);
const platform::Point kLegUnderBoard(150, 133);
const platform::Point kLegInGrass(153, 284);
const platform::Point kSky(60, 20);
constexpr int kSecond = 24;  // frames

class Level16Test : public MissionTest {
protected:
    platform::Ref<Level16> start(std::uint64_t seed = 1) {
        platform::math::seedRandom(seed);
        auto level = load<Level16>(16, false);
        loader().addEventListener("level11Passed", platform::listener(log.get(), &CommandRecorder::record));
        frames(2);
        return level;
    }
    // Fires with the shot point (not the cross-hair) on the stage point.
    void shootAt(Level16& level, platform::Point p) {
        aimAt(*level.scope, *level.aimAnimMC, platform::Point(p.x + 22.5, p.y - 14.7));
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
    static platform::Point head1(const Level16& level) { return level.headAreaMC->localToGlobal(platform::Point()); }
    static platform::Point head2(const Level16& level) { return level.headAreaMC2->localToGlobal(platform::Point()); }
    int plays(const char* sound) const { return static_cast<int>(sounds->plays(sound).size()); }
    static bool unlocked(const char* name) { return main::ach::find(name)->active; }
    static void setBoardMask(Level16& level, std::uint16_t mask) { setMask(*level.billboardBoardBody, mask); }
    // The mask of every fixture of the clip's body (nested shape clips made them).
    static void setMask(kit::BodyShape& clip, std::uint16_t mask) {
        for (b2Fixture* f = clip.b2body()->GetFixtureList(); f; f = f->GetNext()) {
            b2Filter filter = f->GetFilterData();
            filter.maskBits = mask;
            f->SetFilterData(filter);
        }
    }
    static void silenceSensor(Level16& level, const char* name) {
        level.child<kit::BodyShape>(name)->setMaskBits(0);
    }
    static void pushBoard(Level16& level, double vx) {
        level.billboardBoardBody->b2body()->SetLinearVelocity(b2Vec2(static_cast<float>(vx), 0));
    }
};

// Every way the mission ends, with the commands at their frames counted from the tap (24 frames
// a second): the outcome 1 s after the shot, a lost outcome 3 s later, the end check 4 s after
// the crash, the watch 5 s after the cut and then every 3 s.
TEST_F(Level16Test, EachOutcomeEndsOnceAtItsTime) {
    enum class Setup { None, NoSensor1, BoardToTheLeft, BoardThroughEverything };
    struct Row {
        platform::Point shot;
        Setup setup;
        std::vector<std::string> commands;
        int fromTap;         // frames from the tap to the first command; -1: counted from the crash
        bool killedByBoard, testar, hint1, hint2;
        const char* reason;
    };
    const Row rows[] = {
        {kLegMiddle, Setup::None, {"levelCompleteScreen", "level11Passed"}, -1, true, true, false, false,
         "the board kills the smoker on its way down and crushes the car"},
        {kLegMiddle, Setup::NoSensor1, {"endGame"}, -1, false, true, false, false,
         "the crash alone does not win: the smoker runs when the car freezes"},
        {kLegMiddle, Setup::BoardToTheLeft, {"endGame"}, 0, false, false, false, true,
         "the board reaches the second sensor first: both run, hint 2"},
        {kLegMiddle, Setup::BoardThroughEverything, {"endGame"}, 0, false, false, false, false,
         "the board comes to rest touching nothing: the watch fails the mission"},
        {platform::Point(), Setup::None, {"endGame"}, 4 * kSecond, false, false, true, false, "the smoker shot"},
        {platform::Point(), Setup::None, {"endGame"}, 4 * kSecond, false, false, true, false, "the driver shot"},
        {kSky, Setup::None, {"endGame"}, 4 * kSecond, false, false, false, false, "a miss: both run"},
        {kLegInGrass, Setup::None, {"endGame"}, 4 * kSecond, false, false, false, false,
         "the leg behind the grass is a miss"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = start();
        platform::Point shot = row.shot;
        if (i == 4) shot = head1(*level);
        if (i == 5) shot = head2(*level);
        if (row.setup == Setup::NoSensor1) silenceSensor(*level, level16::kSensor1);
        if (row.setup == Setup::BoardThroughEverything) setBoardMask(*level, 0x1110);
        const int tap = log->frame;
        shootAt(*level, shot);
        int crash = -1, sensor2 = -1;
        for (int f = 0; f < 40 * kSecond && log->commands.size() < row.commands.size(); ++f) {
            frames(1);
            if (row.setup == Setup::BoardToTheLeft && !level->billboardLegBody && f < 30) pushBoard(*level, -4);
            if (crash < 0 && level->CONTACT_CAR) crash = log->frame;
            if (sensor2 < 0 && level->SENS_2) sensor2 = log->frame;
        }
        frames(5 * kSecond);  // nothing more comes
        EXPECT_EQ(log->commands, row.commands);
        ASSERT_FALSE(log->frames.empty());
        if (row.fromTap < 0) {
            ASSERT_GT(crash, tap);
            EXPECT_NEAR(log->frames.front() - crash, 4 * kSecond, 1);
        } else if (row.setup == Setup::BoardToTheLeft) {
            ASSERT_GT(sensor2, tap);
            EXPECT_NEAR(log->frames.front() - sensor2, 3 * kSecond, 1);
            EXPECT_EQ(plays("billboardFallS"), 1);
        } else if (row.setup == Setup::BoardThroughEverything) {
            // 5 s after the cut (itself 1 s after the tap), then every 3 s while the board moves.
            const int sinceCut = log->frames.front() - tap - kSecond;
            ASSERT_GE(sinceCut, 5 * kSecond - 2);
            const int beyond = (sinceCut - 5 * kSecond + 2) % (3 * kSecond);
            EXPECT_LE(beyond, 4) << sinceCut;
        } else {
            EXPECT_NEAR(log->frames.front() - tap, row.fromTap, 1);
        }
        EXPECT_EQ(level->BILLBOARD_KILL_1, row.killedByBoard);
        EXPECT_EQ(unlocked("testar"), row.testar);
        EXPECT_EQ(level->txtL13MC->visible(), row.hint1);
        EXPECT_EQ(level->txtL13H2MC->visible(), row.hint2);
        if (row.commands.size() == 2) {
            EXPECT_EQ(savedStep(), 11);
        }
        TearDown();
    }
}

// The first shot decides from what its point hits; the decision plays out 1 s later.
TEST_F(Level16Test, TheFirstShotDecidesByWhatItsPointHits) {
    enum class Then { Cut, Man1Dies, Man2Dies, BothRun };
    struct Row {
        int shot;  // 0 leg, 1 leg under the board, 2 leg in the grass, 3 head 1, 4 head 2, 5 sky
        Then then;
        const char* reason;
    };
    const Row rows[] = {
        {0, Then::Cut, "the leg in the open is cut"},
        {1, Then::BothRun, "where the board covers the leg the shot is a miss"},
        {2, Then::BothRun, "where the grass covers the leg the shot is a miss"},
        {3, Then::Man1Dies, "the smoker's head"},
        {4, Then::Man2Dies, "the driver's head"},
        {5, Then::BothRun, "the sky"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = start();
        const platform::Point points[] = {kLegMiddle, kLegUnderBoard, kLegInGrass, head1(*level), head2(*level), kSky};
        shootAt(*level, points[row.shot]);
        EXPECT_TRUE(level->RUN);
        frames(kSecond - 1);
        EXPECT_TRUE(level->billboardLegBody) << "nothing happens before the second is out";
        frames(2);
        EXPECT_EQ(!level->billboardLegBody, row.then == Then::Cut);
        EXPECT_EQ(level->holeHMC->visible(), row.then == Then::Man1Dies);
        EXPECT_EQ(level->animationManRun->visible(), row.then == Then::Man2Dies || row.then == Then::BothRun);
        EXPECT_EQ(level->animationManRun2->visible(), row.then == Then::Man1Dies || row.then == Then::BothRun);
        EXPECT_EQ(level->brokWindMC->visible(), row.then == Then::Man2Dies);
        EXPECT_EQ(level->KILL_2, row.then != Then::Cut);
        EXPECT_EQ(plays("shotBillboardS"), row.then == Then::Cut ? 1 : 0);
        // The outcome's sound comes 1 s (24 frames) after the shot's.
        const char* outcomeSound = row.then == Then::Cut ? "shotBillboardS"
                                   : row.then == Then::BothRun ? nullptr
                                                               : "headExplosSound";
        if (outcomeSound) {
            ASSERT_EQ(plays(outcomeSound), 1);
            EXPECT_NEAR(sounds->plays(outcomeSound)[0].time - sounds->plays("shootSound")[0].time, 1000, 1);
        }
        TearDown();
    }
}

TEST_F(Level16Test, OnlyTheFirstShotCounts) {
    auto level = start();
    shootAt(*level, kSky);
    frames(30);
    platform::Event tap("touchTap");
    level->handleReload(tap);
    frames(30);
    shootAt(*level, kLegMiddle);
    frames(2 * kSecond);
    EXPECT_TRUE(level->billboardLegBody) << "the second shot leaves only its marker";
    EXPECT_EQ(plays("shootSound"), 2);
    frames(4 * kSecond);
    EXPECT_EQ(log->commands, std::vector<std::string>{"endGame"});
}

// The read-out opens over each man's head area and over the leg, at its own point and with its
// own durability; its side follows the first area aimed at since it last closed.
TEST_F(Level16Test, TheReadOutShowsEachTargetAtItsPlace) {
    auto level = start();
    struct Step {
        int target;  // 0 man 1, 1 man 2, 2 leg, -1 away
        int frames;
        bool shown, mirror;
        const char* reason;
    };
    auto aimOver = [&](int target) {
        const platform::Point points[] = {level->child<platform::DisplayObject>("headArea1")->localToGlobal({}),
                                          level->child<platform::DisplayObject>("headArea2")->localToGlobal({}),
                                          kLegMiddle, kSky};
        aimAt(*level->scope, *level->aimAnimMC, points[target < 0 ? 3 : target]);
    };
    // Man 1: not mirrored, durability 0.4, at his rig's head area.
    aimOver(0);
    frames(1);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_FALSE(level->readOut->MIRROR);
    EXPECT_TRUE(level->AIM1());
    const platform::Point anchor = level->headAreaMC->localToGlobal({});
    EXPECT_NEAR(level->readOut->x(), anchor.x, 0.01);
    EXPECT_NEAR(level->readOut->y(), anchor.y, 0.01);
    auto figures = [&] {
        return level->readOut->aimInfo()->distanceNumber->text() + " " + level->readOut->aimInfo()->durabilityNumber->text();
    };
    EXPECT_EQ(figures(), "490 0.4");
    // Over the leg while open: the first area keeps the side.
    aimOver(2);
    frames(1);
    EXPECT_FALSE(level->readOut->MIRROR);
    EXPECT_TRUE(level->AIM3());
    // Away: closed 1 s later, and the flags cleared.
    aimOver(-1);
    frames(kSecond + 2);
    EXPECT_FALSE(level->readOut->visible());
    EXPECT_FALSE(level->AIM1() || level->AIM2() || level->AIM3());
    // The leg first: mirrored, at its fixed point.
    aimOver(2);
    frames(1);
    EXPECT_TRUE(level->readOut->MIRROR);
    EXPECT_DOUBLE_EQ(level->readOut->x(), 168);
    EXPECT_DOUBLE_EQ(level->readOut->y(), 210);
    EXPECT_EQ(figures(), "490 1.5");
    aimOver(-1);
    frames(kSecond + 2);
    aimOver(1);
    frames(1);
    EXPECT_TRUE(level->readOut->MIRROR);
    EXPECT_TRUE(level->AIM2());
    EXPECT_EQ(figures(), "490 0.6");
    const platform::Point driver = level->headAreaMC2->localToGlobal({});
    EXPECT_NEAR(level->readOut->x(), driver.x, 0.01);
    EXPECT_NEAR(level->readOut->y(), driver.y, 0.01);
}

TEST_F(Level16Test, DeadMenOpenNoReadOut) {
    struct Row {
        bool shootMan1;
        bool overMan1, overMan2, overLeg;
        const char* reason;
    };
    const Row rows[] = {
        {true, false, false, true, "once the smoker died no head opens it; the leg still does"},
        {false, true, true, true, "after a shot on the driver both heads still open it"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = start();
        if (row.shootMan1) {
            level->afterShoot(false);
        } else {
            level->afterShoot2();
        }
        const bool expected[] = {row.overMan1, row.overMan2, row.overLeg};
        const platform::Point points[] = {level->child<platform::DisplayObject>("headArea1")->localToGlobal({}),
                                          level->child<platform::DisplayObject>("headArea2")->localToGlobal({}),
                                          kLegMiddle};
        for (int i = 0; i < 3; ++i) {
            aimAt(*level->scope, *level->aimAnimMC, points[i]);
            frames(1);
            EXPECT_EQ(level->aimedArea() == i, expected[i]) << i;
        }
        TearDown();
    }
}

// The story buttons replay their outcomes whatever RUN says; the mission still ends once.
TEST_F(Level16Test, StoryButtonsRerunOutcomesButTheFirstResultWins) {
    auto level = start();
    platform::Event click("click");
    level->child<platform::Sprite>("shootBut1")->dispatchEvent(platform::make<platform::Event>("click"));
    frames(kSecond);
    level->child<platform::Sprite>("shootBut2")->dispatchEvent(platform::make<platform::Event>("click"));
    level->child<platform::Sprite>("shootBut1")->dispatchEvent(platform::make<platform::Event>("click"));
    frames(6 * kSecond);
    EXPECT_EQ(log->commands, std::vector<std::string>{"endGame"});
    EXPECT_EQ(plays("headExplosSound"), 3);
}

// A watch that failed the mission ends it for good: a board woken later that kills the smoker
// and crushes the car completes nothing.
TEST_F(Level16Test, TheWatchFailureIsFinal) {
    auto level = start();
    setBoardMask(*level, 0x1110);
    shootAt(*level, kLegMiddle);
    for (int f = 0; f < 40 * kSecond && log->commands.empty(); ++f) frames(1);
    ASSERT_EQ(log->commands, std::vector<std::string>{"endGame"});
    EXPECT_TRUE(level->KILL_2);
    level->afterShoot(false);  // the smoker dies by the board after all
    level->carCrash();
    frames(6 * kSecond);
    EXPECT_EQ(log->commands, std::vector<std::string>{"endGame"});
}

// A board that passes the smoker's sensor but misses the car still ends the mission once it
// rests; a watch of a level already unloaded stops instead of looking again every 3 s.
TEST_F(Level16Test, TheWatchEndsABoardThatMissedTheCarAndStopsWithItsLevel) {
    auto level = start();
    for (const auto& rect : level->carRects) setMask(*rect, 0);
    setMask(*level->carRectBase, 0);
    shootAt(*level, kLegMiddle);
    for (int f = 0; f < 40 * kSecond && log->commands.empty(); ++f) frames(1);
    EXPECT_TRUE(level->SENS_1);
    EXPECT_TRUE(level->BILLBOARD_KILL_1);
    EXPECT_FALSE(level->CONTACT_CAR);
    EXPECT_EQ(log->commands, std::vector<std::string>{"endGame"});

    SetUp();
    auto unloaded = start();
    shootAt(*unloaded, kLegMiddle);
    frames(3 * kSecond);
    test_support::TraceCapture trace;
    shell->gameSprite->inMenu();
    frames(20 * kSecond);
    trace.restore();
    const auto looks = std::count_if(trace.lines().begin(), trace.lines().end(), [](const std::string& line) {
        return line.ends_with("true") || line.ends_with("false");
    });
    EXPECT_EQ(looks, 0);
}

// Sensors 1 and 2 touched in one step spare the smoker; the end check then fails the mission.
TEST_F(Level16Test, BothSensorsInOneStepSpareTheSmoker) {
    auto level = start();
    level->SENS_2 = true;  // as if the second sensor reported in the same step
    level->sensorKill();
    EXPECT_FALSE(level->BILLBOARD_KILL_1);
    level->carCrash();
    frames(5 * kSecond);
    EXPECT_EQ(log->commands, std::vector<std::string>{"endGame"});
    EXPECT_TRUE(level->txtL13H2MC->visible() == false);
}

TEST_F(Level16Test, TheWinCountsTowardsTheSniperOncePerDevice) {
    for (int play = 0; play < 2; ++play) {
        auto level = start();
        shootAt(*level, kLegMiddle);
        auto passed = [&] { return std::count(log->commands.begin(), log->commands.end(), "level11Passed"); };
        for (int f = 0; f < 20 * kSecond && passed() == 0; ++f) frames(1);
        ASSERT_EQ(passed(), 1);
        log->commands.clear();
    }
    EXPECT_EQ(main::ach::find("sniper")->cntCur, 1);
    EXPECT_TRUE(main::Cookie("countForAch").isKeyExist("lev16"));
}

}  // namespace
}  // namespace levels::testing

namespace levels::testing {
namespace {

// The recorded inputs (tests/levels/inputs/level16-*.txt), replayed as a headless run queues
// them, frame by frame from the level's load: each reaches the outcome it is named after.
TEST_F(Level16Test, EachRecordedInputReachesItsOutcome) {
    struct Row {
        const char* script;
        std::vector<std::string> commands;
    };
    const Row rows[] = {
        {"level16-win.txt", {"levelCompleteScreen", "level11Passed"}},
        {"level16-smoker-shot.txt", {"endGame"}},
        {"level16-driver-shot.txt", {"endGame"}},
        {"level16-miss.txt", {"endGame"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        misc::Input::reset();
        SetUp();
        platform::math::seedRandom(0);
        load<Level16>(16, false);
        loader().addEventListener("level11Passed", platform::listener(log.get(), &CommandRecorder::record));
        replayInput(*stage, checkoutInputScript(std::string("tests/levels/inputs/") + row.script), 240,
                    [this] { frames(1); });
        EXPECT_EQ(log->commands, row.commands);
        TearDown();
    }
}

// On the recorded win the board fells the smoker and his forearm comes to lie across his head: no
// part of him that lies over his head is drawn over his dead face.
TEST_F(Level16Test, TheFelledSmokersFaceIsDrawnOverHisOwnLimbs) {
    misc::Input::reset();
    platform::math::seedRandom(0);
    auto level = load<Level16>(16, false);
    replayInput(*stage, checkoutInputScript("tests/levels/inputs/level16-win.txt"), 160, [this] { frames(1); });
    ASSERT_TRUE(level->BILLBOARD_KILL_1) << "the board felled him";
    const platform::Rectangle head = level->headB->getBounds(stage.get());
    const int headIndex = level->animationMan->getChildIndex(level->headB);
    bool limbOverHead = false;
    for (const auto& body : level->ragdoll()) {
        if (body == level->headB || !body->getBounds(stage.get()).intersects(head)) continue;
        limbOverHead = true;
        EXPECT_LT(level->animationMan->getChildIndex(body), headIndex) << body->name() << " is drawn over his face";
    }
    EXPECT_TRUE(limbOverHead) << "his fall leaves a limb by his head, as the recorded win does";
}

}  // namespace
}  // namespace levels::testing
