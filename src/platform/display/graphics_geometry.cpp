/*
 * Turns recorded drawing commands into flat polygons and polylines, then answers point tests and
 * measures bounds from them. The constructor feeds each command to a Tracer, which keeps a pen, an
 * open contour and an open polyline, and stores these when a command ends them. The results move
 * into fills_ and strokes_, and the two cached bounds are built last because they read both. Point
 * tests check a fill's extent before walking its edges. Lists held by shared pointer go through a
 * process-wide table, so a list that stays alive is traced once.
 */
#include "platform/display/graphics_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace platform {

namespace {

// Straight pieces per curve, per full ellipse and per rounded corner. More pieces follow the shape
// closer, but each adds an edge to point tests and a vertex to the bounds.
constexpr int kCurveSegments = 16;
constexpr int kEllipseSegments = 48;
constexpr int kCornerSegments = 8;

// Appends segments + 1 points, both ends included, so a full turn repeats its first point. With
// positive radii, angle 0 is the largest x and pi / 2 the largest y.
void addEllipseArc(std::vector<Point>& out, double cx, double cy, double rx, double ry, double from, double to,
                   int segments) {
    for (int i = 0; i <= segments; ++i) {
        double a = from + (to - from) * i / segments;
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

// Counts the edges crossed to the right of the point; an odd count is inside. One flag runs
// through all contours, so a contour within another cuts a hole. In a square from 0 to 10, the
// point (5, 5) has only the edge at x = 10 on its right: one crossing, inside.
bool insideEvenOdd(const std::vector<std::vector<Point>>& contours, double x, double y) {
    bool inside = false;
    for (const auto& contour : contours) {
        std::size_t n = contour.size();
        if (n < 3) continue;
        // j trails i by one and starts at the last vertex, so the closing edge is tested without
        // repeating the first point.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = contour[i];
            const Point& b = contour[j];
            // An end exactly on the row counts as not below it, so a vertex shared by two edges is
            // not counted twice when the outline passes through it. Horizontal edges fail the
            // test, which keeps the division below from dividing by zero.
            if ((a.y > y) != (b.y > y)) {
                double crossX = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (x < crossX) inside = !inside;
            }
        }
    }
    return inside;
}

// Walks the commands like a pen, collecting fills and strokes.
class Tracer {
public:
    // One entry per fill, each a list of contours judged together by the even-odd rule.
    std::vector<std::vector<std::vector<Point>>> fills;
    struct Line {
        std::vector<Point> points;
        double halfWidth;
    };
    std::vector<Line> lines;

    // The polyline so far is finished first, so it keeps its old width. Thickness 3 gives a half
    // width of 1.5; zero or less gives 0, which still records a line; NaN gives -1, which records
    // none. The fill contour runs on across the change.
    void lineStyle(double thickness) {
        finishLine();
        lineHalfWidth_ = thickness == thickness ? std::max(thickness, 0.0) / 2 : -1;
    }
    // Adds the fill's entry at once, because closeContour and closedShape append to fills.back()
    // while filling_ is set. An entry that stays empty is dropped by the constructor.
    void beginFill() {
        endFill();
        filling_ = true;
        fills.emplace_back();
    }
    void endFill() {
        if (filling_) {
            // Must run before filling_ is cleared, or closeContour would discard the contour. The
            // fill closes implicitly, but an outline left open needs a stroked segment back to its
            // start.
            closeContour();
            if (pen_.x != contourStart_.x || pen_.y != contourStart_.y) segmentLine(contourStart_);
        }
        filling_ = false;
        finishLine();
    }
    void moveTo(Point p) {
        closeContour();
        finishLine();
        pen_ = contourStart_ = p;
    }
    void lineTo(Point p) {
        if (filling_) {
            // The pen position joins the contour only once a line is drawn, so a move with nothing
            // after it leaves no contour.
            if (contour_.empty()) contour_.push_back(pen_);
            contour_.push_back(p);
        }
        // Reads pen_ as the start of a new polyline, so the pen moves afterwards.
        segmentLine(p);
        pen_ = p;
    }
    void curveTo(Point control, Point anchor) {
        // Copied because each lineTo below moves the pen, while every step needs the original
        // start.
        Point start = pen_;
        for (int i = 1; i <= kCurveSegments; ++i) {
            // Weights of a quadratic Bezier. From (0, 0) with control (10, 20) and anchor (20, 0),
            // step 8 has t = 0.5 and gives (10, 10); step 16 lands on the anchor.
            double t = static_cast<double>(i) / kCurveSegments, u = 1 - t;
            lineTo({u * u * start.x + 2 * u * t * control.x + t * t * anchor.x,
                    u * u * start.y + 2 * u * t * control.y + t * t * anchor.y});
        }
    }
    // A closed shape (rectangle, ellipse, triangle) drawn at once.
    void closedShape(const std::vector<Point>& points, bool ownFill = false) {
        if (points.size() < 2) return;
        closeContour();
        finishLine();
        if (filling_) {
            // Triangles get a fill each, so overlapping ones do not cancel out under the even-odd
            // rule. Other shapes join the current fill and can cut holes in it.
            if (ownFill) fills.push_back({points});
            else fills.back().push_back(points);
        }
        if (lineHalfWidth_ >= 0) {
            Line line{points, lineHalfWidth_};
            // Strokes are not closed implicitly, so the first point is repeated at the end.
            line.points.push_back(points.front());
            lines.push_back(std::move(line));
        }
        pen_ = contourStart_ = points.front();
    }
    void finish() { endFill(); }

private:
    void closeContour() {
        // Fewer than three points enclose no area and are dropped, but the buffer is cleared
        // either way.
        if (filling_ && contour_.size() >= 3) fills.back().push_back(contour_);
        contour_.clear();
    }
    void segmentLine(Point to) {
        if (lineHalfWidth_ < 0) return;
        if (line_.empty()) line_.push_back(pen_);
        line_.push_back(to);
    }
    void finishLine() {
        if (line_.size() >= 2) lines.push_back({line_, lineHalfWidth_});
        line_.clear();
    }

    bool filling_ = false;
    double lineHalfWidth_ = -1;
    Point pen_;
    // Where the current outline began; endFill strokes back to this point.
    Point contourStart_;
    std::vector<Point> contour_;
    std::vector<Point> line_;
};

// Corner radii are half the ellipse size, limited to half the rectangle; a NaN ellipseHeight takes
// the horizontal radius. For a 100 x 20 rectangle with ellipseWidth 30 and ellipseHeight NaN, rx
// is 15 and ry is 15 cut to 10. If either radius is 0 the plain four corners are returned.
std::vector<Point> roundRectPoints(const draw::DrawRoundRect& r) {
    double rx = std::min(std::abs(r.ellipseWidth) / 2, std::abs(r.width) / 2);
    double ry = r.ellipseHeight == r.ellipseHeight ? std::abs(r.ellipseHeight) / 2 : rx;
    ry = std::min(ry, std::abs(r.height) / 2);
    if (rx <= 0 || ry <= 0) return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    constexpr double pi = std::numbers::pi;
    double l = r.x, t = r.y, rr = r.x + r.width, b = r.y + r.height;
    std::vector<Point> out;
    // The corners follow one another around the outline, from top right to top left; the straight
    // sides come from joining the end of one arc to the start of the next.
    addEllipseArc(out, rr - rx, t + ry, rx, ry, -pi / 2, 0, kCornerSegments);
    addEllipseArc(out, rr - rx, b - ry, rx, ry, 0, pi / 2, kCornerSegments);
    addEllipseArc(out, l + rx, b - ry, rx, ry, pi / 2, pi, kCornerSegments);
    addEllipseArc(out, l + rx, t + ry, rx, ry, pi, 3 * pi / 2, kCornerSegments);
    return out;
}

std::vector<Point> ellipsePoints(double cx, double cy, double rx, double ry) {
    std::vector<Point> out;
    addEllipseArc(out, cx, cy, rx, ry, 0, 2 * std::numbers::pi, kEllipseSegments);
    // The last point falls on the first again; closedShape does the closing.
    out.pop_back();
    return out;
}

// The geometry of each shared list asked for. A list is known by its address, checked against a
// weak reference to it, so that a new list at the address of one gone is not taken for it;
// entries of lists gone are swept as the table grows.
class SharedGeometries {
public:
    static SharedGeometries& instance() {
        static auto* table = new SharedGeometries;  // never destroyed: shapes may outlive statics
        return *table;
    }

    // The pointer must not be null, since the list is dereferenced on a miss. The result is not
    // recomputed while the list lives, so a list must not change after its first call.
    std::shared_ptr<const GraphicsGeometry> of(const std::shared_ptr<const GraphicsCommands>& commands) {
        auto [it, inserted] = entries_.try_emplace(commands.get());
        Entry& entry = it->second;
        if (!inserted && entry.list.lock() == commands) return entry.geometry;
        auto geometry = std::make_shared<const GraphicsGeometry>(*commands);
        entry.list = commands;
        entry.geometry = geometry;
        // Sweeping has to wait until the entry is filled: an empty weak reference counts as
        // expired and would be erased.
        if (inserted && entries_.size() >= sweepAt_) sweep();
        return geometry;
    }

private:
    struct Entry {
        std::weak_ptr<const GraphicsCommands> list;
        std::shared_ptr<const GraphicsGeometry> geometry;
    };
    static constexpr std::size_t kFirstSweep = 256;

    void sweep() {
        std::erase_if(entries_, [](const auto& item) { return item.second.list.expired(); });
        // Doubling spreads the cost of sweeps over the insertions between them. With 200 lists
        // left the next sweep comes at 400 entries, with 100 left at 256.
        sweepAt_ = std::max(kFirstSweep, 2 * entries_.size());
    }

    std::unordered_map<const GraphicsCommands*, Entry> entries_;
    std::size_t sweepAt_ = kFirstSweep;
};

}  // namespace

std::shared_ptr<const GraphicsGeometry> GraphicsGeometry::ofShared(const std::shared_ptr<const GraphicsCommands>& commands) {
    return SharedGeometries::instance().of(commands);
}

GraphicsGeometry::GraphicsGeometry(const GraphicsCommands& commands) {
    Tracer tracer;
    for (const GraphicsCommand& command : commands) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, draw::LineStyle>) tracer.lineStyle(c.thickness);
                else if constexpr (std::is_same_v<T, draw::BeginFill> || std::is_same_v<T, draw::BeginBitmapFill>)
                    tracer.beginFill();
                else if constexpr (std::is_same_v<T, draw::EndFill>) tracer.endFill();
                else if constexpr (std::is_same_v<T, draw::MoveTo>) tracer.moveTo({c.x, c.y});
                else if constexpr (std::is_same_v<T, draw::LineTo>) tracer.lineTo({c.x, c.y});
                else if constexpr (std::is_same_v<T, draw::CurveTo>)
                    tracer.curveTo({c.controlX, c.controlY}, {c.anchorX, c.anchorY});
                else if constexpr (std::is_same_v<T, draw::DrawRect>)
                    tracer.closedShape({{c.x, c.y}, {c.x + c.width, c.y}, {c.x + c.width, c.y + c.height}, {c.x, c.y + c.height}});
                else if constexpr (std::is_same_v<T, draw::DrawRoundRect>) tracer.closedShape(roundRectPoints(c));
                else if constexpr (std::is_same_v<T, draw::DrawCircle>)
                    tracer.closedShape(ellipsePoints(c.x, c.y, c.radius, c.radius));
                else if constexpr (std::is_same_v<T, draw::DrawEllipse>)
                    tracer.closedShape(ellipsePoints(c.x + c.width / 2, c.y + c.height / 2, c.width / 2, c.height / 2));
                else if constexpr (std::is_same_v<T, draw::DrawTriangles>) {
                    // Yields nothing for an index without a complete x, y pair; a triangle with
                    // such a corner is skipped and the others are kept.
                    auto vertex = [&](int i) -> std::optional<Point> {
                        if (i < 0 || static_cast<std::size_t>(2 * i + 1) >= c.vertices.size()) return std::nullopt;
                        return Point(c.vertices[2 * i], c.vertices[2 * i + 1]);
                    };
                    std::size_t count = c.indices.empty() ? c.vertices.size() / 2 : c.indices.size();
                    // Leftover entries that make no full triangle are ignored: a count of 7 gives
                    // two triangles. Writing i + 2 < count also holds for a count of 0, where
                    // count - 2 would wrap around.
                    for (std::size_t i = 0; i + 2 < count; i += 3) {
                        auto index = [&](std::size_t k) { return c.indices.empty() ? static_cast<int>(k) : c.indices[k]; };
                        auto a = vertex(index(i)), b = vertex(index(i + 1)), d = vertex(index(i + 2));
                        if (a && b && d) tracer.closedShape({*a, *b, *d}, true);
                    }
                }
            },
            command);
    }
    // A drawing may end without EndFill; this stores the contour and polyline still open.
    tracer.finish();
    for (auto& contours : tracer.fills)
        if (!contours.empty()) fills_.push_back(boundedFill(std::move(contours)));
    for (auto& line : tracer.lines) strokes_.push_back(Stroke{std::move(line.points), line.halfWidth});
    addTransformed(boundsWithStrokes_, Matrix(), true);
    addTransformed(boundsWithoutStrokes_, Matrix(), false);
}

GraphicsGeometry::Fill GraphicsGeometry::boundedFill(std::vector<Contour> contours) {
    Fill fill{std::move(contours)};
    bool first = true, finite = true;
    for (const Contour& contour : fill.contours) {
        for (const Point& p : contour) {
            // One infinite or NaN coordinate makes the extent unreliable for the whole fill, so
            // bounded stays false and point tests walk the edges.
            finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
            fill.minX = first ? p.x : std::min(fill.minX, p.x);
            fill.maxX = first ? p.x : std::max(fill.maxX, p.x);
            fill.minY = first ? p.y : std::min(fill.minY, p.y);
            fill.maxY = first ? p.y : std::max(fill.maxY, p.y);
            first = false;
        }
    }
    fill.bounded = !first && finite;
    return fill;
}

// True only where the even-odd walk cannot find the point inside: no edge spans a row outside
// [minY, maxY), and a row left or right of every vertex is crossed an even number of times or
// not at all (a rounding margin keeps crossings computed near the extreme x on the right side).
bool GraphicsGeometry::outsideExtent(const Fill& fill, double x, double y) {
    if (!fill.bounded) return false;
    if (y < fill.minY || y >= fill.maxY) return true;
    // Grows with the coordinates, as rounding errors do: for x from 0 to 1000 it is about
    // 0.000001.
    const double margin = 1e-9 * (1 + std::max(std::abs(fill.minX), std::abs(fill.maxX)));
    return x < fill.minX - margin || x > fill.maxX + margin;
}

// Each fill is tested alone, so a point covered by two fills is still inside. Strokes take no
// part.
bool GraphicsGeometry::containsInFill(double x, double y) const {
    for (const Fill& fill : fills_)
        if (!outsideExtent(fill, x, y) && insideEvenOdd(fill.contours, x, y)) return true;
    return false;
}

void GraphicsGeometry::addTransformed(BoundsBuilder& out, const Matrix& m, bool withStrokes) const {
    for (const Fill& fill : fills_)
        for (const auto& contour : fill.contours)
            for (const Point& p : contour) out.add(m.transformPoint(p));
    for (const Stroke& s : strokes_) {
        // Each stroke point counts as a square of side 2h, widened before m is applied so that
        // scaling also scales the line. Thickness 4 at (10, 10) covers 8 to 12 on both axes.
        double h = withStrokes ? s.halfWidth : 0;
        for (const Point& p : s.points) {
            out.add(m.transformPoint({p.x - h, p.y - h}));
            out.add(m.transformPoint({p.x + h, p.y - h}));
            out.add(m.transformPoint({p.x - h, p.y + h}));
            out.add(m.transformPoint({p.x + h, p.y + h}));
        }
    }
}

}  // namespace platform
