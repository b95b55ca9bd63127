#pragma once
// The bitmap filters the game uses, as plain data for the renderer and the tween plug-ins.
// Display objects keep copies: reading `filters` gives clones, and a changed filter has an
// effect only when the list is assigned again, as in the runtime.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class BitmapFilter : public Object {
public:
    virtual Ref<BitmapFilter> clone() const = 0;
    std::string className() const override { return "BitmapFilter"; }
    const PropertyTable& propertyTable() const override;
};

class BlurFilter : public BitmapFilter {
public:
    BlurFilter(double blurX = 4, double blurY = 4, int quality = 1) : blurX(blurX), blurY(blurY), quality(quality) {}
    Ref<BitmapFilter> clone() const override { return make<BlurFilter>(blurX, blurY, quality); }
    std::string className() const override { return "BlurFilter"; }
    const PropertyTable& propertyTable() const override;
    static const PropertyTable& classProperties();

    double blurX, blurY;
    int quality;
};

class GlowFilter : public BitmapFilter {
public:
    GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
               double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality),
          inner(inner), knockout(knockout) {}
    Ref<BitmapFilter> clone() const override;
    std::string className() const override { return "GlowFilter"; }
    const PropertyTable& propertyTable() const override;
    static const PropertyTable& classProperties();

    std::uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout;
};

class DropShadowFilter : public BitmapFilter {
public:
    DropShadowFilter(double distance = 4, double angle = 45, std::uint32_t color = 0, double alpha = 1,
                     double blurX = 4, double blurY = 4, double strength = 1, int quality = 1, bool inner = false,
                     bool knockout = false, bool hideObject = false)
        : distance(distance), angle(angle), color(color), alpha(alpha), blurX(blurX), blurY(blurY),
          strength(strength), quality(quality), inner(inner), knockout(knockout), hideObject(hideObject) {}
    Ref<BitmapFilter> clone() const override;
    std::string className() const override { return "DropShadowFilter"; }
    const PropertyTable& propertyTable() const override;
    static const PropertyTable& classProperties();

    double distance, angle;  // angle in degrees
    std::uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;
};

class BevelFilter : public BitmapFilter {
public:
    BevelFilter(double distance = 4, double angle = 45, std::uint32_t highlightColor = 0xFFFFFF,
                double highlightAlpha = 1, std::uint32_t shadowColor = 0, double shadowAlpha = 1, double blurX = 4,
                double blurY = 4, double strength = 1, int quality = 1, std::string type = "inner",
                bool knockout = false)
        : distance(distance), angle(angle), highlightColor(highlightColor), highlightAlpha(highlightAlpha),
          shadowColor(shadowColor), shadowAlpha(shadowAlpha), blurX(blurX), blurY(blurY), strength(strength),
          quality(quality), type(std::move(type)), knockout(knockout) {}
    Ref<BitmapFilter> clone() const override;
    std::string className() const override { return "BevelFilter"; }
    const PropertyTable& propertyTable() const override;
    static const PropertyTable& classProperties();

    double distance, angle;
    std::uint32_t highlightColor;
    double highlightAlpha;
    std::uint32_t shadowColor;
    double shadowAlpha, blurX, blurY, strength;
    int quality;
    std::string type;  // "inner", "outer" or "full"
    bool knockout;
};

// A 4 x 5 matrix over (R, G, B, A, 1), row-major: R' = m[0]*R + m[1]*G + m[2]*B + m[3]*A + m[4].
class ColorMatrixFilter : public BitmapFilter {
public:
    using Matrix20 = std::array<double, 20>;
    static Matrix20 identityMatrix() { return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}; }

    ColorMatrixFilter() : matrix(identityMatrix()) {}
    // Fewer than 20 values are completed from the identity; extra values are ignored.
    explicit ColorMatrixFilter(const std::vector<double>& values);
    Ref<BitmapFilter> clone() const override;
    std::string className() const override { return "ColorMatrixFilter"; }

    // Applies to one unpremultiplied 0xAARRGGBB pixel, clamping each channel to 0..255.
    std::uint32_t apply(std::uint32_t argb) const;

    Matrix20 matrix;
};

using FilterList = std::vector<Ref<BitmapFilter>>;
// Deep copy of a list (null entries are dropped).
FilterList cloneFilters(const FilterList& filters);

}  // namespace platform
