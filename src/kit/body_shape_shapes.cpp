// The shape builders of BodyShape: geometry in the clip's own pixels becomes fixtures on its
// body, with the owner's stored fixture parameters. Every outline is checked before Box2D
// sees it (shape_check.h).
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>

#include "kit/body_shape.h"
#include "kit/shape_check.h"
#include "kit/world.h"
#include "misc/util.h"
#include "platform/core/math.h"

namespace kit {

using misc::Util;
using platform::Point;

void BodyShape::shape(ShapeCall call) {
    if (b2body()) call(*this);
    // Stored after the call above, because moving it empties the parameter.
    bufferedShapes_.push_back(std::move(call));
}

void BodyShape::createBufferedShapes() {
    const auto calls = bufferedShapes_;  // a builder may record more
    for (const auto& call : calls) call(*this);
}

platform::Rectangle BodyShape::contentRect() const { return Util::bounds(this); }

// Box2D's filter fields are 16 bits wide, so stored category, mask and group values have to fit in
// them to keep their meaning.
b2FixtureDef BodyShape::fixtureDef(BodyShape& owner) const {
    const BodySettings& st = owner.stored();
    b2FixtureDef def;
    def.friction = static_cast<float>(st.friction);
    def.restitution = static_cast<float>(st.restitution);
    def.density = static_cast<float>(st.density);
    def.filter.categoryBits = static_cast<uint16>(st.categoryBits);
    def.filter.maskBits = static_cast<uint16>(st.maskBits);
    def.filter.groupIndex = static_cast<int16>(st.groupIndex);
    def.isSensor = st.isSensor;
    return def;
}

// The shape builders end here. The body is this clip's, but the settings and the contact reports
// belong to the clip found by findGuideOwner(), so a guide shape takes the friction and filter of
// the clip around it. Without a body the result is null, and builders called too early make
// nothing.
b2Fixture* BodyShape::createFixture(const b2Shape& shape) {
    BodyShape* owner = findGuideOwner();
    if (!b2body() || !physics()) return nullptr;
    b2FixtureDef def = fixtureDef(*owner);
    // The pointer to the caller's local shape is enough, since Box2D copies the shape into the
    // fixture.
    def.shape = &shape;
    const BodySettings& st = owner->stored();
    FixtureRecord record;
    // The record refers to the clip weakly, so a fixture does not keep its clip alive.
    record.m_userData = platform::WeakRef<platform::Object>(owner);
    record.eventTarget = platform::WeakRef<platform::EventDispatcher>(owner);
    record.m_reportBeginContact = st.reportBeginContact;
    record.m_reportEndContact = st.reportEndContact;
    record.m_reportPreSolve = st.reportPreSolve;
    record.m_reportPostSolve = st.reportPostSolve;
    record.m_bubbleContacts = st.bubbleContacts;
    // A speed that is not finite counts as a belt at rest, which keeps NaN out of the record.
    record.m_conveyorBeltSpeed = std::isfinite(st.conveyorBeltSpeed) ? static_cast<float>(st.conveyorBeltSpeed) : 0.0f;
    b2Fixture* fixture = physics()->createFixture(body_, def, record);
    if (fixture) owner->addFixture(fixture);
    return fixture;
}

// Takes clip pixels through `matrix` and then into physics units. With a matrix that scales by 2
// and a world scale of 30, (15, 0) becomes (30, 0) and then (1, 0).
V2 BodyShape::transformVertex(const V2& v) const {
    const Point p = matrix.transformPoint(Point(v.x, v.y));
    const double s = worldScale();
    return V2(p.x / s, p.y / s);
}

void BodyShape::transformVertices(std::vector<V2>& vertices) const {
    for (V2& v : vertices) v = transformVertex(v);
}

// Turns the points about the clip's origin by degrees, then shifts them, so the position itself is
// not turned. It has to run before transformVertices(), as position is in clip pixels: with no
// angle, (10, 0) moved by (5, 0) gives (15, 0).
void BodyShape::orientVertices(std::vector<V2>& vertices, std::optional<V2> position, double angle) const {
    if (angle == 0 && (!position || position->isZero())) return;
    for (V2& v : vertices) {
        v.rotate(angle * Util::D2R);
        if (position) v.add(*position);
    }
}

b2Fixture* BodyShape::polygon(std::vector<V2> vertices) {
    transformVertices(vertices);
    // Counter-clockwise on screen (y down) is reversed, as the toolkit always did; Box2D takes
    // either winding once the outline is checked.
    if (vertices.size() >= 3) {
        // The first corner that really bends decides the winding, and points in a straight line
        // before it are passed over. For (0, 0), (1, 0), (1, 1) the cross product is 1 and the
        // order stays. If no corner bends, the order stays as well.
        for (std::size_t i = 0; i + 2 < vertices.size(); ++i) {
            const V2 u = V2::subtract(vertices[i + 1], vertices[i]);
            const V2 w = V2::subtract(vertices[i + 2], vertices[i + 1]);
            const double c = u.cross(w);
            if (c == 0) continue;
            if (c < 0) std::reverse(vertices.begin(), vertices.end());
            break;
        }
    }
    std::vector<b2Vec2> points;
    for (const V2& v : vertices) points.push_back(v.toB2());
    OutlineShapes outline = shapesForOutline(points);
    b2Fixture* first = nullptr;
    if (outline.edge) first = createFixture(*outline.edge);
    for (const b2PolygonShape& piece : outline.polygons) {
        b2Fixture* f = createFixture(piece);
        // A piece that yields no fixture does not stop the others; the result is null only when
        // none was made.
        if (!first) first = f;
    }
    return first;
}

b2Fixture* BodyShape::box(double width, double height, std::optional<V2> position, double angle) {
    const platform::Rectangle r = contentRect();
    // Zero stands for the content's size, separately for each side, so a caller can give just one
    // of them.
    if (width == 0) width = r.width;
    if (height == 0) height = r.height;
    // Corners lie around the clip's origin, not around the content's middle: 40 by 20 spans -20 to
    // 20 and -10 to 10.
    std::vector<V2> v{{-width / 2, -height / 2}, {width / 2, -height / 2}, {width / 2, height / 2}, {-width / 2, height / 2}};
    orientVertices(v, position, angle);
    return polygon(v);
}

b2Fixture* BodyShape::triangle(double width, double height, std::optional<V2> position, double angle) {
    const platform::Rectangle r = contentRect();
    if (width == 0) width = r.width;
    if (height == 0) height = r.height;
    // A right triangle with its right angle at the bottom left, as y points down.
    std::vector<V2> v{{-width / 2, -height / 2}, {width / 2, height / 2}, {-width / 2, height / 2}};
    orientVertices(v, position, angle);
    return polygon(v);
}

b2Fixture* BodyShape::circle(double radius, std::optional<V2> position) {
    if (radius == 0) radius = contentRect().width / 2;
    const V2 c = position.value_or(V2());
    const V2 centre = transformVertex(c);
    // The radius is measured along the clip's x axis after the transform. With x scaled by 2, y by
    // 1 and a world scale of 30, a radius of 15 gives 1; the y scale plays no part, because a
    // Box2D circle cannot be stretched.
    const double r = transformVertex(V2::add(c, V2(radius, 0))).distance(centre);
    if (!centre.isFinite() || !std::isfinite(r)) return nullptr;
    b2CircleShape shape;
    shape.m_p = centre.toB2();
    shape.m_radius = static_cast<float>(r);
    return createFixture(shape);
}

b2Fixture* BodyShape::polyN(unsigned sides, double radius, std::optional<V2> position, double angle) {
    // The radius acts as a signed y coordinate, the first corner being (0, radius). The content's
    // top edge as default puts that corner at the top; a positive radius starts below the origin.
    if (radius == 0) radius = contentRect().top();
    std::vector<V2> v;
    for (unsigned i = 0; i < sides; ++i) v.push_back(V2(0, radius).rotate(Util::PI2 * i / sides));
    orientVertices(v, position, angle);
    return polygon(v);
}

// Lets the number of sides grow with the size in the world, measured between the points at radius
// on the two axes. An unscaled radius of 30 at a world scale of 30 with detail 4 gives 42.4 / 30 *
// 4, rounded to 6.
unsigned BodyShape::sidesFor(double radius, double detail) const {
    if (!world) return 0;
    const Point a = Util::localizePoint(*world, *this, Point(radius, 0));
    const Point b = Util::localizePoint(*world, *this, Point(0, radius));
    const double sides = platform::math::round(Point::distance(a, b) / world->scale * detail);
    // The limits come before the cast, which is undefined for NaN or values out of range. Zero
    // means that no count could be found, and each caller handles it.
    return std::isfinite(sides) && sides > 0 ? static_cast<unsigned>(std::min(sides, 4096.0)) : 0;
}

namespace {
// Gives sides + 1 points, both ends included: 90 degrees in 3 sides yields 0, 30, 60 and 90. Over
// 360 degrees the last point falls on the first, up to rounding. The count of sides must not be
// zero, as it is the divisor.
std::vector<V2> rimPoints(double arcAngle, unsigned sides, double radius) {
    std::vector<V2> rim;
    for (unsigned j = 0; j <= sides; ++j) rim.push_back(V2(0, radius).rotate(arcAngle * j / sides * Util::D2R));
    return rim;
}
}  // namespace

std::vector<b2Fixture*> BodyShape::arc(double arcAngle, unsigned sides, double radius, std::optional<V2> position,
                                       double angle, double detail) {
    if (radius == 0) radius = contentRect().top();
    if (sides == 0) sides = sidesFor(radius, detail);
    // With at least 12 sides, a piece of four sides covers no more than a third of the arc, 120
    // degrees of a full circle, and so stays convex.
    sides = std::max(sides, 12u);
    const std::vector<V2> rim = rimPoints(arcAngle, sides, radius);
    std::vector<b2Fixture*> out;
    // Each piece is a fan of the centre and up to five rim points, within Box2D's limit of eight
    // vertices. Neighbours share a rim point, so no gap opens: 12 sides give the rim ranges 0 to
    // 4, 4 to 8 and 8 to 12.
    for (unsigned i = 0; i < sides; i += 4) {
        std::vector<V2> piece{V2()};
        for (unsigned j = i; j <= std::min(i + 4, sides); ++j) piece.push_back(rim[j]);
        orientVertices(piece, position, angle);
        if (b2Fixture* f = polygon(piece)) out.push_back(f);
    }
    return out;
}

std::vector<b2Fixture*> BodyShape::edgeArc(double arcAngle, unsigned sides, double radius, std::optional<V2> position,
                                           double angle, double detail) {
    if (radius == 0) radius = contentRect().top();
    if (sides == 0) sides = sidesFor(radius, detail);
    // Unlike arc(), no minimum is applied, so a count of zero ends here before rimPoints() would
    // divide by it.
    if (sides == 0) return {};
    std::vector<V2> rim = rimPoints(arcAngle, sides, radius);
    orientVertices(rim, position, angle);
    return edges(rim);
}

std::vector<b2Fixture*> BodyShape::lineArc(double arcAngle, unsigned sides, double radius, std::optional<V2> position,
                                           double angle, double detail) {
    if (radius == 0) radius = contentRect().top();
    if (sides == 0) sides = sidesFor(radius, detail);
    if (sides == 0) return {};
    std::vector<V2> rim = rimPoints(arcAngle, sides, radius);
    orientVertices(rim, position, angle);
    std::vector<b2Fixture*> out;
    // Segments are built one by one through line() and polygon(), where edgeArc() hands the whole
    // rim to edges(). The rim has one point more than there are sides, so j + 1 is in range.
    for (unsigned j = 0; j < sides; ++j) {
        if (b2Fixture* f = line(rim[j], rim[j + 1])) out.push_back(f);
    }
    return out;
}

std::vector<b2Fixture*> BodyShape::oval(double width, double height, std::optional<V2> position, unsigned sides,
                                        double detail, double angle) {
    // Only a zero width asks for the content's size, and it then replaces the height as well.
    if (width == 0) {
        const platform::Rectangle r = contentRect();
        width = r.width;
        height = r.height;
    }
    const double hw = width / 2, hh = height / 2;
    std::vector<b2Fixture*> out;
    if (!world) return out;
    const Point a = Util::localizePoint(*world, *this, Point(hw, 0));
    const Point b = Util::localizePoint(*world, *this, Point(0, hh));
    const Point o = Util::localizePoint(*world, *this);
    // Half axes that differ by less than 2 world pixels count as a circle: an unscaled 40 by 38
    // oval compares 20 with 19 and becomes a circle of radius 20.
    if (std::fabs(Point::distance(a, o) - Point::distance(b, o)) < 2) {
        if (b2Fixture* f = circle(hw, position)) out.push_back(f);
        return out;
    }
    if (sides == 0) {
        const double n = platform::math::round(Point::distance(a, b) / world->scale * detail);
        sides = std::isfinite(n) && n > 0 ? static_cast<unsigned>(std::min(n, 4096.0)) : 0;
    }
    sides = std::max(sides, 12u);
    std::vector<V2> q;
    // The last point stops short of the first, so the closed outline holds no duplicate.
    for (unsigned j = 0; j < sides; ++j) {
        const double t = Util::PI2 * j / sides;
        q.push_back(V2(hw * std::cos(t), hh * std::sin(t)));
    }
    // The fan starts from q[0] rather than the centre. Up to seven more points make eight, Box2D's
    // limit, and the shared end point joins the pieces: 12 sides give 1 to 7 and 7 to 11.
    for (unsigned i = 1; i < sides; i += 6) {
        std::vector<V2> piece{q[0]};
        for (unsigned j = i; j <= std::min(i + 6, sides - 1); ++j) piece.push_back(q[j]);
        orientVertices(piece, position, angle);
        if (b2Fixture* f = polygon(piece)) out.push_back(f);
    }
    return out;
}

b2Fixture* BodyShape::line(std::optional<V2> first, std::optional<V2> second) {
    const platform::Rectangle r = contentRect();
    // The default is a vertical line at x = 0 through the height of the content.
    return polygon({first.value_or(V2(0, r.top())), second.value_or(V2(0, r.bottom()))});
}

b2Fixture* BodyShape::edge(std::optional<V2> first, std::optional<V2> second) {
    const platform::Rectangle r = contentRect();
    auto made = edges({first.value_or(V2(0, r.top())), second.value_or(V2(0, r.bottom()))});
    return made.empty() ? nullptr : made.front();
}

b2Fixture* BodyShape::poly(const std::vector<std::pair<double, double>>& vertices) {
    std::vector<V2> v;
    for (const auto& [x, y] : vertices) v.push_back(V2(x, y));
    return polygon(v);
}

std::vector<b2Fixture*> BodyShape::polys(const std::vector<std::vector<std::pair<double, double>>>& polygons) {
    std::vector<b2Fixture*> out;
    for (const auto& p : polygons) {
        // Outlines that give no fixture are left out, so the result can be shorter than the input
        // and indexes need not match.
        if (b2Fixture* f = poly(p)) out.push_back(f);
    }
    return out;
}

std::vector<b2Fixture*> BodyShape::decomposedPoly(std::vector<double> coordinates) {
    const double s = worldScale();
    std::vector<b2Vec2> outline;
    // Coordinates come as x, y pairs, and a single number left at the end is ignored. At a world
    // scale of 30, the list 30, 0, 60, 0 becomes (1, 0) and (2, 0).
    for (std::size_t i = 0; i + 1 < coordinates.size(); i += 2) {
        coordinates[i] /= s;
        coordinates[i + 1] /= s;
        outline.push_back(b2Vec2(static_cast<float>(coordinates[i]), static_cast<float>(coordinates[i + 1])));
    }
    std::vector<b2Fixture*> out;
    // One invalid point rejects the whole outline before it is split into pieces.
    if (outline.empty() || !std::all_of(outline.begin(), outline.end(), [](const b2Vec2& p) { return p.IsValid(); })) {
        return out;
    }
    for (const auto& piece : convexPieces(outline)) {
        if (auto polygon = convexPolygon(piece)) {
            if (b2Fixture* f = createFixture(*polygon)) out.push_back(f);
        }
    }
    return out;
}

std::vector<b2Fixture*> BodyShape::edges(std::vector<V2> vertices) {
    transformVertices(vertices);
    std::vector<b2Fixture*> out;
    // Box2D 2.4's edges with ghost vertices are one-sided; the toolkit's edges collide from
    // both sides, so each segment is a two-sided edge (the inner joints are not smoothed).
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const b2Vec2 a = vertices[i - 1].toB2(), b = vertices[i].toB2();
        // Segments with invalid ends or shorter than the weld distance are skipped, and the next
        // one starts from its own first point. Comparing squares avoids a root.
        if (!a.IsValid() || !b.IsValid() || b2DistanceSquared(a, b) < kWeldDistance * kWeldDistance) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(a, b);
        if (b2Fixture* f = createFixture(shape)) out.push_back(f);
    }
    return out;
}

}  // namespace kit
