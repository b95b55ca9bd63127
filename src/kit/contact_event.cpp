/*
 * Presents one Box2D contact as an event seen from one of its two fixtures: a positive bias takes
 * A as the own side and B as the other, else they are swapped. Normal and points are worked out on
 * demand and kept for the current step time, and the push functions apply them to the other
 * fixture's body. Box2D owns the contact, so the event is usable only while that contact exists.
 */
#include "kit/contact_event.h"

#include <box2d/b2_body.h>

#include "kit/physics_world.h"

namespace kit {

namespace {
// Events of a fixture bubble up the display list exactly when its record says so.
bool bubblesFor(b2Contact* contact, int bias) {
    const FixtureRecord* r = recordOf(bias > 0 ? contact->GetFixtureA() : contact->GetFixtureB());
    return r ? r->m_bubbleContacts : true;
}
}  // namespace

ContactEvent::ContactEvent(const std::string& type, PhysicsWorld* world, b2Contact* contact, int bias,
                           const b2Manifold* old, const b2ContactImpulse* contactImpulses)
    : Event(type, bubblesFor(contact, bias), true), world(world), contact(contact),
      fixture(bias > 0 ? contact->GetFixtureA() : contact->GetFixtureB()),
      other(bias > 0 ? contact->GetFixtureB() : contact->GetFixtureA()), bias(bias) {
    if (FixtureRecord* r = otherRecord()) relatedObject = r->m_userData.lock();
    if (old) oldManifold = *old;
    // Box2D fills only the first `count` entries, so the rest are reported as zero.
    if (contactImpulses) {
        ContactImpulses i;
        i.normalImpulse1 = contactImpulses->count > 0 ? contactImpulses->normalImpulses[0] : 0;
        i.normalImpulse2 = contactImpulses->count > 1 ? contactImpulses->normalImpulses[1] : 0;
        i.tangentImpulse1 = contactImpulses->count > 0 ? contactImpulses->tangentImpulses[0] : 0;
        i.tangentImpulse2 = contactImpulses->count > 1 ? contactImpulses->tangentImpulses[1] : 0;
        impulses = i;
    }
}

platform::Ref<platform::Event> ContactEvent::clone() const {
    // The constructor expects Box2D's own structures, so it gets null and the stored copies are
    // assigned afterwards. The world manifold is not copied; the clone works it out when asked.
    auto copy = platform::make<ContactEvent>(type(), world, contact, bias, nullptr, nullptr);
    copy->oldManifold = oldManifold;
    copy->impulses = impulses;
    return copy;
}

void ContactEvent::setContactEnabled(bool enabled) {
    if (world) world->setContactEnabled(contact, enabled);
    else contact->SetEnabled(enabled);
}

bool ContactEvent::isSolid() const { return contact->IsTouching(); }

const ContactWorldManifold& ContactEvent::getWorldManifold() {
    const bool stepping = world && world->isLocked();
    const int now = world ? world->stepTime() : 0;
    // During a step the contact can change while the step time stays the same, so the kept result
    // is used only outside a step. An empty result is not reused either.
    if (!stepping && worldManifoldTime == now && (worldManifold.normal || !worldManifold.points.empty())) return worldManifold;
    worldManifoldTime = now;
    worldManifold = {};
    const int count = contact->GetManifold()->pointCount;
    if (count <= 0) return worldManifold;
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    // Box2D's normal points from A to B; a bias of -1 flips it, so that it points from the own
    // fixture to the other.
    worldManifold.normal = V2(m.normal.x * bias, m.normal.y * bias);
    for (int i = 0; i < count; ++i) worldManifold.points.push_back(V2::fromB2(m.points[i]));
    return worldManifold;
}

std::optional<V2> ContactEvent::normal() { return getWorldManifold().normal; }

std::optional<V2> ContactEvent::point() {
    const auto& m = getWorldManifold();
    if (m.points.empty()) return std::nullopt;
    if (m.points.size() == 1) return m.points[0];
    // Two contact points are reduced to their middle: (1, 0) and (3, 0) give (2, 0).
    return V2((m.points[0].x + m.points[1].x) / 2, (m.points[0].y + m.points[1].y) / 2);
}

unsigned ContactEvent::pointCount() const { return static_cast<unsigned>(contact->GetManifold()->pointCount); }

void ContactEvent::applyImpulse(double v, double massFactor) {
    auto n = normal();
    auto p = point();
    if (!n || !p) platform::throwNullReference();
    b2Body* body = other->GetBody();
    // The mass factor makes the push independent of weight: with v = 0, a factor of 3 and a mass
    // of 2, the impulse is 6 and the speed changes by 3.
    V2 impulse = n->clone().multiplyN(v + massFactor * body->GetMass());
    if (!impulse.isFinite() || !p->isFinite()) return;
    body->ApplyLinearImpulse(impulse.toB2(), p->toB2(), true);
}

void ContactEvent::applyForce(double v, double massFactor, bool both) {
    auto n = normal();
    auto p = point();
    if (!n || !p) platform::throwNullReference();
    b2Body* body = other->GetBody();
    V2 force = n->clone().multiplyN(v + massFactor * body->GetMass());
    if (!force.isFinite() || !p->isFinite()) return;
    body->ApplyForce(force.toB2(), p->toB2(), true);
    // The own body gets the opposite force at the same point, so the pair cancels out.
    if (both) fixture->GetBody()->ApplyForce(V2::invert(force).toB2(), p->toB2(), true);
}

}  // namespace kit
