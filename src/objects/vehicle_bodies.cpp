#include "objects/vehicle_bodies.h"

#include "platform/class_registry.h"

namespace objects {

namespace {
const platform::RegisterClass<carJaguarTopBody> registerTopBody("carJaguarTopBody");
}  // namespace

void carJaguarTopBody::shapes() {
    polys({{{-30, -11}, {-26, -15}, {26, -15}, {30, -10}, {30, 10}, {26, 15}, {-26, 15}, {-30, 11}}});
}

}  // namespace objects
