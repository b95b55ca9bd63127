#pragma once
// The casino tables through the loader, with the moves a player makes on them: pulling the coin
// finger back and letting go, throwing the dice, and running frames until the table rests.

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>

#include <cmath>

#include "kit/joint.h"
#include "levels/level23.h"
#include "levels/level24.h"
#include "platform/core/math.h"
#include "platform/input/touch_event.h"
#include "shop_fixture.h"

namespace levels::testing {

class CasinoTest : public ShopTest {
protected:
    platform::Ref<Level23> openCoin(bool side1, bool side2, std::uint64_t seed = 1) {
        platform::math::seedRandom(seed);
        state->COIN1_SEL = side1;
        state->COIN2_SEL = side2;
        coin = load<Level23>(23);
        frames(1);
        return coin;
    }
    platform::Ref<Level24> openDice(std::uint64_t seed = 1) {
        platform::math::seedRandom(seed);
        dice = load<Level24>(24);
        frames(1);
        return dice;
    }
    // Turns the finger about its hinge by `radians` (down is positive) and lets it go.
    void flick(double radians) {
        b2Body* finger = coin->bodyFinger->b2body().get();
        b2Joint* hinge = coin->child<kit::Joint>("__id747_")->b2joint().get();
        const b2Vec2 anchor = hinge->GetAnchorA();
        const b2Vec2 arm = finger->GetPosition() - anchor;
        const double c = std::cos(radians), s = std::sin(radians);
        const b2Vec2 turned(static_cast<float>(c * arm.x - s * arm.y), static_cast<float>(s * arm.x + c * arm.y));
        finger->SetTransform(anchor + turned, finger->GetAngle() + static_cast<float>(radians));
        finger->SetLinearVelocity(b2Vec2_zero);
        finger->SetAngularVelocity(0);
        finger->SetAwake(true);
    }
    void throwDice() {
        dice->buttonForShoot->dispatchEvent(platform::make<platform::TouchEvent>(platform::TouchEvent::TOUCH_TAP));
    }
    // Runs frames until the table has read its bodies (or the limit).
    int runUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            frames(1);
        }
        return limit;
    }
    // Holds a body asleep at a stage point and an angle in radians, as if it had come to rest
    // there (its clip follows on the next step).
    static void restAt(const platform::Ref<kit::BodyShape>& clip, double x, double y, double radians) {
        b2Body* body = clip->b2body().get();
        body->SetTransform(b2Vec2(static_cast<float>(x / 30), static_cast<float>(y / 30)), static_cast<float>(radians));
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0);
        body->SetAwake(false);
    }
    static double radians(double degrees) { return degrees * M_PI / 180; }

    platform::Ref<Level23> coin;
    platform::Ref<Level24> dice;
};

}  // namespace levels::testing
