#pragma once
// PhysicsWorld: one Box2D world with the toolkit's bookkeeping around it. It owns the b2World,
// its fixture-less ground body, the contact relay, the step counter, the calls deferred while
// the world is locked, the joint springs given as frequency and damping ratio, and the inertia
// scales of bodies. Every creation, destruction, type, activity or transform change goes
// through it, so Box2D never sees a change while it is stepping nor a non-finite number.
//
// Destroying the world frees every body, fixture and joint in it; the PhysicsWorld object
// stays as a dead handle (b2() is null) so clips that still point at it see a checked null.

#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include "kit/contact_relay.h"
#include "kit/fixture_record.h"
#include "kit/physics_events.h"
#include "platform/events/event_dispatcher.h"

namespace kit {

// The display clip stored in the user data pointer of bodies and joints the toolkit makes.
inline platform::EventDispatcher* clipOf(const b2Body* body) {
    return body ? reinterpret_cast<platform::EventDispatcher*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}
inline platform::EventDispatcher* clipOf(const b2Joint* joint) {
    return joint ? reinterpret_cast<platform::EventDispatcher*>(const_cast<b2Joint*>(joint)->GetUserData().pointer) : nullptr;
}
inline std::uintptr_t clipPointer(platform::EventDispatcher* clip) { return reinterpret_cast<std::uintptr_t>(clip); }

// A raw Box2D pointer whose -> on null throws the runtime's null-reference error, so a handler
// that reaches a body of a destroyed world ends instead of touching freed memory.
template <class T>
class Checked {
public:
    Checked(T* p = nullptr) : p_(p) {}
    T* operator->() const { if (!p_) platform::throwNullReference(); return p_; }
    T& operator*() const { if (!p_) platform::throwNullReference(); return *p_; }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_;
};

class PhysicsWorld : public platform::Object {
public:
    // Box2D's own gravity stays zero: the toolkit adds gravity itself. The event target (the
    // world clip) receives "onStep"; Box2D's step runs as its listener at priority 0.
    PhysicsWorld(platform::EventDispatcher* eventTarget, bool allowSleep);
    ~PhysicsWorld() override;
    std::string className() const override { return "b2World"; }

    bool alive() const { return world_ != nullptr; }
    Checked<b2World> b2() const { return world_.get(); }
    Checked<b2Body> groundBody() const { return alive() ? ground_ : nullptr; }
    bool isLocked() const { return world_ && world_->IsLocked(); }
    int stepTime() const { return stepTime_; }
    platform::EventDispatcher* eventTarget() const { return eventTarget_.unsafeGet(); }

    // Increments the step counter and dispatches "onStep" on the event target.
    void step(double timeStep, int velocityIterations, int positionIterations);
    // Box2D's step (the priority-0 "onStep" listener).
    void handleStep(StepEvent& event);

    // Runs f now, or right after the current step when the world is locked.
    template <class F>
    void runOutsideStep(F&& f) {
        if (isLocked()) deferred_.emplace_back(std::forward<F>(f));
        else f();  // no deferred call is built when the world is free
    }
    // Runs the calls queued during the step, in order; calls queued meanwhile run at once.
    void runDeferred();

    // Frees the Box2D world and everything in it. Deferred when called inside a step.
    void destroy();

    // Creation: throws IllegalOperationError while locked or once destroyed. Non-finite
    // positions, angles and velocities become 0; negative or non-finite dampings become 0.
    b2Body* createBody(b2BodyDef def);
    // The fixture gets its record; density, friction and restitution are made finite and
    // non-negative. The shape must have been checked (see shape_check.h).
    b2Fixture* createFixture(b2Body* body, b2FixtureDef def, const FixtureRecord& record);
    // Joints: null when the definition cannot make a valid joint (same bodies, a gone body).
    b2Joint* createJoint(const b2JointDef& def);

    // Destruction, deferred while locked. Destroying a body first sends "onGoodbyeJoint" to
    // the clips of its joints and "onGoodbyeFixture" to the targets of its fixtures.
    void destroyBody(b2Body* body);
    void destroyFixture(b2Fixture* fixture);
    void destroyJoint(b2Joint* joint);

    // Deferred while locked; ignored for a body that is gone by then.
    void setBodyType(b2Body* body, b2BodyType type);
    void setBodyEnabled(b2Body* body, bool enabled);
    void setTransform(b2Body* body, b2Vec2 position, float angle);
    // Writes a velocity without waking the body nor resetting its sleep timer. A sleeping
    // body keeps its zero velocity, as Box2D's sleeping bodies always have.
    void setLinearVelocityQuietly(b2Body* body, b2Vec2 velocity);
    // Adds a velocity change without waking the body (gravity). Inline: the world's gravity
    // goes through it for every awake body each step.
    void addVelocityQuietly(b2Body* body, b2Vec2 change) {
        if (!body || !change.IsValid() || body->GetType() != b2_dynamicBody) return;
        body->ApplyLinearImpulseToCenter(body->GetMass() * change, false);
    }
    // The angular counterpart: an angular impulse I x (omega - current) that does not wake the
    // body. A sleeping body keeps its zero spin.
    void setAngularVelocityQuietly(b2Body* body, float omega);

    // Inertia scale of a body, applied about its centre of mass after its fixtures exist and
    // again whenever its mass is recomputed through this object.
    void setInertiaScale(b2Body* body, double scale);
    void applyMassSettings(b2Body* body);

    // Springs given as frequency (Hz) and damping ratio, converted to Box2D's stiffness and
    // damping from the bodies' masses, and again whenever a mass changes.
    void setSpring(b2Joint* joint, double frequencyHz, double dampingRatio);
    std::optional<std::pair<double, double>> spring(const b2Joint* joint) const;

    // A contact disabled by a handler stays disabled until re-enabled or ended.
    void setContactEnabled(b2Contact* contact, bool enabled);
    bool isContactDisabled(b2Contact* contact) const { return disabledContacts_.count(contact) != 0; }
    void forgetContact(b2Contact* contact) { disabledContacts_.erase(contact); }

    bool containsBody(const b2Body* body) const;
    bool containsJoint(const b2Joint* joint) const;

private:
    struct SpringSettings {
        double frequencyHz = 0;
        double dampingRatio = 0;
        float massA = -1;
        float massB = -1;
    };
    void refreshSprings();
    void applySpring(b2Joint* joint, SpringSettings& settings);
    void forgetJoint(b2Joint* joint);
    void destroyDependentGears(b2Joint* joint);
    void freeRecords(b2Body* body);
    void requireUnlocked(const char* what) const;

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    ContactRelay relay_;
    platform::WeakRef<platform::EventDispatcher> eventTarget_;
    int stepTime_ = 0;
    std::vector<std::function<void()>> deferred_;
    std::unordered_set<b2Contact*> disabledContacts_;
    std::unordered_map<const b2Joint*, SpringSettings> springs_;
    std::unordered_map<const b2Body*, double> inertiaScales_;
};

}  // namespace kit
