#pragma once
// The car that falling rocks stop (Level 14): an outlined hull whose first touch of the rock
// `stone1` asks its level to wreck the car and show its parts, once. Other rocks are plain
// collisions. The level is reached through `levelParent` as a StoneCarHost; without one the
// first `stone1` contact ends the handler with the null-reference error and stays armed.

#include "kit/contact_event.h"
#include "objects/street_cars.h"

namespace objects {

class StoneCarHost {
public:
    virtual ~StoneCarHost() = default;
    // Both defer their work until right after the physics step, in call order.
    virtual void destroyCar() = 0;  // the wreck: impulses and torques on the car
    virtual void visibleCar() = 0;  // shows the car's hull, wheels and door
};

class carSubaruImprezaBody : public OutlinedBody {
public:
    static const Outline& outline();
    carSubaruImprezaBody() : OutlinedBody(outline()) {}

    bool STONE_IMP1 = false;  // the stone rule may still fire
    platform::WeakRef<platform::Object> levelParent;

    void create() override;
    void handleContact(kit::ContactEvent& event);
    std::string className() const override { return "carSubaruImprezaBody"; }
};

// The rocks: one convex outline each.
class stone1 : public OutlinedBody {
public:
    static const Outline& outline();
    stone1() : OutlinedBody(outline()) {}
    std::string className() const override { return "stone1"; }
};
class stone2 : public OutlinedBody {
public:
    static const Outline& outline();
    stone2() : OutlinedBody(outline()) {}
    std::string className() const override { return "stone2"; }
};

}  // namespace objects
