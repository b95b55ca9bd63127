/*
 * Applies blur, glow, drop shadow, bevel and colour matrix filters in place to the pixels of a
 * Cairo image. applyFilter picks the effect by the filter's type, and filterMargin tells how far
 * the result can reach past the object. Effects that need neighbouring pixels first copy channels
 * into float planes, blur those, and then combine them with the untouched image pixel by pixel.
 * Sizes and distances arrive unscaled and are turned into whole pixels here. Pixels are
 * premultiplied throughout, except while a colour matrix is applied.
 */
#include "render/filter_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <tuple>
#include <vector>

namespace render {
namespace {

using platform::BevelFilter;
using platform::BlurFilter;
using platform::ColorMatrixFilter;
using platform::DropShadowFilter;
using platform::GlowFilter;

constexpr double kMaxBlur = 255;

// A quality of 0 or less still gives one pass, and anything above 3 gives three.
int passesFor(int quality) { return std::clamp(quality, 1, 3); }

// Half the box width in pixels for a blur size in points.
int blurRadius(double blur, double scale) {
    // A radius of 0 means no blur along that axis, which is also the answer for NaN and infinity.
    // A size of 5 at scale 1 gives 2.5, rounded to 3, so the box is 7 pixels wide. The cap applies
    // before scaling.
    if (!std::isfinite(blur) || blur <= 0) return 0;
    return static_cast<int>(std::lround(std::min(blur, kMaxBlur) * scale / 2));
}

// A plane of one value per pixel, 0..255 as floats.
struct Plane {
    int width = 0, height = 0;
    std::vector<float> values;
    float at(int x, int y) const {
        // Reading outside gives empty space, so callers can look up shifted positions without
        // checking bounds.
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return values[static_cast<std::size_t>(y) * width + x];
    }
};

void boxBlurLine(float* line, int count, int step, int radius, std::vector<float>& scratch) {
    scratch.resize(static_cast<std::size_t>(count));
    // The line is overwritten as the window moves, so the values leaving the window must come from
    // a copy.
    for (int i = 0; i < count; ++i) scratch[i] = line[i * step];
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? scratch[i] : 0;
    for (int i = 0; i < count; ++i) {
        line[i * step] = static_cast<float>(sum) * norm;
        const int out = i - radius, in = i + radius + 1;
        if (out >= 0) sum -= scratch[out];
        if (in < count) sum += scratch[in];
    }
}

// Blurring rows and then columns equals a rectangular box, and repeating the pass brings the
// result closer to a Gaussian.
void blurPlane(Plane& plane, int radiusX, int radiusY, int passes) {
    std::vector<float> scratch;
    for (int pass = 0; pass < passes; ++pass) {
        if (radiusX > 0)
            for (int y = 0; y < plane.height; ++y)
                boxBlurLine(&plane.values[static_cast<std::size_t>(y) * plane.width], plane.width, 1, radiusX, scratch);
        if (radiusY > 0)
            for (int x = 0; x < plane.width; ++x) boxBlurLine(&plane.values[x], plane.height, plane.width, radiusY, scratch);
    }
}

// A view of the surface's memory that owns nothing: the surface has to outlive it and hold 32-bit
// pixels.
struct Image {
    cairo_surface_t* surface;
    int width, height, stride;
    unsigned char* data;
    explicit Image(cairo_surface_t* s)
        : surface(s), width(cairo_image_surface_get_width(s)), height(cairo_image_surface_get_height(s)),
          stride(cairo_image_surface_get_stride(s)), data(cairo_image_surface_get_data(s)) {}
    std::uint32_t& pixel(int x, int y) {
        // The stride counts bytes, so the row is found before the cast to 32-bit pixels.
        return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
    }
};

// The shift picks the channel: 24 for alpha, 16 for red, 8 for green, 0 for blue.
Plane channelPlane(Image& image, int shift) {
    Plane plane{image.width, image.height, std::vector<float>(static_cast<std::size_t>(image.width) * image.height)};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            plane.values[static_cast<std::size_t>(y) * image.width + x] = static_cast<float>((image.pixel(x, y) >> shift) & 0xFF);
    return plane;
}

void blurImage(Image& image, int radiusX, int radiusY, int passes) {
    if (radiusX <= 0 && radiusY <= 0) return;
    Plane channels[4];
    for (int c = 0; c < 4; ++c) {
        // Colours are blurred in premultiplied form, so transparent pixels add no colour of their
        // own and leave no dark fringe.
        channels[c] = channelPlane(image, c * 8);
        blurPlane(channels[c], radiusX, radiusY, passes);
    }
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t value = 0;
            for (int c = 0; c < 4; ++c) {
                const float v = channels[c].values[static_cast<std::size_t>(y) * image.width + x];
                value |= std::uint32_t(std::clamp(std::lround(v), 0L, 255L)) << (c * 8);
            }
            image.pixel(x, y) = value;
        }
}

// Premultiplied colour of `rgb` at coverage `amount` (0..1).
struct Premultiplied {
    float a, r, g, b;
};
// Colour 0xFF8000 at amount 0.5 gives alpha 127.5, red 127.5, green 64 and blue 0; rounding waits
// until pack.
Premultiplied colorAt(std::uint32_t rgb, double amount) {
    const float a = static_cast<float>(std::clamp(amount, 0.0, 1.0));
    return {255 * a, ((rgb >> 16) & 0xFF) * a, ((rgb >> 8) & 0xFF) * a, (rgb & 0xFF) * a};
}

std::uint32_t pack(float a, float r, float g, float b) {
    const auto c = [](float v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    const std::uint32_t alpha = c(a);
    // Premultiplied colour may not exceed alpha, which separate rounding or added terms could
    // otherwise cause.
    return (alpha << 24) | (std::min(c(r), alpha) << 16) | (std::min(c(g), alpha) << 8) | std::min(c(b), alpha);
}

struct Unpacked {
    float a, r, g, b;
};
Unpacked unpack(std::uint32_t p) {
    return {float(p >> 24), float((p >> 16) & 0xFF), float((p >> 8) & 0xFF), float(p & 0xFF)};
}

// The shared core of glow and drop shadow: a coloured, blurred (and shifted) copy of the
// object's alpha, under the object (outer) or over it inside its shape (inner).
void shadowEffect(Image& image, std::uint32_t color, double alpha, double blurX, double blurY, double strength,
                  int quality, bool inner, bool knockout, bool hideObject, double offsetX, double offsetY,
                  double scale) {
    Plane source = channelPlane(image, 24);
    // An inner effect is cast by the empty space around the object, so the plane is inverted.
    if (inner)
        for (float& v : source.values) v = 255 - v;
    const int dx = static_cast<int>(std::lround(offsetX * scale)), dy = static_cast<int>(std::lround(offsetY * scale));
    Plane shifted{source.width, source.height, std::vector<float>(source.values.size())};
    // Space beyond the image is empty, which is 0 in a plain plane but 255 in an inverted one;
    // at() returns 0 there, so the inner case tests the bounds itself.
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x)
            shifted.values[static_cast<std::size_t>(y) * source.width + x] =
                inner ? (x - dx < 0 || y - dy < 0 || x - dx >= source.width || y - dy >= source.height
                             ? 255
                             : source.at(x - dx, y - dy))
                      : source.at(x - dx, y - dy);
    blurPlane(shifted, blurRadius(blurX, scale), blurRadius(blurY, scale), passesFor(quality));
    // Strength multiplies the blurred value before it is capped at 1, and opacity scales it
    // afterwards. A value of 51 is 0.2; strength 10 takes it to 1, and an opacity of 0.5 then
    // leaves 0.5.
    const double gain = std::isfinite(strength) ? std::clamp(strength, 0.0, 255.0) : 1.0;
    const double opacity = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Unpacked object = unpack(image.pixel(x, y));
            double coverage = std::min(1.0, shifted.values[static_cast<std::size_t>(y) * image.width + x] / 255.0 * gain) * opacity;
            if (inner) coverage *= object.a / 255.0;
            const Premultiplied effect = colorAt(color, coverage);
            Unpacked out;
            if (inner) {
                // The effect over the object, inside its shape.
                const float keep = knockout ? 0 : 1 - effect.a / 255;
                // Without knockout the object's alpha is kept, so the effect tints the object but
                // does not change its outline. With knockout, keep is 0 and the effect alone
                // remains.
                out = {knockout ? effect.a : object.a, effect.r + object.r * keep, effect.g + object.g * keep,
                       effect.b + object.b * keep};
            } else if (knockout || hideObject) {
                // Knockout cuts the object's shape out of the effect; hideObject alone leaves the
                // effect whole, including the part the object would have covered.
                const float outside = knockout ? 1 - object.a / 255 : 1;
                out = {effect.a * outside, effect.r * outside, effect.g * outside, effect.b * outside};
            } else {
                // The object over the effect.
                const float under = 1 - object.a / 255;
                out = {object.a + effect.a * under, object.r + effect.r * under, object.g + effect.g * under,
                       object.b + effect.b * under};
            }
            image.pixel(x, y) = pack(out.a, out.r, out.g, out.b);
        }
}

// Compares the alpha of each pixel with that of two shifted ones to find the edges on either side.
// Since y grows downwards, an angle of 45 and a distance of 2 at scale 1 give a shift of (1, 1)
// and light from the upper left. A negative distance swaps the two sides.
void bevelEffect(Image& image, const BevelFilter& f, double scale) {
    Plane alpha = channelPlane(image, 24);
    const double radians = f.angle * std::numbers::pi / 180;
    const double distance = std::isfinite(f.distance) ? std::clamp(f.distance, -255.0, 255.0) : 0;
    const int dx = static_cast<int>(std::lround(std::cos(radians) * distance * scale));
    const int dy = static_cast<int>(std::lround(std::sin(radians) * distance * scale));
    Plane lit{alpha.width, alpha.height, std::vector<float>(alpha.values.size())};
    Plane dark = lit;
    for (int y = 0; y < alpha.height; ++y)
        for (int x = 0; x < alpha.width; ++x) {
            const float a = alpha.at(x, y);
            const std::size_t i = static_cast<std::size_t>(y) * alpha.width + x;
            // Edges facing the light have empty space towards it.
            lit.values[i] = std::max(0.0f, a - alpha.at(x - dx, y - dy));
            dark.values[i] = std::max(0.0f, a - alpha.at(x + dx, y + dy));
        }
    const int passes = passesFor(f.quality);
    blurPlane(lit, blurRadius(f.blurX, scale), blurRadius(f.blurY, scale), passes);
    blurPlane(dark, blurRadius(f.blurX, scale), blurRadius(f.blurY, scale), passes);
    const double gain = std::isfinite(f.strength) ? std::clamp(f.strength, 0.0, 255.0) : 1.0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
            Unpacked p = unpack(image.pixel(x, y));
            const double inside = p.a / 255.0;
            // The shadow is laid over the result of the highlight, so the order of the pair
            // matters where both cover a pixel. Alpha is carried through unchanged.
            for (const auto& [plane, color, opacity] :
                 {std::tuple{&lit, f.highlightColor, f.highlightAlpha}, std::tuple{&dark, f.shadowColor, f.shadowAlpha}}) {
                const double coverage = std::min(1.0, plane->values[i] / 255.0 * gain) *
                                        std::clamp(std::isfinite(opacity) ? opacity : 1.0, 0.0, 1.0) * inside;
                const Premultiplied e = colorAt(color, coverage);
                const float keep = 1 - e.a / 255;
                p = {p.a, e.r * static_cast<float>(inside) + p.r * keep, e.g * static_cast<float>(inside) + p.g * keep,
                     e.b * static_cast<float>(inside) + p.b * keep};
            }
            image.pixel(x, y) = pack(p.a, p.r, p.g, p.b);
        }
}

void colorMatrixEffect(Image& image, const ColorMatrixFilter& f) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Unpacked p = unpack(image.pixel(x, y));
            // Cairo keeps premultiplied colour; the matrix works on straight colour.
            const auto straight = [&](float v) { return p.a > 0 ? std::uint32_t(std::clamp(std::lround(v * 255 / p.a), 0L, 255L)) : 0u; };
            const std::uint32_t argb = (std::uint32_t(p.a) << 24) | (straight(p.r) << 16) | (straight(p.g) << 8) | straight(p.b);
            const Unpacked q = unpack(f.apply(argb));
            // The matrix can change alpha, so the colours are premultiplied again with the new
            // one.
            const float k = q.a / 255;
            image.pixel(x, y) = pack(q.a, q.r * k, q.g * k, q.b * k);
        }
}

}  // namespace

// Gives the margin in pixels. Each pass spreads by the radius, and one spare pixel is added per
// pass: sizes 10 and 4 with quality 2 at scale 1 give 2 * (5 + 1) = 12. The larger axis serves for
// both, and a shadow's full distance is added whatever its angle.
double filterMargin(const platform::BitmapFilter& filter, double scale) {
    const auto blurMargin = [&](double blurX, double blurY, int quality) {
        return passesFor(quality) * (std::max(blurRadius(blurX, scale), blurRadius(blurY, scale)) + 1);
    };
    const auto distanceOf = [](double d) { return std::isfinite(d) ? std::min(std::abs(d), 255.0) : 0.0; };
    if (const auto* f = dynamic_cast<const BlurFilter*>(&filter)) return blurMargin(f->blurX, f->blurY, f->quality);
    if (const auto* f = dynamic_cast<const GlowFilter*>(&filter))
        return f->inner ? 0 : blurMargin(f->blurX, f->blurY, f->quality);
    if (const auto* f = dynamic_cast<const DropShadowFilter*>(&filter))
        return f->inner ? 0 : blurMargin(f->blurX, f->blurY, f->quality) + distanceOf(f->distance) * scale;
    // Bevels are limited by the object's alpha and a colour matrix works on single pixels, so
    // neither spreads.
    return 0;
}

// Expects an image surface that already has room for the margin, since nothing is drawn past its
// edges. A filter of another type leaves the pixels as they are.
void applyFilter(cairo_surface_t* surface, const platform::BitmapFilter& filter, double scale) {
    cairo_surface_flush(surface);
    Image image(surface);
    if (const auto* f = dynamic_cast<const BlurFilter*>(&filter)) {
        blurImage(image, blurRadius(f->blurX, scale), blurRadius(f->blurY, scale), passesFor(f->quality));
    } else if (const auto* f = dynamic_cast<const GlowFilter*>(&filter)) {
        // A glow is a shadow without an offset.
        shadowEffect(image, f->color, f->alpha, f->blurX, f->blurY, f->strength, f->quality, f->inner, f->knockout,
                     false, 0, 0, scale);
    } else if (const auto* f = dynamic_cast<const DropShadowFilter*>(&filter)) {
        // The offset is passed on unscaled because shadowEffect scales it: angle 90 and distance 4
        // at scale 2 shift the shadow 8 pixels down.
        const double radians = f->angle * std::numbers::pi / 180;
        const double distance = std::isfinite(f->distance) ? std::clamp(f->distance, -255.0, 255.0) : 0;
        shadowEffect(image, f->color, f->alpha, f->blurX, f->blurY, f->strength, f->quality, f->inner, f->knockout,
                     f->hideObject, std::cos(radians) * distance, std::sin(radians) * distance, scale);
    } else if (const auto* f = dynamic_cast<const BevelFilter*>(&filter)) {
        bevelEffect(image, *f, scale);
    } else if (const auto* f = dynamic_cast<const ColorMatrixFilter*>(&filter)) {
        colorMatrixEffect(image, *f);
    }
    cairo_surface_mark_dirty(surface);
}

}  // namespace render
