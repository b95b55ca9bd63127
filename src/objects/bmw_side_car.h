#pragma once
// The billboard mission's side-view car, one more row of the side-view drive: it wakes its body
// whenever it starts or cruises, its STOP only rests the wheels (STOP_FULL parks it), and its
// own trigger: a boxSens1 asks for the full stop and fails the mission 2 s later. Broken, it
// loses both wheels and throws them up and apart.

#include "kit/body_shape.h"
#include "objects/side_view_car.h"

namespace objects {

class carBMWSideScrollChild : public SideViewCar {
public:
    static const SideViewCarRow& bmwRow();
    // Impulses that throw the loose wheels (Box2D units, y down).
    static constexpr double kWheel1ImpulseX = -0.1, kWheel1ImpulseY = -0.3;
    static constexpr double kWheel2ImpulseX = 0.04, kWheel2ImpulseY = -0.14;
    static constexpr double kGameOverDelay = 2;  // seconds from the trigger to "endGame"

    carBMWSideScrollChild();
    void handleContact(kit::ContactEvent& event) override;
    void handleEndContact(kit::ContactEvent& event) override;
    void brokeCar() override;
    // Fails the mission: "endGame" from the car, bubbling.
    void gameOverScreen();
    std::string className() const override { return "carBMWSideScrollChild"; }
};

// The hull: one inner box that reports begin contacts.
class carBMWSideBody : public kit::BodyShape {
public:
    carBMWSideBody();
    std::string className() const override { return "carBMWSideBody"; }
};

// A wheel: one inner circle with friction 30 in layer 0x0010, so it never meets the hull.
class carBMWSideWhBody : public kit::BodyShape {
public:
    carBMWSideWhBody();
    std::string className() const override { return "carBMWSideWhBody"; }
};

}  // namespace objects
