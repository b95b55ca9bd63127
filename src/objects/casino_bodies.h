#pragma once
// The bodies of the two casino tables: the coin and the finger that flicks it, the two die
// drawings and the dice cup. The coin and the dice take their fixtures from the shape clips
// nested in their symbols (which report begin contacts); the finger and the cup are plain bodies
// whose nested shapes bring their fixtures.

#include "kit/body_shape.h"
#include "shapes/primitives.h"

namespace objects {

// The coin, seen edge-on: faces "coinSide1MC" and "coinSide2MC" lie over it.
class coinBody : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "coinBody";
    coinBody();
    platform::Ref<shapes::BoxCar> __id763_;
    std::string className() const override { return kSymbol; }
};

// The finger; its collision shape is a boxDyn, which is how the table tells it from the rest.
class fingerCasinoBody : public kit::BodyShape {
public:
    std::string className() const override { return "fingerCasinoBody"; }
};

// Die 1 and dice 2 and 3: two drawings whose faces read differently at the same angle.
class dice1Body : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "dice1Body";
    dice1Body();
    platform::Ref<shapes::boxDyn> __id769_;
    std::string className() const override { return kSymbol; }
};
class dice2Body : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "dice2Body";
    dice2Body();
    platform::Ref<shapes::boxDyn> __id770_;
    std::string className() const override { return kSymbol; }
};

// The dice cup: its lid "topGlass" is a nested shape that the throw takes away; "armCasino" is
// the arm that tips it.
class glassBody : public kit::BodyShape {
public:
    std::string className() const override { return "glassBody"; }
};

}  // namespace objects
