#pragma once
// A textured triangle mesh drawn straight into 32-bit premultiplied pixels, one pass per pixel:
// each pixel centre belongs to exactly one triangle of a flat mesh (edges shared by two
// triangles are split by a fixed tie rule, so no seam and no double blend), the texture is
// sampled bilinearly (or nearest) through each triangle's affine map and composited over the
// image. Edges that belong to a single triangle (the mesh's outline) are anti-aliased over one
// pixel. Triangles that overlap (a folded mesh) are each drawn, in order.

#include <cstdint>
#include <span>
#include <vector>

namespace render {

// Premultiplied 0xAARRGGBB pixels; `stride` counts pixels, not bytes.
struct PixelImage {
    std::uint32_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

struct ConstPixelImage {
    const std::uint32_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

// A pixel-aligned rectangle of the target: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct MeshVertex {
    double x = 0, y = 0;  // target pixels
    double u = 0, v = 0;  // texture pixels
};

class TexturedMeshPainter {
public:
    // Draws the triangles (three vertex indices each; an index out of range, a vertex with a
    // non-finite coordinate or one more than 1e9 pixels out, or texture points beyond 1e7 drop
    // their triangle) inside `clip`, which is cut to the target.
    // Returns the pixels touched (empty when nothing was drawn).
    PixelRect paint(PixelImage target, PixelRect clip, ConstPixelImage texture, bool smooth,
                    std::span<const MeshVertex> vertices, std::span<const int> indices);

private:
    struct Edge {
        double a, b, c;       // a x + b y + c, the same for both triangles that share the edge
        double outline = -1;  // for an outline edge, 1 / |(a, b)|: the distance scale of its fade
    };
    // The canonical line through vertices i and j (whichever order they come in).
    Edge edgeOf(std::span<const MeshVertex> vertices, int i, int j, bool outline) const;
    void findOutline(std::span<const int> indices, std::size_t vertexCount);
    bool isOutline(int i, int j) const;

    std::vector<std::uint64_t> edgeKeys_;
    std::vector<std::uint64_t> outlineKeys_;
};

}  // namespace render
