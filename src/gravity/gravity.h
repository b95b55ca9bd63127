#pragma once
// Gravity clips. Without a sensor a gravity clip replaces the world's gravity everywhere; with
// one (a shape clip named by sensorName) it acts on the bodies touching that sensor.
// GravityLinear turns the world's gravity by the clip's own rotation.

#include "kit/contact_event.h"
#include "kit/gravity_source.h"
#include "kit/world.h"

namespace gravity {

class Gravity : public kit::GravitySource {
public:
    kit::V2 base;
    platform::Ref<kit::World> world;
    std::string sensorName;

    void create() override;
    void destroy() override;
    void handleBeginContact(kit::ContactEvent& event);
    void handleEndContact(kit::ContactEvent& event);
    virtual void initStep(kit::StepEvent& event) {}
    kit::V2 gravity(const kit::V2& p, b2Body* body, kit::BodyShape* clip) override { return base; }
    std::string className() const override { return "gravity.Gravity"; }
};

class GravityLinear : public Gravity {
public:
    kit::V2 v;
    void initStep(kit::StepEvent& event) override;
    kit::V2 gravity(const kit::V2& p, b2Body* body, kit::BodyShape* clip) override { return v; }
    std::string className() const override { return "gravity.GravityLinear"; }
};

}  // namespace gravity
