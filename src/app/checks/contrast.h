#pragma once
// Colours as the eye tells them apart: the luminance contrast of two colours (1 to 21), and a
// colour seen through a shade or a see-through fill.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace app {

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0..1

    static Rgb of(std::uint32_t rgb) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
    }
    // This colour under `shade` drawn over it at `alpha`.
    Rgb under(const Rgb& shade, double alpha) const {
        return {r * (1 - alpha) + shade.r * alpha, g * (1 - alpha) + shade.g * alpha, b * (1 - alpha) + shade.b * alpha};
    }
    double luminance() const {
        auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    }
};

inline double contrast(const Rgb& one, const Rgb& other) {
    const double a = one.luminance(), b = other.luminance();
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace app
