#pragma once
// Body symbols of the vehicles that outline themselves: each builds its fixtures from its own
// polygons in clip pixels, so the clip's own parameters reach them. Body symbols made of inner
// primitives (wheels, boxes) need no class: their placed primitive clips carry the fixtures.

#include "kit/body_shape.h"

namespace objects {

// The top-down race car body (opponents and the player's car), nose along +x.
class carJaguarTopBody : public kit::BodyShape {
public:
    void shapes() override;
    std::string className() const override { return "carJaguarTopBody"; }
};

}  // namespace objects
