#pragma once
// What a stage looks like, for tests of the pictures: the stage drawn at scale 1 over white, and
// the pixels of a stage rectangle that pass a colour test.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/display/display_object.h"
#include "render/renderer.h"

namespace levels::testing {

struct Rgb {
    int r, g, b;
    static Rgb of(std::uint32_t argb) {
        return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)};
    }
    // Within `tolerance` per channel of 0xRRGGBB.
    bool near(std::uint32_t rgb, int tolerance = 12) const {
        const Rgb o = of(rgb);
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

class StagePixels {
public:
    explicit StagePixels(const platform::DisplayObject& root) : renderer_(1) { renderer_.render(root, 0xFFFFFF); }

    Rgb at(int x, int y) const { return Rgb::of(renderer_.pixel(x, y)); }
    // How many pixels of the rectangle pass `test`.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    // The columns of the rectangle holding a pixel that passes `test`, left to right.
    std::vector<int> columns(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        std::vector<int> xs;
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (test(at(x, y))) {
                    xs.push_back(x);
                    break;
                }
        return xs;
    }

private:
    render::Renderer renderer_;
};

}  // namespace levels::testing
