/*
 * Collects the six shards of a burst and throws them apart. The constructor finds them by instance
 * name as typed shards, and `create` looks the same names up again as plain body clips. `explode`
 * works on that second set, so a call before `create` finds nothing to push.
 */
#include "objects/triang_sim_particle.h"

#include <cmath>

#include "content/requirement.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"

namespace objects {

namespace {

const platform::RegisterClass<rectSnipeSim> registerShard(rectSnipeSim::kSymbol);
const platform::RegisterClass<triangSimParticle> registerBurst(triangSimParticle::kSymbol);

const content::RegisterRequirement burstNeeds({.symbol = triangSimParticle::kSymbol,
                                               .instances = {"trPart1", "trPart2", "trPart3", "trPart4", "trPart5",
                                                             "trPart6"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "objects::triangSimParticle"});

// The burst point's fixed scale: pixels to metres, whatever the world's own scale.
constexpr double kPixelsPerMetre = 30;
// Closer than this (metres) a shard's centre gives no direction: below what Box2D's
// single-precision positions resolve at level distances.
constexpr double kNoDirection = 1e-4;

}  // namespace

triangSimParticle::triangSimParticle() {
    trPart1 = child<rectSnipeSim>("trPart1");
    trPart2 = child<rectSnipeSim>("trPart2");
    trPart3 = child<rectSnipeSim>("trPart3");
    trPart4 = child<rectSnipeSim>("trPart4");
    trPart5 = child<rectSnipeSim>("trPart5");
    trPart6 = child<rectSnipeSim>("trPart6");
}

void triangSimParticle::create() {
    misc::ScrollerChild::create();
    platform::trace("Brevno");
    gutBody1 = child<kit::BodyShape>("trPart1");
    gutBody2 = child<kit::BodyShape>("trPart2");
    gutBody3 = child<kit::BodyShape>("trPart3");
    gutBody4 = child<kit::BodyShape>("trPart4");
    gutBody5 = child<kit::BodyShape>("trPart5");
    gutBody6 = child<kit::BodyShape>("trPart6");
}

void triangSimParticle::explode(const platform::Point& point) {
    const platform::Ref<kit::BodyShape> shards[] = {gutBody1, gutBody2, gutBody3, gutBody4, gutBody5, gutBody6};
    for (const auto& shard : shards) {
        b2Body* body = shard ? shard->b2body().get() : nullptr;
        if (!body) continue;
        const b2Vec2 centre = body->GetWorldCenter();
        // Box2D positions are in metres, so the pixel point is converted before the subtraction.
        const double dx = centre.x - point.x / kPixelsPerMetre;
        const double dy = centre.y - point.y / kPixelsPerMetre;
        const double length = std::hypot(dx, dy);
        // The negated comparison also skips a NaN length, and the finite test drops an infinite
        // one, so the division below always yields a usable direction.
        if (!(length > kNoDirection) || !std::isfinite(length)) continue;
        const double ux = dx / length, uy = dy / length;
        // Applied at the centre of mass, the impulse changes the shard's velocity without turning
        // it; `true` wakes a sleeping body.
        body->ApplyLinearImpulse(b2Vec2(float(kImpulse * ux), float(kImpulse * uy)), body->GetWorldCenter(), true);
        // For the direction (0.6, -0.8) the torque is 2 x 0.4 x 0.6 x 0.8 = 0.384. It is zero for
        // purely horizontal or vertical flight, peaks at 0.4 on the diagonals and takes its sign
        // from `ux`.
        body->ApplyTorque(float(kSpin * kImpulse * ux * std::abs(uy)), true);
    }
}

}  // namespace objects
