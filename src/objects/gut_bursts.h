#pragma once
// Gut bursts: the six pieces that a torn captive spills. A level inserts an assembly where the
// body tore, which builds the pieces (three of them chained on two revolute joints), then calls
// `explode` once: every piece gets the same impulse away from the point, and a spin.

#include "kit/body_shape.h"
#include "kit/joint.h"
#include "misc/scroller.h"
#include "platform/core/point.h"
#include "shapes/primitives.h"

namespace objects {

// A gut piece whose fixture is the invisible box its symbol nests; it meets only fixtures of
// category 0x0001, so two of these pass through each other.
class manGuts : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "manGuts";
    manGuts();
    platform::Ref<shapes::boxDyn> __id782_;
    std::string className() const override { return kSymbol; }
};

// Gut pieces whose fixtures come from the shape clips of their symbols, with the defaults.
class manGuts2 : public kit::BodyShape {
public:
    std::string className() const override { return "manGuts2"; }
};
class manGuts3 : public kit::BodyShape {
public:
    std::string className() const override { return "manGuts3"; }
};
class manGuts4 : public kit::BodyShape {
public:
    std::string className() const override { return "manGuts4"; }
};

class GutBurst : public misc::ScrollerChild {
public:
    platform::Ref<manGuts> gutB1, gutB2, gutB3;
    platform::Ref<manGuts2> gutB4;
    platform::Ref<manGuts3> gutB5;
    platform::Ref<manGuts4> gutB6;
    platform::Ref<kit::BodyShape> gutBody1, gutBody2, gutBody3, gutBody4, gutBody5, gutBody6;

    void create() override;
    // `point` in the level's pixels. A point on the middle piece's centre gives no direction,
    // so nothing moves; a piece without a body is passed over.
    void explode(const platform::Point& point);

protected:
    struct Strength {
        double impulse;     // magnitude, whatever the distance
        double torques[6];  // per piece, times the spin factor and the impulse
    };
    explicit GutBurst(Strength strength);
    void bindPieces();

private:
    Strength strength_;
};

// Level 7's burst.
class manAllGuts : public GutBurst {
public:
    static constexpr const char* kSymbol = "manAllGuts";
    manAllGuts();
    platform::Ref<kit::Joint1> __id780_, __id781_;
    std::string className() const override { return kSymbol; }
};

// Level 9's burst: weaker, and the middle piece spins far harder.
class manAllGuts2 : public GutBurst {
public:
    static constexpr const char* kSymbol = "manAllGuts2";
    manAllGuts2();
    platform::Ref<kit::Joint1> __id787_, __id788_;
    std::string className() const override { return kSymbol; }
};

}  // namespace objects
