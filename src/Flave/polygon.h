#pragma once
// Polygon: a filled shape whose corners are particles of the world. It redraws itself every
// frame and removes itself from the world once one of its particles has left it.

#include <string>
#include <vector>

#include "Flave/particle.h"
#include "platform/display/sprite.h"

namespace Flave {

class Polygon : public platform::Sprite {
public:
    Polygon(std::vector<platform::Ref<Particle>> spots, std::uint32_t color = 0, double alpha = 0.5);

    std::vector<platform::Ref<Particle>> spots;
    std::uint32_t color = 0;
    platform::Value userDef;

    void loop();
    void over() {}
    void out() {}
    void click() {}
    void redraw();
    // A highlight over the shape, red while Ctrl is held.
    void drawSel();
    void clearGarbage();
    // The polygon as a scene text record: |n,colour,handler,handler...
    std::string genString() const;

    std::string className() const override { return "Polygon"; }

private:
    // Traces the outline; false when a corner has left the world (the polygon is then removed).
    bool outline();
};

}  // namespace Flave
