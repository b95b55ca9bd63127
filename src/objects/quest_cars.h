#pragma once
// The cars of the quest missions: Level 7's pickup (hull and wheels) and Level 8's sedan (hull
// and wheels). A hull outlines itself in clip pixels, so the holder's parameters reach its
// fixtures; a wheel's only fixture is the collision primitive nested in its symbol, whose own
// values the wheel's constructor assigns.

#include "kit/body_shape.h"

namespace objects {

// Level 7's pickup, nose along +x, the bed (and its hitch) at the back.
class carDodgeRam : public kit::BodyShape {
public:
    void shapes() override;
    std::string className() const override { return "carDodgeRam"; }
};

// A pickup wheel: its nested circle `__id164_` (a `circleDyn`) is the only fixture; contact
// handlers recognise the wheel by that circle's class.
class carDodgeRamWheel : public kit::BodyShape {
public:
    carDodgeRamWheel();
    std::string className() const override { return "carDodgeRamWheel"; }
};

// Level 8's sedan; contact handlers recognise it by this class.
class carBMW330 : public kit::BodyShape {
public:
    void shapes() override;
    std::string className() const override { return "carBMW330"; }
};

// The sedan's wheels: each holds one box (`__id170_`, `__id169_`) that only meets category 0x0010.
class carBMWWheel1Body : public kit::BodyShape {
public:
    carBMWWheel1Body();
    std::string className() const override { return "carBMWWheel1Body"; }
};
class carBMWWheel2Body : public kit::BodyShape {
public:
    carBMWWheel2Body();
    std::string className() const override { return "carBMWWheel2Body"; }
};

}  // namespace objects
