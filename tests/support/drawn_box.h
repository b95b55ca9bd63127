#pragma once
// A shape holding one filled rectangle: the smallest art whose bounds and hit tests tests can
// reason about.

#include <cstdint>

#include "platform/display/shape.h"

namespace test_support {

inline platform::Ref<platform::Shape> drawnBox(double x, double y, double w, double h, std::uint32_t color = 0xff0000) {
    auto shape = platform::make<platform::Shape>();
    shape->graphics().beginFill(color);
    shape->graphics().drawRect(x, y, w, h);
    return shape;
}

}  // namespace test_support
