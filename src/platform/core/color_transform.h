#pragma once
// ColorTransform: per channel, new = old * multiplier + offset (offsets in 0..255 units).
// A display object's alpha is its colour transform's alphaMultiplier.

#include <cstdint>
#include <string>

namespace platform {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0, double bo = 0, double ao = 0)
        : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
          redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

    // The RGB of the offsets; setting it makes every colour multiplier 0 (a flat tint).
    std::uint32_t color() const;
    void setColor(std::uint32_t rgb);
    // Combines with `second`: the result applies `second` first, then this transform.
    void concat(const ColorTransform& second);
    bool isIdentity() const;
    // Applies to one 0xAARRGGBB pixel.
    std::uint32_t apply(std::uint32_t argb) const;

    bool operator==(const ColorTransform&) const = default;
    std::string toString() const;
};

}  // namespace platform
