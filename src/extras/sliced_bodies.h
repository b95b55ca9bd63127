/*
 * Declares a polygon body whose shared constructor does the building, and two variants that add
 * only a texture symbol and a caching flag to the arguments their callers give.
 */
#pragma once
// The pieces a shot cuts off a body: a polygon body that shows a texture clipped to its
// polygon and continues the motion of the body it was cut from.

#include <utility>
#include <vector>

#include "kit/body_shape.h"

namespace extras {

class SlicedBodyShape : public kit::BodyShape {
public:
    // Set by the constructor to the named artwork or, failing that, to an empty clip. It is also a
    // child of this body, so it moves and turns with it.
    platform::Ref<platform::DisplayObject> texture;

protected:
    // Protected, so pieces are made through the subclasses. The vertices and the texture placement
    // are in the body's own coordinates, while x, y and rotation place the body itself.
    SlicedBodyShape(const char* textureSymbol, bool cached, const std::vector<std::pair<double, double>>& vertices,
                    double x, double y, double rotation, double velocityX, double velocityY, double angularVelocity,
                    double textureX, double textureY, double textureRotation);
};

class TreeSlicedBodyShape : public SlicedBodyShape {
public:
    // Explicit, since the defaults would otherwise let a bare vertex list convert to a body. With
    // only vertices given, the piece starts at rest, unrotated at 0,0, with the texture on its
    // origin.
    explicit TreeSlicedBodyShape(const std::vector<std::pair<double, double>>& vertices, double x = 0, double y = 0,
                                 double rotation = 0, double velocityX = 0, double velocityY = 0,
                                 double angularVelocity = 0, double textureX = 0, double textureY = 0,
                                 double textureRotation = 0)
        : SlicedBodyShape("TextureTree", true, vertices, x, y, rotation, velocityX, velocityY, angularVelocity, textureX,
                          textureY, textureRotation) {}
    std::string className() const override { return "TreeSlicedBodyShape"; }
};

// Passes false for caching, so unlike the tree piece it skips cacheAsBitmapAtOwnScale.
class BranchSlicedBodyShape : public SlicedBodyShape {
public:
    explicit BranchSlicedBodyShape(const std::vector<std::pair<double, double>>& vertices, double x = 0, double y = 0,
                                   double rotation = 0, double velocityX = 0, double velocityY = 0,
                                   double angularVelocity = 0, double textureX = 0, double textureY = 0,
                                   double textureRotation = 0)
        : SlicedBodyShape("TextureBranch", false, vertices, x, y, rotation, velocityX, velocityY, angularVelocity,
                          textureX, textureY, textureRotation) {}
    std::string className() const override { return "BranchSlicedBodyShape"; }
};

}  // namespace extras
