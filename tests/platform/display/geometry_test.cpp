// Transforms, coordinate conversion, bounds and hit tests.

#include <cmath>
#include <limits>
#include <vector>

#include "display_fixture.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"

namespace display_test {
namespace {

// Checks the geometry of display objects from the single matrix up to the whole stage. Transforms
// are set through properties or a matrix and read back, points are carried through nested parents,
// and drawn shapes supply the bounds and the areas to hit. Expected values are worked out by hand
// from small numbers, with a tolerance where trigonometry brings rounding. Tests that depend on
// stage coordinates add their objects to the stage first.
class GeometryTest : public DisplayTest {};

// The fill has no line style, so the bounds are exactly the given rectangle. The box comes back
// without a parent; the caller adds it to the stage.
Ref<Sprite> filledBox(double x, double y, double w, double h) {
    auto s = make<Sprite>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    s->graphics().endFill();
    return s;
}

TEST_F(GeometryTest, RotationReadsBackNormalised) {
    auto s = make<Sprite>();
    struct Row {
        double set, read;
    };
    // Whole turns are taken off until the angle lies within -180 to 180: 190 - 360 = -170, and 540
    // - 360 = 180, which keeps its positive sign.
    for (const Row& row : std::vector<Row>{{0, 0}, {190, -170}, {-190, 170}, {360, 0}, {540, 180}, {-45, -45}, {720.5, 0.5}}) {
        s->setRotation(row.set);
        EXPECT_NEAR(s->rotation(), row.read, 1e-9) << "set " << row.set;
    }
}

TEST_F(GeometryTest, MatrixRoundTripsThroughTheProperties) {
    auto s = make<Sprite>();
    s->setX(10);
    s->setY(-4);
    s->setScaleX(2);
    s->setScaleY(-0.5);
    s->setRotation(30);
    Matrix m = s->transformMatrix();
    auto t = make<Sprite>();
    // The second sprite gets nothing but the matrix, so its scale and rotation must be recovered
    // from the six numbers. The negative scaleY mirrors the axes, which makes this harder than a
    // plain rotation and scale.
    t->setTransformMatrix(m);
    Matrix back = t->transformMatrix();
    for (auto [a, b] : std::vector<std::pair<double, double>>{{m.a, back.a}, {m.b, back.b}, {m.c, back.c},
                                                              {m.d, back.d}, {m.tx, back.tx}, {m.ty, back.ty}})
        EXPECT_NEAR(a, b, 1e-12);
    EXPECT_NEAR(t->scaleX(), 2, 1e-12);
    EXPECT_NEAR(t->rotation(), 30, 1e-9);
}

TEST_F(GeometryTest, LocalToGlobalAndBackThroughNestedTransforms) {
    auto level = make<Sprite>();
    level->setX(100);
    level->setScaleX(2);
    level->setScaleY(2);
    auto scope = make<Sprite>();
    scope->setX(10);
    scope->setY(5);
    scope->setRotation(90);
    level->addChild(scope);
    stage->addChild(level);
    // The quarter turn takes (3, 0) to (0, 3), scope's position moves it to (10, 8), and level
    // doubles that and adds 100 to x, giving (120, 16).
    Point global = scope->localToGlobal({3, 0});  // 3 along the rotated x axis: down
    EXPECT_NEAR(global.x, 100 + 2 * 10, 1e-9);
    EXPECT_NEAR(global.y, 2 * (5 + 3), 1e-9);
    Point back = scope->globalToLocal(global);
    EXPECT_NEAR(back.x, 3, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST_F(GeometryTest, BoundsWidthAndHeight) {
    auto s = make<Sprite>();
    s->graphics().lineStyle(4, 0);
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, 40, 20);
    s->graphics().endFill();
    // getRect leaves the line out, while getBounds adds half its thickness on each side: 4 / 2 =
    // 2, so 40 by 20 grows to 44 by 24. width() follows getBounds.
    EXPECT_EQ(s->getRect(s.get()), Rectangle(0, 0, 40, 20));
    EXPECT_EQ(s->getBounds(s.get()), Rectangle(-2, -2, 44, 24));
    EXPECT_EQ(s->width(), 44);
    s->setRotation(90);
    // Width and height are measured along the parent's axes, so a quarter turn swaps 44 and 24.
    EXPECT_NEAR(s->width(), 24, 1e-9);
    EXPECT_NEAR(s->height(), 44, 1e-9);
    s->setRotation(0);
    // Setting the width changes the scale, measured against the unscaled width with its line: 88 /
    // 44 = 2.
    s->setWidth(88);
    EXPECT_NEAR(s->scaleX(), 2, 1e-12);
    auto empty = make<Sprite>();
    empty->setWidth(50);  // nothing to scale
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST_F(GeometryTest, ShapeHitTestsUseFillsOnHiddenObjectsButNeverOffTheStage) {
    // A level's head area: a hidden circle inside a clip.
    auto target = make<Sprite>();
    target->setX(200);
    target->setY(100);
    auto headArea = make<Shape>();
    headArea->graphics().beginFill(0);
    headArea->graphics().drawCircle(0, 0, 10);
    headArea->setVisible(false);
    target->addChild(headArea);

    EXPECT_FALSE(headArea->hitTestPoint(200, 100, true)) << "not on the stage";
    stage->addChild(target);
    struct Row {
        double x, y;
        bool shape, box;
    };
    // The circle's box spans 190 to 210 by 90 to 110. The point (208, 108) is inside that box but
    // about 11.3 from the centre, beyond the radius of 10, so only the box test hits.
    for (const Row& row : std::vector<Row>{{200, 100, true, true}, {209, 100, true, true}, {208, 108, false, true},
                                           {211, 100, false, false}}) {
        EXPECT_EQ(headArea->hitTestPoint(row.x, row.y, true), row.shape) << row.x << "," << row.y;
        EXPECT_EQ(headArea->hitTestPoint(row.x, row.y, false), row.box) << row.x << "," << row.y;
    }
    stage->removeChild(target);
    EXPECT_FALSE(headArea->hitTestPoint(200, 100, true)) << "removed";
}

TEST_F(GeometryTest, EvenOddFillsAndCurves) {
    auto ring = make<Shape>();
    ring->graphics().beginFill(0);
    ring->graphics().drawCircle(0, 0, 20);
    // Both circles belong to the same fill, so their edges are counted together: a ray from (15,
    // 0) crosses one outline and is in, while one from the centre crosses two and is out.
    ring->graphics().drawCircle(0, 0, 10);  // a hole
    ring->graphics().endFill();
    ring->graphics().beginFill(0);
    ring->graphics().moveTo(100, 0);
    // The control point at y 100 pulls the curve only half way: at its middle it reaches (150,
    // 50). That is why y 40 hits and y 60 misses below.
    ring->graphics().curveTo(150, 100, 200, 0);  // a closed bulge under the chord
    ring->graphics().endFill();
    stage->addChild(ring);
    EXPECT_TRUE(ring->hitTestPoint(15, 0, true));
    EXPECT_FALSE(ring->hitTestPoint(0, 0, true));
    EXPECT_TRUE(ring->hitTestPoint(150, 40, true));
    EXPECT_FALSE(ring->hitTestPoint(150, 60, true));
}

// A fill's edges follow the even-odd walk's half-open rule: the left and top edges are in, the
// right and bottom edges out, however the point is reached (near, on, or far from the fill).
TEST_F(GeometryTest, ShapeHitsOnAndAroundTheFillEdges) {
    auto box = make<Shape>();
    box->graphics().beginFill(0);
    box->graphics().drawRect(0, 0, 10, 10);
    box->graphics().endFill();
    stage->addChild(box);
    struct Row {
        double x, y;
        bool hit;
    };
    // Close enough to 10 to catch a tolerance in the edge test, yet still a distinct double, so it
    // must count as inside while 10 itself is out.
    const double justIn = 10 - 1e-12;
    for (const Row& row : std::vector<Row>{{0, 5, true}, {10, 5, false}, {5, 0, true}, {5, 10, false}, {justIn, 5, true},
                                           {5, justIn, true}, {-1e-12, 5, false}, {5, -1e-12, false}, {1e9, 5, false},
                                           {-1e9, 5, false}, {5, 1e9, false}, {5, -1e9, false}, {5, 5, true}}) {
        EXPECT_EQ(box->hitTestPoint(row.x, row.y, true), row.hit) << row.x << "," << row.y;
    }
}

TEST_F(GeometryTest, HitTestObjectAndObjectsUnderPoint) {
    auto back = filledBox(0, 0, 50, 50);
    auto front = filledBox(40, 40, 50, 50);
    auto hidden = filledBox(0, 0, 100, 100);
    hidden->setVisible(false);
    stage->addChild(hidden);
    stage->addChild(back);
    stage->addChild(front);
    EXPECT_TRUE(back->hitTestObject(front));
    auto far = filledBox(300, 300, 5, 5);
    stage->addChild(far);
    EXPECT_FALSE(back->hitTestObject(far));

    // The point lies where back (0 to 50) and front (40 to 90) overlap, and inside hidden too; far
    // starts at 300 and is left out. Results come in child order, bottom first.
    auto under = stage->getObjectsUnderPoint({45, 45});
    ASSERT_EQ(under.size(), 3u);  // hidden objects count
    EXPECT_EQ(under[0], hidden);
    EXPECT_EQ(under[2], front);  // the last is the topmost
}

TEST_F(GeometryTest, MatrixInversionOfASingularMatrixDoesNotDivideByZero) {
    auto s = make<Sprite>();
    // A zero scale flattens the x axis, so the determinant is 0 and no true inverse exists. The
    // test asks only for finite coordinates, not for particular ones.
    s->setScaleX(0);
    stage->addChild(s);
    Point p = s->globalToLocal({10, 10});
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}


// A box carried through a matrix spans every finite corner it maps to; an unturned matrix
// (flipped, flattened, moved far) gives the same box as a hair's turn away from it would.
TEST_F(GeometryTest, ABoxCarriedThroughAMatrixSpansItsFiniteCorners) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Rectangle box;
        Matrix m;
        Rectangle expected;
    };
    // In the second case x runs from 2 * 1 + 10 = 12 to 2 * 4 + 10 = 18, and y from -9 to -7. A
    // flip swaps the ends, so the smaller one must become the origin and the size stays positive.
    // In the last case infinity times 0 is not a number, so no corner is finite and the result is
    // an empty box at the origin.
    const std::vector<Case> cases = {
        {{1, 2, 3, 4}, Matrix(), {1, 2, 3, 4}},
        {{1, 2, 3, 4}, Matrix(2, 0, 0, 0.5, 10, -10), {12, -9, 6, 2}},
        {{1, 2, 3, 4}, Matrix(-1, 0, 0, -2, 0, 0), {-4, -12, 3, 8}},
        {{1, 2, 3, 4}, Matrix(0, 0, 0, 1, 5, 0), {5, 2, 0, 4}},
        {{0, 0, 2, 2}, Matrix(0, 1, -1, 0, 0, 0), {-2, 0, 2, 2}},
        {{0, 0, inf, 2}, Matrix(), {0, 0, 0, 2}},  // the corners at infinity are left out
        {{0, 0, 2, 2}, Matrix(inf, 0, 0, 1, 0, 0), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Comparing field by field makes a failure name the side that is wrong.
        const Rectangle r = c.box.transformed(c.m);
        EXPECT_EQ(r.x, c.expected.x) << c.box.toString();
        EXPECT_EQ(r.y, c.expected.y) << c.box.toString();
        EXPECT_EQ(r.width, c.expected.width) << c.box.toString();
        EXPECT_EQ(r.height, c.expected.height) << c.box.toString();
    }
}

}  // namespace
}  // namespace display_test
