/*
 * Holds the collision outlines of four road fragments and registers them and the cover by class
 * name. Each outline is a local static, built on first use, so the reference a constructor passes
 * to OutlinedBody stays valid until the program ends.
 */
#include "objects/sewer_props.h"

#include "platform/core/class_registry.h"

namespace objects {

namespace {
const platform::RegisterClass<groundPiece1Lev4> registerPiece1("groundPiece1Lev4");
const platform::RegisterClass<groundPiece3Lev4> registerPiece3("groundPiece3Lev4");
const platform::RegisterClass<groundPiece4Lev4> registerPiece4("groundPiece4Lev4");
const platform::RegisterClass<groundPiece5Lev4> registerPiece5("groundPiece5Lev4");
const platform::RegisterClass<manholeCover> registerCover("manholeCover");
}  // namespace

// Like the other three, this outline is convex and lists its corners in the same turning
// direction. It spans 72.5 units across (-37.75 to 34.75) and 7.75 down (-3 to 4.75).
const OutlinedBody::Outline& groundPiece1Lev4::outline() {
    static const Outline outline{{{0.5, 4.75}, {-37.75, -3}, {34.75, -3}}};
    return outline;
}
const OutlinedBody::Outline& groundPiece3Lev4::outline() {
    static const Outline outline{{{-13.5, 4.75}, {-2.75, -2.75}, {8.75, -2.75}, {7, 2.25}}};
    return outline;
}
const OutlinedBody::Outline& groundPiece4Lev4::outline() {
    static const Outline outline{{{-13.75, 4.5}, {-11.25, -2.5}, {33.25, -2.5}}};
    return outline;
}
const OutlinedBody::Outline& groundPiece5Lev4::outline() {
    static const Outline outline{{{-34.75, -3.5}, {-22.5, -6.25}, {28.25, -0.5}, {9.5, 7.25}}};
    return outline;
}

}  // namespace objects
