#pragma once
// The recorded drawing commands of a Graphics object, as plain data. The renderer replays
// them in order; hit tests and bounds are computed from the same list (graphics_geometry.h).

#include <cstdint>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "platform/core/matrix.h"
#include "platform/display/bitmap_data.h"

namespace platform {

namespace draw {

// thickness NaN means "no line" (lineStyle() with no arguments).
struct LineStyle {
    double thickness = std::numeric_limits<double>::quiet_NaN();
    std::uint32_t color = 0;
    double alpha = 1;
    bool hasLine() const { return thickness == thickness; }
};
struct BeginFill {
    std::uint32_t color = 0;
    double alpha = 1;
};
struct BeginBitmapFill {
    Ref<BitmapData> bitmap;
    Matrix matrix;
    bool repeat = true;
    bool smooth = false;
};
struct EndFill {};
struct MoveTo { double x = 0, y = 0; };
struct LineTo { double x = 0, y = 0; };
struct CurveTo { double controlX = 0, controlY = 0, anchorX = 0, anchorY = 0; };
struct DrawRect { double x = 0, y = 0, width = 0, height = 0; };
// ellipseWidth / ellipseHeight: the size of the corner ellipse (not its radius).
struct DrawRoundRect { double x = 0, y = 0, width = 0, height = 0, ellipseWidth = 0, ellipseHeight = 0; };
struct DrawCircle { double x = 0, y = 0, radius = 0; };
struct DrawEllipse { double x = 0, y = 0, width = 0, height = 0; };
// vertices: x, y pairs; indices: three per triangle (empty: vertices taken in order);
// uvtData: u, v pairs per vertex (0..1 over the bitmap of a bitmap fill), may be empty.
struct DrawTriangles {
    std::vector<double> vertices;
    std::vector<int> indices;
    std::vector<double> uvtData;
};

}  // namespace draw

using GraphicsCommand = std::variant<draw::LineStyle, draw::BeginFill, draw::BeginBitmapFill, draw::EndFill,
                                     draw::MoveTo, draw::LineTo, draw::CurveTo, draw::DrawRect, draw::DrawRoundRect,
                                     draw::DrawCircle, draw::DrawEllipse, draw::DrawTriangles>;
using GraphicsCommands = std::vector<GraphicsCommand>;

}  // namespace platform
