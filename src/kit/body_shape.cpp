/*
 * Ties a display clip to a Box2D body and keeps the two in step. create() decides whether the clip
 * gets a body of its own or adds fixtures to another clip's body or the ground, and hands that
 * work to the world to run outside a time step. The builders attach the body and set `matrix`
 * before any shape is made, because shapes read both. Afterwards the follow functions write the
 * body's place and turn to the clip, skipping it when the remembered pose still holds, while
 * updateTween goes the other way and turns the clip's motion into body velocities.
 */
#include "kit/body_shape.h"

#include <cmath>
#include <sstream>

#include "kit/step_followers_walk.h"
#include "kit/world.h"
#include "misc/util.h"

namespace kit {

using misc::Util;
using platform::Matrix;
using platform::Point;
using platform::Ref;

BodyShape::BodyShape() = default;

BodyShape::~BodyShape() {
    // The body's user data points at this clip; a body that outlives it must not dangle.
    if (selfBody && b2body()) body_->GetUserData().pointer = 0;
}

bool BodyShape::setParameter(std::string_view name, const platform::Value& value) {
    return bodyParameterTable().set(*this, name, value);
}

platform::Value BodyShape::getParameter(std::string_view name) const { return bodyParameterTable().get(*this, name); }

double BodyShape::worldScale() const { return world ? world->scale : 1; }

void BodyShape::create() {
    world = Util::findAncestorOfClass<World>(this);
    if (!world || world->disabled) {
        world = nullptr;
        return;
    }
    world->ensureCreated();
    if (!regions.empty()) {
        // With regions "a,b" and "b" active, the clip is stored under both names and starts
        // active. Names are taken as written, so a space after a comma becomes part of the name.
        bool matched = false;
        std::stringstream names(regions);
        std::string name;
        while (std::getline(names, name, ',')) {
            world->regionStore[name].push_back(platform::WeakRef<BodyShape>(this));
            if (name == world->activeRegion) matched = true;
        }
        setActive(matched);
    }
    if (!customGravityName.empty()) {
        customGravity = platform::as<GravitySource>(Util::getDisplayObjectByPath(world.get(), customGravityName));
    }
    std::function<void()> builder;
    // The captured reference keeps the clip alive until the world runs the builder, which can be
    // after create() has returned.
    Ref<BodyShape> self(this);
    // The order of cases matters: ground shapes come first, then the types that get their own body
    // even inside another body clip, and the rest join the nearest enclosing one. Under a disabled
    // ancestor no builder is set and nothing is built.
    if (isGround) {
        builder = [self] { self->createShapes(); };
    } else if (type() == "Kinematic" || type() == "Animated") {
        builder = [self] { self->createBody(); };
    } else {
        Ref<BodyShape> ancestor = Util::findAncestorOfClass<BodyShape>(this);
        if (!ancestor) {
            builder = [self] { self->createBody(); };
        } else if (!ancestor->disabled) {
            // The ancestor is created first because its world and owner are read next. Taking its
            // body() rather than the ancestor itself flattens nesting: if B is a part of A, a clip
            // inside B gets A as its owner too.
            ancestor->ensureCreated();
            if (ancestor->world == world) {
                owner_ = platform::WeakRef<BodyShape>(ancestor->body());
                builder = [self] { self->createShapes(); };
            } else {
                builder = [self] { self->createBody(); };
            }
        }
    }
    if (builder) world->doOutsideTimeStep(builder);
    ScrollerChild::create();
}

void BodyShape::createBody() {
    if (!world || !world->physics()) return;
    selfBody = true;
    owner_ = platform::WeakRef<BodyShape>(this);
    const Matrix m = Util::localizeMatrix(*world, *this);
    matrix = m;
    const double s = world->scale;
    const BodySettings& st = stored();
    b2BodyDef def;
    // Display pixels become physics units here: at a world scale of 30, a clip at x = 60 puts its
    // body at 2.
    def.position.Set(static_cast<float>(m.tx / s), static_cast<float>(m.ty / s));
    def.angle = static_cast<float>(std::atan2(m.b, m.a));
    def.linearVelocity = st.linearVelocity.toB2();
    def.angularVelocity = static_cast<float>(st.angularVelocity);
    def.linearDamping = static_cast<float>(st.linearDamping);
    def.angularDamping = static_cast<float>(st.angularDamping);
    def.awake = st.awake;
    def.fixedRotation = st.fixedRotation;
    def.bullet = st.bullet;
    def.enabled = st.active;
    def.allowSleep = st.autoSleep;
    def.type = typeStringToInt(st.type);
    def.userData.pointer = clipPointer(this);
    b2Body* created = world->physics()->createBody(def);
    attachBody(world->physics(), created);
    // Keep only scale and skew: the body's position and angle carry the rest.
    const double k = std::atan2(-m.c, m.d) - std::atan2(m.b, m.a);
    // k is the skew, the direction of the y axis less that of the x axis. A clip turned by 30
    // degrees and scaled by 2 has k = 0 and gives 2, 0, 0, 2. Leaving the turn in would apply it
    // twice to every fixture, since the body's angle already has it.
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    matrix = Matrix(sx, 0, -sy * std::sin(k), sy * std::cos(k), 0, 0);
    startFixtureList();
    createBufferedShapes();
    shapes();
    // This follows the shapes because Box2D recomputes a body's mass data when a fixture with
    // density is added.
    world->physics()->setInertiaScale(created, st.inertiaScale);
    setUpdateMethod();
}

void BodyShape::createShapes() {
    if (!world || !world->physics()) return;
    if (isGround) {
        // Nothing of the clip's placement goes into the ground body, so the matrix keeps all of
        // it, position and turn included.
        matrix = Util::localizeMatrix(*world, *this);
        owner_ = platform::WeakRef<BodyShape>(this);
        attachBody(world->physics(), world->groundBody().get());
    } else {
        Ref<BodyShape> owner(body());
        if (!owner) return;
        owner->ensureCreated();
        // An owner whose own body waits for the end of the step has none yet: the part then
        // gets no fixtures rather than failing.
        if (!owner->b2body()) return;
        attachBody(world->physics(), owner->b2body().get());
        // The clip is first placed within its owner, then takes the owner's scale and skew. A part
        // at x = 50 in an owner scaled by 2 ends up 100 pixels from the body's origin.
        matrix = Util::localizeMatrix(*owner, *this);
        matrix.concat(owner->matrix);
    }
    // destroy() reads this flag: a part takes away only its own fixtures and leaves the shared
    // body alone.
    selfBody = false;
    startFixtureList();
    shapes();
    createBufferedShapes();
}

void BodyShape::destroy() {
    customGravity = nullptr;
    if (world) world->bodyFollowers().remove(*this);
    if (world && world->created && !world->disabled && world->parentPointer()) {
        if (selfBody) {
            destroyBody();
        } else if (BodyShape* owner = body(); owner && !owner->disabled && (owner->created || isGround)) {
            destroyShapes();
        }
        // Detaching is queued after the removal above, which still needs the body, the fixture
        // list and the world when it runs.
        Ref<BodyShape> self(this);
        world->doOutsideTimeStep([self] {
            self->detachBody();
            self->world = nullptr;
        });
    } else {
        detachBody();
        world = nullptr;
    }
}

void BodyShape::destroyBody() {
    Ref<BodyShape> self(this);
    world->doOutsideTimeStep([self] {
        // The body is looked up when the call runs, not when it is queued, as it may be gone by
        // then.
        if (self->b2body()) self->physics()->destroyBody(self->body_);
    });
}

void BodyShape::destroyShapes() {
    Ref<BodyShape> self(this);
    world->doOutsideTimeStep([self] {
        for (b2Fixture* f : self->b2fixtures()) self->physics()->destroyFixture(f);
    });
}

// Following the body ------------------------------------------------------------------------

void BodyShape::setUpdateMethod() {
    if (!world) return;
    World* w = world.get();
    // Both ways of following are cleared first, because a change of type calls this again and must
    // not leave the old one running.
    w->bodyFollowers().remove(*this);
    stopListening(w, StepEvent::STEP, platform::listener(this, &BodyShape::updateTween));
    const std::string& t = type();
    if (t == "Static") return;
    if (t == "Animated") {
        listenWhileVisible(w, StepEvent::STEP, platform::listener(this, &BodyShape::updateTween), false, 2);
    } else {
        w->bodyFollowers().add(*this, parentPointer() == w ? kFollowSimply : kFollowNested, w->stepTime());
    }
}

inline bool BodyShape::poseFollowed(const b2Body& body, const FollowedPose& last) const {
    const b2Vec2& p = body.GetPosition();
    // The comparison is exact on purpose: a resting body repeats the same values and is skipped,
    // while the smallest move is written.
    return last.valid && p.x == last.position.x && p.y == last.position.y && body.GetAngle() == last.angle &&
           transformStamp() == last.transformStamp && world->scale == last.scale;
}

inline bool BodyShape::followedAlready(std::uint8_t way) const {
    // Without physics or a body there is nothing to follow, so the clip counts as up to date.
    if (!physicsAlive() || !body_) return true;
    if (way == kFollowSimply) return poseFollowed(*body_, followed_);
    // updateBodyMatrix writes position and turn only while positionOnlyFollow_ holds and the
    // matrix is the one of the last full write, else it writes in full: either way, the same
    // write from the same inputs changes nothing.
    if (!poseFollowed(*body_, positionOnlyFollow_ ? followed_ : fullFollowed_)) return false;
    const platform::DisplayObjectContainer* parent = parentPointer();
    return parent && parent != world.get() && followChain_.holds(parent, world.get()) && matrix == followedMatrix_;
}

void BodyShape::follow(std::uint8_t way, StepEvent& event) {
    if (way == kFollowSimply) updateBodyMatrixSimple(event);
    else updateBodyMatrix(event);
}

void BodyShape::updateBodyMatrixSimple(StepEvent&) {
    b2Body* b = b2body().get();
    if (!b) return;
    if (poseFollowed(*b, followed_)) return;
    const double s = world->scale;
    const b2Vec2 p = b->GetPosition();
    setX(p.x * s);
    setY(p.y * s);
    const double degrees = b->GetAngle() * Util::R2D;
    // A body's angle keeps growing as it spins, so 450 degrees is written as 90.
    setRotation(std::abs(degrees) < 360 ? degrees : std::fmod(degrees, 360.0));  // fmod leaves these as they are
    // Remembered after the setters, so that the stamp is the one this write left behind; an
    // earlier stamp would make the clip look changed at the next step.
    rememberFollowed(*b);
}

void BodyShape::rememberFollowed(const b2Body& body) {
    followed_ = {body.GetPosition(), body.GetAngle(), world->scale, transformStamp(), true};
    // A partial write makes the pose of the last full write out of date.
    fullFollowed_.valid = false;
}

void BodyShape::updateBodyMatrix(StepEvent&) {
    b2Body* b = b2body().get();
    if (!b) return;
    const double s = world->scale;
    const b2Vec2 position = b->GetPosition();
    const double angle = b->GetAngle();
    platform::DisplayObjectContainer* parent = parentPointer();
    const bool nested = parent && parent != world.get();
    const bool chainMoved = nested && !followChain_.holds(parent, world.get()) && followChain_.refresh(parent, world.get());
    if (nested && !chainMoved && positionOnlyFollow_ && matrix == followedMatrix_) {
        // Scale and skew stay as the last full write left them; only place and turn change.
        if (poseFollowed(*b, followed_)) return;
        // The body's place is in world pixels and the clip's is in its parent's, hence the inverse
        // of the chain.
        const Point p = followChain_.inverse().transformPoint(Point(position.x * s, position.y * s));
        setX(p.x);
        setY(p.y);
        setRotation((angle + followChain_.turn()) * Util::R2D);
        rememberFollowed(*b);
        return;
    }
    // The order counts: scale and skew, then the body's turn, then its place, then the way back
    // into the parent. Turning after the move would swing the clip around the world's origin.
    Matrix n = matrix;
    n.rotate(std::fmod(angle, Util::PI2));
    n.translate(position.x * s, position.y * s);
    if (nested) n.concat(followChain_.inverse());
    setTransformMatrix(n);
    followed_.valid = false;  // the next position-only write is done in full once
    // Only a nested clip's write is passed over when nothing changed (its chain is checked).
    fullFollowed_ = {position, b->GetAngle(), s, transformStamp(), nested};
    followedMatrix_ = matrix;
    // The short write is enough only if turning the body cannot alter the clip's scale or skew.
    // That needs a parent chain that is a similarity and a matrix without skew or mirroring;
    // otherwise each change needs the full write.
    positionOnlyFollow_ = nested && followChain_.similarity() && matrix.b == 0 && matrix.c == 0 && matrix.a > 0 &&
                          matrix.d > 0;
}

void BodyShape::updateTween(StepEvent&) {
    b2Body* b = b2body().get();
    if (!b) return;
    const double s = world->scale;
    const V2 p = V2::fromB2(b->GetPosition());
    const double a = b->GetAngle();
    const Point origin = Util::localizePoint(*world, *this);
    const V2 t(origin.x / s, origin.y / s);
    const double theta = Util::findBetterAngleTarget(a * Util::R2D, Util::localizeRotation(*world, *this)) * Util::D2R;
    const V2 d = V2::subtract(t, p);
    V2 velocity;
    double spin = 0;
    if (d.length() > b2_maxTranslation || theta - a > b2_maxRotation) {
        syncTransform();
    } else {
        // The velocity closes the gap in one step: 0.1 units with a time step of 0.05 gives 2.
        // After a jump it stays zero, so the body is not carried past the clip.
        velocity = V2::divideN(d, world->timeStep);
        spin = (theta - a) / world->timeStep;
    }
    // A time step of zero makes the divisions infinite or NaN; the body then keeps its present
    // velocities.
    if (!velocity.isFinite() || !std::isfinite(spin)) return;
    // Needed even at zero velocity, which by itself does not wake a sleeping Box2D body.
    b->SetAwake(true);
    b->SetLinearVelocity(velocity.toB2());
    b->SetAngularVelocity(static_cast<float>(spin));
}

void BodyShape::syncTransform() {
    if (!b2body() || !world) return;
    // Only place and turn go to the body; the fixtures keep the scale and skew they were built
    // with.
    const Matrix f = Util::localizeMatrix(*world, *this);
    const double s = world->scale;
    physics()->setTransform(body_, b2Vec2(static_cast<float>(f.tx / s), static_cast<float>(f.ty / s)),
                            static_cast<float>(std::atan2(f.b, f.a)));
}

void BodyShape::modifyGravity(V2& g) const {
    g.multiplyN(gravityScale);
    if (gravityAngle != 0) g.rotate(gravityAngle * Util::D2R);
}

// Finds the nearest clip, starting with this one, that is not a guide shape. It falls back to this
// clip, so callers need no null check.
BodyShape* BodyShape::findGuideOwner() {
    for (platform::DisplayObject* o = this; o; o = o->parentPointer()) {
        auto* clip = dynamic_cast<BodyShape*>(o);
        if (clip && !clip->isGuideShape) return clip;
    }
    return this;
}

// The world's walk over its following clips, with followedAlready inlined.
template class StepFollowers<BodyShape>;

}  // namespace kit
