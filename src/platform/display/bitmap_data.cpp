/*
 * Stores an image as rows of 32-bit pixels in one array and reads, fills, copies and filters them.
 * Colours being written pass through normalize(), and the methods that change pixels raise
 * version_, applyFilter() by way of copyPixels().
 */
#include "platform/display/bitmap_data.h"

#include <algorithm>
#include <cmath>

#include "platform/core/errors.h"

namespace platform {

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        throw ArgumentError("Invalid BitmapData size " + std::to_string(width) + " x " + std::to_string(height) + ".");
    // The cast makes the product a size_t, so it is not computed in int.
    pixels_.assign(static_cast<std::size_t>(width) * height, normalize(fillColor));
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    // Writes outside the image are ignored and leave version_ as it was, just as reads outside
    // give 0.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = normalize(argb);
    ++version_;
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    // Keeps the pixel's top eight bits and replaces the lower 24.
    setPixel32(x, y, (getPixel32(x, y) & 0xFF000000u) | (rgb & 0xFFFFFF));
}

namespace {
// The integer pixel box of a rectangle, clipped to an image.
struct PixelBox {
    int x0, y0, x1, y1;
};
PixelBox clip(const Rectangle& r, int width, int height) {
    // Casting a double beyond int's range is undefined, so values are clamped first; NaN and
    // infinities become 0. Both edges are floored: x = 1.5 with width 2 covers columns 1 and 2. A
    // box outside the image ends up with its end at or before its start, so loops over it do
    // nothing.
    auto toInt = [](double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(std::floor(v), -1e9, 1e9)) : 0; };
    return {std::max(0, toInt(r.x)), std::max(0, toInt(r.y)), std::min(width, toInt(r.x + r.width)),
            std::min(height, toInt(r.y + r.height))};
}
}  // namespace

void BitmapData::fillRect(const Rectangle& area, std::uint32_t argb) {
    PixelBox box = clip(area, width_, height_);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) pixels_[static_cast<std::size_t>(y) * width_ + x] = normalize(argb);
    ++version_;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint) {
    PixelBox box = clip(sourceRect, source.width_, source.height_);
    // The shift from source to destination columns: a box starting at 32 copied to 10 gives -22,
    // so column 32 lands on 10.
    int dx = static_cast<int>(std::floor(destPoint.x)) - box.x0;
    int dy = static_cast<int>(std::floor(destPoint.y)) - box.y0;
    std::vector<std::uint32_t> copy = source.pixels_;  // source may be this image
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
            pixels_[static_cast<std::size_t>(ty) * width_ + tx] = normalize(copy[static_cast<std::size_t>(y) * source.width_ + x]);
        }
    ++version_;
}

void BitmapData::applyFilter(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                             const BitmapFilter& filter) {
    // The plain copy comes first, then the colour matrix runs in place on the copied pixels. Other
    // filter types stop after the copy.
    copyPixels(source, sourceRect, destPoint);
    auto* matrix = dynamic_cast<const ColorMatrixFilter*>(&filter);
    if (!matrix) return;
    PixelBox box = clip(sourceRect, source.width_, source.height_);
    int dx = static_cast<int>(std::floor(destPoint.x)) - box.x0;
    int dy = static_cast<int>(std::floor(destPoint.y)) - box.y0;
    for (int y = box.y0 + dy; y < box.y1 + dy; ++y)
        for (int x = box.x0 + dx; x < box.x1 + dx; ++x) {
            if (x < 0 || y < 0 || x >= width_ || y >= height_) continue;
            std::uint32_t& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
            p = normalize(matrix->apply(p));
        }
}

Ref<BitmapData> BitmapData::clone() const {
    auto copy = make<BitmapData>(width_, height_, transparent_, 0);
    // These pixels were normalized under the same transparency setting, so they are taken over as
    // they are, replacing the constructor's fill.
    copy->pixels_ = pixels_;
    return copy;
}

}  // namespace platform
