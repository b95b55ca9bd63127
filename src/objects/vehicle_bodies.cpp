/*
 * Outlines the race car as two convex pieces that meet along the edge from (-27.35, -5.4) to
 * (26.5, -6.15).
 */
#include "objects/vehicle_bodies.h"

#include "platform/core/class_registry.h"

namespace objects {

namespace {
const platform::RegisterClass<carJaguarTopBody> registerTopBody("carJaguarTopBody");
}  // namespace

void carJaguarTopBody::shapes() {
    // The first piece has eight vertices, Box2D's default maximum.
    polys({{{26.5, -6.15}, {28.35, -0.15}, {26.5, 5.9}, {21.6, 10.3}, {-21.4, 10.3}, {-27.35, 5.15}, {-28.35, -0.15}, {-27.35, -5.4}},
           {{-27.35, -5.4}, {-21.4, -10.55}, {21.6, -10.55}, {26.5, -6.15}}});
}

}  // namespace objects
