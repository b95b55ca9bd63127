/*
 * Passes Box2D's contact callbacks on to the clips and carries their answers back. EndContact and
 * PreSolve do their upkeep first, whether or not a report is wanted; a callback that neither
 * fixture asked for then stops before dispatch(). A handler's decision to disable a contact goes
 * into the world, which PreSolve consults on later steps.
 */
#include "kit/contact_relay.h"

#include <box2d/b2_contact.h>

#include "kit/contact_event.h"
#include "kit/physics_world.h"
#include "platform/core/trace.h"

namespace kit {

namespace {
// One side asking is enough, and dispatch() then tells both. A fixture without a record counts as
// not asking.
template <class Switch>
bool reported(b2Contact* contact, Switch flag) {
    const FixtureRecord* a = recordOf(contact->GetFixtureA());
    const FixtureRecord* b = recordOf(contact->GetFixtureB());
    return (a && a->*flag) || (b && b->*flag);
}
}  // namespace

void ContactRelay::dispatch(const char* type, b2Contact* contact, const b2Manifold* oldManifold,
                            const b2ContactImpulse* impulse) {
    // Fixture A's side is finished, its disabling included, before B's event is made.
    for (int bias : {1, -1}) {
        const FixtureRecord* record = recordOf(bias > 0 ? contact->GetFixtureA() : contact->GetFixtureB());
        if (!record) continue;
        platform::Ref<platform::EventDispatcher> target = record->target();
        if (!target) continue;
        auto event = platform::make<ContactEvent>(type, &world_, contact, bias, oldManifold, impulse);
        // Box2D is C++ without exceptions in mind: nothing may unwind through its step.
        platform::runContained(type, [&] { target->dispatchEvent(event); });
        if (event->isDefaultPrevented()) world_.setContactEnabled(contact, false);
    }
}

void ContactRelay::BeginContact(b2Contact* contact) {
    if (!reported(contact, &FixtureRecord::m_reportBeginContact)) return;
    dispatch(ContactEvent::BEGIN_CONTACT, contact, nullptr, nullptr);
    // A handler that switched the contact off with Box2D's own SetEnabled is remembered too.
    world_.setContactEnabled(contact, contact->IsEnabled());
}

void ContactRelay::EndContact(b2Contact* contact) {
    world_.forgetContact(contact);
    if (!reported(contact, &FixtureRecord::m_reportEndContact)) return;
    dispatch(ContactEvent::END_CONTACT, contact, nullptr, nullptr);
    // A handler may have disabled the contact during the dispatch; that mark must not outlive the
    // touch.
    world_.forgetContact(contact);
}

void ContactRelay::PreSolve(b2Contact* contact, const b2Manifold* oldManifold) {
    if (world_.isContactDisabled(contact)) contact->SetEnabled(false);
    const FixtureRecord* a = recordOf(contact->GetFixtureA());
    const FixtureRecord* b = recordOf(contact->GetFixtureB());
    const float speedA = a ? a->m_conveyorBeltSpeed : 0.0f;
    const float speedB = b ? b->m_conveyorBeltSpeed : 0.0f;
    const float side = contact->GetManifold()->type == b2Manifold::e_faceB ? -1.0f : 1.0f;
    // Set before the report check, so belts run without any listener. Belt speeds of 2 on A and 5
    // on B give 3, or -3 when the manifold's reference face is on B.
    contact->SetTangentSpeed(side * (speedB - speedA));
    if (!reported(contact, &FixtureRecord::m_reportPreSolve)) return;
    dispatch(ContactEvent::PRE_SOLVE, contact, oldManifold, nullptr);
    world_.setContactEnabled(contact, contact->IsEnabled());
}

void ContactRelay::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    if (!reported(contact, &FixtureRecord::m_reportPostSolve)) return;
    dispatch(ContactEvent::POST_SOLVE, contact, nullptr, impulse);
}

}  // namespace kit
