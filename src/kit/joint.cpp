/*
 * Builds a Box2D joint from a clip and keeps the two in step. create() resolves the world, bodies
 * and targets, and the anchor, joint, connector and spring steps read what it found. Afterwards
 * the world's walk calls followedAlready() and follow() around its steps, while events report
 * targets leaving the stage and joints destroyed by Box2D. Joints are destroyed through the
 * world's doOutsideTimeStep(), so joint_ and gear_ can stay set for a while after a destroy call,
 * or be cleared earlier by a goodbye event.
 */
#include "kit/joint.h"

#include <cmath>

#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_wheel_joint.h>

#include "kit/body_shape.h"
#include "kit/step_followers_walk.h"
#include "kit/world.h"
#include "misc/util.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"

namespace kit {

using misc::Util;
using platform::Event;
using platform::Point;
using platform::Ref;

namespace {
const platform::RegisterClass<Joint> registerJoint("kit.Joint");
const platform::RegisterClass<Joint1> registerJoint1("Joint1");
}  // namespace

Joint::Joint() = default;

Joint::~Joint() {
    // A Box2D joint can outlive its clip, so its user data is zeroed rather than left pointing at
    // freed memory.
    if (b2joint()) joint_->GetUserData().pointer = 0;
    if (b2gear()) gear_->GetUserData().pointer = 0;
}

bool Joint::setParameter(std::string_view name, const platform::Value& value) {
    return jointParameterTable().set(*this, name, value);
}

Ref<platform::DisplayObject> Joint::target2Object() const {
    if (target2IsSelf_) return Ref<platform::DisplayObject>(const_cast<Joint*>(this));
    return target2_;
}

void Joint::setTarget2Object(Ref<platform::DisplayObject> object) {
    // The clip itself is kept without a count, so it never keeps itself alive.
    target2IsSelf_ = object.get() == this;
    target2_ = target2IsSelf_ ? nullptr : std::move(object);
}

void Joint::create() {
    // The order matters: locateBodies() sets the world, physics and targets that the later steps
    // use, and the joint must exist before the spring can drive its motor.
    locateBodies();
    createAnchorPoint();
    createJoint();
    createConnector();
    if (spring()) createSpring();
    ScrollerChild::create();
}

Ref<platform::DisplayObject> Joint::findTarget(const std::string& name) const {
    platform::DisplayObjectContainer* parent = parentPointer();
    if (!parent) return nullptr;
    return Util::getDisplayObjectByPath(parent, name, world.get());
}

b2Body* Joint::bodyOf(BodyShape* clip) const {
    // No clip, or a clip that has no body even after creation, means the ground body, so the joint
    // ties the other body to the world itself.
    if (!clip) return world->groundBody().get();
    clip->ensureCreated();
    return clip->b2body() ? clip->b2body().get() : world->groundBody().get();
}

void Joint::listenForRemoval(platform::DisplayObject* object) {
    if (object) listenWhileVisible(object, Event::REMOVED_FROM_STAGE, platform::listener(this, &Joint::handleTargetRemoved));
}

// Settles each side in turn: an object already set, then an instance name, then whatever body lies
// under this clip's origin. A side still without a body ends on the ground. Bodies and joints it
// depends on are created on the way, so this may run other clips' create().
void Joint::locateBodies() {
    world = Util::findAncestorOfClass<World>(this);
    if (!world) platform::throwNullReference();  // a configuration error: no joint is built
    world->ensureCreated();
    physics_ = world->physics();
    std::vector<const void*> exclude;
    // Counts the sides left to look up under the origin. With nothing named it reaches 2, and the
    // first body found becomes the first side, the next one the second.
    int searches = 0;
    if (!target1Object) target1Object = bodyShape1;
    if (!target1Object && !target1Name.empty()) {
        target1Object = findTarget(target1Name);
        bodyShape1 = platform::as<BodyShape>(target1Object);
    }
    // The first body is excluded so that the search for the second cannot return it again.
    if (bodyShape1) exclude.push_back(bodyShape1.get());
    else ++searches;
    // A mouse joint looks for no second body; buildJoint() ties it to the ground.
    if (type != "Mouse") {
        if (!target2Object()) setTarget2Object(bodyShape2);
        if (!target2Object() && !target2Name.empty()) {
            setTarget2Object(findTarget(target2Name));
            bodyShape2 = platform::as<BodyShape>(target2Object());
            target2Joint = platform::as<Joint>(target2Object());
        } else if (!bodyShape2 && !target2Joint) {
            ++searches;
        }
    }
    if (searches > 0 && stagePointer()) {
        // A body given already is never found again under the joint (a weld made in code for
        // its second body takes its first from what lies under it, not that body itself).
        if (bodyShape2) exclude.push_back(bodyShape2.get());
        const Point origin = localToGlobal(Point());
        for (auto& found : Util::getObjectsUnderPointByClass<BodyShape>(this, origin, searches, &exclude)) {
            if (!bodyShape1) {
                bodyShape1 = found;
                target1Object = found;
            } else {
                bodyShape2 = found;
                setTarget2Object(found);
            }
        }
    }
    body1_ = bodyOf(bodyShape1.get());
    if (target2Joint) {
        // The other joint must have located its own bodies first, because its first body becomes
        // this joint's second.
        if (!target2Joint->created) target2Joint->ensureCreated();
        bodyShape2 = target2Joint->bodyShape1;
    }
    body2_ = bodyOf(bodyShape2.get());
    // Without a second target the clip stands in for it, so the target point equals the joint
    // point. jointAxis() then has no direction to take from the two points.
    if (!target2Object()) setTarget2Object(Ref<platform::DisplayObject>(this));
    if (!pulleyGearPartner && !pulleyGearPartnerName.empty()) {
        pulleyGearPartner = platform::as<Joint>(findTarget(pulleyGearPartnerName));
        // The partner is created now because createJoint() needs its body for a pulley and its
        // finished joint for a gear.
        if (pulleyGearPartner && !pulleyGearPartner->created) pulleyGearPartner->ensureCreated();
    }
    listenForRemoval(target1Object.get());
    if (!target2IsSelf_) listenForRemoval(target2_.get());
    if (pulleyGearPartner) {
        listenForRemoval(pulleyGearPartner.get());
        // The partner's second target matters too, since a pulley hangs from it; this clip is
        // skipped so that it does not listen to itself.
        if (auto partnerTarget = pulleyGearPartner->target2Object(); partnerTarget && partnerTarget != this) {
            listenForRemoval(partnerTarget.get());
        }
    }
}

void Joint::createAnchorPoint() {
    if (!target1Object) return;
    // Stores this clip's origin in the first target's own coordinates, so the point travels and
    // turns with that body. A tweened clip stops here, because following the anchor would fight
    // its animation.
    anchorPoint = Util::localizePoint(*target1Object, *this);
    if (tweened) return;
    if (!world) platform::throwNullReference();
    world->anchorFollowers().add(*this, kKeepToAnchor, world->stepTime());
}

inline bool Joint::followedAlready(std::uint8_t way) const {
    if (way == kDriveMouseTarget) return false;
    // No parent or no target: nothing to place. A target under another parent: always placed.
    const platform::DisplayObjectContainer* parent = parentPointer();
    const platform::DisplayObject* target = target1Object.get();
    if (!parent || !target) return true;
    if (target->parentPointer() != parent) return false;
    // Any difference forces a new placing: another target, a moved target, a changed anchor, or
    // this clip moved by someone else, which puts it back on its anchor.
    return anchored_ == Anchored{target, target->transformStamp(), anchorPoint, transformStamp()};
}

void Joint::updateAnchorPoint(StepEvent&) {
    if (!followedAlready(0)) placeOnAnchor();
}

void Joint::placeOnAnchor() {
    platform::DisplayObjectContainer* parent = parentPointer();
    // A target under another parent is placed through both paths to the stage.
    if (target1Object->parentPointer() != parent) {
        const Point p = Util::localizePoint(*parent, *target1Object, anchorPoint);
        setX(p.x);
        setY(p.y);
        return;
    }
    // A sibling target (every placed joint's case) needs only its own transform; the placing
    // is remembered so that nothing is done while neither it, the anchor nor this clip moves.
    Anchored now{target1Object.get(), target1Object->transformStamp(), anchorPoint, 0};
    const Point p = target1Object->transformMatrix().transformPoint(anchorPoint);
    setX(p.x);
    setY(p.y);
    // Read after setX() and setY(), since the stamp has to be the one the placing left; an earlier
    // stamp would not match on the next check and the clip would be placed again each step.
    now.ownStamp = transformStamp();
    anchored_ = now;
}

// Leaves joint_ null, without an error, when the physics is gone, a body is missing or both sides
// are the same body, as when both fell back to the ground.
void Joint::createJoint() {
    if (!world || !physics_ || !physics_->alive()) return;
    if (!body1_ || !body2_ || body1_ == body2_) return;
    const double s = world->scale;
    // Turns a clip's origin into world coordinates and divides by the world's scale: at scale 30,
    // a clip at (60, 90) in the world gives (2, 3) metres.
    auto metres = [&](const platform::DisplayObject& object) {
        const Point p = Util::localizePoint(*world, object);
        return V2(p.x / s, p.y / s);
    };
    JointRequest request;
    request.type = type;
    request.body1 = body1_;
    request.body2 = body2_;
    request.jointPoint = metres(*this);
    request.targetPoint = metres(*target2Object());
    request.axis = V2(axisX, axisY);
    request.settings = stored_;
    request.settings.pulleyGearRatio = pulleyGearRatio;
    request.clip = this;
    if (type == "Pulley") {
        if (!pulleyGearPartner) return;
        request.partnerBody = pulleyGearPartner->b2body1().get();
        request.partnerTargetPoint = metres(*pulleyGearPartner->target2Object());
        request.partnerPoint = metres(*pulleyGearPartner);
    }
    joint_ = buildJoint(*physics_, request);
    // buildJoint() may have swapped the bodies in the request. Copying them back keeps b2body1()
    // and b2body2() in the joint's order, but bodyShape1 and bodyShape2 are not swapped with them.
    body1_ = request.body1;  // static body first for revolute and prismatic joints
    body2_ = request.body2;
    // A gear couples two finished joints, so it needs this one and the partner's; if either is
    // missing the joint simply works without a gear.
    if ((type == "Revolute" || type == "Prismatic") && joint_ && pulleyGearPartner && pulleyGearPartner->b2joint()) {
        gear_ = buildGearJoint(*physics_, joint_, pulleyGearPartner->b2joint().get(), pulleyGearRatio,
                               gearCollideConnected_, this);
    }
    if (!joint_) return;
    listenWhileVisible(this, GoodbyeJointEvent::GOODBYE_JOINT, platform::listener(this, &Joint::handleGoodbyeJoint));
    if (type == "Mouse" && tweened) {
        // A target remembered from an earlier joint must not be reused for the new one.
        mouseTarget_.reset();
        world->driveMouseTarget(*this);
    }
}

void Joint::updateMouseJointTarget(StepEvent&) {
    b2Joint* joint = b2joint().get();
    if (!joint || joint->GetType() != e_mouseJoint || !world) return;
    auto* mouse = static_cast<b2MouseJoint*>(joint);
    const World& w = *world;
    const platform::DisplayObjectContainer* parent = parentPointer();
    // The path to the world as it was (the same clips with the same transforms, still ending at
    // the world): nothing of it to work out again. With the same clip
    // transform at the same scale, the same target, which is set again all the same, as every
    // step sets it.
    const bool chainHeld = targetChain_.holds(parent, &w) && targetChain_.reachesTop();
    const bool same = chainHeld && mouseTarget_ && mouseTarget_->ownStamp == transformStamp() &&
                      mouseTarget_->scale == w.scale;
    if (!same) {
        if (!chainHeld) targetChain_.refresh(parent, &w);
        const Point p = targetChain_.reachesTop() ? targetChain_.forward().transformPoint(Point(x(), y()))
                                                  : Util::localizePoint(w, *this);
        const b2Vec2 target(static_cast<float>(p.x / w.scale), static_cast<float>(p.y / w.scale));
        // A clip outside its world is placed through the stage each step: nothing to keep.
        if (targetChain_.reachesTop()) mouseTarget_ = MouseTarget{target, transformStamp(), w.scale};
        else mouseTarget_.reset();
        // A scale of 0 or a broken transform gives a target that is not finite; the joint then
        // keeps the one it had.
        if (target.IsValid()) mouse->SetTarget(target);
        return;
    }
    if (mouseTarget_->target.IsValid()) mouse->SetTarget(mouseTarget_->target);
}

// Box2D has already freed the joint, or is about to, so the pointer is dropped here to keep a
// later destroy call from using it.
void Joint::handleGoodbyeJoint(GoodbyeJointEvent& event) {
    if (event.joint == joint_) joint_ = nullptr;
    else if (event.joint == gear_) gear_ = nullptr;
}

// Box2D cannot destroy joints while it is stepping, so the work is handed to the world. The
// captured Ref keeps this clip alive until it runs, and the callback goes through physics_ because
// destroy() clears world right after calling this.
void Joint::destroyJoint() {
    if (!joint_ || !world || !world->physics()) return;
    Ref<Joint> self(this);
    world->doOutsideTimeStep([self] {
        // The joint held at this moment: a goodbye may have cleared it meanwhile.
        if (self->joint_ && self->physics_) self->physics_->destroyJoint(self->joint_);
        self->joint_ = nullptr;
    });
}

void Joint::destroyGearJoint() {
    if (!gear_ || !world || !world->physics()) return;
    Ref<Joint> self(this);
    world->doOutsideTimeStep([self] {
        if (self->gear_ && self->physics_) self->physics_->destroyJoint(self->gear_);
        self->gear_ = nullptr;
    });
}

void Joint::destroy() {
    if (world) {
        // Both walks are left first, while world is still set, whatever state the world is in.
        world->anchorFollowers().remove(*this);
        world->mouseTargetFollowers().remove(*this);
    }
    if (world && world->created && !world->disabled && world->parentPointer()) {
        destroyConnector();
        // The gear goes before the joint, because a Box2D gear joint keeps pointers to the joints
        // it couples.
        destroyGearJoint();
        destroyJoint();
        if (spring()) destroySpring();
    }
    // The world holds this clip as a descendant: let go of it, or neither is ever freed.
    world = nullptr;
    pulleyGearPartner = nullptr;
}

// Reacts by what has left: losing the first target removes this whole clip, losing the second
// keeps the clip but drops its joints and connector, and losing the partner or its target ends a
// pulley entirely but otherwise only the gear.
void Joint::handleTargetRemoved(Event& event) {
    if (!world || !world->created) return;
    // remove() can release the last other reference to this clip while the method is still
    // running.
    Ref<Joint> keep(this);
    const void* gone = event.target();
    auto partnerTarget = pulleyGearPartner ? pulleyGearPartner->target2Object() : nullptr;
    if (target1Object && gone == target1Object.get()) {
        remove();
        return;
    }
    if (gone == target2Object().get()) {
        destroyJoint();
        destroyGearJoint();
        destroyConnector();
        if (type == "Pulley" && pulleyGearPartner) pulleyGearPartner->destroyConnector();
        return;
    }
    if ((pulleyGearPartner && gone == pulleyGearPartner.get()) || (partnerTarget && gone == partnerTarget.get())) {
        if (type == "Pulley") {
            destroyJoint();
            destroyConnector();
        } else {
            destroyGearJoint();
        }
    }
}

void Joint::createConnector() {
    if (connectorClassName.empty() || !target2Object() || !world) return;
    Ref<platform::DisplayObject> made;
    try {
        made = platform::createSymbol(connectorClassName, world.get());
    } catch (const platform::Error&) {
        return;  // a name that names no connector class leaves the joint without one
    }
    // Only a ConnectorLine takes the colour and thickness; other connectors keep their own look,
    // and a symbol that is no connector at all is dropped.
    auto line = platform::as<misc::ConnectorLine>(made);
    connector = platform::as<misc::Connector>(made);
    if (!connector) return;
    connector->from = Ref<platform::DisplayObject>(this);
    connector->to = target2Object();
    if (line) {
        line->color = connectorColor;
        line->thickness = connectorThickness;
    }
    // The connector becomes the world's child, not this clip's, so it does not leave with the clip
    // and destroyConnector() has to remove it.
    world->addChild(connector);
}

void Joint::destroyConnector() {
    if (!connector) return;
    Util::remove(connector.get());
    connector = nullptr;
}

void Joint::createSpring() {
    if (world) listenWhileVisible(world.get(), StepEvent::STEP, platform::listener(this, &Joint::updateSpring));
}

void Joint::destroySpring() {
    if (world) stopListening(world.get(), StepEvent::STEP, platform::listener(this, &Joint::updateSpring));
}

// Imitates a spring with the joint's motor, which must be enabled. The requested speed is far too
// high to reach and points against the displacement, so the motor pushes with its full limit, and
// that limit is set to the spring force. With k = 20, c = 1, x = 0.5 and v = -2 the limit is |10 -
// 2| = 8 and the speed -100000.
void Joint::updateSpring(StepEvent&) {
    b2Joint* j = b2joint().get();
    if (!j) return;
    const double k = springConstant, c = springDamping;
    auto speedFor = [](double x) { return static_cast<float>(x > 0 ? -100000.0 : 100000.0); };
    if (type == "Prismatic" && j->GetType() == e_prismaticJoint) {
        auto* p = static_cast<b2PrismaticJoint*>(j);
        const double x = p->GetJointTranslation(), v = p->GetJointSpeed();
        const double force = std::fabs(x * k + v * c);
        // A force that is not finite leaves the previous limit in place.
        if (std::isfinite(force)) p->SetMaxMotorForce(static_cast<float>(force));
        p->SetMotorSpeed(speedFor(x));
    } else if (type == "Revolute" && j->GetType() == e_revoluteJoint) {
        auto* r = static_cast<b2RevoluteJoint*>(j);
        const double x = r->GetJointAngle(), v = r->GetJointSpeed();
        const double torque = std::fabs(x * k + v * c);
        if (std::isfinite(torque)) r->SetMaxMotorTorque(static_cast<float>(torque));
        r->SetMotorSpeed(speedFor(x));
    } else if (type == "Line" && j->GetType() == e_wheelJoint) {
        auto* w = static_cast<b2WheelJoint*>(j);
        // Only the motor speed follows the displacement here; the torque limit is left alone.
        w->SetMotorSpeed(speedFor(w->GetJointTranslation()));
    }
}

void Joint1::create() {
    Joint::create();
    setVisible(false);
}

// The world's walk over its joints keeping to their anchors, with followedAlready inlined.
template class StepFollowers<Joint>;

}  // namespace kit
