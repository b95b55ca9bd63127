/*
 * Lets TexturedMeshPainter work on Cairo surfaces by viewing their memory as arrays of 32-bit
 * pixels. The texture is checked and viewed first, then the direct route is tried, and its false
 * result sends the same mesh through a temporary surface. Vertices arrive in device space, so each
 * route copies them and shifts the copy to the origin of the surface it writes. Cairo is flushed
 * before its memory is used and told afterwards which pixels changed.
 */
#include "render/textured_mesh_target.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {
namespace {

// Whole values of either sign pass, so -3 does and 2.5 does not. The bound leaves room in an int
// for a coordinate plus one such offset.
bool wholePixels(double v) { return std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1 << 30; }

ConstPixelImage pixelsOf(cairo_surface_t* image) {
    cairo_surface_flush(image);
    // Cairo gives the stride in bytes while the painter counts 4-byte pixels: 1024 bytes become
    // 256.
    return {reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image)),
            cairo_image_surface_get_stride(image) / 4, cairo_image_surface_get_width(image),
            cairo_image_surface_get_height(image)};
}

// The clip as rectangles of target pixels, when it is made of whole pixels (false otherwise).
bool pixelClip(cairo_t* cr, double offsetX, double offsetY, std::vector<PixelRect>& rects) {
    cairo_save(cr);
    // Under the identity matrix the list comes in device space, whatever transform the caller has
    // set; the offsets then turn it into positions in the surface's memory.
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    // A clip that rectangles cannot express gives an error status here. An empty clip succeeds
    // with no rectangles, so the direct route then reports success without drawing.
    bool exact = list->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; exact && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        exact = wholePixels(r.x) && wholePixels(r.y) && wholePixels(r.width) && wholePixels(r.height);
        if (exact)
            rects.push_back({static_cast<int>(r.x + offsetX), static_cast<int>(r.y + offsetY),
                             static_cast<int>(r.x + r.width + offsetX), static_cast<int>(r.y + r.height + offsetY)});
    }
    cairo_rectangle_list_destroy(list);
    return exact;
}

// Every false return comes before the first pixel is written, so the fallback cannot blend the
// mesh a second time.
bool paintDirect(cairo_t* cr, ConstPixelImage texture, bool smooth, std::span<const MeshVertex> vertices,
                 std::span<const int> indices) {
    if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
    // Inside a pushed group, drawing goes to the group's own surface, whose device offset is
    // usually not zero.
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
    double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1 || !wholePixels(offsetX) || !wholePixels(offsetY)) return false;
    std::vector<PixelRect> rects;
    if (!pixelClip(cr, offsetX, offsetY, rects)) return false;

    std::vector<MeshVertex> shifted(vertices.begin(), vertices.end());
    // With an offset of -100, a vertex at device x 120 belongs in pixel column 20.
    for (MeshVertex& v : shifted) v.x += offsetX, v.y += offsetY;
    cairo_surface_flush(target);
    PixelImage pixels{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target)),
                      cairo_image_surface_get_stride(target) / 4, cairo_image_surface_get_width(target),
                      cairo_image_surface_get_height(target)};
    if (!pixels.pixels) return false;
    TexturedMeshPainter painter;
    for (const PixelRect& rect : rects) {
        const PixelRect touched = painter.paint(pixels, rect, texture, smooth, shifted, indices);
        if (touched.x1 > touched.x0)
            cairo_surface_mark_dirty_rectangle(target, touched.x0, touched.y0, touched.x1 - touched.x0,
                                               touched.y1 - touched.y0);
    }
    return true;
}

void paintThroughScratch(cairo_t* cr, ConstPixelImage texture, bool smooth, std::span<const MeshVertex> vertices,
                         std::span<const int> indices) {
    // If no vertex is finite these stay infinite and the size test below ends the call.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const MeshVertex& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    // Only the part that the clip lets through, which is never larger than the target.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    double clipX0, clipY0, clipX1, clipY1;
    cairo_clip_extents(cr, &clipX0, &clipY0, &clipX1, &clipY1);
    // The extra pixel on each side holds the outline's fade. A mesh from 10.3 to 20.6 in a wide
    // clip gives 9 to 22, so a width of 13.
    const double x0 = std::floor(std::max(minX - 1, clipX0)), y0 = std::floor(std::max(minY - 1, clipY0));
    const double x1 = std::ceil(std::min(maxX + 1, clipX1)), y1 = std::ceil(std::min(maxY + 1, clipY1));
    if (!(x1 > x0 && y1 > y0)) {
        cairo_restore(cr);
        return;
    }
    const int width = static_cast<int>(x1 - x0), height = static_cast<int>(y1 - y0);
    // A new image surface starts fully transparent, so it ends up holding only the mesh,
    // premultiplied.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(scratch) == CAIRO_STATUS_SUCCESS) {
        std::vector<MeshVertex> shifted(vertices.begin(), vertices.end());
        for (MeshVertex& v : shifted) v.x -= x0, v.y -= y0;
        cairo_surface_flush(scratch);
        PixelImage pixels{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(scratch)),
                          cairo_image_surface_get_stride(scratch) / 4, width, height};
        TexturedMeshPainter().paint(pixels, {0, 0, width, height}, texture, smooth, shifted, indices);
        cairo_surface_mark_dirty(scratch);
        // The identity matrix is still set, so scratch pixel (0, 0) lands exactly on device point
        // (x0, y0), undoing the shift of the vertices.
        cairo_set_source_surface(cr, scratch, x0, y0);
        cairo_paint(cr);
    }
    cairo_surface_destroy(scratch);
    cairo_restore(cr);
}

}  // namespace

void paintTexturedMesh(cairo_t* cr, cairo_surface_t* texture, bool smooth, std::span<const MeshVertex> vertices,
                       std::span<const int> indices) {
    if (cairo_surface_get_type(texture) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(texture) != CAIRO_FORMAT_ARGB32)
        return;
    const ConstPixelImage pixels = pixelsOf(texture);
    if (!pixels.pixels || pixels.width <= 0 || pixels.height <= 0) return;
    if (!paintDirect(cr, pixels, smooth, vertices, indices)) paintThroughScratch(cr, pixels, smooth, vertices, indices);
}

}  // namespace render
