/*
 * Runs a physics world inside a display clip. create builds the PhysicsWorld and a frame listener
 * that calls step; listeners of the step event then add gravity and move the following clips, in
 * an order set by their priorities. Work that must not happen while Box2D is stepping goes through
 * runOutsideStep. The rest switches bodies on and off by region, chooses the gravity for a body,
 * and lets the pointer drag one, either through a mouse joint or by placing it directly.
 */
#include "kit/world.h"

#include <cmath>

#include "kit/body_shape.h"
#include "kit/joint.h"
#include "misc/input.h"
#include "misc/util.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include <box2d/b2_mouse_joint.h>

namespace kit {

using misc::Util;
using platform::Event;
using platform::Ref;

// The base of a drag joint's maximum force, to which createDragJoint adds mass times
// dragJointMassFactor: a body of mass 2 gets 100 + 2 * 200 = 500.
double World::dragJointStrength = 100;
double World::dragJointMassFactor = 200;

World::World() = default;
World::~World() = default;

void World::create() {
    regionStore.clear();
    baseGravity = V2(gravityX, gravityY);
    physics_ = platform::make<PhysicsWorld>(this, allowSleep);
    bodyFollowers_.clear();
    anchorFollowers_.clear();
    mouseTargetFollowers_.clear();
    // Lets the next driveMouseTarget register the walk's listener again.
    mouseTargetsListened_ = false;
    listenWhileVisible(stagePointer(), Event::ENTER_FRAME,
                       platform::listener(this, static_cast<void (World::*)(Event&)>(&World::step)));
    // Higher priorities run first: gravity at 10, mouse targets at 1 (see driveMouseTarget),
    // bodies at -10, anchors at -20. Box2D's step falls between 1 and -10, so it sees the new
    // velocities and the clips see the new positions.
    listenWhileVisible(this, StepEvent::STEP, platform::listener(this, &World::applyGravityToWorld), false, 10);
    listenWhileVisible(this, StepEvent::STEP, platform::listener(this, &World::followBodies), false, -10);
    listenWhileVisible(this, StepEvent::STEP, platform::listener(this, &World::followAnchors), false, -20);
    Scroller::create();
    listenWhileVisible(this, platform::MouseEvent::MOUSE_DOWN, platform::listener(this, &World::handleDragStart));
}

void World::destroy() {
    Ref<PhysicsWorld> physics = physics_;
    if (!physics) platform::throwNullReference();
    // The function below may run after destroy has returned, once the current step ends, so it
    // holds counted references to both objects.
    Ref<World> self(this);
    physics->runOutsideStep([self, physics] {
        physics->destroy();
        // If physics_ has been given another PhysicsWorld by then, that one is kept.
        if (self->physics_ == physics) self->physics_ = nullptr;
    });
    bodyFollowers_.clear();
    anchorFollowers_.clear();
    mouseTargetFollowers_.clear();
    mouseTargetsListened_ = false;
    // These point at descendants that point back at the world.
    focus = nullptr;
    customGravity = nullptr;
    dragJoint = nullptr;
}

void World::step(Event&) { step(); }

void World::step() {
    if (paused) return;
    // The local reference keeps the PhysicsWorld alive through both calls, even if a listener
    // destroys this world during the step.
    Ref<PhysicsWorld> physics = physics_;
    if (!physics) platform::throwNullReference();
    physics->step(timeStep, velocityIterations, positionIterations);
    physics->runDeferred();
}

// The walks are instantiated with their clip classes (body_shape.cpp, joint.cpp).
void World::followBodies(StepEvent& event) { bodyFollowers_.run(event); }
void World::followAnchors(StepEvent& event) { anchorFollowers_.run(event); }
void World::followMouseTargets(StepEvent& event) { mouseTargetFollowers_.run(event); }

void World::driveMouseTarget(Joint& joint) {
    // Safe to repeat for one joint, since add drops its earlier entry first; only the listener
    // below is limited to one registration.
    mouseTargetFollowers_.add(joint, Joint::kDriveMouseTarget, stepTime());
    if (mouseTargetsListened_) return;
    // Registered during a step's dispatch, the walk first runs in the next step, as the joint
    // added now would.
    listenWhileVisible(this, StepEvent::STEP, platform::listener(this, &World::followMouseTargets), false, 1);
    mouseTargetsListened_ = true;
}

void World::doOutsideTimeStep(std::function<void()> f) {
    if (!physics_) platform::throwNullReference();
    physics_->runOutsideStep(std::move(f));
}

// Moves from the active region to the named one. With A and B in the old region and B and C in the
// new, A is switched off, C is switched on, and B, if active, keeps moving undisturbed. A name
// with no stored list just switches the old region off.
void World::enableRegion(const std::string& name) {
    // Both lists are copied, so the loops below do not depend on regionStore staying unchanged
    // while bodies are switched.
    std::vector<platform::WeakRef<BodyShape>> old;
    if (!activeRegion.empty()) {
        auto it = regionStore.find(activeRegion);
        if (it != regionStore.end()) old = it->second;
    }
    activeRegion = name;
    std::vector<platform::WeakRef<BodyShape>> fresh;
    auto it = regionStore.find(name);
    if (it != regionStore.end()) fresh = it->second;
    auto contains = [](const std::vector<platform::WeakRef<BodyShape>>& list, const void* clip) {
        return std::any_of(list.begin(), list.end(), [clip](const auto& w) { return w.address() == clip; });
    };
    for (auto& weak : old) {
        if (auto clip = weak.lock(); clip && !contains(fresh, clip.get())) clip->setActive(false);
    }
    for (auto& weak : fresh) {
        auto clip = weak.lock();
        if (!clip || clip->active()) continue;
        clip->setActive(true);
        clip->setLinearVelocity(clip->stored().linearVelocity);
        clip->setAngularVelocity(clip->stored().angularVelocity);
    }
}

double World::scrollRotation() {
    if (!orientToGravity) return rot;
    auto clip = platform::as<BodyShape>(focus);
    if (!clip) return rot;
    // Dividing by scale turns pixels into metres: at scale 60, 300 becomes 5.
    const V2 g = getGravityFor(V2(pos.x / scale, pos.y / scale), clip->b2body().get(), clip.get());
    // Gravity straight down the screen, (0, 10), gives 90 - 90 = 0 degrees; gravity to the right,
    // (10, 0), gives 180 - 90 = 90.
    return std::atan2(g.y, -g.x) * Util::R2D - 90;
}

// Gravity --------------------------------------------------------------------------------

void World::applyGravityToWorld(StepEvent&) {
    if (paused || !physics_ || !physics_->alive()) return;
    PhysicsWorld& physics = *physics_;
    // The world's own gravity as a velocity change, for every body that takes it unchanged.
    const b2Vec2 baseChange = V2::multiplyN(baseGravity, timeStep).toB2();
    for (b2Body* b = physics.b2()->GetBodyList(); b; b = b->GetNext()) {
        // A switched-off body is out of the simulation, as Box2D's own gravity leaves it: awake
        // or not, it gathers no speed it never fell.
        if (!b->IsAwake() || !b->IsEnabled() || b->GetType() != b2_dynamicBody) continue;
        // A body's user data is the BodyShape that made it (or nothing): no run-time type check.
        auto* clip = static_cast<BodyShape*>(clipOf(b));
        if (!customGravity && (!clip || (!clip->customGravity && !clip->gravityMod))) {
            // What getGravityFor gives such a body, without asking.
            if (!clip || clip->applyGravity) physics.addVelocityQuietly(b, baseChange);
            // Recorded even when applyGravity is off and the velocity was left alone.
            if (clip) clip->gravity = baseGravity;
            continue;
        }
        const V2 g = getGravityFor(V2::fromB2(b->GetWorldCenter()), b, clip);
        // An impulse that does not wake the body nor reset its sleep timer.
        if (!clip || clip->applyGravity) physics.addVelocityQuietly(b, V2::multiplyN(g, timeStep).toB2());
        if (clip) clip->gravity = g;
    }
}

// The clip's own source comes before the world's, and baseGravity serves when neither is set. The
// clip's modifier then works on whichever was chosen. p is in metres, and clip may be null.
V2 World::getGravityFor(const V2& p, b2Body* body, BodyShape* clip) {
    V2 g;
    if (clip && clip->customGravity) g = clip->customGravity->gravity(p, body, clip);
    else if (customGravity) g = customGravity->gravity(p, body, clip);
    else g = baseGravity;
    if (clip && clip->gravityMod) clip->modifyGravity(g);
    return g;
}

// Dragging -------------------------------------------------------------------------------

void World::handleDragStart(Event& event) {
    if (!allowDragging) return;
    // The touch reaches the world before it bubbles to the stage, where the pointer state is
    // kept: take the finger's position from the event itself, or the drag would grab the
    // body at the previous pointer position.
    if (auto* mouse = dynamic_cast<platform::MouseEvent*>(&event)) misc::Input::handleMouseDown(mouse->stageX, mouse->stageY);
    auto* target = dynamic_cast<platform::DisplayObject*>(event.target());
    if (!target) return;
    Ref<BodyShape> b = Util::findAncestorOfClass<BodyShape>(target, true);
    if (!b || !b->b2body()) return;
    Ref<BodyShape> owner(b->body());
    // The clip that was touched and the clip that owns its body may differ; both must allow
    // dragging.
    if (!b->allowDragging || !owner || !owner->allowDragging) return;
    platform::Stage* stage = stagePointer();
    if (!stage) return;
    if (dragMethod == "Mouse") {
        // A mouse joint pulls with a force, which moves only dynamic bodies.
        if (b->b2body()->GetType() == b2_dynamicBody) createDragJoint(*b);
        return;
    }
    if (dragMethod != "Kinematic") return;
    dragged_ = platform::WeakRef<BodyShape>(b.get());
    // Priority 1000 puts this ahead of the world's own frame listener, so the step uses this
    // frame's finger position.
    b->listenWhileVisible(stage, Event::ENTER_FRAME, platform::listener(this, &World::handleDragStep), false, 1000);
    b->listenWhileVisible(stage, misc::Input::MOUSE_UP_OR_LOST, platform::listener(this, &World::handleDragStop));
    const platform::Point finger = misc::Input::mousePositionIn(*this);
    const platform::Point origin = Util::localizePoint(*this, *owner);
    // Saves the settings that the next lines overwrite, for handleDragStop to restore. The offset
    // keeps the grab point: a finger at (110, 50) on a body at (100, 40) gives (10, 10), which
    // handleDragStep subtracts so that the body does not jump.
    kDrag_ = KinematicDrag{owner, owner->type(), owner->autoSleep(), platform::Point(finger.x - origin.x, finger.y - origin.y)};
    owner->setType("Animated");
    owner->setAwake(true);
    owner->setAutoSleep(false);
}

void World::createDragJoint(BodyShape& b) {
    Ref<BodyShape> owner(b.body());
    if (!owner) return;
    owner->setAwake(true);
    platform::Stage* stage = stagePointer();
    if (!stage) return;
    dragged_ = platform::WeakRef<BodyShape>(&b);
    b.listenWhileVisible(stage, Event::ENTER_FRAME, platform::listener(this, &World::handleDragStep), false, 1000);
    b.listenWhileVisible(stage, misc::Input::MOUSE_UP_OR_LOST, platform::listener(this, &World::handleDragStop));
    auto joint = platform::make<Joint>();
    joint->setMaxForce(dragJointStrength + b.b2body()->GetMass() * dragJointMassFactor);
    joint->setFrequencyHz(999999);
    joint->setDampingRatio(0);
    joint->setCollideConnected(true);
    joint->type = "Mouse";
    const platform::Point finger = misc::Input::mousePositionIn(*this);
    joint->setX(finger.x);
    joint->setY(finger.y);
    joint->bodyShape1 = owner;
    dragJoint = joint;
    // If the joint leaves the stage before the pointer is released, the same handler ends the
    // drag.
    listenWhileVisible(joint.get(), Event::REMOVED_FROM_STAGE, platform::listener(this, &World::handleDragStop));
    addChild(joint);
}

void World::handleDragStep(Event&) {
    const platform::Point finger = misc::Input::mousePositionIn(*this);
    if (dragJoint) {
        // The cast gives null when there is no Box2D mouse joint, and this frame is then skipped.
        if (auto* mouse = dynamic_cast<b2MouseJoint*>(dragJoint->b2joint().get())) {
            const b2Vec2 target(static_cast<float>(finger.x / scale), static_cast<float>(finger.y / scale));
            // A NaN or infinite target would spread into the body's velocity and position, so the
            // last good one stays.
            if (target.IsValid()) mouse->SetTarget(target);
        }
    } else if (kDrag_) {
        kDrag_->body->setPos(platform::Point(finger.x - kDrag_->offset.x, finger.y - kDrag_->offset.y));
    }
}

void World::endDragListeners(BodyShape* dragged) {
    platform::Stage* stage = dragged ? dragged->stagePointer() : nullptr;
    // A dragged clip that has already left the stage has no stage pointer; the input's stage is
    // used so its listeners can still be removed.
    if (!dragged || !stage) stage = misc::Input::stage();
    if (!dragged || !stage) return;
    dragged->stopListening(stage, Event::ENTER_FRAME, platform::listener(this, &World::handleDragStep));
    dragged->stopListening(stage, misc::Input::MOUSE_UP_OR_LOST, platform::listener(this, &World::handleDragStop));
}

void World::handleDragStop(Event& event) {
    if (stagePointer()) endDragListeners(dragged_.unsafeGet());
    if (dragJoint) {
        Ref<Joint> joint = dragJoint;
        // Cleared, and the listener below taken off, before the joint is removed: otherwise the
        // removal would call this handler again, which would find no drag and throw.
        dragJoint = nullptr;
        // A joint that is already leaving the stage must not be removed a second time.
        const bool jointLeaving = event.type() == Event::REMOVED_FROM_STAGE && event.target() == joint.get();
        stopListening(joint.get(), Event::REMOVED_FROM_STAGE, platform::listener(this, &World::handleDragStop));
        if (!jointLeaving) joint->remove();
    } else if (kDrag_) {
        Ref<BodyShape> body = kDrag_->body;
        const std::string type = kDrag_->type;
        const bool autoSleep = kDrag_->autoSleep;
        // The values are copied out first because reset destroys them; anything that setType sets
        // off then finds the drag already over.
        kDrag_.reset();
        body->setType(type);
        body->setAutoSleep(autoSleep);
    } else {
        platform::throwNullReference();
    }
    dragged_ = nullptr;
}

void ToolkitRoot::create() { misc::Input::initialize(stagePointer(), true); }

}  // namespace kit
