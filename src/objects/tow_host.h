#pragma once
// What the town level offers the car that tows the captive, beside the driving controls of
// DrivingHost: the rope's end and the captive's health. A car placed on anything else fails
// with the runtime's null-reference error when it needs them.

namespace objects {

class TowHost {
public:
    virtual ~TowHost() = default;
    // The rope tore; `dead` tells whether the captive died of it. Repeated calls are the
    // level's to ignore.
    virtual void ropeBreak(bool dead) = 0;
    // A blow against a tree or a block cost the captive this much health.
    virtual void changeHealthBar(double damage) = 0;
};

}  // namespace objects
