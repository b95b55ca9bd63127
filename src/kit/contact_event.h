#pragma once
// ContactEvent: one Box2D contact callback reported on the clip that owns one of the two
// fixtures. Both clips of a contact get their own event, fixture A's first; `bias` says which
// side this event is for, and the normal always points from `fixture` to `other`.

#include <optional>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_world_callbacks.h>

#include "kit/fixture_record.h"
#include "kit/v2.h"
#include "platform/events/event.h"

namespace kit {

class PhysicsWorld;

struct ContactWorldManifold {
    std::optional<V2> normal;  // empty when the contact has no manifold points
    std::vector<V2> points;
};

struct ContactImpulses {
    float normalImpulse1 = 0;
    float normalImpulse2 = 0;
    float tangentImpulse1 = 0;
    float tangentImpulse2 = 0;
};

class ContactEvent : public platform::Event {
public:
    static constexpr const char* BEGIN_CONTACT = "onBeginContact";
    static constexpr const char* END_CONTACT = "onEndContact";
    static constexpr const char* PRE_SOLVE = "onPreSolve";
    static constexpr const char* POST_SOLVE = "onPostSolve";

    ContactEvent(const std::string& type, PhysicsWorld* world, b2Contact* contact, int bias,
                 const b2Manifold* oldManifold, const b2ContactImpulse* impulses);

    platform::Ref<platform::Event> clone() const override;
    std::string className() const override { return "ContactEvent"; }

    // preventDefault() (the platform's) disables the contact: the relay reads the mark after
    // the dispatch, so the contact stays disabled until re-enabled or ended.
    // Enables or disables the contact; a disabled contact stays disabled on later steps.
    void setContactEnabled(bool enabled);
    bool isSolid() const;
    std::optional<V2> normal();
    std::optional<V2> point();
    unsigned pointCount() const;
    // Pushes the other body along the normal (away from `fixture` for positive v).
    void applyImpulse(double v, double massFactor = 0);
    void applyForce(double v, double massFactor = 0, bool both = false);
    const ContactWorldManifold& getWorldManifold();

    FixtureRecord* fixtureRecord() const { return recordOf(fixture); }
    FixtureRecord* otherRecord() const { return recordOf(other); }

    PhysicsWorld* world;
    b2Contact* contact;
    b2Fixture* fixture;
    b2Fixture* other;
    platform::Ref<platform::Object> relatedObject;
    ContactWorldManifold worldManifold;
    int worldManifoldTime = 0;
    std::optional<b2Manifold> oldManifold;
    std::optional<ContactImpulses> impulses;
    int bias;
};

}  // namespace kit
