// Level 16's physical scene and the cut of its leg: filters, the ends the joints find, the car's
// springs and freeze, a board that stays put until the shot, and the cut's pieces and joints.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <numbers>
#include <set>

#include "extras/sliced_bodies.h"
#include "kit/joint.h"
#include "levels/branch_cut.h"
#include "levels/level16.h"
#include "levels/level16_scene.h"
#include "mission_fixture.h"
#include "platform/core/math.h"
#include "shapes/primitives.h"

namespace levels::testing {
namespace {

using kit::V2;
using platform::Ref;

constexpr double kScale = 30;
constexpr double kLegArea = 14.0 * 160.0 / (kScale * kScale);  // m2
const platform::Point kHinge(150, 132);

bool meet(b2Body* a, b2Body* b) {
    const b2Filter fa = a->GetFixtureList()->GetFilterData(), fb = b->GetFixtureList()->GetFilterData();
    return (fa.maskBits & fb.categoryBits) != 0 && (fb.maskBits & fa.categoryBits) != 0;
}

std::vector<Ref<extras::BranchSlicedBodyShape>> legPiecesOf(const Level16& level) {
    std::vector<Ref<extras::BranchSlicedBodyShape>> pieces;
    for (const auto& child : level.children())
        if (auto piece = platform::as<extras::BranchSlicedBodyShape>(child)) pieces.push_back(piece);
    return pieces;
}

std::vector<Ref<kit::Joint>> weldsOf(const Level16& level) {
    std::vector<Ref<kit::Joint>> welds;
    for (const auto& child : level.children())
        if (auto joint = platform::as<kit::Joint>(child); joint && platform::as<extras::SlicedBodyShape>(joint->bodyShape2))
            welds.push_back(joint);
    return welds;
}

double areaOf(b2Body* body) {
    double area = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData mass;
        f->GetMassData(&mass);
        area += mass.mass / f->GetDensity();
    }
    return area;
}

class Level16SceneTest : public MissionTest {
protected:
    Ref<Level16> start(std::uint64_t seed = 1) {
        platform::math::seedRandom(seed);
        auto level = load<Level16>(16, false);
        frames(2);
        return level;
    }
    b2Body* body(const Level16& level, const char* name) const {
        return level.child<kit::BodyShape>(name)->b2body().get();
    }
    b2Body* limb(const Level16& level, const char* name) const {
        return level.animationMan->child<kit::BodyShape>(name)->b2body().get();
    }
    void shootAt(Level16& level, platform::Point p) {
        aimAt(*level.scope, *level.aimAnimMC, platform::Point(p.x + 22.5, p.y - 14.7));
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
};

// The board and the car meet everything; the smoker's limbs meet only the leg and the street
// and kerb boxes, his torso and head also the default bodies.
TEST_F(Level16SceneTest, FiltersDecideWhatMeetsWhat) {
    auto level = start();
    struct Row {
        const char* a;
        bool aLimb;
        const char* b;
        bool bLimb;
        bool meets;
    };
    const Row rows[] = {
        {"billboardBoard", false, "billboardLeg", false, true},
        {"billboardBoard", false, "rectBase", false, true},
        {"billboardBoard", false, "rect3", false, true},
        {"billboardBoard", false, level16::kStaticA, false, true},
        {"billboardBoard", false, level16::kStaticC, false, true},
        {"armT1", true, "billboardBoard", false, false},
        {"footB2", true, "rectBase", false, false},
        {"armB2", true, level16::kSensor1, false, false},
        {"foot1", true, level16::kStaticC, false, false},
        {"foot1", true, level16::kStaticA, false, true},
        {"foot2", true, level16::kStaticB, false, true},
        {"armT2", true, "billboardLeg", false, true},
        {"head", true, "billboardBoard", false, true},
        {"bodyT", true, "rectBase", false, true},
        {"armT1", true, "footT1", true, true},
        {"armT1", true, "armT2", true, false},
        {"head", true, "bodyB", true, true},
        {"head", true, "armB1", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.a) + " / " + row.b);
        b2Body* a = row.aLimb ? limb(*level, row.a) : body(*level, row.a);
        b2Body* b = row.bLimb ? limb(*level, row.b) : body(*level, row.b);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(meet(a, b), row.meets);
    }
}

// Each static body keeps its own category and mask: the leg and boxes A and B form the 0x1111
// group, while the car's base and box C have category 0x0001 and accept every category.
TEST_F(Level16SceneTest, StaticBodiesCarryTheirOwnCategoryAndMask) {
    auto level = start();
    struct Row {
        const char* clip;
        std::uint16_t category, mask;
    };
    const Row rows[] = {
        {"rectBase", 0x0001, 0xFFFF},        {level16::kStaticC, 0x0001, 0xFFFF}, {level16::kSensor1, 0x0001, 0xFFFF},
        {"billboardLeg", 0x1111, 0x1111},    {level16::kStaticA, 0x1111, 0x1111}, {level16::kStaticB, 0x1111, 0x1111},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const b2Filter filter = body(*level, row.clip)->GetFixtureList()->GetFilterData();
        EXPECT_EQ(filter.categoryBits, row.category);
        EXPECT_EQ(filter.maskBits, row.mask);
    }
}

// The unnamed ends: the board hinge finds the board under it, each spring the car's base; the
// springs' axes point from their clips to their pieces' origins.
TEST_F(Level16SceneTest, JointsFindTheirUnnamedEndsAndSpringsPointAtTheirPieces) {
    auto level = start();
    auto hinge = level->child<kit::Joint>(level16::kBoardHinge);
    ASSERT_TRUE(hinge->b2body1() && hinge->b2body2());
    std::set<b2Body*> hinged{hinge->b2body1().get(), hinge->b2body2().get()};
    EXPECT_EQ(hinged, (std::set<b2Body*>{body(*level, "billboardBoard"), body(*level, "billboardLeg")}));
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        auto spring = level->child<kit::Joint>(level16::kSprings[i]);
        auto piece = level->carRects[static_cast<std::size_t>(i + 1)];
        ASSERT_TRUE(spring->b2body1() && spring->b2body2());
        EXPECT_EQ(spring->b2body1().get(), body(*level, "rectBase"));
        EXPECT_EQ(spring->b2body2().get(), piece->b2body().get());
        b2WheelJoint* wheel = nullptr;
        for (b2JointEdge* e = piece->b2body()->GetJointList(); e; e = e->next)
            if (e->joint->GetType() == e_wheelJoint) wheel = static_cast<b2WheelJoint*>(e->joint);
        ASSERT_TRUE(wheel);
        const b2Vec2 axis = wheel->GetLocalAxisA();
        const double dx = piece->x() - spring->x(), dy = piece->y() - spring->y(), len = std::hypot(dx, dy);
        EXPECT_NEAR(axis.x, dx / len, 0.01);
        EXPECT_NEAR(axis.y, dy / len, 0.01);
        EXPECT_TRUE(wheel->GetCollideConnected());
    }
}

// Before the shot the board hangs on the leg however long the level runs.
TEST_F(Level16SceneTest, TheBoardStaysPutForTenMinutes) {
    auto level = start();
    b2Body* board = body(*level, "billboardBoard");
    const b2Vec2 p = board->GetPosition();
    const float angle = board->GetAngle();
    b2World* world = level->b2world().get();
    for (int i = 0; i < 12000; ++i) world->Step(0.05f, 8, 3);  // 10 min of the level's steps
    EXPECT_NEAR(board->GetPosition().x, p.x, 1e-3);
    EXPECT_NEAR(board->GetPosition().y, p.y, 1e-3);
    EXPECT_NEAR(board->GetAngle(), angle, 1e-4);
}

// 0.5 s after the crash the roof freezes in the shape the crash gave it.
TEST_F(Level16SceneTest, TheFrozenCarKeepsItsShape) {
    auto level = start();
    shootAt(*level, platform::Point(150, 200));
    for (int f = 0; f < 200 && !level->CONTACT_CAR; ++f) frames(1);
    ASSERT_TRUE(level->CONTACT_CAR);
    frames(14);
    for (const auto& rect : level->carRects) EXPECT_EQ(rect->b2body()->GetType(), b2_staticBody);
    std::vector<b2Vec2> at;
    for (const auto& rect : level->carRects) at.push_back(rect->b2body()->GetPosition());
    b2Body* board = body(*level, "billboardBoard");
    board->ApplyLinearImpulse(b2Vec2(0, 400), board->GetWorldCenter(), true);
    frames(24);
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_FLOAT_EQ(level->carRects[i]->b2body()->GetPosition().x, at[i].x);
        EXPECT_FLOAT_EQ(level->carRects[i]->b2body()->GetPosition().y, at[i].y);
    }
    EXPECT_FALSE(level->carTestaImgMC->visible());
    EXPECT_TRUE(level->carTestaFrontImgMC->visible());
    EXPECT_TRUE(level->carRects[0]->visible());
}

// The cut of the leg: two pieces that together are the leg, the board welded to the one
// holding the hinge, the line between 198 and 237.6 degrees; the pieces take the leg's art.
TEST_F(Level16SceneTest, TheLegIsCutIntoTwoPiecesAndTheBoardGoesWithTheHinge) {
    struct Row {
        double y;
        std::uint64_t seed;
    };
    const Row rows[] = {{170, 1}, {200, 2}, {240, 3}, {255, 4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.y);
        SetUp();
        auto level = start(row.seed);
        const platform::Point art = level->billboardLegBody->localToGlobal(platform::Point());
        level->billboardShoot(150, row.y);
        ASSERT_FALSE(level->billboardLegBody);
        ASSERT_TRUE(level->laserSegment);
        const V2 d(level->laserSegment->p2.x - level->laserSegment->p1.x, level->laserSegment->p2.y - level->laserSegment->p1.y);
        double angle = std::atan2(d.y, d.x) * 180 / std::numbers::pi;
        if (angle < 0) angle += 360;
        EXPECT_GE(angle, 198 - 1e-6);
        EXPECT_LT(angle, 237.6);
        auto pieces = legPiecesOf(*level);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_NEAR(areaOf(pieces[0]->b2body().get()) + areaOf(pieces[1]->b2body().get()), kLegArea, 1e-3);
        for (const auto& piece : pieces) {
            const platform::Point at = piece->texture->localToGlobal(platform::Point());
            EXPECT_NEAR(at.x, art.x, 0.5);
            EXPECT_NEAR(at.y, art.y, 0.5);
        }
        auto welds = weldsOf(*level);
        ASSERT_EQ(welds.size(), 1u);
        EXPECT_TRUE(welds[0]->b2body2()->GetFixtureList()->TestPoint(b2Vec2(150 / kScale, 132 / kScale)));
        EXPECT_EQ(welds[0]->b2body1().get(), body(*level, "billboardBoard"));
        EXPECT_EQ(level->child<kit::Joint>(level16::kBoardHinge), nullptr);
        TearDown();
    }
}

// A small fixture of the cutter itself in the level's world: a box held by two joints.
class BodyCutterTest : public Level16SceneTest {
protected:
    void SetUp() override {
        Level16SceneTest::SetUp();
        level = start();
        holder = addBox(60, 46, 200, 20, "Static");  // the anchor body, over the top of the cut box
        box = addBox(60, 60, 120, 20, "Static");     // x 0 .. 120, y 50 .. 70
    }
    Ref<kit::BodyShape> addBox(double x, double y, double w, double h, const char* type) {
        auto clip = platform::createSymbolAs<kit::BodyShape>("boxDyn");
        clip->setX(x);
        clip->setY(y);
        clip->setScaleX(w / 20);
        clip->setScaleY(h / 20);
        clip->setType(type);
        clip->setCategoryBits(0x8000);
        clip->setMaskBits(0x8000);
        level->addChild(clip);
        return clip;
    }
    Ref<kit::Joint> addJoint(double x, double y) {
        auto joint = platform::make<kit::Joint>();
        joint->type = "Weld";
        joint->bodyShape1 = holder;
        joint->bodyShape2 = box;
        joint->setX(x);
        joint->setY(y);
        level->addChild(joint);
        return joint;
    }
    // A vertical line through x.
    BodyCutter cutter(PieceMaker maker = piecesOf<extras::BranchSlicedBodyShape>()) {
        return BodyCutter(*level, CutSettings{.firstTurn = 0.25, .turnSpan = 0, .halfLength = 200, .makePiece = maker});
    }
    std::vector<Ref<kit::Joint>> newWelds() const {
        std::vector<Ref<kit::Joint>> welds;
        for (const auto& child : level->children())
            if (auto j = platform::as<kit::Joint>(child); j && platform::as<extras::SlicedBodyShape>(j->bodyShape2))
                welds.push_back(j);
        return welds;
    }
    Ref<Level16> level;
    Ref<kit::BodyShape> holder, box;
};

// Both joints of a cut body move, each to the piece that holds its anchor, whatever the order
// of the body's joint list; a joint whose anchor lies in neither piece goes to the second one.
TEST_F(BodyCutterTest, EachJointGoesToThePieceHoldingItsAnchor) {
    addJoint(20, 52);
    addJoint(100, 52);
    addJoint(60, 40);  // above the box: in no piece
    auto c = cutter();
    c.cutThrough(60, 60, box->b2body().get());
    EXPECT_FALSE(box->parent());
    ASSERT_EQ(c.explodingBodies.size(), 3u);
    auto welds = newWelds();
    ASSERT_EQ(welds.size(), 3u);
    frames(1);
    for (const auto& weld : welds) {
        SCOPED_TRACE(weld->x());
        ASSERT_TRUE(weld->b2body2());
        EXPECT_EQ(weld->b2body1().get(), holder->b2body().get());
        const double pieceX = weld->bodyShape2->x();
        // An anchor in no piece (x 60, under the box) goes to the second piece, the left one.
        const bool right = weld->x() > 60;
        EXPECT_EQ(pieceX > 60, right);
    }
}

// A piece whose outline the toolkit refuses has no shape: it is not made, and its joints go to
// the piece that was; with no piece made they are dropped.
TEST_F(BodyCutterTest, APieceWithoutAShapeIsNotMade) {
    addJoint(20, 52);  // on the left piece
    int made = 0;
    PieceMaker refuseLeft = [&](const std::vector<std::pair<double, double>>& outline, double x, double y, double r,
                                double vx, double vy, double w, double ax, double ay, double ar) {
        ++made;
        if (x < 60) return Ref<extras::SlicedBodyShape>(platform::make<extras::BranchSlicedBodyShape>(
                        std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {2, 0}}, x, y, r, vx, vy, w, ax, ay, ar));
        return Ref<extras::SlicedBodyShape>(
            platform::make<extras::BranchSlicedBodyShape>(outline, x, y, r, vx, vy, w, ax, ay, ar));
    };
    auto c = cutter(refuseLeft);
    c.cutThrough(60, 60, box->b2body().get());
    EXPECT_EQ(made, 2);
    int pieces = 0;
    for (const auto& child : level->children()) pieces += platform::as<extras::BranchSlicedBodyShape>(child) ? 1 : 0;
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(c.explodingBodies.size(), 2u);  // the box and the right piece
    auto welds = newWelds();
    ASSERT_EQ(welds.size(), 1u);
    EXPECT_GT(welds[0]->bodyShape2->x(), 60);
    ASSERT_TRUE(welds[0]->bodyShape2->b2body()->GetFixtureList());
}

// Outlines too small (or wound backwards) make no piece; a line that ends inside the body
// never leaves it and cuts nothing.
TEST_F(BodyCutterTest, SmallOrReversedOutlinesAndLinesEndingInsideCutNothing) {
    auto c = cutter();
    b2Body* b = box->b2body().get();
    const double side = std::sqrt(cut::kSmallestPiece) * 0.99;
    EXPECT_FALSE(c.createSlice({{0, 0}, {side, 0}, {side, side}, {0, side}}, b));
    EXPECT_FALSE(c.createSlice({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, b));
    EXPECT_TRUE(c.createSlice({{0, 0}, {0.3, 0}, {0.3, 0.3}, {0, 0.3}}, b));
    auto inside = BodyCutter(*level, CutSettings{.firstTurn = 0.25, .turnSpan = 0, .halfLength = 5,
                                                 .makePiece = piecesOf<extras::BranchSlicedBodyShape>()});
    inside.cutThrough(60, 60, b);
    EXPECT_TRUE(box->parent());
    EXPECT_EQ(inside.explodingBodies.size(), 1u);
}

}  // namespace
}  // namespace levels::testing
