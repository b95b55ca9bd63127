#pragma once
// The physical parameters of a body clip. Before the clip's body exists every setter only
// stores its value; afterwards body parameters go to the live body and fixture parameters to
// every fixture of the clip's list, and nothing is stored (so a clip created again starts from
// the values stored before). Placed clips assign all 37 parameters by name, in alphabetical
// order, through bodyParameterTable().

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "kit/parameter_table.h"
#include "kit/physics_world.h"
#include "kit/v2.h"

namespace kit {

// The stored values behind the accessors, with the defaults every body clip starts from.
struct BodySettings {
    bool active = true;
    double angularDamping = 0;
    double angularVelocity = 0;
    bool autoSleep = true;
    bool awake = true;
    bool bubbleContacts = true;
    bool bullet = false;
    std::int32_t categoryBits = 1;
    double conveyorBeltSpeed = 0;
    double density = 1;
    bool fixedRotation = false;
    double friction = 0.2;
    std::int32_t groupIndex = 0;
    double inertiaScale = 1;
    bool isSensor = false;
    double linearDamping = 0;
    V2 linearVelocity;
    std::int32_t maskBits = 0xFFFF;
    bool reportBeginContact = false;
    bool reportEndContact = false;
    bool reportPostSolve = false;
    bool reportPreSolve = false;
    double restitution = 0;
    bool tweened = false;
    std::string type = "Dynamic";
};

// "Static", "Kinematic", "Dynamic", "Animated" (a kinematic body driven by its clip); any
// other string is a static body.
b2BodyType typeStringToInt(std::string_view type);

// Collision bits given as a number or as an integer literal string ("0x0010" is 16); a string
// that is not a number gives 0.
std::int32_t parseBits(const platform::Value& value);

class BodyParameters {
public:
    virtual ~BodyParameters() = default;

    // Plain fields assigned with the parameters.
    bool allowDragging = true;
    bool applyGravity = true;
    std::string customGravityName;
    double gravityAngle = 0;
    bool gravityMod = false;
    double gravityScale = 1;
    bool isGround = false;
    bool isGuideShape = false;
    std::string regions;

    // Accessors: live once the body (or fixture list) exists, stored before.
    bool active() const;
    void setActive(bool v);
    double angularDamping() const;
    void setAngularDamping(double v);
    double angularVelocity() const;
    void setAngularVelocity(double v);
    bool autoSleep() const;
    void setAutoSleep(bool v);
    bool awake() const;
    void setAwake(bool v);
    bool bullet() const;
    void setBullet(bool v);
    bool fixedRotation() const;
    void setFixedRotation(bool v);
    double linearDamping() const;
    void setLinearDamping(double v);
    double linearVelocityX() const;
    void setLinearVelocityX(double v);
    double linearVelocityY() const;
    void setLinearVelocityY(double v);
    V2 linearVelocity() const;
    void setLinearVelocity(const V2& v);

    const std::string& type() const { return stored_.type; }
    void setType(std::string v);
    bool tweened() const { return stored_.tweened; }
    void setTweened(bool v);
    double inertiaScale() const { return stored_.inertiaScale; }
    void setInertiaScale(double v) { stored_.inertiaScale = v; }
    std::int32_t groupIndex() const { return stored_.groupIndex; }
    void setGroupIndex(std::int32_t v) { stored_.groupIndex = v; }

    double friction() const;
    void setFriction(double v);
    double restitution() const;
    void setRestitution(double v);
    double density() const;
    void setDensity(double v);
    bool isSensor() const;
    void setIsSensor(bool v);
    std::int32_t categoryBits() const;
    void setCategoryBits(std::int32_t v);
    std::int32_t maskBits() const;
    void setMaskBits(std::int32_t v);
    bool reportBeginContact() const;
    void setReportBeginContact(bool v);
    bool reportEndContact() const;
    void setReportEndContact(bool v);
    bool reportPreSolve() const;
    void setReportPreSolve(bool v);
    bool reportPostSolve() const;
    void setReportPostSolve(bool v);
    bool bubbleContacts() const;
    void setBubbleContacts(bool v);
    double conveyorBeltSpeed() const;
    void setConveyorBeltSpeed(double v);

    // The stored values (the body definition and new fixtures are made from these).
    const BodySettings& stored() const { return stored_; }
    BodySettings& stored() { return stored_; }

    // The live objects: null before creation, after destruction and once the world is gone.
    Checked<b2Body> b2body() const;
    bool hasFixtureList() const { return fixtures_.has_value() && physicsAlive(); }
    std::vector<b2Fixture*> b2fixtures() const;
    PhysicsWorld* physics() const { return physics_.get(); }

    // Entity and ScrollerChild fields that the generated setters assign with the rest.
    virtual void setDisabledParameter(bool v) { disabledParameter_ = v; }
    virtual bool disabledParameter() const { return disabledParameter_; }
    virtual void setFocusOnParameter(bool v) { focusOnParameter_ = v; }
    virtual bool focusOnParameter() const { return focusOnParameter_; }

protected:
    // Called when `type` changes on a clip that owns its body (re-chooses the step listener).
    virtual void typeChanged() {}
    virtual bool ownsBody() const { return false; }

    void attachBody(platform::Ref<PhysicsWorld> physics, b2Body* body);
    void startFixtureList() { fixtures_.emplace(); }
    void addFixture(b2Fixture* fixture) { if (fixtures_) fixtures_->push_back(fixture); }
    void detachBody();
    bool physicsAlive() const { return physics_ && physics_->alive(); }
    b2Fixture* firstFixture() const;
    template <class F> void forEachFixture(F f) const {
        if (!hasFixtureList()) return;
        for (b2Fixture* fixture : *fixtures_) f(fixture);
    }

    BodySettings stored_;
    platform::Ref<PhysicsWorld> physics_;
    b2Body* body_ = nullptr;
    std::optional<std::vector<b2Fixture*>> fixtures_;

private:
    bool disabledParameter_ = false;
    bool focusOnParameter_ = false;
};

// The 37 parameters of a placed body clip, by name, in alphabetical order.
const ParameterTable<BodyParameters>& bodyParameterTable();

}  // namespace kit
