#pragma once
// Shape: a display object that only draws; not interactive (a hit on it targets its nearest
// interactive ancestor).

#include "platform/display/display_object.h"
#include "platform/display/graphics.h"

namespace platform {

class Shape : public DisplayObject {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    bool localContentBounds(Rectangle& out, bool withStrokes) const override;
    bool hitTestOwnShape(double localX, double localY) const override;

    std::string className() const override { return "Shape"; }

private:
    Graphics graphics_;
};

}  // namespace platform
