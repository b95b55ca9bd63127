#pragma once
// Demo worlds (--scene) of the vehicle body symbols.

#include "kit/world.h"
#include "objects/stone_car.h"

namespace objects {

// The rock-stopped car: a car stands on the road; a rock of the second kind falls on it and
// only bounces, then the first kind's rock falls and wrecks it (the level's impulses) once.
class StoneCarDemo : public kit::World, public StoneCarHost {
public:
    // The wreck, as the level applies it right after the step of the contact.
    static constexpr double kWreckImpulseX = -70, kWreckImpulseY = 65;
    static constexpr double kWheelTorque = -65, kCarTorque = -230;

    StoneCarDemo();
    void create() override;
    void destroyCar() override;
    void visibleCar() override;
    int wrecks = 0;
    std::string className() const override { return "StoneCarDemo"; }
};

// Every vehicle body class, placed in rows above a floor and dropped.
class VehicleBodiesDemo : public kit::World {
public:
    VehicleBodiesDemo();
    void create() override;
    std::string className() const override { return "VehicleBodiesDemo"; }
};

}  // namespace objects
