#pragma once
// ContactRelay: the contact listener of every toolkit world. It keeps disabled contacts
// disabled (Box2D re-enables every contact on each update), applies the fixtures' conveyor
// speeds, and turns the callbacks that a fixture's switches ask for into ContactEvents on the
// clips of both fixtures, fixture A's first.

#include <box2d/b2_world_callbacks.h>

namespace kit {

class PhysicsWorld;

class ContactRelay : public b2ContactListener {
public:
    explicit ContactRelay(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    void dispatch(const char* type, b2Contact* contact, const b2Manifold* oldManifold, const b2ContactImpulse* impulse);
    PhysicsWorld& world_;
};

}  // namespace kit
