#pragma once
// ToolkitDemo: a scene that shows the toolkit at work. A ragdoll falls onto static boxes, a
// weight swings on a rope, a wheel turns on its motor, a box can be dragged, a one-way
// platform lets a ball through from below, a conveyor carries a crate, a gravity area lifts
// what enters it, and the camera follows the ragdoll.

#include "kit/world.h"

namespace extras {

class ToolkitDemo : public kit::World {
public:
    ToolkitDemo();
    void create() override;
    std::string className() const override { return "ToolkitDemo"; }
};

}  // namespace extras
