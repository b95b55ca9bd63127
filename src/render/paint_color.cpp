/*
 * Stateless colour arithmetic: transforms are folded together down the display list, and the
 * result is applied to a colour at the end. Nothing is clamped while folding, so an offset pushed
 * out of range by one ancestor can be brought back by another.
 */
#include "render/paint_color.h"

#include <algorithm>

namespace render {
namespace {

// Offsets are in 0..255 units, so they are added before the division: 200 * 0.5 + 50 gives 150,
// returned as about 0.588.
double channel(double value255, double multiplier, double offset) {
    return std::clamp(value255 * multiplier + offset, 0.0, 255.0) / 255.0;
}

}  // namespace

PaintColor transformColor(std::uint32_t rgb, double alpha, const platform::ColorTransform& t) {
    const double r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // Alpha is scaled to 255 first so that its offset counts in the same units.
    return {channel(r, t.redMultiplier, t.redOffset), channel(g, t.greenMultiplier, t.greenOffset),
            channel(b, t.blueMultiplier, t.blueOffset),
            channel(std::clamp(alpha, 0.0, 1.0) * 255.0, t.alphaMultiplier, t.alphaOffset)};
}

platform::ColorTransform concatenate(const platform::ColorTransform& own, const platform::ColorTransform& parent) {
    platform::ColorTransform result;
    result.redMultiplier = own.redMultiplier * parent.redMultiplier;
    result.greenMultiplier = own.greenMultiplier * parent.greenMultiplier;
    result.blueMultiplier = own.blueMultiplier * parent.blueMultiplier;
    result.alphaMultiplier = own.alphaMultiplier * parent.alphaMultiplier;
    // The parent scales the child's offset too, so argument order matters: own offset 100 under
    // parent multiplier 0.5 and offset 10 gives 60.
    result.redOffset = own.redOffset * parent.redMultiplier + parent.redOffset;
    result.greenOffset = own.greenOffset * parent.greenMultiplier + parent.greenOffset;
    result.blueOffset = own.blueOffset * parent.blueMultiplier + parent.blueOffset;
    result.alphaOffset = own.alphaOffset * parent.alphaMultiplier + parent.alphaOffset;
    return result;
}

// An alpha offset counts as a change because drawContent's cairo_paint_with_alpha can only
// multiply.
bool changesColour(const platform::ColorTransform& t) {
    return t.redMultiplier != 1 || t.greenMultiplier != 1 || t.blueMultiplier != 1 || t.redOffset != 0 ||
           t.greenOffset != 0 || t.blueOffset != 0 || t.alphaOffset != 0;
}

}  // namespace render
