#pragma once
// The loose obstacles of the top-down levels: a box and a log that cars push around. Each
// symbol holds one unnamed boxDyn, its collision box, whose parameters the constructor sets.

#include "kit/body_shape.h"

namespace extras {

class boxRaceBody : public kit::BodyShape {
public:
    boxRaceBody();
    std::string className() const override { return "boxRaceBody"; }
};

class brevnoBody : public kit::BodyShape {
public:
    brevnoBody();
    std::string className() const override { return "brevnoBody"; }
};

}  // namespace extras
