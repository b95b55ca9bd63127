// The crane, look-out and birch props as their levels place them: the body takes the
// placement's values, the fixtures those of the clips nested in the symbols.

#include <box2d/b2_polygon_shape.h>

#include "objects/crane_and_birch_props.h"
#include "objects/placed_parameters.h"
#include "objects_fixture.h"

using namespace objects;

namespace {

using QuestPropsTest = objects::testing::ContentWorldTest;

}  // namespace

// Gives a prop parameters that differ from those of its nested clip, then checks which side each
// value ends up on. For boxButBer the placement says density 8000 but the fixture must have 1000,
// while the damping of 30 from the placement must reach the body.
TEST_F(QuestPropsTest, NestedClipsGiveTheFixturesAndThePlacementGivesTheBody) {
    struct Case {
        const char* symbol;
        ParameterValues placement;  // as the level places it
        double fixtureDensity;
        int category, mask;
        double linearDamping;
        bool reportsBegin;
    };
    // The placement of magnetBody names no collision bits, so its expected 0x0001 and 0x0011
    // cannot come from the placement.
    const Case cases[] = {
        {"magnetBody",
         {{"angularDamping", 4.0}, {"density", 10.0}, {"linearDamping", 4.0}, {"reportBeginContact", true}},
         10, 0x0001, 0x0011, 4, true},
        {"boxButBer",
         {{"categoryBits", "0x0100"}, {"density", 8000.0}, {"friction", 1.0}, {"linearDamping", 30.0}, {"maskBits", "0x0100"}},
         1000, 0x0100, 0x0100, 30, false},
        {"boxButBer2B",
         {{"categoryBits", "0x0010"}, {"density", 8000.0}, {"friction", 1.0}, {"linearDamping", 30.0}, {"maskBits", "0x0010"}},
         1000, 0x0010, 0x0010, 30, false},
    };
    for (const Case& c : cases) {
        // place runs the callback before addChild, so the parameters are assigned before the prop
        // enters the world.
        auto prop = place<kit::BodyShape>(c.symbol, 240, 100,
                                          [&](kit::BodyShape& clip) { assignBodyParameters(platform::Ref<kit::BodyShape>(&clip), c.placement); });
        b2Body* body = prop->b2body().get();
        ASSERT_TRUE(body) << c.symbol;
        const b2Fixture* box = body->GetFixtureList();
        // Also guards the lines below, which dereference the fixture and its record.
        ASSERT_TRUE(box && !box->GetNext()) << c.symbol << " has one fixture, its nested box";
        EXPECT_EQ(box->GetDensity(), c.fixtureDensity) << c.symbol;
        EXPECT_EQ(box->GetFilterData().categoryBits, c.category) << c.symbol;
        EXPECT_EQ(box->GetFilterData().maskBits, c.mask) << c.symbol;
        EXPECT_EQ(body->GetLinearDamping(), c.linearDamping) << c.symbol;
        EXPECT_EQ(kit::recordOf(box)->m_reportBeginContact, c.reportsBegin) << c.symbol;
        EXPECT_FALSE(kit::recordOf(box)->m_reportEndContact) << c.symbol;
        // Every case uses the same spot, so the prop is taken out before the next one arrives and
        // cannot overlap it.
        fixture.world->removeChild(prop);
    }
}

TEST_F(QuestPropsTest, TheLookoutAreaIsOneStaticSensorTriangleFromItsFirstFrame) {
    auto area = place<seeArea>(seeArea::kSymbol, 240, 160, [](seeArea& clip) {
        assignBodyParameters(platform::Ref<kit::BodyShape>(&clip), {{"isSensor", true},
                                                                    {"reportBeginContact", true},
                                                                    {"reportEndContact", true},
                                                                    {"type", "Static"}});
    });
    fixture.frames(1);
    b2Body* body = area->b2body().get();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetType(), b2_staticBody);
    const b2Fixture* triangle = body->GetFixtureList();
    ASSERT_TRUE(triangle && !triangle->GetNext());
    EXPECT_TRUE(triangle->IsSensor());
    // The cast is unchecked and relies on the shape being a polygon; m_count is its number of
    // vertices.
    EXPECT_EQ(static_cast<const b2PolygonShape*>(triangle->GetShape())->m_count, 3);
    EXPECT_TRUE(kit::recordOf(triangle)->m_reportBeginContact && kit::recordOf(triangle)->m_reportEndContact);
}

TEST_F(QuestPropsTest, AParameterNameOutsideTheTableIsRefused) {
    auto clip = platform::make<kit::BodyShape>();
    // A misspelt name must throw instead of being skipped, or a typing error in a level's table
    // would silently leave the default in force.
    EXPECT_THROW(assignBodyParameters(clip, {{"densty", 2.0}}), std::invalid_argument);
    // The list is empty on purpose: the null clip must be refused even when there is no parameter
    // to assign.
    EXPECT_THROW(assignBodyParameters(nullptr, {}), platform::NullReferenceError);
}
