/*
 * Computes the pixels of a bitmap from a pattern, a few colours and a seed. Each pixel is worked
 * out in row order and packed with its alpha in the top byte. Only the noise pattern carries state
 * from one pixel to the next; the others depend on position alone.
 */
#include "content/bitmap_recipe.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// Alpha runs from 0 to 1 and is rounded to a byte: 0.5 gives 127.5, stored as 128.
std::uint32_t toArgb(const Color& color) {
    auto alpha = static_cast<std::uint32_t>(std::lround(color.alpha * 255));
    return (alpha << 24) | (color.rgb & 0xFFFFFF);
}

// Blends each channel and the alpha separately; t is 0 for a and 1 for b.
std::uint32_t mix(const Color& a, const Color& b, double t) {
    auto channel = [&](int shift) {
        double from = (a.rgb >> shift) & 0xFF, to = (b.rgb >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(from + (to - from) * t)) << shift;
    };
    Color mixed{channel(16) | channel(8) | channel(0), a.alpha + (b.alpha - a.alpha) * t};
    return toArgb(mixed);
}

}  // namespace

// Needs at least one colour, and a cell above 0 for checker and stripes, which divide by it.
std::vector<std::uint32_t> renderBitmapRecipe(const BitmapRecord& recipe) {
    const auto& colors = recipe.colors;
    const std::size_t count = colors.size();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(recipe.width) * static_cast<std::size_t>(recipe.height));
    std::uint32_t state = recipe.seed * 2654435761u + 1;  // xorshift state, never 0
    for (int y = 0; y < recipe.height; ++y) {
        for (int x = 0; x < recipe.width; ++x) {
            std::uint32_t pixel = toArgb(colors[0]);
            switch (recipe.pattern) {
                case BitmapRecord::Pattern::Solid:
                    break;
                case BitmapRecord::Pattern::Checker:
                    // With cell 8 and two colours, (8, 0) takes the second colour and (8, 8) the
                    // first again.
                    pixel = toArgb(colors[static_cast<std::size_t>(x / recipe.cell + y / recipe.cell) % count]);
                    break;
                case BitmapRecord::Pattern::Stripes:
                    pixel = toArgb(colors[static_cast<std::size_t>(x / recipe.cell) % count]);
                    break;
                case BitmapRecord::Pattern::Gradient: {
                    if (count == 1) break;
                    double t = recipe.width > 1 ? static_cast<double>(x) / (recipe.width - 1) : 0;
                    double scaled = t * static_cast<double>(count - 1);
                    // The last column lands exactly on the last colour; the cap keeps index + 1 in
                    // range there. With three colours and width 5, x = 3 gives scaled 1.5, halfway
                    // between the second and third.
                    auto index = std::min(static_cast<std::size_t>(scaled), count - 2);
                    pixel = mix(colors[index], colors[index + 1], scaled - static_cast<double>(index));
                    break;
                }
                case BitmapRecord::Pattern::Noise:
                    // One step per pixel, so changing the loop order would change the image for a
                    // given seed.
                    state ^= state << 13;
                    state ^= state >> 17;
                    state ^= state << 5;
                    pixel = toArgb(colors[state % count]);
                    break;
            }
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(recipe.width) + static_cast<std::size_t>(x)] = pixel;
        }
    }
    return pixels;
}

}  // namespace content
