#pragma once
// Props of the quest missions: the magnet crane's parts and the guard's field of view (level 8),
// and the handles by which the birches are bent (level 9). The placement in each level sets the
// body's values; the clips nested in the symbols bring the fixtures and their filters.

#include "kit/body_shape.h"
#include "shapes/primitives.h"

namespace objects {

// The magnet: its fixture is the nested box, which reports begin contacts and meets the car
// and the ground groups (mask 0x0011); "hitAreaMagnet" is the area tested against the car.
class magnetBody : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "magnetBody";
    magnetBody();
    platform::Ref<shapes::BoxCar> __id171_;
    std::string className() const override { return kSymbol; }
};

// The crane's boom and jib, fixtures from their symbols' shape clips.
class scrapYardHand1 : public kit::BodyShape {
public:
    std::string className() const override { return "scrapYardHand1"; }
};
class scrapYardHand2 : public kit::BodyShape {
public:
    std::string className() const override { return "scrapYardHand2"; }
};

// The guard's field of view: one triangle, given on the symbol's first frame.
class seeArea : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "seeArea";
    seeArea();
    void frame1();
    std::string className() const override { return kSymbol; }
};

// The birch handles: heavy boxes in a category of their own (0x0100 and 0x0010), so each
// meets only its own rail.
class boxButBer : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "boxButBer";
    boxButBer();
    platform::Ref<shapes::boxDyn> boxD;
    std::string className() const override { return kSymbol; }
};
class boxButBer2B : public kit::BodyShape {
public:
    static constexpr const char* kSymbol = "boxButBer2B";
    boxButBer2B();
    platform::Ref<shapes::boxDyn> __id207_;
    std::string className() const override { return kSymbol; }
};

}  // namespace objects
