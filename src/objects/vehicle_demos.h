#pragma once
// Demo worlds (--scene) that drive vehicles outside their missions.

#include "kit/world.h"
#include "objects/race_host.h"
#include "objects/tow_host.h"
#include "platform/display/shape.h"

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
// barrier (boxDyn), the second into a man (boxDynX); each lights up and freezes. Along the top
// a BMW drives left into a trigger area (boxSens1), stops in full and fails the "mission".
class SideCarsDemo : public kit::World {
public:
    SideCarsDemo();
    void create() override;
    std::string className() const override { return "SideCarsDemo"; }
};

}  // namespace objects

namespace objects {

// The towing car drives itself (gas held, a slow left turn) through a yard of trees and
// blocks with the captive on its rope; blows cost health, shown as a bar, and the rope breaks
// when he falls out of reach or his health runs out.
class TowDemo : public kit::World, public DrivingHost, public TowHost {
public:
    TowDemo();
    double health = 100;
    bool ropeBroken = false;
    void create() override;
    void ropeBreak(bool dead) override;
    void changeHealthBar(double damage) override;
    std::string className() const override { return "TowDemo"; }

private:
    void steer(platform::Event& event);
    platform::Ref<platform::Shape> bar_;
};

}  // namespace objects
