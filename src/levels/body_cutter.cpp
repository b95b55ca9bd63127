#include "levels/body_cutter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "kit/physics_world.h"
#include "levels/branch_cut.h"
#include "platform/core/math.h"

namespace levels {

using kit::V2;
using platform::Ref;

namespace {

// Collects what a ray reports, in order; the world is not changed while it casts.
class RayRecorder : public b2RayCastCallback {
public:
    struct Hit {
        b2Fixture* fixture;
        V2 point;
    };
    std::vector<Hit> hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float) override {
        hits.push_back({fixture, V2::fromB2(point)});
        return 1;
    }
};

V2 rotate(const V2& p, double angle) {
    return V2(p.x * std::cos(angle) - p.y * std::sin(angle), p.x * std::sin(angle) + p.y * std::cos(angle));
}

kit::BodyShape* clipOfBody(b2Body* body) { return body ? dynamic_cast<kit::BodyShape*>(kit::clipOf(body)) : nullptr; }

}  // namespace

BodyCutter::BodyCutter(kit::World& level, CutSettings settings) : level_(level), settings_(std::move(settings)) {}

void BodyCutter::cutThrough(double x, double y, b2Body* body) {
    explodingBodies.clear();
    explosionCenterX = x;
    explosionCenterY = y;
    if (body) explodingBodies.push_back(body);
    for (int k = 0; k < number_of_laser_lines; ++k) cutLine(k);
}

void BodyCutter::cutLine(int k) {
    const double a = 2 * std::numbers::pi * (settings_.firstTurn + settings_.turnSpan * platform::math::random());
    const double s = level_.scale;
    const double half = settings_.halfLength;
    const double cx = explosionCenterX, cy = explosionCenterY;
    const V2 p1((cx + k / 10.0 - half * std::cos(a)) / s, (cy - half * std::sin(a)) / s);
    const V2 p2((cx + half * std::cos(a)) / s, (cy + half * std::sin(a)) / s);
    laserSegment = Segment{p1, p2};
    affectedByLaser.clear();
    entryPoint.clear();
    b2World* world = level_.b2world().get();
    if (!world) return;
    RayRecorder forward;
    world->RayCast(&forward, p1.toB2(), p2.toB2());
    auto inCut = [this](b2Body* body) {
        return std::find(explodingBodies.begin(), explodingBodies.end(), body) != explodingBodies.end();
    };
    for (const auto& hit : forward.hits) {
        b2Body* body = hit.fixture->GetBody();
        if (!inCut(body) || std::find(affectedByLaser.begin(), affectedByLaser.end(), body) != affectedByLaser.end())
            continue;
        affectedByLaser.push_back(body);
        entryPoint.push_back(hit.point);
    }
    RayRecorder backward;
    world->RayCast(&backward, p2.toB2(), p1.toB2());
    std::vector<PendingCut> cuts;
    for (const auto& hit : backward.hits) {
        b2Body* body = hit.fixture->GetBody();
        if (!inCut(body)) continue;
        auto at = std::find(affectedByLaser.begin(), affectedByLaser.end(), body);
        if (at == affectedByLaser.end()) continue;  // the first ray missed it
        if (std::any_of(cuts.begin(), cuts.end(), [body](const PendingCut& c) { return c.body == body; })) continue;
        cuts.push_back({body, hit.fixture, entryPoint[static_cast<std::size_t>(at - affectedByLaser.begin())], hit.point});
    }
    for (const auto& cut : cuts) cutBody(cut);
}

void BodyCutter::cutBody(const PendingCut& cut) {
    if (cut.fixture->GetType() != b2Shape::e_polygon) return;
    const auto* polygon = static_cast<const b2PolygonShape*>(cut.fixture->GetShape());
    std::vector<V2> outline;
    for (int i = 0; i < polygon->m_count; ++i) outline.push_back(V2::fromB2(cut.body->GetWorldPoint(polygon->m_vertices[i])));
    const cut::Outlines sides = cut::splitPolygon(outline, cut.entry, cut.exit);
    if (!clipOfBody(cut.body)) return;  // a body that no clip of this level owns is never cut
    auto piece1 = createSlice(sides.a, cut.body);
    auto piece2 = createSlice(sides.s, cut.body);
    Ref<kit::BodyShape> clip(clipOfBody(cut.body));
    const int index = level_.getChildIndex(clip);
    auto welds = moveJoints(cut.body, piece1, piece2);
    if (clip && beforeRemoval) beforeRemoval(*clip);
    if (clip) clip->remove();
    // The new welds go in once the cut body has left: each takes its first body from what lies
    // under it, which must not be the body being cut.
    for (auto& weld : welds) level_.addChildAt(weld, std::clamp(index, 0, level_.numChildren()));
}

Ref<extras::SlicedBodyShape> BodyCutter::createSlice(const std::vector<V2>& vertices, b2Body* body) {
    const std::size_t n = vertices.size();
    if (cut::getArea(vertices, n) < cut::kSmallestPiece) return nullptr;
    const V2 c = cut::findCentroid(vertices, n);
    const double s = level_.scale;
    Ref<kit::BodyShape> cutClip(clipOfBody(body));
    const double rho = cutClip->rotation();
    const double phi = -rho * std::numbers::pi / 180;
    std::vector<std::pair<double, double>> pixels;
    for (const V2& v : vertices) {
        const V2 q = rotate(V2((v.x - c.x) * s, (v.y - c.y) * s), phi);
        pixels.emplace_back(q.x, q.y);
    }
    V2 t = rotate(V2(cutClip->x() - c.x * s, cutClip->y() - c.y * s), phi);
    double tau = 0;
    if (auto piece = platform::as<extras::SlicedBodyShape>(cutClip); piece && piece->texture) {
        t.x += piece->texture->x();
        t.y += piece->texture->y();
        tau = piece->texture->rotation();
    }
    const b2Vec2 v = body->GetLinearVelocity();
    auto slice = settings_.makePiece(pixels, c.x * s, c.y * s, rho, v.x, v.y, body->GetAngularVelocity(), t.x, t.y, tau);
    if (!slice) return nullptr;
    level_.addChildAt(slice, level_.getChildIndex(cutClip));
    b2Body* made = slice->b2body().get();
    if (!made || !made->GetFixtureList()) {
        // The toolkit refused the outline: a piece without a shape would hold joints in the air.
        slice->remove();
        return nullptr;
    }
    explodingBodies.push_back(made);
    return slice;
}

std::vector<Ref<kit::Joint>> BodyCutter::moveJoints(b2Body* body, const Ref<extras::SlicedBodyShape>& piece1,
                                                    const Ref<extras::SlicedBodyShape>& piece2) {
    std::vector<Ref<kit::Joint>> welds;
    // A copy of the list: removing a joint clip destroys its joint and frees its edge.
    std::vector<Ref<kit::Joint>> joints;
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        if (auto* clip = dynamic_cast<kit::Joint*>(kit::clipOf(edge->joint))) joints.emplace_back(clip);
    }
    const double s = level_.scale;
    for (const auto& jc : joints) {
        const V2 anchor(jc->x() / s, jc->y() / s);
        // With both pieces made the one holding the anchor takes the joint; with one, that one;
        // with none, the joint goes with the body.
        Ref<extras::SlicedBodyShape> target = piece1 ? piece1 : piece2;
        if (piece1 && piece2) {
            b2Body* first = piece1->b2body().get();
            const bool holds = first && first->GetFixtureList() && first->GetFixtureList()->TestPoint(anchor.toB2());
            target = holds ? piece1 : piece2;
        }
        const double x = jc->x(), y = jc->y();
        jc->remove();
        if (!target) continue;
        auto weld = platform::make<kit::Joint>();
        weld->type = "Weld";
        weld->bodyShape2 = target;
        weld->bodyShape1 = bodyUnder(anchor, {body, target->b2body().get()});
        weld->setX(x);
        weld->setY(y);
        welds.push_back(weld);
    }
    return welds;
}

// The first body other than those left out whose shape holds the point. The pieces' art reaches
// past their outlines (masked), so the joint's own search under its clip could meet the wrong
// piece; the bodies' shapes decide instead. Null when none does (the toolkit then searches).
Ref<kit::BodyShape> BodyCutter::bodyUnder(const V2& point, std::vector<b2Body*> leftOut) const {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::vector<b2Body*> leftOut;
        b2Body* found = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            b2Body* body = fixture->GetBody();
            if (std::find(leftOut.begin(), leftOut.end(), body) != leftOut.end() || !fixture->TestPoint(p)) return true;
            found = body;
            return false;
        }
    } query;
    query.p = point.toB2();
    query.leftOut = std::move(leftOut);
    b2AABB box;
    box.lowerBound = query.p - b2Vec2(0.001f, 0.001f);
    box.upperBound = query.p + b2Vec2(0.001f, 0.001f);
    if (b2World* world = level_.b2world().get()) world->QueryAABB(&query, box);
    return Ref<kit::BodyShape>(clipOfBody(query.found));
}

}  // namespace levels
