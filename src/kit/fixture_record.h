#pragma once
// FixtureRecord: what the toolkit attaches to every Box2D fixture it makes (through the
// fixture's user data pointer): the owning body clip, the target of the fixture's contact
// events, the four report switches, the bubbling switch and the conveyor-belt speed.

#include <box2d/b2_fixture.h>

#include "platform/events/event_dispatcher.h"

namespace kit {

struct FixtureRecord {
    // The owning body clip; weak, so a record never keeps a clip alive nor dangles.
    platform::WeakRef<platform::Object> m_userData;
    platform::WeakRef<platform::EventDispatcher> eventTarget;
    // A fixture made without an owner gets a dispatcher of its own.
    platform::Ref<platform::EventDispatcher> privateTarget;
    bool m_reportBeginContact = false;
    bool m_reportEndContact = false;
    bool m_reportPreSolve = false;
    bool m_reportPostSolve = false;
    bool m_bubbleContacts = true;
    float m_conveyorBeltSpeed = 0;

    platform::Ref<platform::EventDispatcher> target() const {
        if (privateTarget) return privateTarget;
        return eventTarget.lock();
    }
};

// The record of a fixture the toolkit made; null for fixtures made elsewhere.
inline FixtureRecord* recordOf(const b2Fixture* fixture) {
    if (!fixture) return nullptr;
    return reinterpret_cast<FixtureRecord*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

}  // namespace kit
