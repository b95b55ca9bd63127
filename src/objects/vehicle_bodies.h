#pragma once
// The top-down race car's body, outlined by its own polygons in clip pixels, so the clip's own
// parameters reach its fixtures. The other vehicle bodies are in vehicle_part_bodies.h.

#include "kit/body_shape.h"

namespace objects {

// The top-down race car body (opponents and the player's car), nose along +x.
class carJaguarTopBody : public kit::BodyShape {
public:
    void shapes() override;
    std::string className() const override { return "carJaguarTopBody"; }
};

}  // namespace objects
