/*
 * Walks a command list once and sorts its segments into two buffers, one path for the current fill
 * and a list of strokes grouped by line style. Shapes pass through shared helpers that feed both
 * buffers and move the pen. Beginning or ending a fill, drawing triangles and reaching the end of
 * the list flush the buffers, fill first and strokes above it. Without a colour transform the same
 * walk paints nothing and leaves the fill areas in the context's path for the caller.
 */
#include "render/graphics_painter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

#include "platform/core/assert.h"
#include "platform/display/bitmap_data.h"
#include "render/bitmap_cache.h"
#include "render/paint_color.h"
#include "render/textured_mesh_target.h"

namespace render {
namespace {

using namespace platform::draw;

// Control-point distance of a cubic quarter circle.
constexpr double kQuarterArc = 0.5522847498307936;

// Move and Line use only x1, y1. Curve holds its two control points first and its end point in x3,
// y3. Close uses no coordinates.
struct PathOp {
    enum class Kind { Move, Line, Curve, Close } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};
using Path = std::vector<PathOp>;

// Appends to whatever path the context already holds, so painting code must clear the path first,
// while mask mode relies on the accumulation.
void emit(cairo_t* cr, const Path& path) {
    for (const PathOp& op : path) {
        switch (op.kind) {
        case PathOp::Kind::Move: cairo_move_to(cr, op.x1, op.y1); break;
        case PathOp::Kind::Line: cairo_line_to(cr, op.x1, op.y1); break;
        case PathOp::Kind::Curve: cairo_curve_to(cr, op.x1, op.y1, op.x2, op.y2, op.x3, op.y3); break;
        case PathOp::Kind::Close: cairo_close_path(cr); break;
        }
    }
}

// std::isfinite is overloaded and cannot be handed to std::all_of by name; this single function
// can.
bool finite(double v) { return std::isfinite(v); }

// Turns the command list into fills and strokes. In mask mode only fill areas are collected,
// into the context's current path.
class Replayer {
public:
    // A null transform selects mask mode. The bitmap cache may then be null too, because the two
    // methods that use it run only when painting.
    Replayer(cairo_t* cr, const platform::ColorTransform* transform, BitmapCache* bitmaps)
        : cr_(cr), transform_(transform), bitmaps_(bitmaps) {}

    // The command list must stay alive and unchanged during the run, as a bitmap fill is
    // remembered by pointer into it. The last flush paints a fill that was never ended.
    void run(const platform::GraphicsCommands& commands) {
        for (const auto& command : commands) std::visit([this](const auto& c) { apply(c); }, command);
        flush();
    }

private:
    enum class FillKind { None, Solid, Bitmap };
    struct Stroke {
        LineStyle style;
        Path path;
    };

    bool maskMode() const { return transform_ == nullptr; }

    // No flush is needed here: segments already gathered keep the style stored with their stroke.
    // The next segment starts a new subpath at the pen.
    void apply(const LineStyle& c) {
        line_ = c;
        strokeNeedsMove_ = true;
    }
    void apply(const BeginFill& c) {
        // Must come before the fill changes, since the pending path is painted with whatever kind
        // and colour are set at that moment.
        flush();
        fillKind_ = FillKind::Solid;
        fillColor_ = c;
    }
    void apply(const BeginBitmapFill& c) {
        flush();
        // A null bitmap turns the fill off, so code that sees the Bitmap kind can dereference the
        // bitmap without a check.
        fillKind_ = c.bitmap ? FillKind::Bitmap : FillKind::None;
        bitmapFill_ = &c;
    }
    void apply(const EndFill&) {
        flush();
        fillKind_ = FillKind::None;
    }
    void apply(const MoveTo& c) {
        // A non-finite position drops the whole command and leaves the pen where it was.
        if (!finite(c.x) || !finite(c.y)) return;
        penX_ = c.x;
        penY_ = c.y;
        addToFill({PathOp::Kind::Move, c.x, c.y});
        strokeNeedsMove_ = true;
    }
    void apply(const LineTo& c) {
        if (!finite(c.x) || !finite(c.y)) return;
        // The pen is still the start of this segment here. Both the fill and the stroke may read
        // it for their opening move, so it is updated only at the end.
        ensureFillStart();
        addToFill({PathOp::Kind::Line, c.x, c.y});
        addToStroke({PathOp::Kind::Line, c.x, c.y});
        penX_ = c.x;
        penY_ = c.y;
    }
    // Each cubic control point lies two thirds of the way from an end of the curve to the
    // quadratic control point. With the pen at x 0, control 30 and anchor 60 they land at 20 and
    // 40.
    void apply(const CurveTo& c) {
        if (!finite(c.controlX) || !finite(c.controlY) || !finite(c.anchorX) || !finite(c.anchorY)) return;
        ensureFillStart();
        // The quadratic curve as the equivalent cubic.
        const PathOp op{PathOp::Kind::Curve,
                        penX_ + 2.0 / 3.0 * (c.controlX - penX_),
                        penY_ + 2.0 / 3.0 * (c.controlY - penY_),
                        c.anchorX + 2.0 / 3.0 * (c.controlX - c.anchorX),
                        c.anchorY + 2.0 / 3.0 * (c.controlY - c.anchorY),
                        c.anchorX,
                        c.anchorY};
        addToFill(op);
        addToStroke(op);
        penX_ = c.anchorX;
        penY_ = c.anchorY;
    }
    void apply(const DrawRect& c) {
        if (!finite(c.x) || !finite(c.y) || !finite(c.width) || !finite(c.height)) return;
        addClosedShape({{PathOp::Kind::Move, c.x, c.y},
                        {PathOp::Kind::Line, c.x + c.width, c.y},
                        {PathOp::Kind::Line, c.x + c.width, c.y + c.height},
                        {PathOp::Kind::Line, c.x, c.y + c.height},
                        {PathOp::Kind::Close}});
    }
    void apply(const DrawRoundRect& c) {
        if (!finite(c.x) || !finite(c.y) || !finite(c.width) || !finite(c.height)) return;
        // The ellipse sizes are full diameters, hence the halves. A missing (non-finite) height
        // copies the radius of the width before either is limited: width 10, height 100 and
        // ellipse width 40 give 20 for both, then rx 5 and ry 20. A radius of zero falls back to
        // the plain rectangle.
        double rx = finite(c.ellipseWidth) ? std::abs(c.ellipseWidth) / 2 : 0;
        double ry = finite(c.ellipseHeight) ? std::abs(c.ellipseHeight) / 2 : rx;
        rx = std::min(rx, std::abs(c.width) / 2);
        ry = std::min(ry, std::abs(c.height) / 2);
        if (rx <= 0 || ry <= 0) {
            apply(DrawRect{c.x, c.y, c.width, c.height});
            return;
        }
        const double l = c.x, t = c.y, r = c.x + c.width, b = c.y + c.height;
        const double kx = rx * kQuarterArc, ky = ry * kQuarterArc;
        addClosedShape({{PathOp::Kind::Move, l + rx, t},
                        {PathOp::Kind::Line, r - rx, t},
                        {PathOp::Kind::Curve, r - rx + kx, t, r, t + ry - ky, r, t + ry},
                        {PathOp::Kind::Line, r, b - ry},
                        {PathOp::Kind::Curve, r, b - ry + ky, r - rx + kx, b, r - rx, b},
                        {PathOp::Kind::Line, l + rx, b},
                        {PathOp::Kind::Curve, l + rx - kx, b, l, b - ry + ky, l, b - ry},
                        {PathOp::Kind::Line, l, t + ry},
                        {PathOp::Kind::Curve, l, t + ry - ky, l + rx - kx, t, l + rx, t},
                        {PathOp::Kind::Close}});
    }
    void apply(const DrawCircle& c) { addEllipse(c.x, c.y, c.radius, c.radius); }
    void apply(const DrawEllipse& c) { addEllipse(c.x + c.width / 2, c.y + c.height / 2, c.width / 2, c.height / 2); }
    void apply(const DrawTriangles& c) {
        // Shapes gathered earlier are painted now with their even-odd rule, so they lie below the
        // triangles and do not mix with the winding fill used for these.
        flush();
        const std::size_t vertexCount = c.vertices.size() / 2;
        // Without indices the vertices are taken three by three in order: six vertices become
        // triangles 0 1 2 and 3 4 5. One or two left over are ignored by the loop below.
        std::vector<int> order = c.indices;
        if (order.empty())
            for (std::size_t i = 0; i < vertexCount; ++i) order.push_back(static_cast<int>(i));
        // (u, v) per vertex, or (u, v, t) with a perspective term that a flat drawing ignores.
        const std::size_t uvStride = vertexCount > 0 && c.uvtData.size() == 3 * vertexCount ? 3 : 2;
        // Four vertices need 8 UV values, or exactly 12 for the stride of 3. With fewer than 8 the
        // triangles are filled with the bitmap as an ordinary pattern placed by the fill matrix.
        const bool textured = fillKind_ == FillKind::Bitmap && vertexCount > 0 && c.uvtData.size() >= uvStride * vertexCount;
        if (textured && !maskMode()) paintMesh(c, order, uvStride);
        Path outline;
        for (std::size_t t = 0; t + 2 < order.size(); t += 3) {
            int index[3] = {order[t], order[t + 1], order[t + 2]};
            if (std::any_of(index, index + 3, [&](int i) { return i < 0 || static_cast<std::size_t>(i) >= vertexCount; }))
                continue;
            double px[3], py[3];
            for (int k = 0; k < 3; ++k) {
                px[k] = c.vertices[2 * index[k]];
                py[k] = c.vertices[2 * index[k] + 1];
            }
            if (!std::all_of(px, px + 3, finite) || !std::all_of(py, py + 3, finite)) continue;
            const Path triangle{{PathOp::Kind::Move, px[0], py[0]},
                                {PathOp::Kind::Line, px[1], py[1]},
                                {PathOp::Kind::Line, px[2], py[2]},
                                {PathOp::Kind::Close}};
            // Textured triangles were already painted by the mesh, but in mask mode no mesh is
            // drawn and their area must still reach the path.
            if (fillKind_ != FillKind::None && !(textured && !maskMode()))
                fillPath_.insert(fillPath_.end(), triangle.begin(), triangle.end());
            if (line_.hasLine()) outline.insert(outline.end(), triangle.begin(), triangle.end());
        }
        // Triangles that overlap must not cancel out as even-odd would.
        flushFill(CAIRO_FILL_RULE_WINDING);
        if (!outline.empty()) strokes_.push_back({line_, std::move(outline)});
        flushStrokes();
        strokeNeedsMove_ = true;
    }

    // Sizes may be negative: an ellipse at x 10 with width -4 arrives with centre 8 and radius -2,
    // and covers 6 to 10. The outline starts at the right-hand point, which is where the pen ends
    // up.
    void addEllipse(double cx, double cy, double rx, double ry) {
        if (!finite(cx) || !finite(cy) || !finite(rx) || !finite(ry)) return;
        rx = std::abs(rx);
        ry = std::abs(ry);
        const double kx = rx * kQuarterArc, ky = ry * kQuarterArc;
        addClosedShape({{PathOp::Kind::Move, cx + rx, cy},
                        {PathOp::Kind::Curve, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry},
                        {PathOp::Kind::Curve, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy},
                        {PathOp::Kind::Curve, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry},
                        {PathOp::Kind::Curve, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy},
                        {PathOp::Kind::Close}});
    }

    // Adds a whole outline to the fill and to the stroke of the current style. The pen moves to
    // the first point of the shape, and a following lineTo opens a new subpath there instead of
    // continuing the closed one.
    void addClosedShape(const Path& shape) {
        MARKSMAN_ASSERT(!shape.empty() && shape.front().kind == PathOp::Kind::Move && "a closed shape starts with its move");
        fillStarted_ = false;
        for (const PathOp& op : shape) addToFill(op);
        if (line_.hasLine()) {
            if (strokes_.empty() || !sameStyle(strokes_.back().style, line_)) strokes_.push_back({line_, {}});
            strokes_.back().path.insert(strokes_.back().path.end(), shape.begin(), shape.end());
        }
        penX_ = shape.front().x1;
        penY_ = shape.front().y1;
        strokeNeedsMove_ = true;
    }

    // A fill segment drawn without a moveTo starts at the pen.
    void ensureFillStart() {
        if (fillKind_ != FillKind::None && !fillStarted_) {
            fillPath_.push_back({PathOp::Kind::Move, penX_, penY_});
            fillStarted_ = true;
        }
    }
    void addToFill(const PathOp& op) {
        if (fillKind_ == FillKind::None) return;
        fillPath_.push_back(op);
        // After a Close the next segment needs its own move again, which ensureFillStart adds.
        fillStarted_ = op.kind != PathOp::Kind::Close;
    }
    void addToStroke(const PathOp& op) {
        if (!line_.hasLine() || maskMode()) return;
        // Only the last stroke is compared, so styles A, B, A give three strokes and keep their
        // drawing order. With an unchanged style a moveTo just begins another subpath in the same
        // stroke.
        if (strokeNeedsMove_ || strokes_.empty() || !sameStyle(strokes_.back().style, line_)) {
            if (strokes_.empty() || !sameStyle(strokes_.back().style, line_)) strokes_.push_back({line_, {}});
            strokes_.back().path.push_back({PathOp::Kind::Move, penX_, penY_});
            strokeNeedsMove_ = false;
        }
        strokes_.back().path.push_back(op);
    }
    // These are the values flushStrokes paints with, so strokes equal in all three can share one
    // path.
    static bool sameStyle(const LineStyle& a, const LineStyle& b) {
        return a.thickness == b.thickness && a.color == b.color && a.alpha == b.alpha;
    }

    void flush() {
        flushFill(CAIRO_FILL_RULE_EVEN_ODD);
        flushStrokes();
        fillStarted_ = false;
    }

    // In mask mode the path is handed on without being filled, so the rule has no effect there.
    // When painting, the context's path is empty again on return, either consumed by cairo_fill or
    // cleared by hand when there is no source.
    void flushFill(cairo_fill_rule_t rule) {
        if (fillPath_.empty()) return;
        if (maskMode()) {
            emit(cr_, fillPath_);
            fillPath_.clear();
            return;
        }
        cairo_new_path(cr_);
        emit(cr_, fillPath_);
        fillPath_.clear();
        if (!setFillSource()) {
            cairo_new_path(cr_);
            return;
        }
        cairo_set_fill_rule(cr_, rule);
        cairo_fill(cr_);
    }

    // Returns false when there is nothing to paint with: a fully transparent colour, no surface
    // for the bitmap, or a matrix that cannot be inverted, such as one with zero scale.
    bool setFillSource() {
        if (fillKind_ == FillKind::Solid) {
            const PaintColor color = transformColor(fillColor_.color, fillColor_.alpha, *transform_);
            if (color.alpha <= 0) return false;
            cairo_set_source_rgba(cr_, color.red, color.green, color.blue, color.alpha);
            return true;
        }
        if (fillKind_ == FillKind::Bitmap) {
            cairo_surface_t* image = bitmaps_->surface(*bitmapFill_->bitmap, *transform_);
            if (!image) return false;
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
            const platform::Matrix& m = bitmapFill_->matrix;
            // The fill matrix takes bitmap pixels to local space, while Cairo wants the way back
            // from local space to the pattern. With a scale of 2, local x 10 must read bitmap x 5.
            cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
            if (cairo_matrix_invert(&matrix) != CAIRO_STATUS_SUCCESS) {
                cairo_pattern_destroy(pattern);
                return false;
            }
            cairo_pattern_set_matrix(pattern, &matrix);
            cairo_pattern_set_extend(pattern, bitmapFill_->repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(pattern, bitmapFill_->smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
            cairo_set_source(cr_, pattern);
            // The context holds its own reference to the pattern, so this releases only the local
            // one.
            cairo_pattern_destroy(pattern);
            return true;
        }
        return false;
    }

    // The triangles with their part of the bitmap, as one mesh in device pixels.
    void paintMesh(const DrawTriangles& c, const std::vector<int>& order, std::size_t uvStride) {
        cairo_surface_t* image = bitmaps_->surface(*bitmapFill_->bitmap, *transform_);
        if (!image) return;
        const double w = bitmapFill_->bitmap->width(), h = bitmapFill_->bitmap->height();
        // One entry per vertex, used or not, so that the indices in the order stay valid. The
        // buffer is a member to reuse its storage between meshes.
        meshVertices_.resize(c.vertices.size() / 2);
        for (std::size_t i = 0; i < meshVertices_.size(); ++i) {
            MeshVertex& m = meshVertices_[i];
            m.x = c.vertices[2 * i];
            m.y = c.vertices[2 * i + 1];
            cairo_user_to_device(cr_, &m.x, &m.y);
            // UVs are fractions of the bitmap: u 0.5 on a bitmap 64 pixels wide is pixel 32. The
            // caller has checked that there are enough values for this stride.
            m.u = c.uvtData[uvStride * i] * w;
            m.v = c.uvtData[uvStride * i + 1] * h;
        }
        paintTexturedMesh(cr_, image, bitmapFill_->smooth, meshVertices_, order);
    }

    void flushStrokes() {
        // Closed shapes and triangles gather outlines in mask mode as well; they are dropped here.
        if (maskMode()) {
            strokes_.clear();
            return;
        }
        for (const Stroke& stroke : strokes_) {
            const PaintColor color = transformColor(stroke.style.color, stroke.style.alpha, *transform_);
            if (color.alpha <= 0 || stroke.path.empty()) continue;
            cairo_new_path(cr_);
            emit(cr_, stroke.path);
            cairo_set_source_rgba(cr_, color.red, color.green, color.blue, color.alpha);
            cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
            // A thickness of 300 is drawn as 255, and a negative one becomes 0 and so a hairline.
            const double thickness = std::clamp(stroke.style.thickness, 0.0, 255.0);
            if (thickness == 0) {
                // A hairline is one pixel of the image whatever the scale.
                cairo_save(cr_);
                // Cairo converted the path to device coordinates when it was emitted, so resetting
                // the matrix changes the pen width and not the position of the line.
                cairo_identity_matrix(cr_);
                cairo_set_line_width(cr_, 1);
                cairo_stroke(cr_);
                cairo_restore(cr_);
            } else {
                cairo_set_line_width(cr_, thickness);
                cairo_stroke(cr_);
            }
        }
        strokes_.clear();
        // The buffered strokes are gone, so a line that continues after the flush has to start
        // with a move to the pen.
        strokeNeedsMove_ = true;
    }

    cairo_t* cr_;
    const platform::ColorTransform* transform_;
    BitmapCache* bitmaps_;
    FillKind fillKind_ = FillKind::None;
    BeginFill fillColor_;
    // Points into the command list being replayed and is read only while the fill kind is Bitmap.
    const BeginBitmapFill* bitmapFill_ = nullptr;
    Path fillPath_;
    // True while the fill path has an open subpath that a line or curve can continue.
    bool fillStarted_ = false;
    LineStyle line_;
    std::vector<Stroke> strokes_;
    bool strokeNeedsMove_ = true;
    double penX_ = 0, penY_ = 0;
    std::vector<MeshVertex> meshVertices_;
};

}  // namespace

void paintGraphics(cairo_t* cr, const platform::GraphicsCommands& commands, const platform::ColorTransform& transform,
                   BitmapCache& bitmaps) {
    if (commands.empty()) return;
    Replayer(cr, &transform, &bitmaps).run(commands);
    cairo_new_path(cr);
}

// Keeps and extends the path already in the context, so several lists can be combined into one
// mask. Colours are not looked at: a solid fill with alpha 0 still adds its area.
void appendFillPath(cairo_t* cr, const platform::GraphicsCommands& commands) {
    Replayer(cr, nullptr, nullptr).run(commands);
}

}  // namespace render
