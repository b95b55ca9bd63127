#pragma once
// Colours as the renderer paints them: a colour transform applied to an RGB and alpha, and the
// colour transform of a nested object (its own followed by its ancestors').

#include <cstdint>

#include "platform/core/color_transform.h"

namespace render {

// Channels in 0..1, not premultiplied.
struct PaintColor {
    double red = 0, green = 0, blue = 0, alpha = 0;
};

// `rgb` with `alpha` (0..1) through the transform, each channel clamped as the runtime does.
PaintColor transformColor(std::uint32_t rgb, double alpha, const platform::ColorTransform& transform);

// The transform of a child: its own applied first, then its parent's (already concatenated).
platform::ColorTransform concatenate(const platform::ColorTransform& own, const platform::ColorTransform& parent);

// Whether the transform changes colours beyond a plain alpha multiplier.
bool changesColour(const platform::ColorTransform& transform);

}  // namespace render
