#pragma once
// The body primitives placed by levels, rigs, vehicles and props. Each is a Box or a Circle;
// its class only decides how the clip shows once its body exists, and doubles as a tag that
// contact handlers test. Every physical setting comes from the placed parameters.

#include "shapes/shapes.h"

namespace shapes {

// Transparent: the clip stays but draws nothing (collision boxes of body symbols).
class boxDyn : public Box {
public:
    void create() override;
    std::string className() const override { return "boxDyn"; }
};
class circleDyn : public Circle {
public:
    void create() override;
    std::string className() const override { return "circleDyn"; }
};

// Hidden: walls, ground and marker volumes. Three marker classes so handlers can tell three
// kinds apart by class alone.
class boxStatic : public Box {
public:
    void create() override;
    std::string className() const override { return "boxStatic"; }
};
class boxSens1 : public Box {
public:
    void create() override;
    std::string className() const override { return "boxSens1"; }
};
class boxSens2 : public Box {
public:
    void create() override;
    std::string className() const override { return "boxSens2"; }
};
class boxSens3 : public Box {
public:
    void create() override;
    std::string className() const override { return "boxSens3"; }
};

// Visible limbs and heads drawn from a bitmap cache that stays valid as they move and turn.
class boxDynX : public Box {
public:
    void create() override;
    std::string className() const override { return "boxDynX"; }
};
class boxDynXGray : public Box {
public:
    void create() override;
    std::string className() const override { return "boxDynXGray"; }
};
class circleHead : public Circle {
public:
    void create() override;
    platform::Ref<platform::MovieClip> holeHB() const { return child<platform::MovieClip>("holeHB"); }
    std::string className() const override { return "circleHead"; }
};
class circleHeadGray : public Circle {
public:
    void create() override;
    platform::Ref<platform::MovieClip> holeHG() const { return child<platform::MovieClip>("holeHG"); }
    std::string className() const override { return "circleHeadGray"; }
};

class BoxCar : public Box {
public:
    void create() override;
    std::string className() const override { return "BoxCar"; }
};

class motoSwingarmBody : public Box {
public:
    std::string className() const override { return "motoSwingarmBody"; }
};

// cacheAsBitmap with an identity cache matrix.
void cacheAsBitmapAtOwnScale(platform::DisplayObject& clip);

}  // namespace shapes
