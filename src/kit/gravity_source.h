#pragma once
// GravitySource: what the world asks for the gravity of a body; the gravity clips of the
// gravity package implement it.

#include <box2d/b2_body.h>

#include "kit/v2.h"
#include "misc/entity.h"

namespace kit {

class BodyShape;

class GravitySource : public misc::Entity {
public:
    // The gravity at p (metres) for a body and its clip (either may be null). The result is
    // the caller's to change.
    virtual V2 gravity(const V2& p, b2Body* body, BodyShape* clip) = 0;
    std::string className() const override { return "Gravity"; }
};

}  // namespace kit
