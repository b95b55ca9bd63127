// Gut bursts built from their symbols in a world: the impulse, the spin and the filters.

#include <cmath>

#include "objects/gut_bursts.h"
#include "objects_fixture.h"

using namespace objects;

namespace {

class GutBurstTest : public objects::testing::ContentWorldTest {
protected:
    void SetUp() override {
        ContentWorldTest::SetUp();
        fixture.world->scale = 30;
    }
    template <class Burst>
    platform::Ref<Burst> burst(const char* symbol) {
        return place<Burst>(symbol, 200, 150);
    }
    static b2Body* bodyOf(const platform::Ref<kit::BodyShape>& piece) { return piece->b2body().get(); }
    // Box2D reports the inertia about the body's origin; a torque turns the body about its centre.
    static double centralInertia(const b2Body* body) {
        return body->GetInertia() - body->GetMass() * b2Dot(body->GetLocalCenter(), body->GetLocalCenter());
    }
    static std::array<platform::Ref<kit::BodyShape>, 6> pieces(const GutBurst& g) {
        return {g.gutBody1, g.gutBody2, g.gutBody3, g.gutBody4, g.gutBody5, g.gutBody6};
    }
    // The middle piece's centre in the level's pixels.
    static platform::Point middle(const GutBurst& g) {
        b2Vec2 c = g.gutBody2->b2body()->GetWorldCenter();
        return platform::Point(c.x * 30, c.y * 30);
    }
};

}  // namespace

TEST_F(GutBurstTest, EveryPieceGetsTheSameImpulseAwayFromThePointWhateverTheDistance) {
    struct Case {
        const char* symbol;
        double dx, dy;  // the point, from the middle piece's centre, in pixels
        double magnitude;
    };
    const Case cases[] = {
        {"manAllGuts", 0, -10, 1.2},   // straight above: straight down
        {"manAllGuts", 0, -400, 1.2},  // far away, the same push
        {"manAllGuts", -30, 30, 1.2},  // below left: up and right
        {"manAllGuts2", 20, 0, 0.8},   // right: to the left
    };
    for (const Case& c : cases) {
        auto guts = platform::as<GutBurst>(platform::createSymbol(c.symbol));
        guts->setX(200);
        guts->setY(150);
        fixture.world->addChild(guts);
        platform::Point at = middle(*guts);
        guts->explode(platform::Point(at.x + c.dx, at.y + c.dy));
        double length = std::hypot(c.dx, c.dy);
        for (const auto& piece : pieces(*guts)) {
            b2Body* body = bodyOf(piece);
            EXPECT_NEAR(body->GetLinearVelocity().x * body->GetMass(), -c.dx / length * c.magnitude, 1e-5) << c.symbol;
            EXPECT_NEAR(body->GetLinearVelocity().y * body->GetMass(), -c.dy / length * c.magnitude, 1e-5) << c.symbol;
            EXPECT_EQ(body->GetAngularVelocity(), 0) << "the impulse acts at the mass centre";
        }
        fixture.world->removeChild(guts);
    }
}

// Points almost straight above keep the spin small enough for one step to show the torque
// exactly (Box2D caps a turn per step).
TEST_F(GutBurstTest, TheSpinFollowsTheSideTheBurstPointsTo) {
    struct Case {
        const char* symbol;
        double dx, dy;
        const char* why;
    };
    const Case cases[] = {
        {"manAllGuts", -1, -100, "down and a little right: one way"},
        {"manAllGuts", 1, -100, "down and a little left: the other way"},
        {"manAllGuts", 0, -100, "straight down: no spin"},
        {"manAllGuts", -100, 0, "straight across: no spin"},
        {"manAllGuts2", -1, -100, "the weaker burst"},
    };
    for (const Case& c : cases) {
        auto guts = platform::as<GutBurst>(platform::createSymbol(c.symbol));
        guts->setX(200);
        guts->setY(150);
        fixture.world->addChild(guts);
        platform::Point at = middle(*guts);
        guts->explode(platform::Point(at.x + c.dx, at.y + c.dy));
        fixture.frames(1);
        double length = std::hypot(c.dx, c.dy);
        double spin = (-c.dx / length) * std::abs(c.dy / length);
        double k = std::string(c.symbol) == "manAllGuts" ? 1.2 : 0.8;
        // The loose pieces turn freely: angular velocity = torque x step / inertia.
        for (const auto& piece : {guts->gutBody4, guts->gutBody5, guts->gutBody6}) {
            b2Body* body = bodyOf(piece);
            double expected = 2 * k * spin * fixture.world->timeStep / centralInertia(body);
            EXPECT_NEAR(body->GetAngularVelocity(), expected, 0.01 * std::abs(expected) + 1e-3) << c.why;
        }
        fixture.world->removeChild(guts);
    }
}

TEST_F(GutBurstTest, TheSecondBurstSpinsTheMiddlePieceAThousandTimesTheBase) {
    auto guts = burst<manAllGuts2>(manAllGuts2::kSymbol);
    // The chain would share the spin between its links; free them to see each torque alone.
    guts->__id787_->remove();
    guts->__id788_->remove();
    fixture.frames(1);
    platform::Point at = middle(*guts);
    const double dx = -0.1, dy = -100;
    guts->explode(platform::Point(at.x + dx, at.y + dy));
    std::array<double, 6> before{};
    auto all = pieces(*guts);
    for (int i = 0; i < 6; ++i) before[i] = bodyOf(all[i])->GetAngularVelocity();
    fixture.frames(1);
    double length = std::hypot(dx, dy);
    double base = 0.8 * (-dx / length) * std::abs(dy / length);
    const double factors[] = {7, 1000, 2, 2, 2, 2};
    for (int i = 0; i < 6; ++i) {
        b2Body* body = bodyOf(all[i]);
        double torque = (body->GetAngularVelocity() - before[i]) * centralInertia(body) / fixture.world->timeStep;
        EXPECT_NEAR(torque, factors[i] * base, 0.01 * factors[i] * base) << "piece " << i + 1;
    }
}

// A point on the middle piece's centre has no direction: nothing moves, nothing turns to NaN.
TEST_F(GutBurstTest, APointOnTheMiddleCentreMovesNothing) {
    auto guts = burst<manAllGuts>(manAllGuts::kSymbol);
    guts->explode(middle(*guts));
    for (const auto& piece : pieces(*guts)) {
        EXPECT_EQ(bodyOf(piece)->GetLinearVelocity().Length(), 0);
        EXPECT_EQ(bodyOf(piece)->GetAngularVelocity(), 0);
    }
    fixture.frames(2);
    for (const auto& piece : pieces(*guts)) {
        b2Body* body = bodyOf(piece);
        EXPECT_TRUE(std::isfinite(body->GetPosition().x) && std::isfinite(body->GetAngle()));
        EXPECT_EQ(body->GetAngularVelocity(), 0);
    }
}

TEST_F(GutBurstTest, ChainedPiecesPassThroughEachOtherButMeetDefaultBodies) {
    for (const char* symbol : {manAllGuts::kSymbol, manAllGuts2::kSymbol}) {
        auto guts = platform::as<GutBurst>(platform::createSymbol(symbol));
        fixture.world->addChild(guts);
        for (const auto& piece : {guts->gutBody1, guts->gutBody2, guts->gutBody3}) {
            const b2Filter& filter = bodyOf(piece)->GetFixtureList()->GetFilterData();
            EXPECT_EQ(filter.categoryBits, 0x0100) << symbol;
            EXPECT_EQ(filter.maskBits, 0x0001) << symbol;
        }
        const b2Filter& loose = bodyOf(guts->gutBody4)->GetFixtureList()->GetFilterData();
        EXPECT_EQ(loose.categoryBits, 0x0001);
        EXPECT_EQ(loose.maskBits, 0xFFFF);
        EXPECT_EQ(bodyOf(guts->gutBody1)->GetJointList() != nullptr, true) << "gutB1 hangs on the chain";
        EXPECT_EQ(bodyOf(guts->gutBody4)->GetJointList(), nullptr);
        fixture.world->removeChild(guts);
    }
}

TEST_F(GutBurstTest, ABurstWithoutItsMiddlePieceDoesNothing) {
    auto guts = burst<manAllGuts>(manAllGuts::kSymbol);
    guts->gutBody2 = nullptr;
    guts->explode(platform::Point(0, 0));
    EXPECT_EQ(bodyOf(guts->gutBody1)->GetLinearVelocity().Length(), 0);
}
