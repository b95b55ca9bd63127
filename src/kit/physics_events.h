/*
 * Carries the numbers of one world step, or a pointer to a joint or fixture about to go, to the
 * listeners of a dispatcher. PhysicsWorld creates these events: step sends the first kind, and
 * tearing down a body sends the goodbyes while the object still exists.
 */
#pragma once
// The events of the physics layer: "onStep" on the world clip before and around each Box2D
// step, and the goodbye events sent when the toolkit destroys a body with joints and fixtures.

#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

#include "platform/events/event.h"

namespace kit {

class StepEvent : public platform::Event {
public:
    static constexpr const char* STEP = "onStep";
    StepEvent(double timeStep, double velocityIterations, double positionIterations, double stepTime)
        : Event(STEP, false, false), timeStep(timeStep), velocityIterations(velocityIterations),
          positionIterations(positionIterations), stepTime(stepTime) {}
    platform::Ref<platform::Event> clone() const override {
        return platform::make<StepEvent>(timeStep, velocityIterations, positionIterations, stepTime);
    }
    std::string className() const override { return "StepEvent"; }

    double timeStep;
    double velocityIterations;
    double positionIterations;
    // Counts steps, not seconds: PhysicsWorld adds one per step call.
    double stepTime;
};

class GoodbyeJointEvent : public platform::Event {
public:
    static constexpr const char* GOODBYE_JOINT = "onGoodbyeJoint";
    explicit GoodbyeJointEvent(b2Joint* joint) : Event(GOODBYE_JOINT, false, false), joint(joint) {}
    platform::Ref<platform::Event> clone() const override { return platform::make<GoodbyeJointEvent>(joint); }
    std::string className() const override { return "GoodbyeJointEvent"; }
    // Borrowed: use it while the event is being handled, since the joint is destroyed afterwards.
    // A clone copies the pointer, not the joint.
    b2Joint* joint;
};

class GoodbyeFixtureEvent : public platform::Event {
public:
    static constexpr const char* GOODBYE_FIXTURE = "onGoodbyeFixture";
    explicit GoodbyeFixtureEvent(b2Fixture* fixture) : Event(GOODBYE_FIXTURE, false, false), fixture(fixture) {}
    platform::Ref<platform::Event> clone() const override { return platform::make<GoodbyeFixtureEvent>(fixture); }
    std::string className() const override { return "GoodbyeFixtureEvent"; }
    // Borrowed in the same way; the fixture goes with its body once the handlers have run.
    b2Fixture* fixture;
};

}  // namespace kit
