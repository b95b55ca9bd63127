#pragma once
// The parameters of a joint clip. Accessors write to the live Box2D joint when there is one
// (and then store nothing) and otherwise store the value; getters read the live joint, or the
// stored value once the joint is gone. Placed joint clips assign all 27 parameters by name, in
// alphabetical order, through jointParameterTable().

#include <cstdint>
#include <string>

#include <box2d/b2_joint.h>

#include "kit/joint_factory.h"
#include "kit/parameter_table.h"
#include "kit/physics_world.h"

namespace kit {

class JointParameters {
public:
    virtual ~JointParameters() = default;

    // Plain fields.
    double axisX = 0;
    double axisY = 0;
    std::string connectorClassName;
    std::uint32_t connectorColor = 0x888888;
    double connectorThickness = 2;
    std::string pulleyGearPartnerName;
    double pulleyGearRatio = 1;
    double springConstant = 0;
    double springDamping = 0;
    std::string target1Name;
    std::string target2Name;
    bool tweened = false;
    std::string type = "None";

    // Accessors.
    bool collideConnected() const;
    void setCollideConnected(bool v);
    double lowerLimit() const;
    void setLowerLimit(double v);
    double upperLimit() const;
    void setUpperLimit(double v);
    double maxForce() const;
    void setMaxForce(double v);
    double maxTorque() const;
    void setMaxTorque(double v);
    double motorSpeed() const;
    void setMotorSpeed(double v);
    bool enableLimit() const;
    void setEnableLimit(bool v);
    bool enableMotor() const;
    void setEnableMotor(bool v);
    bool spring() const { return spring_; }
    void setSpring(bool v);
    double frequencyHz() const;
    void setFrequencyHz(double v);
    double dampingRatio() const;
    void setDampingRatio(double v);
    bool gearCollideConnected() const;
    void setGearCollideConnected(bool v);

    // The stored values, as the joint definition takes them.
    const JointSettings& stored() const { return stored_; }
    bool storedGearCollideConnected() const { return gearCollideConnected_; }

    // The live joints: null when none was built, after they were destroyed, or once the world
    // is gone.
    Checked<b2Joint> b2joint() const { return physicsAlive() ? joint_ : nullptr; }
    Checked<b2Joint> b2gear() const { return physicsAlive() ? gear_ : nullptr; }
    PhysicsWorld* physics() const { return physics_.get(); }

    virtual void setDisabledParameter(bool v) { disabledParameter_ = v; }
    virtual bool disabledParameter() const { return disabledParameter_; }
    virtual void setFocusOnParameter(bool v) { focusOnParameter_ = v; }
    virtual bool focusOnParameter() const { return focusOnParameter_; }

protected:
    virtual void createSpring() {}
    virtual void destroySpring() {}

    bool physicsAlive() const { return physics_ && physics_->alive(); }

    JointSettings stored_;
    bool gearCollideConnected_ = false;
    bool spring_ = false;
    platform::Ref<PhysicsWorld> physics_;
    b2Joint* joint_ = nullptr;
    b2Joint* gear_ = nullptr;

private:
    bool disabledParameter_ = false;
    bool focusOnParameter_ = false;
};

// Box2D 2.4 has no setter for a live joint's collide-connected flag; this writes it and makes
// the contacts between the two bodies be filtered again.
void setCollideConnectedFlag(b2Joint* joint, bool collide);

// The 27 parameters of a placed joint clip, by name, in alphabetical order.
const ParameterTable<JointParameters>& jointParameterTable();

}  // namespace kit
