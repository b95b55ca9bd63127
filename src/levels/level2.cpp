#include "levels/level2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "content/requirement.h"
#include "game/utilities.h"
#include "kit/physics_world.h"
#include "levels/branch_cut.h"
#include "main/sounds.h"
#include "objects/placed_parameters.h"
#include "platform/class_registry.h"
#include "platform/math.h"
#include "platform/mouse_event.h"

namespace levels {

using kit::V2;
using platform::Ref;

namespace {

const platform::RegisterClass<Level2> registerLevel2("Level2");

const content::RegisterRequirement level2Needs(
    {.symbol = "Level2",
     .instances = {"censMC", "txtL2", "treeBranch", "shootBut", "runBut", "killBut", "reloadBut", "ammIc", "aimL2",
                   "animMan", "bloodL2MC", "branchParticle", "deathAnimMC", "treeBase", "__id22_", "__id23_",
                   "__id24_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level2"});

SniperRecord level2Record() {
    SniperRecord r;
    r.passedCommand = "level2Passed";
    r.scope = "aimL2";
    r.failureText = "txtL2";
    r.recoilBeforeDecision = true;
    return r;
}

constexpr double kLineHalfLength = 200;  // pixels each side of the shot point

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

kit::BodyShape* clipOfBody(b2Body* body) { return dynamic_cast<kit::BodyShape*>(kit::clipOf(body)); }

}  // namespace

Level2::Level2() : SniperLevel(level2Record()) {
    objects::configureJointChild(*this, "__id24_",
                                 {{"type", "Weld"}, {"target1Name", "treeBase"}, {"target2Name", "treeBranch"}});
    objects::configureBodyChild(*this, "treeBase", {{"type", "Static"}});
    objects::configureBodyChild(*this, "__id23_", {{"type", "Static"}});
    objects::configureBodyChild(*this, "__id22_", {{"type", "Static"}});
}

void Level2::create() {
    BOOL_ANIM = false;
    IS_KILLED = false;
    CONTACT_ARM = CONTACT_ARM_T1 = CONTACT_ARM_B1 = CONTACT_HEAD = false;
    SniperLevel::create();
}

void Level2::addLevelView() {
    find<platform::DisplayObject>("txtL2")->setVisible(false);
    treeBranchBody = find<kit::BodyShape>("treeBranch");
    treeBranchBodyImg = treeBranchBody->child<platform::DisplayObject>("treeBranchImg");
    // Story buttons: each plays its outcome directly, whatever the magazine and RUN.
    find<platform::Sprite>("shootBut")->addEventListener(platform::MouseEvent::CLICK,
                                                         platform::listener(this, &Level2::handleShoot));
    find<platform::Sprite>("runBut")->addEventListener(platform::MouseEvent::CLICK,
                                                       platform::listener(this, &Level2::handleRun));
    animationMan = find<platform::MovieClip>("animMan");
    bloodLev2MC = find<platform::MovieClip>("bloodL2MC");
    bloodLev2MC->stop();
    bloodLev2MC->setVisible(false);
    branchParticleMC = find<platform::MovieClip>("branchParticle");
    branchParticleMC->stop();
    branchParticleMC->setVisible(false);
    headAreaMC = animationMan->child<platform::Sprite>("headArea");
    headAreaMC->setVisible(false);
    armTop2 = animationMan->child<kit::BodyShape>("armT2");
    armBottom2 = animationMan->child<kit::BodyShape>("armB2");
    armTop1 = animationMan->child<kit::BodyShape>("armT1");
    armBottom1 = animationMan->child<kit::BodyShape>("armB1");
    bodyMedium = animationMan->child<kit::BodyShape>("bodyM");
    bodyBottom = animationMan->child<kit::BodyShape>("bodyB");
    bodyTop = animationMan->child<kit::BodyShape>("bodyT");
    headL2 = animationMan->child<kit::BodyShape>("headLev2");
    tail = animationMan->child<kit::BodyShape>("tailBody");
    listenWhileVisible(headL2.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &Level2::handleContactHead));
    listenWhileVisible(armTop1.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &Level2::handleContactArmT1));
    listenWhileVisible(armBottom1.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &Level2::handleContactArmB1));
    for (const auto& body : ragdoll()) body->setVisible(false);
    deathAnim = find<platform::MovieClip>("deathAnimMC");
    deathAnim->stop();
    deathAnim->setVisible(false);
    animationManMain = animationMan->child<platform::MovieClip>("mainAnim");
    holeHMC = headL2->child<platform::DisplayObject>("holeH");
    holeHMC->setVisible(false);
    if (SHOW_TITLE) {
        animationMan->stop();
        animationManMain->stop();
    }
}

std::vector<Ref<kit::BodyShape>> Level2::ragdoll() const {
    return {headL2, tail, armTop2, armBottom2, armTop1, armBottom1, bodyMedium, bodyBottom, bodyTop};
}

void Level2::onStart() {
    animationMan->play();
    animationManMain->play();
}

void Level2::beforeFrame() {
    if (cens && cens->visible()) {
        cens->setX(headL2->x() + animationMan->x());
        cens->setY(headL2->y() + animationMan->y());
    }
}

void Level2::onFrame() {
    if (animationManMain->currentFrame() == kLoopEnd && !BOOL_ANIM) animationManMain->gotoAndPlay(kLoopStart);
}

void Level2::onShot(const platform::Point& p) {
    explodingBodies.clear();
    if (treeBranchBody && treeBranchBodyImg->hitTestPoint(p.x, p.y, true) &&
        treeBranchBody->hitTestPoint(p.x, p.y, true)) {
        main::sounds::PlaySnd("branch", 1);
        branchParticleMC->setX(p.x);
        branchParticleMC->setY(p.y - 10);
        branchParticleMC->setVisible(true);
        branchParticleMC->gotoAndPlay(1);
        explosionCenterX = p.x;
        explosionCenterY = p.y;
        explodingBodies.push_back(treeBranchBody->b2body().get());
        for (int k = 0; k < number_of_laser_lines; ++k) cutLine(k);
    } else if (headAreaMC->hitTestPoint(p.x, p.y, true)) {
        if (!RUN) afterShoot(true);
    } else if (!RUN) {
        afterRun();
    }
}

void Level2::cutLine(int k) {
    const double a = 2 * std::numbers::pi * (0.2 + 0.2 * platform::math::random());
    const double s = scale;
    const double cx = explosionCenterX, cy = explosionCenterY;
    const V2 p1((cx + k / 10.0 - kLineHalfLength * std::cos(a)) / s, (cy - kLineHalfLength * std::sin(a)) / s);
    const V2 p2((cx + kLineHalfLength * std::cos(a)) / s, (cy + kLineHalfLength * std::sin(a)) / s);
    laserSegment = Segment{p1, p2};
    affectedByLaser.clear();
    entryPoint.clear();
    b2World* world = b2world().get();
    if (!world) return;
    // Box2D forbids changing the world inside a ray cast: the second cast records each cut and
    // they are made after it, in the order recorded (nothing moves in between).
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

void Level2::cutBody(const PendingCut& cut) {
    if (cut.fixture->GetType() != b2Shape::e_polygon) return;
    const auto* polygon = static_cast<const b2PolygonShape*>(cut.fixture->GetShape());
    std::vector<V2> outline;
    for (int i = 0; i < polygon->m_count; ++i) outline.push_back(V2::fromB2(cut.body->GetWorldPoint(polygon->m_vertices[i])));
    const cut::Outlines sides = cut::splitPolygon(outline, cut.entry, cut.exit);
    if (!clipOfBody(cut.body)) return;  // a body that no clip of this level owns is never cut
    auto piece1 = createSlice(sides.a, cut.body);
    auto piece2 = createSlice(sides.s, cut.body);
    Ref<kit::BodyShape> clip(clipOfBody(cut.body));
    const int index = getChildIndex(clip);
    auto welds = moveJoints(cut.body, piece1, piece2);
    if (clip == treeBranchBody) treeBranchBody = nullptr;  // a cut branch is never hit again
    if (clip) clip->remove();
    // The new welds go in once the cut body has left: each takes its first body from what lies
    // under it, which must not be the body being cut.
    for (auto& weld : welds) addChildAt(weld, std::min(index, numChildren()));
}

Ref<extras::TreeSlicedBodyShape> Level2::createSlice(const std::vector<V2>& vertices, b2Body* body) {
    const std::size_t n = vertices.size();
    if (cut::getArea(vertices, n) < cut::kSmallestPiece) return nullptr;
    const V2 c = cut::findCentroid(vertices, n);
    const double s = scale;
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
    if (auto piece = platform::as<extras::TreeSlicedBodyShape>(cutClip); piece && piece->texture) {
        t.x += piece->texture->x();
        t.y += piece->texture->y();
        tau = piece->texture->rotation();
    }
    const b2Vec2 v = body->GetLinearVelocity();
    auto slice = platform::make<extras::TreeSlicedBodyShape>(pixels, c.x * s, c.y * s, rho, v.x, v.y,
                                                             body->GetAngularVelocity(), t.x, t.y, tau);
    addChildAt(slice, getChildIndex(cutClip));
    if (slice->b2body()) explodingBodies.push_back(slice->b2body().get());
    return slice;
}

std::vector<Ref<kit::Joint>> Level2::moveJoints(b2Body* body, const Ref<extras::TreeSlicedBodyShape>& piece1,
                                                const Ref<extras::TreeSlicedBodyShape>& piece2) {
    std::vector<Ref<kit::Joint>> welds;
    std::vector<Ref<kit::Joint>> joints;
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        if (auto* clip = dynamic_cast<kit::Joint*>(kit::clipOf(edge->joint))) joints.emplace_back(clip);
    }
    for (const auto& jc : joints) {
        const V2 anchor(jc->x() / scale, jc->y() / scale);
        // With both pieces made the one holding the anchor takes the joint; with one, that one;
        // with none, the joint goes with the body.
        Ref<extras::TreeSlicedBodyShape> target = piece1 ? piece1 : piece2;
        if (piece1 && piece2) {
            b2Body* first = piece1->b2body().get();
            const bool holds = first && first->GetFixtureList() &&
                               first->GetFixtureList()->TestPoint(anchor.toB2());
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
Ref<kit::BodyShape> Level2::bodyUnder(const V2& point, std::vector<b2Body*> leftOut) const {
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
    if (b2World* world = b2world().get()) world->QueryAABB(&query, box);
    return Ref<kit::BodyShape>(clipOfBody(query.found));
}

void Level2::handleContactHead(kit::ContactEvent& e) {
    auto* record = e.otherRecord();
    if (!record || !platform::as<extras::TreeSlicedBodyShape>(record->m_userData.lock())) return;
    if (CONTACT_ARM || CONTACT_HEAD) return;
    // The deferred steps act only while nothing has been decided (a running or shot man is not
    // killed again by the branch).
    doOutsideTimeStep([this] {
        CONTACT_HEAD = true;
        if (!RUN) handleBranchCollide();
    });
}

void Level2::handleContactArmT1(kit::ContactEvent& e) {
    auto* record = e.otherRecord();
    if (!record || !platform::as<extras::TreeSlicedBodyShape>(record->m_userData.lock())) return;
    CONTACT_ARM = true;
    CONTACT_ARM_T1 = true;
    if (CONTACT_ARM_B1) return;
    doOutsideTimeStep([this] {
        CONTACT_ARM_B1 = true;
        if (!IS_KILLED && !RUN) afterRun();
    });
}

void Level2::handleContactArmB1(kit::ContactEvent& e) {
    auto* record = e.otherRecord();
    if (!record || !platform::as<extras::TreeSlicedBodyShape>(record->m_userData.lock())) return;
    CONTACT_ARM = true;
    CONTACT_ARM_B1 = true;
    if (CONTACT_ARM_T1) return;
    doOutsideTimeStep([this] {
        CONTACT_ARM_T1 = true;
        if (!IS_KILLED && !RUN) afterRun();
    });
}

void Level2::afterShoot(bool headShot) {
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::sounds::PlaySnd("headExplos", 1);
    RUN = true;
    IS_KILLED = true;
    headL2->setAwake(true);
    if (headShot) {
        holeHMC->setVisible(true);
        const float push = static_cast<float>(platform::math::random() * 8 - 4);
        if (b2Body* head = headL2->b2body().get()) head->ApplyLinearImpulse(b2Vec2(push, 0), head->GetWorldCenter(), true);
        mission().scheduleFailure(kEndDelay);
    } else {
        mission().scheduleComplete(kEndDelay);
    }
    deathAnim->setVisible(true);
    deathAnim->play();
    animationManMain->stop();
    animationManMain->setVisible(false);
    for (const auto& body : ragdoll()) body->setVisible(true);
    bloodLev2MC->setVisible(true);
    bloodLev2MC->play();
}

void Level2::afterRun() {
    RUN = true;
    mission().scheduleFailure(kEndDelay);
    animationManMain->gotoAndPlay(kRunStart);
}

}  // namespace levels
