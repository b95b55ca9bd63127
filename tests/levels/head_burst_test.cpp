#include "objects/head_burst.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "mission_fixture.h"
#include "kit/world.h"

namespace levels::testing {
namespace {

using HeadBurstTest = MissionTest;

// Three pieces leave at 6 m/s along one direction, away from the point of impact; the other
// two stay at rest. A point on the first piece's centre gives no direction and no push.
TEST_F(HeadBurstTest, ThreePiecesLeaveAtSixMetresPerSecondAwayFromTheImpact) {
    struct Row {
        double dx, dy;  // point of impact relative to the first piece's centre, pixels
        bool pushed;
        const char* reason;
    };
    const Row rows[] = {
        {-40, 0, true, "from the left"},
        {10, 30, true, "from below right, close by"},
        {0, -400, true, "from far above: no fall-off with distance"},
        {0, 0, false, "on the centre: no direction, no impulse"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        auto world = platform::make<kit::World>();
        world->scale = 30;
        world->gravityY = 0;
        stage->addChild(world);
        auto burst = platform::as<objects::headFullBodyLev1>(platform::createSymbol("headFullBodyLev1"));
        burst->setX(200);
        burst->setY(150);
        world->addChild(burst);
        ASSERT_TRUE(burst->headP1 && burst->headP5);
        const b2Vec2 c = burst->headP1->b2body()->GetWorldCenter();
        burst->explode(platform::Point(c.x * 30 + row.dx, c.y * 30 + row.dy));
        const double length = std::hypot(row.dx, row.dy);
        for (auto* piece : {burst->headP1.get(), burst->headP2.get(), burst->headP3.get()}) {
            const b2Vec2 v = piece->b2body()->GetLinearVelocity();
            if (!row.pushed) {
                EXPECT_EQ(v.Length(), 0);
                continue;
            }
            EXPECT_NEAR(v.Length(), 6, 1e-4);
            EXPECT_NEAR(v.x, -6 * row.dx / length, 1e-4);
            EXPECT_NEAR(v.y, -6 * row.dy / length, 1e-4);
        }
        for (auto* piece : {burst->headP4.get(), burst->headP5.get()}) {
            EXPECT_EQ(piece->b2body()->GetLinearVelocity().Length(), 0);
        }
        stage->removeChild(world);
    }
}

}  // namespace
}  // namespace levels::testing
