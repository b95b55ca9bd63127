#pragma once
// The billboard of level 16: a board on one leg. The board has no shape of its own: its inner
// box "billboardMain" gives its fixture (density 2) and reports the board's begin contacts,
// which bubble up to the board clip. The leg is one box from its art.

#include "kit/body_shape.h"
#include "shapes/primitives.h"
#include "shapes/shapes.h"

namespace objects {

class boxBillboardBoard : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "boxBillboardBoard";
    boxBillboardBoard();
    platform::Ref<shapes::boxDyn> billboardMain;
    std::string className() const override { return kSymbol; }
};

class boxBillboardLeg : public shapes::Box {
public:
    static constexpr const char* kSymbol = "boxBillboardLeg";
    std::string className() const override { return kSymbol; }
};

}  // namespace objects
