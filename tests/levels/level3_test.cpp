/*
 * Plays the mission with a man and a woman who meet and kiss, where success needs one bullet
 * through both heads. The tests load the level, run it to a chosen frame of the man's rig, fire,
 * and count frames: a shot is judged 24 frames later and its result is sent 96 frames after the
 * shot. Since both rigs move on in that second, the frame at the judgement counts, not the one at
 * the shot. Other tests compare the ragdolls with the drawings and check the read-out, the
 * achievements and the title hold.
 */
#include "levels/level3.h"

#include <algorithm>
#include <optional>

#include "main/cookie.h"
#include "mission_fixture.h"

namespace levels::testing {
namespace {

class Level3Test : public MissionTest {
protected:
    // Fires so that the shot (the cross-hair shifted 45 right, 45.78 down) lands on the point.
    void shootAt(Level3& level, platform::Point target) {
        // The shift is taken off beforehand: to hit (240, 60) the cross-hair goes to (195, 14.22).
        // Tests of the read-out call aimAt directly, because there the cross-hair itself must lie
        // on the head.
        aimAt(*level.scope, *level.aimAnimMC, platform::Point(target.x - 45, target.y - 45.78));
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
    static platform::Point manHead(Level3& level) { return level.headAreaMC->localToGlobal(platform::Point()); }
    static platform::Point womanHead(Level3& level) { return level.headAreaMC2->localToGlobal(platform::Point()); }
    // A point in both head areas, or none.
    static std::optional<platform::Point> onBothHeads(Level3& level) {
        // Walks the line between the two head origins in steps of a twentieth, starting at the
        // man, and returns the first point inside both drawn shapes. Overlap away from that line
        // is not found.
        const platform::Point a = manHead(level), b = womanHead(level);
        for (double t = 0; t <= 1; t += 0.05) {
            platform::Point p(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            if (level.headAreaMC->hitTestPoint(p.x, p.y, true) && level.headAreaMC2->hitTestPoint(p.x, p.y, true)) return p;
        }
        return std::nullopt;
    }
    void frameTo(Level3& level, int rigFrame) {
        // Only runs forward: a rig already past the frame fails the check below, and the guard
        // ends the wait if the rig stops. The frames are those of the man's rig, also when the
        // woman is the target.
        for (int guard = 0; guard < 300 && level.animationMan->currentFrame() < rigFrame; ++guard) frames(1);
        ASSERT_EQ(level.animationMan->currentFrame(), rigFrame);
    }
};

// This and hidden are not opposites: a set with some bodies visible is neither, and an empty set
// is both.
bool shown(const std::vector<platform::Ref<kit::BodyShape>>& set) {
    for (const auto& body : set)
        if (!body->visible()) return false;
    return true;
}
bool hidden(const std::vector<platform::Ref<kit::BodyShape>>& set) {
    for (const auto& body : set)
        if (body->visible()) return false;
    return true;
}

TEST_F(Level3Test, OneBulletThroughBothHeadsCompletesFourSecondsLater) {
    // The heads overlap from rig frame 220 on and the couple hold the kiss on 242.
    for (int shotFrame : {220, 230, 242}) {
        SCOPED_TRACE(shotFrame);
        SetUp();
        auto level = load<Level3>(3, false);
        frameTo(*level, shotFrame);
        // Frame 242 is where the pose is held, so 30 further frames show that the shot still
        // counts long after the rig has arrived there.
        frames(shotFrame == 242 ? 30 : 0);
        auto both = onBothHeads(*level);
        ASSERT_TRUE(both);
        const int shot = log->frame;
        shootAt(*level, *both);
        // One frame short of the judgement, so the next single frame pins it to exactly 24.
        frames(23);
        EXPECT_TRUE(hidden(level->manKiss)) << "judged 1 s after the shot";
        frames(1);
        EXPECT_TRUE(shown(level->manKiss));
        EXPECT_TRUE(shown(level->womanKiss));
        EXPECT_TRUE(hidden(level->manAlone));
        EXPECT_TRUE(hidden(level->womanAlone));
        EXPECT_TRUE(level->womanKiss.front()->active());
        // Brings the total to 104 frames, past the 96 at which the result is sent.
        frames(80);
        EXPECT_EQ(log->commands, (std::vector<std::string>{"levelCompleteScreen", "level12Passed"}));
        ASSERT_FALSE(log->frames.empty());
        EXPECT_EQ(log->frames.front() - shot, 96);
        EXPECT_EQ(savedStep(), 12);
        EXPECT_FALSE(level->getChildByName("txtL3")->visible());
        TearDown();
    }
}

TEST_F(Level3Test, AHeadAloneIsJudgedByThatPersonsFrameOneSecondAfterTheShot) {
    struct Row {
        bool man;         // the head hit
        int judgedFrame;  // the person's rig frame when the shot is judged
        bool dies;        // else both run
    };
    // Both edges of each window are tried from inside and outside: the man dies from 66 to 204,
    // the woman from 55 to 213. Outside them no ragdoll can replace the drawing, and the person
    // hit runs.
    const Row rows[] = {{true, 65, false},  {true, 66, true},  {true, 204, true},  {true, 205, false},
                        {false, 54, false}, {false, 55, true}, {false, 213, true}, {false, 214, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.man ? "man" : "woman") + " judged at " + std::to_string(row.judgedFrame));
        SetUp();
        auto level = load<Level3>(3, false);
        // Fires one second early. For the row judged at 66 the shot falls on frame 42, well before
        // the window opens, and still kills.
        frameTo(*level, row.judgedFrame - 24);
        const int shot = log->frame;
        shootAt(*level, row.man ? manHead(*level) : womanHead(*level));
        frames(24);
        auto& rig = row.man ? level->animationMan : level->animationWoman;
        EXPECT_EQ(rig->currentFrame(), row.judgedFrame);
        const auto& alone = row.man ? level->manAlone : level->womanAlone;
        EXPECT_EQ(shown(alone), row.dies);
        EXPECT_TRUE(row.man ? level->animationWomanRun->visible() : level->animationManRun->visible())
            << "the other one runs in every case";
        EXPECT_EQ((row.man ? level->animationManRun : level->animationWomanRun)->visible(), !row.dies);
        frames(80);
        EXPECT_EQ(log->commands, std::vector<std::string>{"endGame"});
        ASSERT_FALSE(log->frames.empty());
        EXPECT_EQ(log->frames.front() - shot, 96);
        EXPECT_TRUE(level->getChildByName("txtL3")->visible());
        auto misog = main::ach::find("misog");
        // Active only when the woman alone dies. The last row expects it off after two rows that
        // turned it on, so SetUp must give each row fresh achievements; a missing entry counts as
        // off.
        EXPECT_EQ(misog && misog->active, !row.man && row.dies);
        TearDown();
    }
}

TEST_F(Level3Test, EachRagdollLiesUnderTheDrawingInItsWindow) {
    struct Window {
        bool man;
        const char* head;  // the ragdoll's head body
        int from, to;      // rig frames in which it must lie under the drawn head
    };
    // The same body names serve opposite windows in the two rigs: "head" is the man's ragdoll for
    // dying alone but the woman's for the kiss, and "headBefKiss" the other way round. The early
    // windows match the frames in which a lone hit kills.
    const Window windows[] = {{true, "head", 66, 204}, {true, "headBefKiss", 220, 242},
                              {false, "headBefKiss", 55, 213}, {false, "head", 220, 242}};
    auto level = load<Level3>(3, false);
    for (int frame = 2; frame <= 242; ++frame) {
        frames(1);
        // One bullet can pass through both heads only once both stand in the kiss pose.
        EXPECT_EQ(onBothHeads(*level).has_value(), level->animationMan->currentFrame() >= 220) << frame;
        for (const Window& w : windows) {
            auto& rig = w.man ? level->animationMan : level->animationWoman;
            if (rig->currentFrame() < w.from || rig->currentFrame() > w.to) continue;
            auto drawn = (w.man ? level->animationManMain : level->animationWomanMain)->getChildByName("head");
            auto body = rig->getChildByName(w.head);
            ASSERT_TRUE(drawn && body);
            const platform::Point a = drawn->localToGlobal(platform::Point()), b = body->localToGlobal(platform::Point());
            // A larger gap would show as a jump when the ragdoll takes the place of the drawing.
            EXPECT_NEAR(a.x, b.x, 1.0) << w.head << " at rig frame " << rig->currentFrame();
            EXPECT_NEAR(a.y, b.y, 1.0) << w.head << " at rig frame " << rig->currentFrame();
        }
    }
}

TEST_F(Level3Test, AMissMakesBothRunAndLaterShotsChangeNothing) {
    auto level = load<Level3>(3, false);
    frameTo(*level, 100);
    shootAt(*level, platform::Point(240, 60));
    frames(30);
    EXPECT_TRUE(level->animationManRun->visible());
    EXPECT_TRUE(level->animationWomanRun->visible());
    platform::Event tap("touchTap");
    level->handleReload(tap);
    frames(40);
    // Comes 70 frames after the miss, before its endGame at 96, so only the earlier decision can
    // make this hit count for nothing.
    shootAt(*level, womanHead(*level));
    frames(80);
    EXPECT_EQ(log->commands, std::vector<std::string>{"endGame"});
    EXPECT_TRUE(hidden(level->womanAlone));
}

TEST_F(Level3Test, TheReadOutShowsFromDrawingFrame51MirroredByTheFirstHeadAimed) {
    auto level = load<Level3>(3, false);
    frameTo(*level, 49);
    aimAt(*level->scope, *level->aimAnimMC, manHead(*level));
    frames(1);
    EXPECT_EQ(level->animationManMain->currentFrame(), 50);
    EXPECT_FALSE(level->readOut->visible());
    // The heads move with the animation, so the aim is set again for every frame checked.
    aimAt(*level->scope, *level->aimAnimMC, manHead(*level));
    frames(1);
    EXPECT_EQ(level->animationManMain->currentFrame(), 51);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_TRUE(level->readOut->MIRROR) << "the man first: mirrored";
    EXPECT_EQ(level->readOut->aimInfo()->distanceNumber->text(), "1526");
    aimAt(*level->scope, *level->aimAnimMC, womanHead(*level));
    frames(1);
    EXPECT_TRUE(level->readOut->MIRROR) << "the first head aimed since the last hide decides";
    aimAt(*level->scope, *level->aimAnimMC, platform::Point(240, 60));
    // Off both heads the read-out is given time to hide, which also forgets who was aimed at
    // first.
    frames(30);
    EXPECT_FALSE(level->readOut->visible());
    aimAt(*level->scope, *level->aimAnimMC, womanHead(*level));
    frames(1);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_FALSE(level->readOut->MIRROR) << "the woman first: not mirrored";
}

TEST_F(Level3Test, TheSniperCountTakesLevelThreeOnceAndARestartSendsNoHud) {
    // Each play is unloaded with its success still pending: it comes due later and reaches nobody.
    for (int play = 0; play < 2; ++play) {
        auto level = load<Level3>(3, false);
        // The second play alone runs for more than 200 frames, so the first play's success, due 96
        // frames after its shot, comes up during it.
        frameTo(*level, 230);
        auto both = onBothHeads(*level);
        ASSERT_TRUE(both);
        shootAt(*level, *both);
        frames(30);
    }
    // The shot is judged but its success not yet sent when each play ends, so the count is taken
    // without waiting for the completion. The key in the cookie marks the level as counted, and
    // the second play adds nothing.
    EXPECT_EQ(main::ach::find("sniper")->cntCur, 1);
    EXPECT_TRUE(main::Cookie("countForAch").isKeyExist("lev3"));
    EXPECT_EQ(std::count(log->commands.begin(), log->commands.end(), "showHUD"), 0);

    auto held = load<Level3>(3, true);
    frames(10);
    EXPECT_EQ(held->animationMan->currentFrame(), 1);
    held->startLevel();
    frames(10);
    EXPECT_GT(held->animationWoman->currentFrame(), 5);
    EXPECT_EQ(std::count(log->commands.begin(), log->commands.end(), "showHUD"), 1);
}

}  // namespace
}  // namespace levels::testing
