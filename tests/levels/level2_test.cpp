/*
 * Plays the mission in which a shot cuts a tree branch above a man, and checks what decides the
 * outcome, how the branch is cut and how the physics bodies start. The level tests load the level
 * with a fixed random seed, aim and fire through its own tap handler, then run frames and read the
 * logged commands, the level's flags and its display list. Random numbers are drawn while playing,
 * so the seed has to be set before the load. The cutting functions are also tested alone on a
 * plain square, where the areas can be worked out by hand.
 */
#include "levels/level2.h"

#include "levels/branch_cut.h"
#include "mission_fixture.h"
#include "platform/core/math.h"

namespace levels::testing {
namespace {

using kit::V2;
// Height of the branch on the stage; a shot at this y cuts it, and x chooses where.
constexpr double kBranchY = 120;
const platform::Point kWeldAt(84, kBranchY);

// Cut pieces are found by type among the level's direct children, so the uncut branch or a piece
// already removed from the level is not counted.
std::vector<platform::Ref<extras::TreeSlicedBodyShape>> piecesOf(const Level2& level) {
    std::vector<platform::Ref<extras::TreeSlicedBodyShape>> pieces;
    for (const auto& child : level.children())
        if (auto piece = platform::as<extras::TreeSlicedBodyShape>(child)) pieces.push_back(piece);
    return pieces;
}

// The type string is compared as well, because other kinds of joint share the same class.
std::vector<platform::Ref<kit::Joint>> weldsOf(const Level2& level) {
    std::vector<platform::Ref<kit::Joint>> welds;
    for (const auto& child : level.children())
        if (auto joint = platform::as<kit::Joint>(child); joint && joint->type == "Weld") welds.push_back(joint);
    return welds;
}

class Level2Test : public MissionTest {
protected:
    platform::Ref<Level2> start(std::uint64_t seed) {
        platform::math::seedRandom(seed);
        return load<Level2>(2, false);
    }
    // The shot lands where the scope is aimed, with no offset to correct. No frame runs in here,
    // so the caller sees the level exactly as the tap left it.
    void shootAt(Level2& level, platform::Point p) {
        aimAt(*level.scope, *level.aimAnimMC, p);
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
};

TEST_F(Level2Test, WhatThePieceStrikesFirstOrTheBulletDecides) {
    enum class Shot { BranchOverHead, BranchOverArm, Head, Miss };
    struct Row {
        Shot shot;
        std::vector<std::string> commands;
        bool killed, hole, contactFirst;  // contactFirst: the delay runs from the contact
        const char* reason;
    };
    // The rows differ in what starts the delay of 72 frames, 3 s at 24 frames a second: the first
    // contact of a cut piece, or the shot itself when the bullet decides. A dead man is not yet a
    // success: the bullet in the head sets killed and still ends in endGame.
    const Row rows[] = {
        {Shot::BranchOverHead, {"levelCompleteScreen", "level2Passed"}, true, false, true,
         "a cut piece on the head first: success 3 s after the contact"},
        {Shot::BranchOverArm, {"endGame"}, false, false, true, "a cut piece on the arm first: he runs"},
        {Shot::Head, {"endGame"}, true, true, false, "a bullet in the head kills him but fails the mission"},
        {Shot::Miss, {"endGame"}, false, false, false, "a miss makes him run"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        // Each row gets a fresh fixture. The framework has already run SetUp once before the body
        // and runs TearDown again after it, so both must bear being repeated.
        SetUp();
        auto level = start(2);
        frames(3);
        platform::Point target(260, kBranchY);
        if (row.shot == Shot::BranchOverArm) target.x = 355;
        if (row.shot == Shot::Head) target = level->headAreaMC->localToGlobal(platform::Point());
        // High above the branch and away from the man, so the bullet meets neither.
        if (row.shot == Shot::Miss) target = platform::Point(200, 40);
        const int shotFrame = log->frame;
        shootAt(*level, target);
        int contactFrame = -1;
        // The contact is caught in the first frame that shows either flag. The 140 frames must
        // hold both the fall and the 72 frames after it, so the contact has to come within 68
        // frames of the shot.
        for (int i = 0; i < 140; ++i) {
            frames(1);
            if (contactFrame < 0 && (level->CONTACT_HEAD || level->CONTACT_ARM)) contactFrame = log->frame;
        }
        EXPECT_EQ(log->commands, row.commands);
        ASSERT_FALSE(log->frames.empty());
        if (row.contactFirst) {
            ASSERT_GT(contactFrame, shotFrame);
            EXPECT_EQ(log->frames.front() - contactFrame, 72);
        } else {
            EXPECT_EQ(log->frames.front() - shotFrame, 72);
        }
        EXPECT_EQ(level->IS_KILLED, row.killed);
        EXPECT_EQ(level->holeHMC->visible(), row.hole);
        EXPECT_EQ(level->headL2->visible(), row.killed);
        // A single command means failure in this table, and the text belongs to failure; success
        // sends two commands and keeps it hidden.
        EXPECT_EQ(level->child<platform::DisplayObject>("txtL2")->visible(), row.commands.size() == 1);
        if (!row.killed) {
            EXPECT_GT(level->animationManMain->currentFrame(), Level2::kRunStart);
        }
        if (row.commands.size() == 2) {
            EXPECT_EQ(savedStep(), 2);
        }
        TearDown();
    }
}

TEST_F(Level2Test, OnceDecidedAFallingPieceChangesNothing) {
    auto level = start(2);
    frames(3);
    shootAt(*level, platform::Point(200, 40));  // a miss: he runs
    frames(30);
    platform::Event tap("touchTap");
    level->handleReload(tap);
    frames(40);
    // This is 70 frames after the miss, 2 before its endGame is due, so the result is decided but
    // not yet sent when the branch is cut.
    shootAt(*level, platform::Point(260, kBranchY));  // the piece falls where his head was
    // Long enough for the piece to come down and for a second result to be sent, if the level
    // wrongly made one.
    frames(120);
    EXPECT_FALSE(level->IS_KILLED);
    EXPECT_FALSE(level->headL2->visible());
    EXPECT_EQ(log->commands, std::vector<std::string>{"endGame"});
}

TEST_F(Level2Test, TheWeldFollowsThePieceThatHoldsItAndTinyPiecesAreDropped) {
    struct Row {
        double x;
        std::uint64_t seed;
        std::size_t pieces;
        const char* reason;
    };
    const Row rows[] = {
        {200, 1, 2, "a cut in the middle: the trunk side stays, the rest falls"},
        {428, 1, 1, "a cut at the tip leaves a sliver under 0.05 square metres: it is not made"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = start(row.seed);
        frames(3);
        shootAt(*level, platform::Point(row.x, kBranchY));
        // The whole branch is gone after a cut; even where only one piece is made, that piece is a
        // new body.
        EXPECT_FALSE(level->treeBranchBody);
        auto pieces = piecesOf(*level);
        ASSERT_EQ(pieces.size(), row.pieces);
        auto welds = weldsOf(*level);
        // The weld must be made anew on the piece that covers the weld point at x 84. After the
        // cut at 200 that is the left piece; without the weld it would fall as well.
        ASSERT_EQ(welds.size(), 1u);
        ASSERT_TRUE(welds[0]->bodyShape1);
        EXPECT_EQ(welds[0]->bodyShape1->name(), "treeBase");
        ASSERT_TRUE(welds[0]->bodyShape2);
        EXPECT_TRUE(welds[0]->bodyShape2->hitTestPoint(kWeldAt.x, kWeldAt.y, false));
        std::vector<double> before;
        for (const auto& piece : pieces) before.push_back(piece->y());
        // After 24 frames, one second, a loose piece has dropped far beyond 40, while the welded
        // one may only sag by up to 3.
        frames(24);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i] == welds[0]->bodyShape2) {
                EXPECT_NEAR(pieces[i]->y(), before[i], 3) << "the welded piece stays";
            } else {
                EXPECT_GT(pieces[i]->y(), before[i] + 40) << "the other piece falls";
            }
        }
        TearDown();
    }
}

TEST_F(Level2Test, APieceCutAgainKeepsItsArtInPlace) {
    std::size_t most = 0;
    // Not every seed needs to make the second line meet a piece of the first, so the largest count
    // over six seeds is judged after the loop.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        SetUp();
        auto level = start(seed);
        frames(3);
        // Read before the shot, while the branch's own image is still there to measure. Each
        // piece's texture must share this origin, however often its outline was cut, or the
        // drawing would jump. No frame runs between shot and check, so falling can't blur the
        // comparison.
        const platform::Point artOrigin = level->treeBranchBodyImg->localToGlobal(platform::Point());
        level->number_of_laser_lines = 2;  // the second line crosses the pieces of the first
        shootAt(*level, platform::Point(300, kBranchY));
        auto pieces = piecesOf(*level);
        // The branch, the two pieces of the first line, and what the second made of them.
        most = std::max(most, level->explodingBodies.size());
        for (const auto& piece : pieces) {
            const platform::Point at = piece->texture->localToGlobal(platform::Point());
            EXPECT_NEAR(at.x, artOrigin.x, 0.5);
            EXPECT_NEAR(at.y, artOrigin.y, 0.5);
        }
        TearDown();
    }
    EXPECT_GT(most, 3u);  // some piece was cut twice
}

TEST_F(Level2Test, ATitleCardHoldsTheManAndOnlyStartLevelSendsTheHud) {
    auto restarted = load<Level2>(2, false);
    const int first = restarted->animationManMain->currentFrame();
    frames(5);
    EXPECT_NE(restarted->animationManMain->currentFrame(), first);
    // Loading without the title starts the man at once and sends no showHUD; in the held level
    // that command comes only from startLevel.
    EXPECT_TRUE(log->commands.empty());

    auto held = load<Level2>(2, true);
    ASSERT_TRUE(held->SHOW_TITLE);
    const int before = held->animationManMain->currentFrame();
    frames(5);
    EXPECT_EQ(held->animationManMain->currentFrame(), before);
    held->startLevel();
    frames(5);
    EXPECT_GT(held->animationManMain->currentFrame(), before);
    EXPECT_EQ(log->commands, std::vector<std::string>{"showHUD"});
    // The idle loop runs frames 33 to 114 until something happens.
    frames(200);
    EXPECT_GE(held->animationManMain->currentFrame(), Level2::kLoopStart);
    EXPECT_LE(held->animationManMain->currentFrame(), Level2::kLoopEnd);
}

// The cut of one convex outline (world metres, Box2D's winding).
TEST(BranchCut, OutlinesAreasAndCentroids) {
    const std::vector<V2> square{{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    struct Row {
        V2 entry, exit;
        double areaA, areaS;
        const char* reason;
    };
    // Seen with y pointing up, outline a lies to the right of the line from entry to exit and s to
    // its left. Going up at x 1.9, a is the strip of 0.1; going down at 1.97, a is the large part.
    // The two areas always add up to the square's 2. The 0.03 sliver is still returned, so
    // dropping small pieces is the caller's work.
    const Row rows[] = {
        {{1, 0}, {1, 1}, 1, 1, "through the middle: two halves"},
        {{1.9, 0}, {1.9, 1}, 0.1, 1.9, "near the edge: a thin piece"},
        {{1.97, 1}, {1.97, 0}, 1.97, 0.03, "from the other side the sides swap"},
        {{0, 0.5}, {1, 0}, 0.25, 1.75, "a corner cut off"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        const auto out = cut::splitPolygon(square, row.entry, row.exit);
        EXPECT_NEAR(cut::getArea(out.a, out.a.size()), row.areaA, 1e-9);
        EXPECT_NEAR(cut::getArea(out.s, out.s.size()), row.areaS, 1e-9);
        EXPECT_EQ(out.a.size() + out.s.size(), 8u);  // each outline takes both crossing points
    }
    EXPECT_NEAR(cut::getArea(square, 4), 2, 1e-12);
    // The second argument is the number of corners used, and zero of them gives area 0 although
    // the outline has four.
    EXPECT_EQ(cut::getArea(square, 0), 0);
    const V2 c = cut::findCentroid(square, 4);
    EXPECT_NEAR(c.x, 1, 1e-12);
    EXPECT_NEAR(c.y, 0.5, 1e-12);
    const V2 t = cut::findCentroid({{0, 0}, {3, 0}, {0, 3}}, 3);
    EXPECT_NEAR(t.x, 1, 1e-12);
    EXPECT_NEAR(t.y, 1, 1e-12);
}

}  // namespace
}  // namespace levels::testing

namespace levels::testing {
namespace {

// The man's head takes its mass and its contact reports from the circle nested in it; every
// body of the rig is active and asleep until something wakes it.
TEST_F(Level2Test, TheRigSleepsAndTheHeadIsItsNestedCircle) {
    auto level = start(1);
    frames(2);
    for (const char* name : {"armT2", "armB2", "armT1", "armB1", "bodyM", "bodyB", "bodyT", "headLev2", "tailBody"}) {
        SCOPED_TRACE(name);
        auto body = level->animationMan->child<kit::BodyShape>(name);
        ASSERT_TRUE(body && body->b2body());
        EXPECT_TRUE(body->b2body()->IsEnabled());
        EXPECT_FALSE(body->b2body()->IsAwake());
    }
    // The head must have exactly one fixture. A second one would add mass and could take contacts
    // without reporting them, and the level needs those contacts to judge the mission.
    b2Body* head = level->headL2->b2body().get();
    ASSERT_TRUE(head->GetFixtureList());
    EXPECT_FALSE(head->GetFixtureList()->GetNext());
    EXPECT_FLOAT_EQ(head->GetFixtureList()->GetDensity(), 1.0f);  // not the 0.2 placed on the head
    auto* record = kit::recordOf(head->GetFixtureList());
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->m_reportBeginContact);
    level->afterShoot(false);  // waking the head wakes the whole rig through its joints
    // Box2D wakes joined bodies while it steps the world, so one frame must pass before the rest
    // of the rig is awake.
    frames(1);
    EXPECT_TRUE(level->tail->b2body()->IsAwake());
    EXPECT_TRUE(level->bodyBottom->b2body()->IsAwake());
}

}  // namespace
}  // namespace levels::testing
