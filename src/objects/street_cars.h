#pragma once
// The three cars of the sewer-charge street: car 1 (carDodgeScrollChild), car 2
// (carBuickScrollChild) and car 3, the target (carAudiScrollChild). Each is one row of the
// side-view drive; their hulls are outlined polygons and their wheels nested circles.

#include "kit/body_shape.h"
#include "objects/side_view_car.h"

namespace objects {

class carAudiScrollChild : public SideViewCar {
public:
    static const SideViewCarRow& audiRow();
    carAudiScrollChild();
    std::string className() const override { return "carAudiScrollChild"; }
};

class carBuickScrollChild : public SideViewCar {
public:
    static const SideViewCarRow& buickRow();
    carBuickScrollChild();
    std::string className() const override { return "carBuickScrollChild"; }
};

class carDodgeScrollChild : public SideViewCar {
public:
    static const SideViewCarRow& dodgeRow();
    carDodgeScrollChild();
    std::string className() const override { return "carDodgeScrollChild"; }
};

// A body clip outlined by convex polygons in clip pixels, built from its first frame's script.
class OutlinedBody : public kit::BodyShape {
public:
    using Outline = std::vector<std::vector<std::pair<double, double>>>;
    explicit OutlinedBody(const Outline& outline);
    void frame1();

private:
    const Outline& outline_;
};

class carAudiTTRS : public OutlinedBody {
public:
    static const Outline& outline();
    carAudiTTRS() : OutlinedBody(outline()) {}
    std::string className() const override { return "carAudiTTRS"; }
};
class carBuickEx : public OutlinedBody {
public:
    static const Outline& outline();
    carBuickEx() : OutlinedBody(outline()) {}
    std::string className() const override { return "carBuickEx"; }
};
class carDodgeChall8 : public OutlinedBody {
public:
    static const Outline& outline();
    carDodgeChall8() : OutlinedBody(outline()) {}
    std::string className() const override { return "carDodgeChall8"; }
};

// A wheel whose fixture is the circle nested in its symbol, with friction 30.
class NestedCircleWheel : public kit::BodyShape {
public:
    explicit NestedCircleWheel(const char* innerName);
};
class carAudiWheel : public NestedCircleWheel {
public:
    carAudiWheel() : NestedCircleWheel("__id0_") {}
    std::string className() const override { return "carAudiWheel"; }
};
class carBuickExWheel : public NestedCircleWheel {
public:
    carBuickExWheel() : NestedCircleWheel("__id3_") {}
    std::string className() const override { return "carBuickExWheel"; }
};
class carDodgeChallWheel : public NestedCircleWheel {
public:
    carDodgeChallWheel() : NestedCircleWheel("__id4_") {}
    std::string className() const override { return "carDodgeChallWheel"; }
};

}  // namespace objects
