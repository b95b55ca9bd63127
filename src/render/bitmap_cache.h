#pragma once
// Cairo images of BitmapData, converted once per change of the bitmap (its version) and, for a
// colour transform, once per change of the transform. Entries of bitmaps that are gone are
// dropped by prune().

#include <cairo.h>

#include <cstdint>
#include <unordered_map>

#include "platform/core/color_transform.h"
#include "platform/display/bitmap_data.h"

namespace render {

class BitmapCache {
public:
    BitmapCache() = default;
    ~BitmapCache();
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;

    // A premultiplied image of the bitmap through the transform, owned by the cache (valid until
    // the next call for the same bitmap or prune()). Null if Cairo could not make the image.
    cairo_surface_t* surface(const platform::BitmapData& bitmap, const platform::ColorTransform& transform);
    // Drops the images of bitmaps that no longer exist.
    void prune();

private:
    struct Entry {
        platform::WeakRef<platform::BitmapData> bitmap;
        std::uint64_t version = 0;
        platform::ColorTransform transform;
        cairo_surface_t* image = nullptr;
    };
    std::unordered_map<const platform::BitmapData*, Entry> entries_;
};

// A premultiplied Cairo image of `bitmap` through `transform` (the caller owns it).
cairo_surface_t* convertBitmap(const platform::BitmapData& bitmap, const platform::ColorTransform& transform);

}  // namespace render
