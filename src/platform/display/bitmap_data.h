#pragma once
// BitmapData: a width x height image of 32-bit 0xAARRGGBB pixels (not premultiplied).

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/rectangle.h"
#include "platform/display/filters.h"

namespace platform {

class BitmapData : public Object {
public:
    // Sizes must be 1..8191 per side (ArgumentError otherwise), as the runtime limited them.
    static constexpr int kMaxSide = 8191;
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return Rectangle(0, 0, width_, height_); }

    // Outside the image: 0.
    std::uint32_t getPixel32(int x, int y) const;
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    // Outside the image: ignored. An opaque bitmap keeps alpha 0xFF.
    void setPixel32(int x, int y, std::uint32_t argb);
    void setPixel(int x, int y, std::uint32_t rgb);
    void fillRect(const Rectangle& area, std::uint32_t argb);
    // Copies `sourceRect` of `source` to `destPoint` of this image.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint);
    // Filters `sourceRect` of `source` into this image at `destPoint`. Only the colour matrix is
    // applied to pixels; other filters are drawn by the renderer and leave the copy unchanged.
    void applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                     const BitmapFilter& filter);
    Ref<BitmapData> clone() const;

    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::vector<std::uint32_t>& pixels() { ++version_; return pixels_; }
    // Changes with every write, so a renderer can cache converted images.
    std::uint64_t version() const { return version_; }

    std::string className() const override { return "BitmapData"; }

private:
    std::uint32_t normalize(std::uint32_t argb) const { return transparent_ ? argb : (argb | 0xFF000000u); }

    int width_;
    int height_;
    bool transparent_;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t version_ = 0;
};

}  // namespace platform
