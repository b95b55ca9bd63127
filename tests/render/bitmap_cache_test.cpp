// Bitmaps become premultiplied Cairo images, with and without a colour transform.

#include "render/bitmap_cache.h"

#include <gtest/gtest.h>

namespace render {
namespace {

TEST(BitmapConversion, PixelsArePremultipliedAndRounded) {
    struct Case {
        std::uint32_t pixel, premultiplied;
    };
    const Case cases[]{
        {0xFF123456, 0xFF123456},  // opaque: unchanged
        {0x00FFFFFF, 0x00000000},  // transparent: colour dropped
        {0x80FF0000, 0x80800000},  // 255 * 128 / 255
        {0x01FFFFFF, 0x01010101},
        {0x7F010203, 0x7F000101},  // 1 * 127 / 255 = 0.498 rounds down, 2 * 127 / 255 = 0.996 up
        {0xC0646464, 0xC04B4B4B},  // 100 * 192 / 255 = 75.3
    };
    auto bitmap = platform::make<platform::BitmapData>(static_cast<int>(std::size(cases)), 1, true, 0);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) bitmap->setPixel32(i, 0, cases[i].pixel);
    // The identity and a transform that changes nothing in effect must agree.
    for (const platform::ColorTransform& transform :
         {platform::ColorTransform(), platform::ColorTransform(1, 1, 1, 1, 0, 0, 0, 0.0001)}) {
        cairo_surface_t* image = convertBitmap(*bitmap, transform);
        ASSERT_TRUE(image);
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image));
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
            EXPECT_EQ(pixels[i], cases[i].premultiplied) << std::hex << cases[i].pixel;
        cairo_surface_destroy(image);
    }
}

}  // namespace
}  // namespace render
