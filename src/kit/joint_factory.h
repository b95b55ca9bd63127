#pragma once
// Builds one Box2D joint from a joint clip's type string and parameters, absorbing what Box2D
// 2.4 does differently from the engine the toolkit was written for: a rope is a distance joint
// with a maximum length and no stiffness, springs are given as frequency and damping ratio,
// and every number is checked before Box2D sees it.

#include <string>

#include <box2d/b2_joint.h>

#include "kit/physics_world.h"
#include "kit/v2.h"

namespace kit {

struct JointSettings {
    bool collideConnected = false;
    bool enableLimit = false;
    bool enableMotor = false;
    double lowerLimit = 0;
    double upperLimit = 0;
    double maxForce = 0;
    double maxTorque = 0;
    double motorSpeed = 0;
    double frequencyHz = 5;
    double dampingRatio = 0.7;
    double pulleyGearRatio = 1;
};

struct JointRequest {
    std::string type;            // "Distance", "Line", "Mouse", ... ; anything else builds nothing
    b2Body* body1 = nullptr;     // may be swapped with body2 ("static body first")
    b2Body* body2 = nullptr;
    V2 jointPoint;               // J: the joint clip's origin, metres
    V2 targetPoint;              // T: the second target's origin, metres
    V2 axis;                     // (axisX, axisY); both 0 means from J towards T
    JointSettings settings;
    // Pulley: the partner joint's first body, its second target's origin and its own origin.
    b2Body* partnerBody = nullptr;
    V2 partnerTargetPoint;
    V2 partnerPoint;
    platform::EventDispatcher* clip = nullptr;  // user data of the joint
};

// The joint, or null when the type builds none or the request is not valid.
b2Joint* buildJoint(PhysicsWorld& world, JointRequest& request);

// A gear joint coupling two revolute or prismatic joints; null when either is not one.
b2Joint* buildGearJoint(PhysicsWorld& world, b2Joint* first, b2Joint* second, double ratio, bool collideConnected,
                        platform::EventDispatcher* clip);

// The axis used for "Line" and "Prismatic": the given one, or from J towards T, normalised.
// A zero-length direction falls back to straight down the screen.
V2 jointAxis(const JointRequest& request);

}  // namespace kit
