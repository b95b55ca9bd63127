#pragma once
// The renderer: draws a whole display list into one Cairo image of the stage at a render scale
// (2: the 480 x 320 stage as 960 x 640 pixels). Cairo's cost grows with pixels, so the image
// keeps this size whatever the window does with it.
//
// What is drawn: every visible object with its transform, colour transform (alpha included),
// mask (as a clip of the mask's filled shapes), filters (approximated), blend mode, vector
// drawing, text, bitmaps and textured triangles. Masks are never drawn themselves. An object
// whose transform cannot be inverted (a scale of 0) has no area and is skipped.

#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/core/color_transform.h"
#include "platform/core/matrix.h"
#include "platform/core/rectangle.h"
#include "platform/display/display_object.h"
#include "render/bitmap_cache.h"

namespace render {

class Renderer {
public:
    Renderer(double scale, int stageWidth = 480, int stageHeight = 320);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws `root` (normally the stage) over the background colour (0xRRGGBB).
    void render(const platform::DisplayObject& root, std::uint32_t backgroundColor = 0xFFFFFF);
    // Draws `object` alone as the stage shows it, through the transforms, colour transforms and
    // masks of the clips holding it, over transparent pixels; only the image's pixels under the
    // stage rectangle `area` are cleared and drawn (the rest keep what they held). Nothing is
    // drawn when it, or a clip holding it, is hidden.
    void renderInPlace(const platform::DisplayObject& object, const platform::Rectangle& area);

    double scale() const { return scale_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The image: premultiplied 32-bit pixels, native-endian 0xAARRGGBB, `stride` bytes a row.
    const unsigned char* pixels() const;
    int stride() const;
    cairo_surface_t* surface() const { return surface_; }
    // One pixel as 0xAARRGGBB, not premultiplied (0 outside the image).
    std::uint32_t pixel(int x, int y) const;
    // The pixel under a stage point.
    std::uint32_t stagePixel(double stageX, double stageY) const;

private:
    void drawObject(cairo_t* cr, const platform::DisplayObject& object, const platform::Matrix& parentMatrix,
                    const platform::ColorTransform& parentColor);
    void drawContent(cairo_t* cr, const platform::DisplayObject& object, const platform::Matrix& matrix,
                     const platform::ColorTransform& color);
    void drawFiltered(cairo_t* cr, const platform::DisplayObject& object, const platform::Matrix& matrix,
                      const platform::ColorTransform& color);
    void clipToMask(cairo_t* cr, const platform::DisplayObject& mask);
    void appendMaskPath(cairo_t* cr, const platform::DisplayObject& object, const platform::Matrix& matrix);

    double scale_;
    int width_;
    int height_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    BitmapCache bitmaps_;
    // From the coordinates of the rendered root's parent to image pixels (masks use it).
    platform::Matrix rootParentToDevice_;
};

// Writes the renderer's image as PNG. The file appears complete or not at all: written beside
// it under a fresh temporary name made exclusively (never through a file or link already there),
// then renamed over it, so a link at `path` itself is replaced, not followed. False with a
// message naming the file on failure.
bool writePng(const Renderer& renderer, const std::string& path, std::string& error);
bool writePng(cairo_surface_t* image, const std::string& path, std::string& error);

}  // namespace render
