#pragma once
// The harbour container of the billboard-road mission: a body whose only fixture is its inner
// collision box, which reports begin contacts so that the level hears what it lands on.

#include "kit/body_shape.h"

namespace objects {

class containerPort : public kit::BodyShape {
public:
    containerPort();
    std::string className() const override { return "containerPort"; }
};

}  // namespace objects
