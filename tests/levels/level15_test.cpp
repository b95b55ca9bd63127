// Level 15 through the shell: the stop, the one deciding shot and its outcomes at their frames
// with and without the title card, the read-out and the panel, the ragdoll, and one outcome per
// mission whatever the story buttons do afterwards.

#include <algorithm>
#include <cmath>

#include "game/physics_game.h"
#include "levels/level15.h"
#include "main/cookie.h"
#include "platform/input/mouse_event.h"
#include "range_fixture.h"

namespace levels::testing {
namespace {

using platform::Point;

class Level15Test : public SniperShellTest {
protected:
    const Point kShotOffset{45, 30};

    platform::Ref<Level15> open(bool withTitle) {
        load<Level15>(15, withTitle);
        listen({"level8Passed"});
        loader().loadLevel(15, withTitle, false);  // again, heard from its build on
        auto level = platform::as<Level15>(loader().levelArt);
        EXPECT_TRUE(level);
        return level;
    }
    // Runs until the walk-in clip shows `frame` (the man stops at 85).
    void walkTo(Level15& level, int frame) {
        for (int i = 0; i < 400 && level.animationManRun->currentFrame() != frame; ++i) frames(1);
        ASSERT_EQ(level.animationManRun->currentFrame(), frame);
    }
    void shootHead(Level15& level) {
        aimWith(level, stagePoint(*level.headAreaMC), kShotOffset);
        fire(level);
    }
    static void click(const platform::Ref<platform::Sprite>& button) {
        button->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }
    int count(const std::string& command) const {
        return static_cast<int>(std::count(log->commands.begin(), log->commands.end(), command));
    }
};

TEST_F(Level15Test, TheFirstShotDecidesWithAndWithoutTheTitleCard) {
    struct Row {
        bool withTitle;
        const char* shot;  // "standing": a head hit once he stands; "frameBefore": the frame before; "miss"
        std::vector<std::string> results;
        int framesToResult;  // from the tap
    };
    const Row rows[] = {
        {false, "standing", {"levelCompleteScreen", "level8Passed"}, 96},
        {true, "standing", {"levelCompleteScreen", "level8Passed"}, 96},
        {false, "frameBefore", {"endGame"}, 84},
        {true, "miss", {"endGame"}, 84},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.shot) + (row.withTitle ? " with the title card" : " on a restart"));
        SetUp();
        auto level = open(row.withTitle);
        frames(100);
        if (row.withTitle) {
            EXPECT_EQ(level->animationManRun->currentFrame(), 1) << "held until the title card ends";
            level->startLevel();
        }
        EXPECT_EQ(count("showHUD"), row.withTitle ? 2 : 1) << "at build, and again at startLevel";
        walkTo(*level, std::string(row.shot) == "frameBefore" ? Level15::kStopFrame - 1 : Level15::kStopFrame);
        EXPECT_EQ(level->STOP_FOR_PEE, std::string(row.shot) != "frameBefore");
        if (std::string(row.shot) == "miss") {
            aimWith(*level, Point(60, 60), kShotOffset);
            fire(*level);
        } else {
            shootHead(*level);
        }
        const int tap = log->frame;
        EXPECT_TRUE(level->RUN);
        frames(150);
        std::vector<std::string> results;
        for (const auto& c : log->commands)
            if (c != "showHUD") results.push_back(c);
        EXPECT_EQ(results, row.results);
        EXPECT_EQ(frameOf(row.results.front()) - tap, row.framesToResult);
        if (row.results.size() == 2) {
            EXPECT_EQ(savedStep(), 8);
        } else {
            EXPECT_TRUE(level->KILL_3);
            EXPECT_TRUE(level->getChildByName("txtL15")->visible());
        }
        TearDown();
    }
}

TEST_F(Level15Test, TheKillWakesTheRagdollOntoTheGround) {
    auto level = open(false);
    walkTo(*level, Level15::kStopFrame);
    const double headBefore = level->headB->y();
    frames(30);
    EXPECT_EQ(level->headB->y(), headBefore) << "dormant until the hit";
    shootHead(*level);
    frames(25);
    EXPECT_FALSE(level->animationManMain->visible());
    EXPECT_TRUE(level->bloodLev15MC->visible());
    EXPECT_EQ(plays("headExplosSound"), 1);
    for (const auto& body : level->bodies) {
        EXPECT_TRUE(body->visible());
        ASSERT_TRUE(body->b2body());
        EXPECT_TRUE(body->b2body()->IsEnabled());
    }
    EXPECT_FALSE(level->headAreaContainMC->parent()) << "the read-out can no longer open";
    frames(120);
    const Point head = stagePoint(*level->headB);
    EXPECT_GT(head.y, stagePoint(*level->animationMan).y - 60) << "he fell";
    EXPECT_LT(head.y, 262) << "onto the ground boxes, not through them";
}

// The fallen man's dead face shows: no part of him that comes to lie over his head (his arm flung
// across it) is drawn over it.
TEST_F(Level15Test, TheFallenMansFaceIsDrawnOverHisOwnLimbs) {
    auto level = open(false);
    walkTo(*level, Level15::kStopFrame);
    shootHead(*level);
    frames(145);
    const platform::Rectangle head = level->headB->getBounds(stage.get());
    const int headIndex = level->animationMan->getChildIndex(level->headB);
    int overlapping = 0;
    for (const auto& body : level->bodies) {
        if (body == level->headB || !body->getBounds(stage.get()).intersects(head)) continue;
        ++overlapping;
        EXPECT_LT(level->animationMan->getChildIndex(body), headIndex) << body->name() << " is drawn over his face";
    }
    EXPECT_GT(overlapping, 0) << "his fall leaves a limb by his head, as the recorded win does";
}

// The kill's blood puff bursts on the head and falls with it, then plays out and goes: it never
// hangs where the head was while the body drops.
TEST_F(Level15Test, TheBloodPuffFallsWithTheHeadAndGoes) {
    auto level = open(false);
    walkTo(*level, Level15::kStopFrame);
    shootHead(*level);
    for (int i = 0; i < 40 && !level->bloodLev15MC->visible(); ++i) frames(1);
    ASSERT_TRUE(level->bloodLev15MC->visible());
    const Point burst = stagePoint(*level->bloodLev15MC);
    double fallen = 0;
    for (int i = 0; i < 40 && level->bloodLev15MC->visible(); ++i) {
        frames(1);
        const Point head = stagePoint(*level->headB);
        const Point puff = stagePoint(*level->bloodLev15MC);
        EXPECT_NEAR(puff.x, head.x, 1) << "frame " << i;
        EXPECT_NEAR(puff.y, head.y, 1) << "frame " << i;
        fallen = std::max(fallen, std::hypot(head.x - burst.x, head.y - burst.y));
    }
    EXPECT_GT(fallen, 40) << "the head dropped while the puff played";
    frames(30);
    EXPECT_FALSE(level->bloodLev15MC->visible()) << "played out";
}

// The stream is drawn at the standing man's hip: it goes with him, when he falls as when he runs.
TEST_F(Level15Test, TheStreamGoesWhenTheStandingManFallsOrRuns) {
    for (const bool headShot : {true, false}) {
        SCOPED_TRACE(headShot ? "killed" : "escaped");
        SetUp();
        auto level = open(false);
        walkTo(*level, Level15::kStopFrame);
        frames(2);
        ASSERT_TRUE(level->urAnimMC->visible());
        if (headShot) {
            shootHead(*level);
        } else {
            aimWith(*level, Point(60, 60), kShotOffset);
            fire(*level);
        }
        frames(30);
        const int frame = level->urAnimMC->currentFrame();
        frames(5);
        EXPECT_FALSE(level->urAnimMC->visible());
        EXPECT_EQ(level->urAnimMC->currentFrame(), frame) << "stopped";
        EXPECT_TRUE(level->urTrailAnimMC->visible()) << "the puddle stays";
        TearDown();
    }
}

TEST_F(Level15Test, TheSniperCountTakesLevelFifteenOnceAndOnlyWithTheFirstRecoilPart) {
    for (bool firstRecoil : {false, true, true}) {
        auto level = open(false);
        loader().RECOIL_ONE_EQUIP = firstRecoil;
        walkTo(*level, Level15::kStopFrame);
        shootHead(*level);
        frames(30);
        EXPECT_EQ(main::Cookie("countForAch").isKeyExist("lev15"), firstRecoil);
    }
    EXPECT_EQ(main::ach::find("sniper")->cntCur, 1);
}

// The story buttons give an outcome directly; once one has run, neither starts another: no kill
// (and no "lev15") after an escape, no escape after a kill.
TEST_F(Level15Test, OneOutcomePerMissionWhateverTheStoryButtonsDo) {
    {
        auto level = open(false);
        walkTo(*level, Level15::kStopFrame);
        aimWith(*level, Point(60, 60), kShotOffset);
        fire(*level);
        frames(30);
        click(level->buttonForShoot);
        click(level->buttonForRun);
        frames(120);
        EXPECT_EQ(count("endGame"), 1);
        EXPECT_EQ(count("levelCompleteScreen"), 0);
        EXPECT_FALSE(main::Cookie("countForAch").isKeyExist("lev15"));
        EXPECT_FALSE(level->bodies.front()->visible());
        TearDown();
    }
    SetUp();
    auto level = open(false);
    walkTo(*level, Level15::kStopFrame);
    click(level->buttonForShoot);
    click(level->buttonForRun);
    click(level->buttonForShoot);
    frames(120);
    EXPECT_EQ(count("levelCompleteScreen"), 1);
    EXPECT_EQ(count("endGame"), 0);
    EXPECT_FALSE(level->animationManRunOutRev->visible());
}

TEST_F(Level15Test, TheReadOutOpensOnTheWalkingHeadAndClosesOnePointTwoSecondsAfter) {
    auto level = open(false);
    frames(48 + 40);  // walking
    aimAt(*level->scope, *level->aimAnimMC, stagePoint(*level->headAreaMCForAimInf));
    frames(1);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_EQ(level->readOut->aimInfo()->distanceNumber->text(), "1000");
    EXPECT_EQ(level->readOut->aimInfo()->durabilityNumber->text(), "0.4");
    EXPECT_EQ(level->readOut->x(), stagePoint(*level->headAreaMCForAimInf).x) << "the holder follows the head";
    const double heldY = level->readOut->y();
    aimAt(*level->scope, *level->aimAnimMC, Point(60, 300));
    frames(28);
    EXPECT_TRUE(level->readOut->visible());
    frames(1);
    EXPECT_FALSE(level->readOut->visible()) << "1.2 s after leaving";
    EXPECT_EQ(level->readOut->y(), heldY) << "y was placed once, at build";

    // The panel's lessons: the read-out once open, the head held by the drop.
    for (int i = 0; i < 110; ++i) {
        aimAt(*level->scope, *level->aimAnimMC, stagePoint(*level->headAreaMCForAimInf));
        frames(1);
    }
    EXPECT_FALSE(level->INTERROG_STAGE_3);
    EXPECT_TRUE(level->INTERROG_STAGE_2);
    aimWith(*level, stagePoint(*level->headAreaMCForAimInf), Point(0, 30));
    frames(1);
    EXPECT_FALSE(level->INTERROG_STAGE_2);

    // After the outcome the area is gone: the read-out never opens again.
    aimAt(*level->scope, *level->aimAnimMC, Point(60, 300));
    frames(40);
    click(level->buttonForRun);
    aimAt(*level->scope, *level->aimAnimMC, Point(300, 152));
    frames(5);
    EXPECT_FALSE(level->readOut->visible());
}

}  // namespace
}  // namespace levels::testing
