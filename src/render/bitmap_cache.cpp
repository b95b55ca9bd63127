/*
 * Turns bitmaps with straight alpha into premultiplied Cairo images and keeps one image per
 * bitmap. surface() compares the stored version, transform and weak reference with the request and
 * converts again when one of them differs. The map is keyed by address and holds its images as raw
 * pointers, so each path that drops or replaces an entry has to destroy the image itself.
 */
#include "render/bitmap_cache.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

std::uint8_t clampChannel(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

cairo_surface_t* convertBitmap(const platform::BitmapData& bitmap, const platform::ColorTransform& t) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards,
    // or it may go on using older contents.
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const auto& pixels = bitmap.pixels();
    const bool identity = t.isIdentity();
    if (identity) {
        // Premultiplied in integers: (c a + 127) / 255 is c a / 255 rounded, as below.
        const auto premultiply = [](std::uint32_t c, std::uint32_t a) { return (c * a + 127) / 255; };
        for (int y = 0; y < bitmap.height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            const std::uint32_t* source = pixels.data() + static_cast<std::size_t>(y) * bitmap.width();
            for (int x = 0; x < bitmap.width(); ++x) {
                const std::uint32_t argb = source[x], a = argb >> 24;
                // Opaque pixels are the same in both forms, and fully transparent ones become 0
                // whatever colour they carry, so neither needs the arithmetic.
                if (a == 255 || a == 0) {
                    row[x] = a == 0 ? 0 : argb;
                    continue;
                }
                row[x] = (a << 24) | (premultiply((argb >> 16) & 0xFF, a) << 16) |
                         (premultiply((argb >> 8) & 0xFF, a) << 8) | premultiply(argb & 0xFF, a);
            }
        }
        cairo_surface_mark_dirty(image);
        return image;
    }
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < bitmap.width(); ++x) {
            const std::uint32_t argb = pixels[static_cast<std::size_t>(y) * bitmap.width() + x];
            double a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
            if (!identity) {
                r = r * t.redMultiplier + t.redOffset;
                g = g * t.greenMultiplier + t.greenOffset;
                b = b * t.blueMultiplier + t.blueOffset;
                a = a * t.alphaMultiplier + t.alphaOffset;
            }
            // Alpha is transformed and rounded first, because the colours must be scaled by the
            // alpha that is stored. Red raised to 300 at alpha 128 is cut to 255 and stored as
            // 128, so it does not exceed alpha.
            const std::uint8_t alpha = clampChannel(a);
            const double f = alpha / 255.0;
            row[x] = (std::uint32_t(alpha) << 24) | (std::uint32_t(clampChannel(std::clamp(r, 0.0, 255.0) * f)) << 16) |
                     (std::uint32_t(clampChannel(std::clamp(g, 0.0, 255.0) * f)) << 8) |
                     std::uint32_t(clampChannel(std::clamp(b, 0.0, 255.0) * f));
        }
    }
    cairo_surface_mark_dirty(image);
    return image;
}

BitmapCache::~BitmapCache() {
    for (auto& [key, entry] : entries_) cairo_surface_destroy(entry.image);
}

cairo_surface_t* BitmapCache::surface(const platform::BitmapData& bitmap, const platform::ColorTransform& transform) {
    // Creates an empty entry for an unknown bitmap; its null image makes it stale.
    Entry& entry = entries_[&bitmap];
    // A new bitmap at the address of a freed one has an expired weak reference: rebuild.
    const bool stale = entry.image == nullptr || entry.bitmap.unsafeGet() != &bitmap ||
                       entry.version != bitmap.version() || !(entry.transform == transform);
    if (stale) {
        // Cairo accepts null here, which covers a new entry. A failed conversion stores null, so
        // the next call tries again.
        cairo_surface_destroy(entry.image);
        entry.image = convertBitmap(bitmap, transform);
        entry.bitmap = platform::WeakRef<platform::BitmapData>(const_cast<platform::BitmapData*>(&bitmap));
        entry.version = bitmap.version();
        entry.transform = transform;
    }
    return entry.image;
}

void BitmapCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries do not free their image when erased, so it is destroyed first.
        if (it->second.bitmap.expired()) {
            cairo_surface_destroy(it->second.image);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace render
