#pragma once
// Scenery of the vehicle demo worlds: a sky and ground backdrop, hidden static boxes of the
// placed-clip kind, and drawn blocks standing where invisible bodies stand.

#include <cstdint>

#include "kit/world.h"
#include "objects/placed_parameters.h"
#include "platform/display/shape.h"
#include "platform/display/symbol.h"
#include "shapes/primitives.h"

namespace objects::demo {

void addScenery(kit::World& world, std::uint32_t sky, std::uint32_t ground, double groundTop);
void drawBlock(kit::World& world, double x, double y, double width, double height, std::uint32_t color,
               double rotation = 0);

// A static box of the placed-clip kind, `bits` as category and mask, width x height pixels.
template <class Box = shapes::boxStatic>
platform::Ref<Box> staticBox(double x, double y, double width, double height, const char* bits, double restitution,
                             const char* symbol = "boxStatic") {
    auto box = platform::createSymbolAs<Box>(symbol);
    configureBody(*box, {{"type", "Static"}, {"categoryBits", bits}, {"maskBits", bits}, {"restitution", restitution}});
    box->setX(x);
    box->setY(y);
    box->setScaleX(width / 20);
    box->setScaleY(height / 20);
    return box;
}

// A static sensor of class T (boxSens1..3), default layer.
template <class T>
platform::Ref<T> sensor(const char* symbol, double x, double y, double width, double height) {
    auto box = staticBox<T>(x, y, width, height, "0x0001", 0, symbol);
    box->setMaskBits(0xFFFF);
    box->setIsSensor(true);
    return box;
}

}  // namespace objects::demo
