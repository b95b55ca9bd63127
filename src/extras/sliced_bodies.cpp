/*
 * Builds a body cut to a polygon, using the vertex list twice: as the mask over the artwork and as
 * the collision shape.
 */
#include "extras/sliced_bodies.h"

#include "platform/display/shape.h"
#include "platform/display/symbol.h"
#include "shapes/primitives.h"

namespace extras {

SlicedBodyShape::SlicedBodyShape(const char* textureSymbol, bool cached,
                                 const std::vector<std::pair<double, double>>& vertices, double x, double y,
                                 double rotation, double velocityX, double velocityY, double angularVelocity,
                                 double textureX, double textureY, double textureRotation) {
    // A piece needs its polygon: an empty list fails at its first vertex.
    if (vertices.empty()) platform::throwNullReference();
    setX(x);
    setY(y);
    setRotation(rotation);
    setLinearVelocityX(velocityX);
    setLinearVelocityY(velocityY);
    setAngularVelocity(angularVelocity);
    // A missing symbol costs only the picture: an empty clip takes its place, so the positioning
    // and masking below still have an object to work on.
    try {
        texture = platform::createSymbol(textureSymbol, this);
    } catch (const platform::Error&) {
        texture = platform::make<platform::MovieClip>();  // artwork missing from the package
    }
    addChild(texture);
    texture->setX(textureX);
    texture->setY(textureY);
    texture->setRotation(textureRotation);
    auto outline = platform::make<platform::Shape>();
    outline->graphics().lineStyle(1, 0x000000);
    outline->graphics().beginFill(0xFF0000);
    // The path starts at vertex 0 and the loop visits vertex 0 again, a zero-length segment;
    // endFill closes the outline, so the list need not repeat its first point.
    outline->graphics().moveTo(vertices[0].first, vertices[0].second);
    for (const auto& [vx, vy] : vertices) outline->graphics().lineTo(vx, vy);
    outline->graphics().endFill();
    texture->setMask(outline);
    addChild(outline);
    // Captured by value, so the callback does not depend on the constructor's reference argument
    // staying alive.
    shape([vertices](kit::BodyShape& clip) { clip.poly(vertices); });
    if (cached) shapes::cacheAsBitmapAtOwnScale(*this);
}

}  // namespace extras
