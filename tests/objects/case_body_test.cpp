// Level 13's case in a world of its own: its one fixture comes from the box nested in its symbol,
// in that box's filter, whatever filter the placement gives the case; the placement's body values
// (dormant, as the rig places it) govern its body.

#include <gtest/gtest.h>

#include <box2d/b2_fixture.h>

#include "objects/case_body.h"
#include "objects_fixture.h"
#include "objects/placed_parameters.h"

namespace objects::testing {
namespace {

using CaseBodyTest = ContentWorldTest;

TEST_F(CaseBodyTest, TheNestedBoxGivesTheOnlyFixtureInTheCasesOwnFilter) {
    auto theCase = place<caseBody>("caseBody", 100, 100, [](caseBody& c) {
        configureBody(c, {{"active", false}, {"awake", false}, {"categoryBits", "0x0001"}, {"maskBits", "0xFFFF"}});
    });
    fixture.frames(2);
    b2Body* body = theCase->b2body().get();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_FALSE(body->IsAwake());
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    int fixtures = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext(), ++fixtures) {
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x1000);
        EXPECT_EQ(f->GetFilterData().maskBits, 0x1000);
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        EXPECT_NEAR((box.upperBound.x - box.lowerBound.x) * 30, 18, 0.8);  // the case's 18 x 13 art, with the skin
        EXPECT_NEAR((box.upperBound.y - box.lowerBound.y) * 30, 13, 0.8);
    }
    EXPECT_EQ(fixtures, 1);
    EXPECT_EQ(theCase->__id343_->alpha(), 0);  // the box draws nothing over the case's art
}

}  // namespace
}  // namespace objects::testing
