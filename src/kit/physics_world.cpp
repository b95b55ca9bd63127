/*
 * Owns a Box2D world and stands between it and the clips, replacing bad numbers and putting off
 * changes that Box2D forbids during a step. A step travels as an event through the event target,
 * if there is one, and comes back to handleStep, which updates the springs and runs Box2D. Destroy
 * calls made while the world is locked are queued until runDeferred and look their object up again
 * before touching it. Side tables keyed by joint, body and contact hold what Box2D does not
 * remember, so entries must go when their object does.
 */
#include "kit/physics_world.h"

#include <cfloat>
#include <cmath>

#include <box2d/b2_contact.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_gear_joint.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_wheel_joint.h>

#include "platform/core/assert.h"
#include "platform/core/errors.h"
#include "platform/core/trace.h"

namespace kit {

namespace {
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
// Negative, NaN and infinite values all become 0, while 0.3 stays 0.3. Box2D asserts on bad
// damping and density values.
float nonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
b2Vec2 finiteVec(b2Vec2 v) { return b2Vec2(finiteOr(v.x, 0), finiteOr(v.y, 0)); }
}  // namespace

PhysicsWorld::PhysicsWorld(platform::EventDispatcher* eventTarget, bool allowSleep)
    : world_(std::make_unique<b2World>(b2Vec2(0, 0))), relay_(*this), eventTarget_(eventTarget) {
    world_->SetAllowSleeping(allowSleep);
    world_->SetContactListener(&relay_);
    // A default body definition is static and sits at the origin, which makes a fixed partner for
    // joints. destroyBody refuses to remove it.
    b2BodyDef groundDef;
    ground_ = world_->CreateBody(&groundDef);
    if (eventTarget) {
        eventTarget->addEventListener(StepEvent::STEP, platform::listener(this, &PhysicsWorld::handleStep), false, 0);
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (world_) {
        // Fixture records are heap objects reached through the fixtures' user data; Box2D would
        // drop the pointers without freeing them.
        for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) freeRecords(b);
    }
}

void PhysicsWorld::step(double timeStep, int velocityIterations, int positionIterations) {
    if (!world_) platform::throwNullReference();
    ++stepTime_;
    auto event = platform::make<StepEvent>(timeStep, velocityIterations, positionIterations, stepTime_);
    // The target is held weakly. Without one, or once it is gone, the world is stepped directly
    // instead of through its listener.
    if (auto target = eventTarget_.lock()) {
        target->dispatchEvent(event);
    } else {
        handleStep(*event);
    }
}

void PhysicsWorld::handleStep(StepEvent& event) {
    // A listener that ran earlier for the same event may have destroyed the world.
    if (!world_) return;
    // Must come before Step, so that springs match masses changed since the last one.
    refreshSprings();
    const float dt = finiteOr(static_cast<float>(event.timeStep), 0);
    world_->Step(dt, static_cast<int>(event.velocityIterations), static_cast<int>(event.positionIterations));
}

void PhysicsWorld::runDeferred() {
    MARKSMAN_ASSERT(!isLocked() && "deferred work runs after the step, never inside it");
    // Indexed and measured afresh each round, so work queued by a running call is done in this
    // same pass before the list is cleared.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        auto f = deferred_[i];  // a copy: the call may queue more and grow the list
        platform::runContained("doOutsideTimeStep", f);
    }
    deferred_.clear();
}

void PhysicsWorld::destroy() {
    if (!world_) return;
    if (isLocked()) {
        // The captured reference keeps this object alive until the queued call has run.
        deferred_.push_back([self = platform::Ref<PhysicsWorld>(this)] { self->destroy(); });
        return;
    }
    // Records go first, while the fixtures that lead to them still exist. The tables are cleared
    // too, since their keys are pointers into the world about to be freed.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) freeRecords(b);
    springs_.clear();
    inertiaScales_.clear();
    disabledContacts_.clear();
    world_.reset();
    ground_ = nullptr;
}

void PhysicsWorld::requireUnlocked(const char* what) const {
    if (!world_) platform::throwNullReference();
    if (world_->IsLocked()) throw platform::IllegalOperationError(std::string(what) + " while the physics world is stepping");
}

// The definition is taken by value so it can be corrected here. Bad components are replaced one by
// one: a position of (infinity, 3) becomes (0, 3), and a bad gravity scale falls back to 1, normal
// gravity.
b2Body* PhysicsWorld::createBody(b2BodyDef def) {
    requireUnlocked("createBody");
    def.position = finiteVec(def.position);
    def.angle = finiteOr(def.angle, 0);
    def.linearVelocity = finiteVec(def.linearVelocity);
    def.angularVelocity = finiteOr(def.angularVelocity, 0);
    def.linearDamping = nonNegative(def.linearDamping);
    def.angularDamping = nonNegative(def.angularDamping);
    def.gravityScale = finiteOr(def.gravityScale, 1);
    return world_->CreateBody(&def);
}

b2Fixture* PhysicsWorld::createFixture(b2Body* body, b2FixtureDef def, const FixtureRecord& record) {
    requireUnlocked("createFixture");
    if (!body || !def.shape) return nullptr;
    def.density = nonNegative(def.density);
    def.friction = nonNegative(def.friction);
    def.restitution = nonNegative(def.restitution);
    // The fixture owns this copy through its user data until destroyFixture or freeRecords deletes
    // it.
    auto* owned = new FixtureRecord(record);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(owned);
    b2Fixture* fixture = body->CreateFixture(&def);
    // Adding a fixture makes Box2D recompute the body's mass, which would lose a custom inertia
    // scale.
    applyMassSettings(body);
    return fixture;
}

b2Joint* PhysicsWorld::createJoint(const b2JointDef& def) {
    requireUnlocked("createJoint");
    // Box2D asserts that a joint's two bodies differ. Both must also belong to this world, which
    // the lookups below check.
    if (!def.bodyA || !def.bodyB || def.bodyA == def.bodyB) return nullptr;
    if (!containsBody(def.bodyA) || !containsBody(def.bodyB)) return nullptr;
    return world_->CreateJoint(&def);
}

void PhysicsWorld::freeRecords(b2Body* body) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        delete recordOf(f);
        // Cleared so that a later pass cannot free the same record again.
        f->GetUserData().pointer = 0;
    }
}

// Has to run before a joint is destroyed, because refreshSprings dereferences each key of
// springs_.
void PhysicsWorld::forgetJoint(b2Joint* joint) { springs_.erase(joint); }

void PhysicsWorld::destroyDependentGears(b2Joint* joint) {
    MARKSMAN_ASSERT(world_ && !world_->IsLocked() && joint);
    // Box2D gears couple only revolute and prismatic joints, so other kinds have no dependents.
    if (joint->GetType() != e_revoluteJoint && joint->GetType() != e_prismaticJoint) return;
    // Collected first, because destroying a gear while walking the world's joint list would break
    // the walk.
    std::vector<b2Joint*> gears;
    for (b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_gearJoint) continue;
        auto* gear = static_cast<b2GearJoint*>(j);
        if (gear->GetJoint1() == joint || gear->GetJoint2() == joint) gears.push_back(j);
    }
    for (b2Joint* gear : gears) {
        // A gear keeps pointers into the joint it couples: it must go first, and its clip
        // must learn it, or it would be destroyed twice.
        if (auto* clip = clipOf(gear)) {
            platform::Ref<platform::EventDispatcher> keep(clip);
            keep->dispatchEvent(platform::make<GoodbyeJointEvent>(gear));
        }
        // The goodbye handler may already have destroyed the gear.
        if (!containsJoint(gear)) continue;
        forgetJoint(gear);
        world_->DestroyJoint(gear);
    }
}

void PhysicsWorld::destroyBody(b2Body* body) {
    if (!world_ || !body) return;
    if (world_->IsLocked()) {
        deferred_.push_back([self = platform::Ref<PhysicsWorld>(this), body] { self->destroyBody(body); });
        return;
    }
    // Also covers a body queued for destruction twice: the second call no longer finds it.
    if (body == ground_ || !containsBody(body)) return;
    // Goodbyes first, while everything still exists; a handler may already drop a joint.
    for (b2JointEdge* edge = body->GetJointList(); edge;) {
        b2Joint* joint = edge->joint;
        edge = edge->next;
        destroyDependentGears(joint);
        if (!containsJoint(joint)) continue;
        if (auto* clip = clipOf(joint)) {
            // Holds the clip so that its own handler cannot free it during the dispatch.
            platform::Ref<platform::EventDispatcher> keep(clip);
            keep->dispatchEvent(platform::make<GoodbyeJointEvent>(joint));
        }
        // A handler may have destroyed this very body, after which nothing below may touch it.
        if (!containsBody(body)) return;
        if (containsJoint(joint)) {
            forgetJoint(joint);
            world_->DestroyJoint(joint);
        }
        // Starts again from the head, because the handler or the destruction may have changed the
        // list. Each pass removes its joint, so the loop ends.
        edge = body->GetJointList();
    }
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (FixtureRecord* record = recordOf(f)) {
            if (auto target = record->target()) target->dispatchEvent(platform::make<GoodbyeFixtureEvent>(f));
        }
    }
    if (!containsBody(body)) return;
    freeRecords(body);
    // Otherwise a later body created at the same address would inherit this scale.
    inertiaScales_.erase(body);
    world_->DestroyBody(body);
}

void PhysicsWorld::destroyFixture(b2Fixture* fixture) {
    if (!world_ || !fixture) return;
    if (world_->IsLocked()) {
        deferred_.push_back([self = platform::Ref<PhysicsWorld>(this), fixture] { self->destroyFixture(fixture); });
        return;
    }
    // The fixture may have gone with its body meanwhile: look it up before touching it.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f != fixture) continue;
            delete recordOf(f);
            f->GetUserData().pointer = 0;
            b->DestroyFixture(f);
            // Box2D recomputes the mass when a fixture is removed, so the inertia scale is put
            // back.
            applyMassSettings(b);
            return;
        }
    }
}

void PhysicsWorld::destroyJoint(b2Joint* joint) {
    if (!world_ || !joint) return;
    if (world_->IsLocked()) {
        deferred_.push_back([self = platform::Ref<PhysicsWorld>(this), joint] { self->destroyJoint(joint); });
        return;
    }
    if (!containsJoint(joint)) return;
    destroyDependentGears(joint);
    // Looked up again because a gear's goodbye handler may have destroyed this joint. The joint
    // itself gets no goodbye event here.
    if (!containsJoint(joint)) return;
    forgetJoint(joint);
    world_->DestroyJoint(joint);
}

// Compares addresses without dereferencing the argument, so it can be asked about a pointer whose
// body is gone. The cost grows with the number of bodies.
bool PhysicsWorld::containsBody(const b2Body* body) const {
    if (!world_ || !body) return false;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (b == body) return true;
    }
    return false;
}

bool PhysicsWorld::containsJoint(const b2Joint* joint) const {
    if (!world_ || !joint) return false;
    for (const b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) {
        if (j == joint) return true;
    }
    return false;
}

void PhysicsWorld::setBodyType(b2Body* body, b2BodyType type) {
    runOutsideStep([self = platform::Ref<PhysicsWorld>(this), body, type] {
        // Checked when the work runs rather than when it is requested, since the body may be
        // destroyed in between.
        if (!self->containsBody(body) || body->GetType() == type) return;
        body->SetType(type);
        // Changing the type recomputes the mass data, so the inertia scale is applied again.
        self->applyMassSettings(body);
    });
}

void PhysicsWorld::setBodyEnabled(b2Body* body, bool enabled) {
    runOutsideStep([self = platform::Ref<PhysicsWorld>(this), body, enabled] {
        if (self->containsBody(body)) body->SetEnabled(enabled);
    });
}

void PhysicsWorld::setTransform(b2Body* body, b2Vec2 position, float angle) {
    if (!position.IsValid() || !std::isfinite(angle)) return;
    runOutsideStep([self = platform::Ref<PhysicsWorld>(this), body, position, angle] {
        if (self->containsBody(body)) body->SetTransform(position, angle);
    });
}

void PhysicsWorld::setLinearVelocityQuietly(b2Body* body, b2Vec2 velocity) {
    if (!body || !velocity.IsValid() || body->GetType() == b2_staticBody) return;
    // A sleeping body keeps its state; the new velocity is dropped, not saved for when it wakes.
    if (!body->IsAwake()) return;
    if (body->GetType() == b2_kinematicBody) {
        // Kinematic bodies have no mass to take an impulse; an awake one is not woken.
        body->SetLinearVelocity(velocity);
        return;
    }
    // Passes on the difference: from (1, 0) to a wanted (3, 0) it adds (2, 0).
    addVelocityQuietly(body, velocity - body->GetLinearVelocity());
}

void PhysicsWorld::setAngularVelocityQuietly(b2Body* body, float omega) {
    if (!body || !std::isfinite(omega) || body->GetType() == b2_staticBody) return;
    if (!body->IsAwake()) return;
    if (body->GetType() == b2_kinematicBody) {
        body->SetAngularVelocity(omega);
        return;
    }
    body->ApplyAngularImpulse(body->GetInertia() * (omega - body->GetAngularVelocity()), false);
}

void PhysicsWorld::setInertiaScale(b2Body* body, double scale) {
    if (!body) return;
    if (!std::isfinite(scale) || scale == 1) {
        inertiaScales_.erase(body);
    } else {
        inertiaScales_[body] = scale;
    }
    applyMassSettings(body);
}

void PhysicsWorld::applyMassSettings(b2Body* body) {
    if (!world_ || !body || world_->IsLocked()) return;
    auto it = inertiaScales_.find(body);
    if (it == inertiaScales_.end() || body->GetType() != b2_dynamicBody) return;
    // Starts from the mass the fixtures give, so repeated calls do not multiply the scale again.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // Scale the inertia about the centre of mass; Box2D takes it about the body origin.
    const float offset = data.mass * b2Dot(data.center, data.center);
    // With mass 2 centred at (3, 0), the offset is 18. An inertia of 20 leaves 2 about the centre;
    // a scale of 0.5 makes that 1, and 19 goes back to Box2D. Scaling the 20 directly would give
    // 10, less than the offset.
    const float central = (data.I - offset) * static_cast<float>(it->second);
    // An inertia of 0 makes Box2D treat the body as one that torque cannot turn.
    data.I = central > 0 && std::isfinite(central) ? central + offset : 0.0f;
    body->SetMassData(&data);
}

void PhysicsWorld::setSpring(b2Joint* joint, double frequencyHz, double dampingRatio) {
    if (!joint) return;
    const b2JointType type = joint->GetType();
    if (type != e_distanceJoint && type != e_wheelJoint && type != e_mouseJoint) return;
    // Creates the record or overwrites an earlier one; non-finite values are kept as 0.
    SpringSettings& s = springs_[joint];
    s.frequencyHz = std::isfinite(frequencyHz) ? frequencyHz : 0;
    s.dampingRatio = std::isfinite(dampingRatio) ? dampingRatio : 0;
    applySpring(joint, s);
}

std::optional<std::pair<double, double>> PhysicsWorld::spring(const b2Joint* joint) const {
    auto it = springs_.find(joint);
    if (it == springs_.end()) return std::nullopt;
    return std::make_pair(it->second.frequencyHz, it->second.dampingRatio);
}

void PhysicsWorld::applySpring(b2Joint* joint, SpringSettings& s) {
    // Remembered so that refreshSprings can tell when the stiffness has gone out of date.
    s.massA = joint->GetBodyA()->GetMass();
    s.massB = joint->GetBodyB()->GetMass();
    float stiffness = 0, damping = 0;
    if (s.frequencyHz > 0) {
        // Stiffness follows from the two masses. Masses 2 and 2 act as 1, so 1 Hz with a ratio of
        // 0.5 gives a stiffness of about 39.5 and a damping of about 6.28.
        b2LinearStiffness(stiffness, damping, static_cast<float>(s.frequencyHz), static_cast<float>(s.dampingRatio),
                          joint->GetBodyA(), joint->GetBodyB());
    }
    stiffness = nonNegative(stiffness);
    damping = nonNegative(damping);
    switch (joint->GetType()) {
    case e_distanceJoint: {
        auto* d = static_cast<b2DistanceJoint*>(joint);
        d->SetStiffness(stiffness);
        d->SetDamping(damping);
        // A soft distance joint needs room between its limits, or Box2D keeps it rigid.
        if (stiffness > 0) {
            d->SetMinLength(0);
            d->SetMaxLength(FLT_MAX);
        } else {
            // Without stiffness both limits sit at the rest length, which makes the joint a rigid
            // rod again.
            d->SetMinLength(d->GetLength());
            d->SetMaxLength(d->GetLength());
        }
        break;
    }
    case e_wheelJoint:
        static_cast<b2WheelJoint*>(joint)->SetStiffness(stiffness);
        static_cast<b2WheelJoint*>(joint)->SetDamping(damping);
        break;
    case e_mouseJoint:
        static_cast<b2MouseJoint*>(joint)->SetStiffness(stiffness);
        static_cast<b2MouseJoint*>(joint)->SetDamping(damping);
        break;
    default:
        break;
    }
}

void PhysicsWorld::refreshSprings() {
    for (auto& [joint, settings] : springs_) {
        auto* j = const_cast<b2Joint*>(joint);
        // Masses change when fixtures come or go or a body changes type; unchanged joints cost
        // just this comparison.
        if (j->GetBodyA()->GetMass() != settings.massA || j->GetBodyB()->GetMass() != settings.massB) {
            applySpring(j, settings);
        }
    }
}

void PhysicsWorld::setContactEnabled(b2Contact* contact, bool enabled) {
    if (!contact) return;
    // Box2D enables a contact again each time it updates it, so the choice is also kept in
    // disabledContacts_.
    contact->SetEnabled(enabled);
    if (enabled) {
        disabledContacts_.erase(contact);
    } else {
        disabledContacts_.insert(contact);
    }
}

}  // namespace kit
