#pragma once
// A ragdoll of boxes and a circle head on revolute joints with limits, built in code: the
// toolkit demo's figure and the benchmark's load. Limb and Head are body clip classes that
// build a box and a circle from their drawing.

#include <cstdint>

#include "kit/body_shape.h"
#include "kit/joint.h"
#include "platform/display/sprite.h"

namespace kit {

// A clip of class T with a filled rectangle (or circle) centred on its origin.
template <class T>
platform::Ref<T> drawnBody(double x, double y, double width, double height, std::uint32_t color, bool round = false) {
    auto clip = platform::make<T>();
    clip->graphics().beginFill(color);
    if (round) {
        clip->graphics().drawCircle(0, 0, width / 2);
    } else {
        clip->graphics().drawRect(-width / 2, -height / 2, width, height);
    }
    clip->graphics().endFill();
    clip->setX(x);
    clip->setY(y);
    return clip;
}

// The rig clip at (x, y) in its parent's pixels; its torso is named "torso".
template <class Limb, class Head>
platform::Ref<platform::Sprite> buildRagdoll(double x, double y, std::uint32_t color) {
    struct Part {
        const char* name;
        double x, y, width, height;
        bool head;
    };
    struct Hinge {
        const char* first;
        const char* second;
        double x, y, lower, upper;
    };
    static const Part parts[] = {
        {"torso", 0, 0, 16, 36, false},       {"head", 0, -28, 18, 18, true},
        {"upperArmL", -12, -6, 7, 20, false}, {"lowerArmL", -12, 14, 6, 20, false},
        {"upperArmR", 12, -6, 7, 20, false},  {"lowerArmR", 12, 14, 6, 20, false},
        {"thighL", -5, 28, 8, 22, false},     {"shinL", -5, 50, 7, 22, false},
        {"thighR", 5, 28, 8, 22, false},      {"shinR", 5, 50, 7, 22, false},
    };
    static const Hinge hinges[] = {
        {"head", "torso", 0, -19, -0.5, 0.5},        {"upperArmL", "torso", -12, -15, -2.5, 2.5},
        {"lowerArmL", "upperArmL", -12, 4, -2.2, 0}, {"upperArmR", "torso", 12, -15, -2.5, 2.5},
        {"lowerArmR", "upperArmR", 12, 4, 0, 2.2},   {"thighL", "torso", -5, 17, -1.2, 1.6},
        {"shinL", "thighL", -5, 39, -2.2, 0},        {"thighR", "torso", 5, 17, -1.6, 1.2},
        {"shinR", "thighR", 5, 39, 0, 2.2},
    };
    auto rig = platform::make<platform::Sprite>();
    rig->setX(x);
    rig->setY(y);
    for (const Part& part : parts) {
        platform::Ref<BodyShape> clip;
        if (part.head) clip = drawnBody<Head>(part.x, part.y, part.width, part.height, 0xF2CC8F, true);
        else clip = drawnBody<Limb>(part.x, part.y, part.width, part.height, color);
        clip->setName(part.name);
        clip->setGroupIndex(-1);  // the parts of a figure never collide with each other
        clip->setFriction(0.4);
        rig->addChild(clip);
    }
    for (const Hinge& hinge : hinges) {
        auto joint = platform::make<Joint1>();
        joint->type = "Revolute";
        joint->target1Name = hinge.first;
        joint->target2Name = hinge.second;
        joint->setEnableLimit(true);
        joint->setLowerLimit(hinge.lower);
        joint->setUpperLimit(hinge.upper);
        joint->setX(hinge.x);
        joint->setY(hinge.y);
        rig->addChild(joint);
    }
    return rig;
}

}  // namespace kit
