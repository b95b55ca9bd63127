/*
 * Drives a curtain through queued pointer events and stage frames, then reads back its pegs,
 * flags, cloth points and texture. Queued input takes effect when frames() runs the stage, so the
 * tests queue first, run frames and check last. The fixture gives each test a new curtain, and
 * stageX and stageY turn the curtain's own coordinates into stage ones. The last test needs no
 * stage and works the points and links by hand.
 */
#include <cmath>

#include "curtain_fixture.h"

namespace physics::test {
namespace {

TEST_F(CurtainTest, DraggingTheRightPegTo60OpensOnceAtThatFrame) {
    frames(2);
    stage->queuePointerDown(1, stageX(286), stageY(20));
    frames(1);
    EXPECT_TRUE(curtain->BOOL_RIGHT);
    // Slide to x 61 (not open), then 60 (open), back past 60 and down again.
    const double path[] = {200, 120, 61, 60, 140, 30};
    // The limit is inclusive: 61 leaves the curtain closed and 60 opens it. Once open it stays
    // open when the peg goes back to 140, and passing the limit again at 30 must not repeat the
    // sound or the trace line counted below.
    const bool openAfter[] = {false, false, false, true, true, true};
    for (int k = 0; k < 6; ++k) {
        stage->queuePointerMove(1, stageX(path[k]), stageY(20));
        frames(1);
        EXPECT_EQ(curtain->CURTAINS_OPEN, openAfter[k]) << "peg at " << path[k];
        EXPECT_DOUBLE_EQ(curtain->prishepka2MC->x(), path[k]);
    }
    EXPECT_EQ(openSounds(), 1u);
    EXPECT_EQ(std::count(trace->lines().begin(), trace->lines().end(), "Curtains opens"), 1);
    stage->queuePointerUp(1, stageX(30), stageY(20));
    frames(1);
    EXPECT_FALSE(curtain->BOOL_RIGHT);
}

}  // namespace
}  // namespace physics::test

namespace physics::test {
namespace {

using physics::verlet::VerletConnection;
using physics::verlet::VerletPoint;

TEST_F(CurtainTest, ClothGridLinksAndMesh) {
    const auto& links = curtain->system().connections();
    EXPECT_EQ(curtain->system().points().size(), 100u);
    // A 10 by 10 grid has 90 links across and 90 down. The other 162 are two diagonals for each of
    // the 81 cells.
    ASSERT_EQ(links.size(), 342u);
    // Ten points leave nine gaps, so dx is about 31.78 and dy about 22.22. A link across may
    // shrink to a third of that, 10.59, and stretch to 1.3 times, 41.31.
    const double dx = 286.0 / 9, dy = 200.0 / 9;
    EXPECT_NEAR(links[0]->minDistance(), dx / 3, 1e-12) << "first: (0,0)-(1,0)";
    EXPECT_NEAR(links[0]->maxDistance(), dx * 1.3, 1e-12);
    EXPECT_NEAR(links[1]->minDistance(), dy / 3, 1e-12) << "then (0,0)-(0,1)";
    EXPECT_NEAR(links[2]->maxDistance(), std::hypot(dx * 1.3, dy * 1.3), 1e-12) << "then the diagonal";
    EXPECT_EQ(curtain->vertexIndices().size(), 81u * 6);
    // Points are numbered row by row, so the one below point 0 is 10. The first cell is cut into
    // the triangles 0, 10, 1 and 1, 10, 11.
    EXPECT_EQ(std::vector<int>(curtain->vertexIndices().begin(), curtain->vertexIndices().begin() + 6),
              (std::vector<int>{0, 10, 1, 1, 10, 11}));
    // Each point takes two values, so index 198 is the first value of the last point, at the right
    // edge of the texture.
    EXPECT_DOUBLE_EQ(curtain->uv()[2 * 99], 1);
}

TEST_F(CurtainTest, TopRowSlidesButNeverFalls) {
    curtain->point(4, 0).setVelocityX(10);
    frames(30);
    // The comparison with 0 is exact: the top row may not drift by even a rounding error, though
    // the cloth below pulls on it.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(curtain->point(i, 0).y(), 0);
    EXPECT_GT(curtain->point(5, 5).y(), 5 * 200.0 / 9) << "the cloth below sags";
}

TEST_F(CurtainTest, PegsStayOnTheRailAndOverlappingPegsDragTheRightCorner) {
    struct Row {
        const char* what;
        double pressAt, moveTo;
        bool left, right;
        double leftPeg, rightPeg;
    } rows[] = {
        {"past the end of the rail", 286, 400, false, true, 0, 306},
        {"left peg below 0", 0, -50, true, false, 0, 306},
    };
    // The rows share one curtain and depend on their order: the second expects the right peg still
    // at 306, where the first left it. The release at the end clears the drag flags for the next
    // row.
    for (const Row& row : rows) {
        stage->queuePointerDown(1, stageX(row.pressAt), stageY(20));
        stage->queuePointerMove(1, stageX(row.moveTo), stageY(20));
        frames(1);
        EXPECT_EQ(curtain->BOOL_LEFT, row.left) << row.what;
        EXPECT_EQ(curtain->BOOL_RIGHT, row.right) << row.what;
        EXPECT_EQ(curtain->prishepkaMC->x(), row.leftPeg) << row.what;
        EXPECT_EQ(curtain->prishepka2MC->x(), row.rightPeg) << row.what;
        stage->queuePointerUp(1, stageX(row.moveTo), stageY(20));
        frames(1);
    }
    // With the right peg at 10 and the left at 0, a press at 5 touches both.
    curtain->prishepka2MC->setX(10);
    frames(1);
    stage->queuePointerDown(1, stageX(5), stageY(20));
    stage->queuePointerMove(1, stageX(150), stageY(20));
    frames(1);
    EXPECT_TRUE(curtain->BOOL_LEFT && curtain->BOOL_RIGHT);
    EXPECT_EQ(curtain->prishepka2MC->x(), 150) << "both pegs hit: the right corner is dragged";
    EXPECT_EQ(curtain->prishepkaMC->x(), 0);
}

TEST_F(CurtainTest, IsOpenOpensOnTheNextFrameWithoutInput) {
    // Despite its name this call is a request: the flag changes and the sound plays on the next
    // frame.
    curtain->isOpen();
    EXPECT_FALSE(curtain->CURTAINS_OPEN);
    frames(1);
    EXPECT_TRUE(curtain->CURTAINS_OPEN);
    EXPECT_EQ(openSounds(), 1u);
    curtain->prishepka2MC->setX(60.5);
    // A second curtain is needed because the first is already open and stays so.
    auto other = makeCurtain();
    other->prishepka2MC->setX(60.5);
    level->addChild(other);
    frames(1);
    EXPECT_FALSE(other->CURTAINS_OPEN) << "60.5 is not open";
}

TEST_F(CurtainTest, HitShapeIsTheClothAndThePegs) {
    frames(1);
    struct Row {
        double x, y;
        bool hit;
    } rows[] = {{143, 100, true}, {0, 0, true}, {286, 30, true}, {143, -20, false}, {-40, 100, false}, {330, 100, false}};
    for (const Row& row : rows)
        EXPECT_EQ(curtain->hitTestPoint(stageX(row.x), stageY(row.y), true), row.hit) << row.x << ", " << row.y;
}

TEST_F(CurtainTest, LockRightPinsTheColumn) {
    curtain->setLockRight(true);
    EXPECT_TRUE(curtain->lockRight());
    EXPECT_FALSE(curtain->lockLeft());
    stage->queuePointerDown(1, stageX(286), stageY(20));
    stage->queuePointerMove(1, stageX(100), stageY(20));
    frames(3);
    EXPECT_EQ(curtain->prishepka2MC->x(), 286) << "a pinned corner does not follow the pointer";
    // Point (9, 5) lies halfway down the column, so the lock holds more than the corner. Its
    // height is still free to sag; the small tolerance lets it rest at exactly 111.11.
    EXPECT_EQ(curtain->point(9, 5).x(), 286);
    EXPECT_GT(curtain->point(9, 5).y(), 5 * 200.0 / 9 - 1e-9);
}

TEST_F(CurtainTest, ChangeColorDarkensTheTextureInPlaceAndAccumulates) {
    auto texture = platform::make<panels::curtainText>(0, 0);
    auto darkened = platform::make<physics::Curtains>(texture, 286, 200, 10, 10, -150, 456);
    const std::uint32_t before = texture->getPixel32(3, 3);
    darkened->changeColor();
    darkened->changeColor();
    const std::uint32_t after = texture->getPixel32(3, 3);
    for (int shift : {0, 8, 16}) {
        const int b = (before >> shift) & 0xFF, a = (after >> shift) & 0xFF;
        // Each call takes 20 from a channel, so two calls turn 200 into 160 and 30 into 0.
        EXPECT_EQ(a, std::max(b - 40, 0));
    }
    EXPECT_EQ(after >> 24, before >> 24) << "alpha unchanged";
    texture->setPixel32(0, 0, 0xFF0A0A0A);
    darkened->changeColor();
    EXPECT_EQ(texture->getPixel32(0, 0), 0xFF000000u) << "channels stop at 0";
    darkened->resetColor();
    // 0x14 is 20: resetColor adds one step to the darkened value and does not bring back the 0x0A
    // stored earlier.
    EXPECT_EQ(texture->getPixel32(0, 0), 0xFF141414u);
}

TEST_F(CurtainTest, RemovalUnhooksEverything) {
    stage->queuePointerDown(1, stageX(286), stageY(20));
    frames(1);
    ASSERT_TRUE(curtain->BOOL_RIGHT);
    level->removeChild(curtain);
    // The height is read after the removal, so exact equality later shows that no further physics
    // step ran.
    const double y = curtain->point(5, 5).y();
    stage->queuePointerUp(1, stageX(100), stageY(20));
    frames(2);
    EXPECT_TRUE(curtain->BOOL_RIGHT) << "a mouse-up after removal changes nothing";
    EXPECT_EQ(curtain->point(5, 5).y(), y);
    level->addChild(curtain);
    frames(2);
    EXPECT_EQ(curtain->point(5, 5).y(), y) << "added again, it is not restarted";
}

TEST(VerletKit, PointsLinksAndSystem) {
    auto hook = platform::make<platform::Sprite>();
    auto a = platform::make<VerletPoint>(0, 0, hook), b = platform::make<VerletPoint>(30, 0);
    a->setVelocityX(2);
    a->update();
    EXPECT_EQ(a->x(), 2);
    EXPECT_EQ(hook->x(), 2) << "the hook follows";
    a->mobileY = false;
    // This leaves a at (2, 5) while b stays at (30, 0), which gives the distances 28 and 5 used
    // for the default link below.
    a->setY(5);
    EXPECT_EQ(a->velocityY(), 0) << "no velocity on an axis that is not mobile";

    struct Row {
        const char* what;
        double distance, minimum, maximum;
        double expectDistance;
    } rows[] = {
        {"stretched links close the gap, half by each end", 30, 10, 20, 20},
        {"slack links do nothing", 15, 10, 20, 15},
        {"squeezed links push apart", 6, 10, 20, 10},
    };
    for (const Row& row : rows) {
        auto p = platform::make<VerletPoint>(0, 0), q = platform::make<VerletPoint>(row.distance, 0);
        auto link = platform::make<VerletConnection>(p, q, row.minimum, row.maximum);
        link->update();
        EXPECT_NEAR(q->x() - p->x(), row.expectDistance, 1e-12) << row.what;
    }
    auto defaults = platform::make<VerletConnection>(a, b);
    EXPECT_DOUBLE_EQ(defaults->minDistance(), std::hypot(28, 5)) << "a negative minimum is the current distance";
    EXPECT_DOUBLE_EQ(defaults->maxDistance(), std::hypot(28, 5));
    EXPECT_EQ(defaults->rigidity(), 0.5);
}

}  // namespace
}  // namespace physics::test
