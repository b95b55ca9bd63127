#pragma once
// Demo worlds (--scene) that drive vehicles outside their missions.

#include "kit/world.h"

namespace objects {

// The last mission's rider, made and pushed as its level does when he is shot: the bike and
// the rider part at once and tumble on separately, in slow motion.
class MotoFinalDemo : public kit::World {
public:
    MotoFinalDemo();
    void create() override;
    std::string className() const override { return "MotoFinalDemo"; }
};

// Side-view cars: two driverless sports cars roll down a street; the first runs into a
// barrier (boxDyn), the second into a man (boxDynX); each lights up and freezes.
class SideCarsDemo : public kit::World {
public:
    SideCarsDemo();
    void create() override;
    std::string className() const override { return "SideCarsDemo"; }
};

}  // namespace objects
