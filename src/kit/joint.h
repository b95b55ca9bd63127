#pragma once
// Joint: a clip that joins two bodies of its World with one Box2D joint. It finds its bodies
// by instance name or under its own origin, builds the joint from its position, its second
// target's position and its parameters, keeps itself on its anchor on the first body (or
// drives a mouse joint's target when its clip is animated), and lets go of the joint when a
// target leaves the stage, when Box2D destroys it with a body, or when it leaves itself.

#include <cstdint>
#include <optional>
#include <string>

#include "kit/joint_parameters.h"
#include "kit/parent_chain.h"
#include "kit/physics_events.h"
#include "misc/connector.h"
#include "misc/scroller.h"

namespace kit {

class World;
class BodyShape;

class Joint : public misc::ScrollerChild, public JointParameters {
public:
    Joint();
    ~Joint() override;

    void create() override;
    void destroy() override;

    platform::Ref<World> world;
    platform::Ref<platform::DisplayObject> target1Object;
    platform::Ref<BodyShape> bodyShape1;
    Checked<b2Body> b2body1() const { return physicsAlive() ? body1_ : nullptr; }
    platform::Ref<platform::DisplayObject> target2Object() const;
    void setTarget2Object(platform::Ref<platform::DisplayObject> object);
    platform::Ref<Joint> target2Joint;
    platform::Ref<BodyShape> bodyShape2;
    Checked<b2Body> b2body2() const { return physicsAlive() ? body2_ : nullptr; }
    platform::Ref<Joint> pulleyGearPartner;
    platform::Point anchorPoint;
    platform::Ref<misc::Connector> connector;

    void locateBodies();
    void createJoint();
    void createAnchorPoint();
    void updateAnchorPoint(StepEvent& event);
    // The world walks its joints in two ways (StepFollowers): those keeping to their anchors
    // after each step, and the animated mouse joints setting their targets before it.
    static constexpr std::uint8_t kKeepToAnchor = 0, kDriveMouseTarget = 1;
    bool followsIn(const void* w) const { return world.get() == w; }
    // True when the walk's work would change nothing now (a mouse target is always set).
    // Defined with the walk, into which it is inlined.
    [[gnu::always_inline]] inline bool followedAlready(std::uint8_t way) const;
    // Called by the walk only when followedAlready found something to do.
    void follow(std::uint8_t way, StepEvent& event) {
        if (way == kDriveMouseTarget) updateMouseJointTarget(event);
        else placeOnAnchor();
    }
    // Sets a mouse joint's Box2D target to the clip's place in the world.
    void updateMouseJointTarget(StepEvent& event);
    void destroyJoint();
    void destroyGearJoint();
    void createConnector();
    void destroyConnector();
    void updateSpring(StepEvent& event);
    void handleTargetRemoved(platform::Event& event);
    void handleGoodbyeJoint(GoodbyeJointEvent& event);

    // Assigns one of the 27 parameters by name with a runtime value; false for other names.
    bool setParameter(std::string_view name, const platform::Value& value);

    void setDisabledParameter(bool v) override { disabled = v; }
    bool disabledParameter() const override { return disabled; }
    void setFocusOnParameter(bool v) override { focusOn = v; }
    bool focusOnParameter() const override { return focusOn; }

    std::string className() const override { return "Joint"; }

protected:
    void createSpring() override;
    void destroySpring() override;

private:
    platform::Ref<platform::DisplayObject> findTarget(const std::string& name) const;
    b2Body* bodyOf(BodyShape* clip) const;
    void listenForRemoval(platform::DisplayObject* object);
    // Puts the clip on its anchor on its first target; needs a parent and a target.
    void placeOnAnchor();

    // What the clip was last placed from (a sibling target's transform and the anchor), and
    // the clip's own transform stamp that placing left.
    struct Anchored {
        const platform::DisplayObject* target;
        platform::TransformStamp targetStamp;
        platform::Point anchor;
        platform::TransformStamp ownStamp;
        bool operator==(const Anchored&) const = default;
    };
    std::optional<Anchored> anchored_;
    // The path from this clip's parent up to the world, for a mouse joint's target each step,
    // and the target last worked out with the clip's transform stamp and the world's scale
    // it came from: while they and the path stay, the target is the same.
    ParentChain targetChain_;
    struct MouseTarget {
        b2Vec2 target;
        platform::TransformStamp ownStamp;
        double scale;
    };
    std::optional<MouseTarget> mouseTarget_;
    b2Body* body1_ = nullptr;
    b2Body* body2_ = nullptr;
    platform::Ref<platform::DisplayObject> target2_;
    bool target2IsSelf_ = false;
};

// The content package's joint symbol: a Joint that hides its clip once built.
class Joint1 : public Joint {
public:
    void create() override;
    std::string className() const override { return "Joint1"; }
};

}  // namespace kit
