// The training range's burst built from its symbol in a world: every shard pushed 0.4 away from
// the point whatever its distance, a spin of 0.8 x ux x |uy|, and a shard on the point left alone.

#include <box2d/b2_polygon_shape.h>

#include <cmath>
#include <string>

#include "objects/triang_sim_particle.h"
#include "objects_fixture.h"

using namespace objects;

namespace {

class TriangSimParticleTest : public objects::testing::ContentWorldTest {
protected:
    void SetUp() override {
        ContentWorldTest::SetUp();
        fixture.world->scale = 30;
    }
    static std::array<platform::Ref<kit::BodyShape>, 6> shards(const triangSimParticle& p) {
        return {p.gutBody1, p.gutBody2, p.gutBody3, p.gutBody4, p.gutBody5, p.gutBody6};
    }
    static double centralInertia(const b2Body* body) {
        return body->GetInertia() - body->GetMass() * b2Dot(body->GetLocalCenter(), body->GetLocalCenter());
    }
    static platform::Point centre(const platform::Ref<kit::BodyShape>& shard) {
        const b2Vec2 c = shard->b2body()->GetWorldCenter();
        return platform::Point(c.x * 30, c.y * 30);
    }
    // The shards spread far apart so that no two touch while they fly.
    platform::Ref<triangSimParticle> spreadBurst() {
        return place<triangSimParticle>(triangSimParticle::kSymbol, 240, 160, [](triangSimParticle& p) {
            const platform::Ref<rectSnipeSim> parts[] = {p.trPart1, p.trPart2, p.trPart3, p.trPart4, p.trPart5, p.trPart6};
            for (int i = 0; i < 6; ++i) {
                parts[i]->setX(-150 + 60 * i);
                parts[i]->setY(i % 2 ? 60 : -60);
                parts[i]->setRotation(0);
            }
        });
    }
};

}  // namespace

TEST_F(TriangSimParticleTest, TheSymbolBuildsSixDefaultShards) {
    auto burst = place<triangSimParticle>(triangSimParticle::kSymbol, 240, 160);
    for (const auto& shard : shards(*burst)) {
        ASSERT_TRUE(shard && shard->b2body());
        const b2Fixture* f = shard->b2body()->GetFixtureList();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(shard->b2body()->GetType(), b2_dynamicBody);
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_FLOAT_EQ(f->GetDensity(), 1);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
    }
}

TEST_F(TriangSimParticleTest, EveryShardIsPushedAwayFromThePointWithTheSameImpulse) {
    struct Case {
        double x, y;  // the burst point in the level's pixels
        const char* why;
    };
    const Case cases[] = {
        {240, 160, "from the middle"},
        {240, -2000, "far above: the same push, nearly straight down"},
        {-600, 400, "far left and below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto burst = spreadBurst();
        burst->explode(platform::Point(c.x, c.y));
        for (const auto& shard : shards(*burst)) {
            b2Body* body = shard->b2body().get();
            const platform::Point at = centre(shard);
            const double length = std::hypot(at.x - c.x, at.y - c.y);
            const b2Vec2 momentum = body->GetMass() * body->GetLinearVelocity();
            EXPECT_NEAR(momentum.x, 0.4 * (at.x - c.x) / length, 1e-5);
            EXPECT_NEAR(momentum.y, 0.4 * (at.y - c.y) / length, 1e-5);
            EXPECT_EQ(body->GetAngularVelocity(), 0) << "the impulse acts at the mass centre";
        }
        fixture.world->removeChild(burst);
    }
}

TEST_F(TriangSimParticleTest, TheSpinIsPointEightTimesUxTimesTheSizeOfUy) {
    auto burst = spreadBurst();
    // Each shard sees the point from another side: right and up, left and down, level, straight.
    const platform::Point point(240, 160);
    burst->explode(point);
    std::array<double, 6> spins{};
    auto all = shards(*burst);
    for (int i = 0; i < 6; ++i) {
        const platform::Point at = centre(all[i]);
        const double length = std::hypot(at.x - point.x, at.y - point.y);
        spins[i] = 0.8 * (at.x - point.x) / length * std::abs((at.y - point.y) / length);
    }
    fixture.frames(1);
    for (int i = 0; i < 6; ++i) {
        b2Body* body = all[i]->b2body().get();
        const double expected = spins[i] * fixture.world->timeStep / centralInertia(body);
        EXPECT_NEAR(body->GetAngularVelocity(), expected, 0.01 * std::abs(expected) + 1e-4) << "shard " << i + 1;
        EXPECT_EQ(body->GetAngularVelocity() > 0, spins[i] > 0) << "right of the point turns clockwise";
    }
}

// A shard centred on the point has no direction: it neither flies nor spins, and the others do.
TEST_F(TriangSimParticleTest, AShardOnTheBurstPointGetsNoImpulseAndNoTorque) {
    auto burst = spreadBurst();
    const platform::Point onShard3 = centre(burst->gutBody3);
    burst->explode(onShard3);
    b2Body* still = burst->gutBody3->b2body().get();
    EXPECT_EQ(still->GetLinearVelocity().x, 0);
    EXPECT_EQ(still->GetLinearVelocity().y, 0);
    fixture.frames(1);
    EXPECT_EQ(still->GetAngularVelocity(), 0);
    EXPECT_TRUE(std::isfinite(still->GetPosition().x) && std::isfinite(still->GetPosition().y));
    EXPECT_TRUE(std::isfinite(burst->gutBody1->b2body()->GetLinearVelocity().x));
    EXPECT_GT(burst->gutBody1->b2body()->GetLinearVelocity().Length(), 0);
}

// A shard lies where it is seen: its drawing covers its box body exactly, so a shard at rest on
// the ground or on another shard never shows a gap under it (nor overlaps what holds it up).
TEST_F(TriangSimParticleTest, EachShardIsDrawnAsItsBodyIs) {
    auto burst = place<triangSimParticle>(triangSimParticle::kSymbol, 240, 160);
    int i = 0;
    for (const auto& shard : shards(*burst)) {
        SCOPED_TRACE("shard " + std::to_string(++i));
        const b2Fixture* f = shard->b2body()->GetFixtureList();
        ASSERT_TRUE(f && f->GetType() == b2Shape::e_polygon);
        const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
        b2AABB body{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (int v = 0; v < box->m_count; ++v) {
            body.lowerBound = b2Min(body.lowerBound, box->m_vertices[v]);
            body.upperBound = b2Max(body.upperBound, box->m_vertices[v]);
        }
        const platform::Rectangle drawn = shard->getChildAt(0)->getRect(shard);  // the drawing, strokes aside
        EXPECT_NEAR(drawn.x, body.lowerBound.x * 30, 0.05);
        EXPECT_NEAR(drawn.y, body.lowerBound.y * 30, 0.05);
        EXPECT_NEAR(drawn.x + drawn.width, body.upperBound.x * 30, 0.05);
        EXPECT_NEAR(drawn.y + drawn.height, body.upperBound.y * 30, 0.05);
    }
}
