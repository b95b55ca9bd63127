#pragma once
// The rocks of the mountain road (Level 14) beside `stone1` and `stone2`, and the car's door.
// Each rock is one convex outline; the door's fixture is the box clip nested in its symbol.

#include "kit/body_shape.h"
#include "objects/street_cars.h"

namespace objects {

class stone3 : public OutlinedBody {
public:
    static const Outline& outline();
    stone3() : OutlinedBody(outline()) {}
    std::string className() const override { return "stone3"; }
};
class stone4 : public OutlinedBody {
public:
    static const Outline& outline();
    stone4() : OutlinedBody(outline()) {}
    std::string className() const override { return "stone4"; }
};
class stone5 : public OutlinedBody {
public:
    static const Outline& outline();
    stone5() : OutlinedBody(outline()) {}
    std::string className() const override { return "stone5"; }
};

class doorDMCMirror : public kit::BodyShape {
public:
    std::string className() const override { return "doorDMCMirror"; }
};

}  // namespace objects
