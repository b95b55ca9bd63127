#pragma once
// World: one Box2D world and the clip that holds everything simulated in it; every level
// extends it. It steps Box2D once per frame with a fixed time step, adds gravity to the bodies
// itself, runs the work that had to wait for the step's end, groups bodies into regions,
// starts touch dragging, and (through Scroller) is the camera as well.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/gravity_source.h"
#include "kit/physics_world.h"
#include "kit/step_followers.h"
#include "kit/v2.h"
#include "misc/scroller.h"

namespace kit {

class BodyShape;
class Joint;

class World : public misc::Scroller {
public:
    World();
    ~World() override;

    // Parameters a level may set before it is created.
    double scale = 60;
    double timeStep = 0.05;
    std::int32_t velocityIterations = 10;
    std::int32_t positionIterations = 10;
    double gravityX = 0;
    double gravityY = 10;
    bool allowSleep = true;
    bool allowDragging = true;
    bool paused = false;
    bool orientToGravity = false;
    bool debugDraw = false;
    std::string dragMethod = "Mouse";
    std::string activeRegion;

    V2 baseGravity;
    platform::Ref<GravitySource> customGravity;
    std::map<std::string, std::vector<platform::WeakRef<BodyShape>>> regionStore;
    platform::Ref<Joint> dragJoint;

    static double dragJointStrength;
    static double dragJointMassFactor;

    void create() override;
    void destroy() override;
    double scrollRotation() override;

    // The Box2D world: a checked null before create and after destroy.
    Checked<b2World> b2world() const { return physics_ && physics_->alive() ? physics_->b2().get() : nullptr; }
    platform::Ref<PhysicsWorld> physics() const { return physics_; }
    Checked<b2Body> groundBody() const { return physics_ ? physics_->groundBody() : Checked<b2Body>(); }

    void step(platform::Event& event);
    void step();
    // Runs f now, or right after the current step while Box2D is stepping.
    void doOutsideTimeStep(std::function<void()> f);
    void enableRegion(const std::string& name);

    void applyGravityToWorld(StepEvent& event);

    // The clips following their bodies each step (after the step, at priority -10) and the
    // joints keeping to their anchors (at -20), each walked by one listener of this world.
    StepFollowers<BodyShape>& bodyFollowers() { return bodyFollowers_; }
    StepFollowers<Joint>& anchorFollowers() { return anchorFollowers_; }
    // The animated mouse joints that set their Box2D target from their clip each step, before
    // Box2D's step (at priority 1, which no other listener uses). The walk's listener is
    // registered with the first of them, so a world without any pays nothing.
    void driveMouseTarget(Joint& joint);
    StepFollowers<Joint>& mouseTargetFollowers() { return mouseTargetFollowers_; }
    // The step counter a clip that starts following now is stamped with.
    int stepTime() const { return physics_ ? physics_->stepTime() : 0; }
    void followBodies(StepEvent& event);
    void followAnchors(StepEvent& event);
    void followMouseTargets(StepEvent& event);
    V2 getGravityFor(const V2& p, b2Body* body = nullptr, BodyShape* clip = nullptr);

    // Touch dragging.
    void handleDragStart(platform::Event& event);
    void createDragJoint(BodyShape& clip);
    void handleDragStep(platform::Event& event);
    void handleDragStop(platform::Event& event);

    std::string className() const override { return "World"; }

private:
    struct KinematicDrag {
        platform::Ref<BodyShape> body;
        std::string type;
        bool autoSleep = true;
        platform::Point offset;
    };
    void endDragListeners(BodyShape* dragged);
    platform::Ref<PhysicsWorld> physics_;
    std::optional<KinematicDrag> kDrag_;
    platform::WeakRef<BodyShape> dragged_;
    StepFollowers<BodyShape> bodyFollowers_{this};
    StepFollowers<Joint> anchorFollowers_{this};
    StepFollowers<Joint> mouseTargetFollowers_{this};
    bool mouseTargetsListened_ = false;
};

// The toolkit's root clip for the application: initialises the input state with the stage.
class ToolkitRoot : public misc::Entity {
public:
    void create() override;
    std::string className() const override { return "ToolkitRoot"; }
};

}  // namespace kit
