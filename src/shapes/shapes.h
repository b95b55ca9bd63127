#pragma once
// The ready-made shapes: a Box and a Circle that fit the clip's content rectangle.

#include "kit/body_shape.h"

namespace shapes {

class ShapeBase : public kit::BodyShape {
public:
    std::string className() const override { return "shapes.ShapeBase"; }
};

class Box : public ShapeBase {
public:
    void shapes() override { box(); }
    platform::Ref<platform::MovieClip> treeBranchImg() const { return child<platform::MovieClip>("treeBranchImg"); }
    std::string className() const override { return "shapes.Box"; }
};

class Circle : public ShapeBase {
public:
    void shapes() override { circle(); }
    std::string className() const override { return "shapes.Circle"; }
};

}  // namespace shapes
