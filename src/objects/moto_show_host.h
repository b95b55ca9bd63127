#pragma once
// What the motorbike jump show offers its two bikes. The level derives from MotoShowHost beside
// kit::World and gives each bike its `levelParent`; a bike reaches the level only through it
// with a cast, and a bike placed on anything else fails with the runtime's null-reference error.

namespace objects {

class carKawasakiScrollChild;

class MotoShowHost {
public:
    virtual ~MotoShowHost() = default;

    bool MOTO1_START = false;  // the first rider may start; set when the show begins
    bool MOTO2_START = false;  // the second rider rides; set and cleared by the bikes
    bool MOTO1_KILL = false;   // the first rider was shot

    // Wakes the second bike and its rider (activateMotoBodies does what the show needs).
    virtual void activateBody() = 0;
    // The second rider reached the end: the show fails unless it is decided already.
    virtual void gameOverScreen() = 0;
};

// Sets active and then awake on each body of the second bike and its rider, in the show's
// order; a missing one raises the null-reference error and ends the call there.
void activateMotoBodies(carKawasakiScrollChild& bike);

}  // namespace objects
