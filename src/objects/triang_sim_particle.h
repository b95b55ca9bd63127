#pragma once
// The burst of a destroyed training target: six shard bodies that the range inserts where the
// target stood, then `explode`s once. Every shard gets the same push away from the burst point,
// whatever its distance, and a spin that grows with how sideways it flies.

#include "kit/body_shape.h"
#include "misc/scroller.h"
#include "platform/core/point.h"

namespace objects {

// A shard: a plain body whose fixtures come from the shape clips its symbol nests.
class rectSnipeSim : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "rectSnipeSim";
    std::string className() const override { return kSymbol; }
};

class triangSimParticle : public misc::ScrollerChild {
public:
    static constexpr const char* kSymbol = "triangSimParticle";
    // The push along the direction from the point, and the spin factor (torque = 2 x push x
    // ux x |uy|).
    static constexpr double kImpulse = 0.4;
    static constexpr double kSpin = 2;

    triangSimParticle();

    platform::Ref<rectSnipeSim> trPart1, trPart2, trPart3, trPart4, trPart5, trPart6;
    platform::Ref<kit::BodyShape> gutBody1, gutBody2, gutBody3, gutBody4, gutBody5, gutBody6;

    void create() override;
    // `point` in the level's pixels (30 to the metre). A shard whose centre lies on the point
    // has no direction to fly in and gets neither push nor spin; a shard without a body is
    // passed over.
    void explode(const platform::Point& point);

    std::string className() const override { return kSymbol; }
};

}  // namespace objects
