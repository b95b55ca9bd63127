#pragma once
// A small physics world for tests: an event target that can have a parent (for bubbling),
// helpers to make boxes and to step.

#include <box2d/b2_polygon_shape.h>

#include "kit/physics_world.h"
#include "platform/events/event_dispatcher.h"

namespace kit::test {

// An event dispatcher with a parent, standing in for a clip inside a level.
class Node : public platform::EventDispatcher {
public:
    explicit Node(Node* parent = nullptr) : parent_(parent) {}
    EventDispatcher* eventParent() const override { return parent_; }

private:
    Node* parent_;
};

struct PhysicsFixture {
    platform::Ref<Node> worldClip = platform::make<Node>();
    platform::Ref<PhysicsWorld> physics = platform::make<PhysicsWorld>(worldClip.get(), true);

    b2Body* body(b2BodyType type, float x, float y) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(x, y);
        return physics->createBody(def);
    }

    b2Fixture* box(b2Body* b, float halfWidth, float halfHeight, FixtureRecord record = {}, float density = 1) {
        b2PolygonShape shape;
        shape.SetAsBox(halfWidth, halfHeight);
        b2FixtureDef def;
        def.shape = &shape;
        def.density = density;
        return physics->createFixture(b, def, record);
    }

    static FixtureRecord recordFor(platform::EventDispatcher* clip) {
        FixtureRecord r;
        r.m_userData = platform::WeakRef<platform::Object>(clip);
        r.eventTarget = platform::WeakRef<platform::EventDispatcher>(clip);
        return r;
    }

    // A world step with gravity added the toolkit's way, then the deferred calls.
    void step(int times = 1, float gravity = 10) {
        for (int i = 0; i < times; ++i) {
            for (b2Body* b = physics->b2()->GetBodyList(); b; b = b->GetNext()) {
                if (b->GetType() == b2_dynamicBody && b->IsAwake()) physics->addVelocityQuietly(b, b2Vec2(0, gravity * 0.05f));
            }
            physics->step(0.05, 10, 10);
            physics->runDeferred();
        }
    }
};

}  // namespace kit::test
