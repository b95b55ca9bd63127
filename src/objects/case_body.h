#pragma once
// The case that the man with the case carries in level 13. The clip builds no shape of its own:
// the box clip nested in its symbol gives the body its one fixture, in the filter 0x1000 of the
// case's own grounds, so the case meets nothing of the figures. The placement's body values
// (dormant in the rig) govern the body.

#include "kit/body_shape.h"
#include "shapes/primitives.h"

namespace objects {

class caseBody : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "caseBody";
    caseBody();
    platform::Ref<shapes::boxDyn> __id343_;
    std::string className() const override { return kSymbol; }
};

}  // namespace objects
