// Level 16's billboard as the level places it: the board's one fixture comes from its inner box
// (density 2, reporting begin contacts that bubble up to the board); the leg is a box of its art.

#include <box2d/b2_polygon_shape.h>

#include "kit/contact_event.h"
#include "objects/billboard_bodies.h"
#include "objects/placed_parameters.h"
#include "objects_fixture.h"

using namespace objects;

namespace {

using BillboardBodiesTest = objects::testing::ContentWorldTest;

TEST_F(BillboardBodiesTest, TheBoardTakesItsFixtureFromItsInnerBoxAndHearsItsContacts) {
    auto leg = place<boxBillboardLeg>(boxBillboardLeg::kSymbol, 240, 240, [](boxBillboardLeg& clip) {
        assignBodyParameters(platform::Ref<kit::BodyShape>(&clip),
                             {{"categoryBits", "0x1111"}, {"maskBits", "0x1111"}, {"type", "Static"}});
    });
    auto board = place<boxBillboardBoard>(boxBillboardBoard::kSymbol, 240, 60, [](boxBillboardBoard& clip) {
        assignBodyParameters(platform::Ref<kit::BodyShape>(&clip), {{"reportBeginContact", true}, {"type", "Dynamic"}});
    });
    fixture.frames(1);
    b2Body* body = board->b2body().get();
    ASSERT_TRUE(body);
    const b2Fixture* box = body->GetFixtureList();
    ASSERT_TRUE(box && !box->GetNext()) << "one fixture, the inner box's";
    EXPECT_EQ(box->GetDensity(), 2);
    EXPECT_TRUE(kit::recordOf(box)->m_reportBeginContact);
    EXPECT_EQ(kit::recordOf(box)->m_userData.lock(), board->billboardMain);
    b2Body* legBody = leg->b2body().get();
    ASSERT_TRUE(legBody && legBody->GetFixtureList());
    EXPECT_EQ(static_cast<const b2PolygonShape*>(legBody->GetFixtureList()->GetShape())->m_count, 4);
    b2AABB bounds = legBody->GetFixtureList()->GetAABB(0);
    EXPECT_NEAR((bounds.upperBound.y - bounds.lowerBound.y) * 30, 160, 1) << "the leg is as tall as its art";
    int heard = 0;
    board->addEventListener(kit::ContactEvent::BEGIN_CONTACT, platform::Listener([&](platform::Event&) { ++heard; }, &heard));
    fixture.frames(40);  // the board falls onto the leg
    EXPECT_GT(heard, 0);
}

}  // namespace
