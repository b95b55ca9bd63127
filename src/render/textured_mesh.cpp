#include "render/textured_mesh.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace render {
namespace {

// The four 8-bit channels of a pixel spread over 16-bit lanes, so that a channel times a weight
// of at most 256 stays in its lane.
constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;

std::uint64_t spread(std::uint32_t p) { return (p & 0x00FF00FFull) | (std::uint64_t(p & 0xFF00FF00u) << 24); }
std::uint32_t pack(std::uint64_t x) {
    return static_cast<std::uint32_t>(x & 0x00FF00FFu) | static_cast<std::uint32_t>((x >> 24) & 0xFF00FF00u);
}
// a + (b - a) * f / 256 per channel, f in 0..256.
std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint32_t f) {
    return ((a * (256 - f) + b * f) >> 8) & kLanes;
}
// x * f / 255 per channel, rounded, f in 0..255.
std::uint64_t scale255(std::uint64_t x, std::uint32_t f) {
    std::uint64_t t = x * f + 0x0080008000800080ull;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

std::uint32_t over(std::uint64_t source, std::uint32_t destination) {
    const auto sourceAlpha = static_cast<std::uint32_t>(source >> 48);
    if (sourceAlpha >= 255) return pack(source);
    return pack(source + scale255(spread(destination), 255 - sourceAlpha));
}

// Texture points in 16.16 fixed point, stepped along a row.
struct Sampler {
    ConstPixelImage image;
    bool smooth;

    const std::uint32_t* row(std::int64_t y) const { return image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride; }

    std::uint64_t at(std::int64_t u, std::int64_t v) const { return smooth ? at<true>(u, v) : at<false>(u, v); }

    // The texture at fixed-point texture point (u, v); outside the image its edge pixels continue.
    template <bool Smooth>
    std::uint64_t at(std::int64_t u, std::int64_t v) const {
        const std::int64_t w = image.width, h = image.height;
        if constexpr (!Smooth) {
            const std::int64_t x = std::clamp<std::int64_t>(u >> 16, 0, w - 1), y = std::clamp<std::int64_t>(v >> 16, 0, h - 1);
            return spread(row(y)[x]);
        }
        // Between the four pixel centres around the point.
        const std::int64_t fu = std::clamp<std::int64_t>(u - 0x8000, 0, (w - 1) << 16);
        const std::int64_t fv = std::clamp<std::int64_t>(v - 0x8000, 0, (h - 1) << 16);
        const std::int64_t x0 = fu >> 16, y0 = fv >> 16;
        const std::int64_t x1 = std::min(x0 + 1, w - 1);
        const auto fx = static_cast<std::uint32_t>((fu >> 8) & 0xFF), fy = static_cast<std::uint32_t>((fv >> 8) & 0xFF);
        const std::uint32_t* top = row(y0);
        const std::uint32_t* bottom = row(std::min(y0 + 1, h - 1));
        const std::uint64_t upper = mix(spread(top[x0]), spread(top[x1]), fx);
        if (fy == 0) return upper;
        const std::uint64_t lower = mix(spread(bottom[x0]), spread(bottom[x1]), fx);
        return mix(upper, lower, fy);
    }
};

// A run of fully covered pixels, the texture point stepping by (du, dv).
template <bool Smooth>
void drawRun(const Sampler& sampler, std::uint32_t* out, int count, std::int64_t u, std::int64_t v, std::int64_t du,
             std::int64_t dv) {
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        const std::uint64_t colour = sampler.at<Smooth>(u, v);
        if (colour != 0) out[i] = over(colour, out[i]);
    }
}

#ifdef __SSE2__
// drawRun<true> with the four channels of two pixels in one register: the same arithmetic
// (each row between its two pixels, then between the rows) for textures of at least 2 x 2.
// `Inside`: every texture point of the run lies between the first and last pixel centres, so
// none needs clamping.
template <bool Inside>
void drawSmoothRunSse2(const Sampler& sampler, std::uint32_t* out, int count, std::int64_t u, std::int64_t v,
                       std::int64_t du, std::int64_t dv) {
    const std::int64_t w = sampler.image.width, h = sampler.image.height;
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i whole = _mm_set1_epi16(256);
    u -= 0x8000;  // from pixel centres
    v -= 0x8000;
    for (int i = 0; i < count; ++i, u += du, v += dv) {
        std::int64_t x0, y0, fu = u, fv = v;
        if constexpr (Inside) {
            x0 = fu >> 16;
            y0 = fv >> 16;
        } else {
            // The left and upper pixel stop one short of the edge, where the weight goes
            // wholly to the edge pixel.
            fu = std::clamp<std::int64_t>(fu, 0, (w - 1) << 16);
            fv = std::clamp<std::int64_t>(fv, 0, (h - 1) << 16);
            x0 = std::min(fu >> 16, w - 2);
            y0 = std::min(fv >> 16, h - 2);
        }
        const __m128i fx = _mm_set1_epi16(static_cast<short>((fu - (x0 << 16)) >> 8));
        const __m128i fy = _mm_set1_epi16(static_cast<short>((fv - (y0 << 16)) >> 8));
        const __m128i across = _mm_unpacklo_epi64(_mm_sub_epi16(whole, fx), fx);
        const std::uint32_t* top = sampler.row(y0) + x0;
        const std::uint32_t* bottom = top + sampler.image.stride;
        __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
        __m128i lower = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
        upper = _mm_mullo_epi16(upper, across);
        lower = _mm_mullo_epi16(lower, across);
        upper = _mm_srli_epi16(_mm_add_epi16(upper, _mm_srli_si128(upper, 8)), 8);
        lower = _mm_srli_epi16(_mm_add_epi16(lower, _mm_srli_si128(lower, 8)), 8);
        __m128i colour = _mm_add_epi16(_mm_mullo_epi16(upper, _mm_sub_epi16(whole, fy)), _mm_mullo_epi16(lower, fy));
        colour = _mm_srli_epi16(colour, 8);
        const int alpha = _mm_extract_epi16(colour, 3);
        if (alpha == 0) continue;  // premultiplied: nothing to add
        if (alpha < 255) {
            // destination * (255 - alpha) / 255, rounded, plus the source.
            const __m128i destination = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(out[i])), zero);
            const __m128i keep = _mm_sub_epi16(full, _mm_shufflelo_epi16(colour, 0xFF));
            __m128i t = _mm_add_epi16(_mm_mullo_epi16(destination, keep), half);
            t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
            colour = _mm_add_epi16(colour, t);
        }
        out[i] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(colour, colour)));
    }
}
#endif

void drawFullRun(const Sampler& sampler, std::uint32_t* out, int count, std::int64_t u, std::int64_t v, std::int64_t du,
                 std::int64_t dv) {
    if (!sampler.smooth) return drawRun<false>(sampler, out, count, u, v, du, dv);
#ifdef __SSE2__
    if (sampler.image.width >= 2 && sampler.image.height >= 2) {
        // The texture point is affine along the run: its two ends bound it.
        const std::int64_t last = count > 0 ? count - 1 : 0;
        const auto inside = [](std::int64_t a, std::int64_t b, int side) {
            const std::int64_t lowest = std::min(a, b) - 0x8000, highest = std::max(a, b) - 0x8000;
            return lowest >= 0 && highest < (static_cast<std::int64_t>(side) - 1) << 16;
        };
        if (inside(u, u + du * last, sampler.image.width) && inside(v, v + dv * last, sampler.image.height))
            return drawSmoothRunSse2<true>(sampler, out, count, u, v, du, dv);
        return drawSmoothRunSse2<false>(sampler, out, count, u, v, du, dv);
    }
#endif
    drawRun<true>(sampler, out, count, u, v, du, dv);
}

constexpr double kFixed = 65536;
// Texture points and their steps beyond this are left out (they would not fit fixed point).
constexpr double kLargestTexturePoint = 1e7;
constexpr double kFarthestCorner = 1e9;

std::uint64_t edgeKey(int i, int j) {
    const auto lo = static_cast<std::uint32_t>(std::min(i, j)), hi = static_cast<std::uint32_t>(std::max(i, j));
    return (std::uint64_t(lo) << 32) | hi;
}

// One edge of a triangle as the triangle sees it: `a x + b y + c` is positive inside.
struct SidedEdge {
    double a, b, c;
    bool ownsTies;        // a pixel centre on a shared edge goes to one of its two triangles
    double fade = -1;     // an outline edge: 1 / |(a, b)|, so that value * fade is in pixels
};

// The three edges of a triangle along one pixel row. The tests of a pixel are monotonic along
// the row, so each edge bounds a run of pixels, found from the line's crossing and then checked
// pixel by pixel at the run's end, with the same arithmetic that a neighbour uses for its side.
class RowEdges {
public:
    RowEdges(const SidedEdge (&edges)[3], double yc) : edges_(edges) {
        for (int e = 0; e < 3; ++e) rowTerm_[e] = edges[e].b * yc + edges[e].c;
    }

    // The edge's value at a pixel centre of the row.
    double value(int e, double xc) const { return edges_[e].a * xc + rowTerm_[e]; }

    // Inside the edge; with `full`, also at full coverage when it is an outline edge.
    bool passes(int e, int x, bool full) const {
        const SidedEdge& edge = edges_[e];
        const double v = value(e, x + 0.5);
        if (edge.fade > 0) {
            const double d = v * edge.fade + 0.5;  // the covered part of the pixel, before clamping
            return full ? d >= 1 : d > 0;
        }
        return v > 0 || (v == 0 && edge.ownsTies);
    }

    // Shrinks [begin, end) to the pixels that pass edge e.
    void narrow(int e, bool full, int& begin, int& end) const {
        if (begin >= end) return;
        const SidedEdge& edge = edges_[e];
        if (edge.a == 0) {
            if (!passes(e, begin, full)) end = begin;
            return;
        }
        // The crossing of the pass threshold, as a first guess of the run's end.
        const double threshold = edge.fade > 0 ? ((full ? 1.0 : 0.0) - 0.5) / edge.fade : 0;
        const double crossing = (threshold - rowTerm_[e]) / edge.a - 0.5;
        int x = static_cast<int>(std::clamp(std::floor(crossing), static_cast<double>(begin), static_cast<double>(end)));
        if (edge.a > 0) {  // passes from some x on
            while (x > begin && passes(e, x - 1, full)) --x;
            while (x < end && !passes(e, x, full)) ++x;
            begin = x;
        } else {  // passes up to some x
            while (x < end && passes(e, x, full)) ++x;
            while (x > begin && !passes(e, x - 1, full)) --x;
            end = x;
        }
    }

    // The part of a pixel inside the outline edges, 0 to 256.
    std::uint32_t coverage(double xc) const {
        std::uint32_t coverage = 256;
        for (int e = 0; e < 3; ++e) {
            if (!(edges_[e].fade > 0)) continue;
            const double d = value(e, xc) * edges_[e].fade + 0.5;
            if (d < 1) coverage = coverage * static_cast<std::uint32_t>(std::clamp(d, 0.0, 1.0) * 256) >> 8;
        }
        return coverage;
    }

private:
    const SidedEdge (&edges_)[3];
    double rowTerm_[3];
};

}  // namespace

TexturedMeshPainter::Edge TexturedMeshPainter::edgeOf(std::span<const MeshVertex> vertices, int i, int j,
                                                      bool outline) const {
    const MeshVertex& p = vertices[static_cast<std::size_t>(std::min(i, j))];
    const MeshVertex& q = vertices[static_cast<std::size_t>(std::max(i, j))];
    Edge e{p.y - q.y, q.x - p.x, 0};
    e.c = -(e.a * p.x + e.b * p.y);
    if (outline) e.outline = 1 / std::hypot(e.a, e.b);
    return e;
}

void TexturedMeshPainter::findOutline(std::span<const int> indices, std::size_t vertexCount) {
    edgeKeys_.clear();
    outlineKeys_.clear();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int* k = &indices[t];
        if (std::any_of(k, k + 3, [&](int i) { return i < 0 || static_cast<std::size_t>(i) >= vertexCount; })) continue;
        edgeKeys_.insert(edgeKeys_.end(), {edgeKey(k[0], k[1]), edgeKey(k[1], k[2]), edgeKey(k[2], k[0])});
    }
    std::sort(edgeKeys_.begin(), edgeKeys_.end());
    for (std::size_t i = 0; i < edgeKeys_.size();) {
        std::size_t j = i;
        while (j < edgeKeys_.size() && edgeKeys_[j] == edgeKeys_[i]) ++j;
        if (j - i == 1) outlineKeys_.push_back(edgeKeys_[i]);
        i = j;
    }
}

bool TexturedMeshPainter::isOutline(int i, int j) const {
    return std::binary_search(outlineKeys_.begin(), outlineKeys_.end(), edgeKey(i, j));
}

PixelRect TexturedMeshPainter::paint(PixelImage target, PixelRect clip, ConstPixelImage texture, bool smooth,
                                     std::span<const MeshVertex> vertices, std::span<const int> indices) {
    clip.x0 = std::max(clip.x0, 0);
    clip.y0 = std::max(clip.y0, 0);
    clip.x1 = std::min(clip.x1, target.width);
    clip.y1 = std::min(clip.y1, target.height);
    PixelRect touched{clip.x1, clip.y1, clip.x0, clip.y0};
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1 || texture.width <= 0 || texture.height <= 0 || !texture.pixels)
        return {};
    const Sampler sampler{texture, smooth};
    findOutline(indices, vertices.size());

    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int k[3] = {indices[t], indices[t + 1], indices[t + 2]};
        if (std::any_of(k, k + 3, [&](int i) { return i < 0 || static_cast<std::size_t>(i) >= vertices.size(); }))
            continue;
        const MeshVertex& p0 = vertices[static_cast<std::size_t>(k[0])];
        const MeshVertex& p1 = vertices[static_cast<std::size_t>(k[1])];
        const MeshVertex& p2 = vertices[static_cast<std::size_t>(k[2])];
        const double coords[] = {p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p0.u, p0.v, p1.u, p1.v, p2.u, p2.v};
        if (!std::all_of(std::begin(coords), std::end(coords), [](double c) { return std::isfinite(c); })) continue;
        // Corners this far out would overflow the edge arithmetic; no image is that large.
        if (!(std::max({std::abs(p0.x), std::abs(p0.y), std::abs(p1.x), std::abs(p1.y), std::abs(p2.x),
                        std::abs(p2.y)}) < kFarthestCorner))
            continue;
        const double area2 = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
        if (!std::isfinite(area2) || area2 == 0) continue;

        // The texture point as an affine function of the target point.
        const double du1 = p1.u - p0.u, du2 = p2.u - p0.u, dv1 = p1.v - p0.v, dv2 = p2.v - p0.v;
        const double dx1 = p1.x - p0.x, dx2 = p2.x - p0.x, dy1 = p1.y - p0.y, dy2 = p2.y - p0.y;
        const double ux = (du1 * dy2 - du2 * dy1) / area2, uy = (du2 * dx1 - du1 * dx2) / area2;
        const double vx = (dv1 * dy2 - dv2 * dy1) / area2, vy = (dv2 * dx1 - dv1 * dx2) / area2;
        const double u0 = p0.u - ux * p0.x - uy * p0.y, v0 = p0.v - vx * p0.x - vy * p0.y;
        const double largest = std::max({std::abs(ux), std::abs(uy), std::abs(vx), std::abs(vy), std::abs(p0.u),
                                         std::abs(p1.u), std::abs(p2.u), std::abs(p0.v), std::abs(p1.v), std::abs(p2.v)});
        if (!(largest < kLargestTexturePoint)) continue;

        SidedEdge edges[3];
        bool usable = true;
        for (int e = 0; e < 3; ++e) {
            const int i = k[e], j = k[(e + 1) % 3];
            const MeshVertex& opposite = vertices[static_cast<std::size_t>(k[(e + 2) % 3])];
            const Edge line = edgeOf(vertices, i, j, isOutline(i, j));
            const double side = line.a * opposite.x + line.b * opposite.y + line.c;
            if (!(side != 0) || !std::isfinite(side)) usable = false;
            const double s = side > 0 ? 1 : -1;
            edges[e] = {s * line.a, s * line.b, s * line.c, s > 0, line.outline};
        }
        if (!usable) continue;

        const double margin = 1;  // outline edges fade over half a pixel outside the line
        const double minY = std::min({p0.y, p1.y, p2.y}) - margin, maxY = std::max({p0.y, p1.y, p2.y}) + margin;
        const double minX = std::min({p0.x, p1.x, p2.x}) - margin, maxX = std::max({p0.x, p1.x, p2.x}) + margin;
        const int yBegin = static_cast<int>(std::max<double>(clip.y0, std::floor(minY)));
        const int yEnd = static_cast<int>(std::min<double>(clip.y1, std::ceil(maxY)));
        const int xFirst = static_cast<int>(std::max<double>(clip.x0, std::floor(minX)));
        const int xLast = static_cast<int>(std::min<double>(clip.x1, std::ceil(maxX)));

        for (int y = yBegin; y < yEnd; ++y) {
            const double yc = y + 0.5;
            RowEdges row(edges, yc);
            // Pixels [begin, end) pass all three edges; [fullBegin, fullEnd) are also fully
            // inside the outline.
            int begin = xFirst, end = xLast, fullBegin = xFirst, fullEnd = xLast;
            for (int e = 0; e < 3 && begin < end; ++e) row.narrow(e, false, begin, end);
            if (begin >= end) continue;
            fullBegin = begin;
            fullEnd = end;
            for (int e = 0; e < 3; ++e)
                if (edges[e].fade > 0) row.narrow(e, true, fullBegin, fullEnd);
            if (begin >= end) continue;
            fullBegin = std::clamp(fullBegin, begin, end);
            fullEnd = std::clamp(fullEnd, fullBegin, end);

            std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride;
            const double firstCentre = begin + 0.5;
            std::int64_t u = std::llround((ux * firstCentre + uy * yc + u0) * kFixed);
            std::int64_t v = std::llround((vx * firstCentre + vy * yc + v0) * kFixed);
            const std::int64_t du = std::llround(ux * kFixed), dv = std::llround(vx * kFixed);
            // The faded pixels at both ends one by one, the run between them at full coverage.
            const auto faded = [&](int x) {
                const std::int64_t step = x - begin;
                std::uint64_t colour = sampler.at(u + du * step, v + dv * step);
                colour = (colour * row.coverage(x + 0.5) >> 8) & kLanes;
                if (colour != 0) out[x] = over(colour, out[x]);
            };
            for (int x = begin; x < fullBegin; ++x) faded(x);
            const std::int64_t skip = fullBegin - begin;
            drawFullRun(sampler, out + fullBegin, fullEnd - fullBegin, u + du * skip, v + dv * skip, du, dv);
            for (int x = fullEnd; x < end; ++x) faded(x);
            touched.x0 = std::min(touched.x0, begin);
            touched.x1 = std::max(touched.x1, end);
            touched.y0 = std::min(touched.y0, y);
            touched.y1 = std::max(touched.y1, y + 1);
        }
    }
    if (touched.x0 >= touched.x1) return {};
    return touched;
}

}  // namespace render
