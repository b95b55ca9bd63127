/*
 * Steps and draws the particle world and keeps its lists in line with its display children. A step
 * moves the particles, settles the constraints, breaks the overstrained ones, handles contacts
 * through the grid, clips to the bounds and casts the rays; the order matters, since each stage
 * works on positions the earlier ones left. Adding an object puts it both in a list and under the
 * world, and removing it undoes both. Step and Draw do nothing while the world is inactive.
 */
#include "Flave/flave_world.h"

#include <algorithm>
#include <cmath>

namespace Flave {

namespace {

template <class T>
bool eraseFrom(std::vector<platform::Ref<T>>& list, const T* item) {
    // Matches by identity, not by value. The erase may drop the last reference, so a caller that
    // goes on using the item must hold one.
    auto it = std::find_if(list.begin(), list.end(), [item](const platform::Ref<T>& r) { return r.get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class T>
bool listed(const std::vector<platform::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const platform::Ref<T>& r) { return r.get() == item; });
}

}  // namespace

FlaveWorld::FlaveWorld() {
    grid.MCMov = platform::make<platform::Sprite>();
    grid.MCMov->setMouseEnabled(false);
    grid.MCMov->setMouseChildren(false);
    addChild(grid.MCMov);
}

void FlaveWorld::Step() {
    if (!active) return;
    grid.resetGrid(grid.subdiv);
    for (const auto& p : parts) {
        p->step();
        if (!p->fixed) {
            // Gravity shifts the position and leaves oldx and oldy alone, so it also counts in the
            // velocity X - oldx that clipParticle reads.
            p->X += grav.x;
            p->Y += grav.y;
            if (clipBounds) clipParticle(*p);
        }
        // Particles enter ahead of any constraint because testPair handles a mixed pair only in
        // that order. Their cells come from the positions before the distance passes.
        if (p->collide != 0) grid.addParticle(*p);
    }
    // Settling one constraint disturbs others that share a particle, so several passes bring the
    // whole chain closer to its rest lengths.
    for (unsigned pass = 0; pass < consIterations; ++pass)
        for (const auto& c : cons) c->resolve();
    // Every constraint listed at the start is visited, also after an earlier one broke. The
    // list stays as it is until one breaks; from there on the rest is walked from a copy.
    for (std::size_t k = 0; k < cons.size(); ++k) {
        if (cons[k]->breaking()) {
            // The copy's references also keep each constraint alive through its own removal.
            const std::vector<platform::Ref<Constraint>> rest(cons.begin() + static_cast<std::ptrdiff_t>(k), cons.end());
            for (const auto& c : rest) ruptureAndEnter(*c);
            break;
        }
        ruptureAndEnter(*cons[k]);
    }
    // Each pass tests the same cells again; the loop does not re-enter objects that a correction
    // has moved.
    if (Configuration::PartPart)
        for (unsigned pass = 0; pass < iterations; ++pass) grid.resolveBroadPhase();
    // Constraints and contacts may have pushed particles out again. Unlike the clip above, this
    // one takes in fixed particles.
    if (clipBounds)
        for (const auto& p : parts) clipParticle(*p);
    // The copy keeps the loop valid if a contact hook adds or removes a ray.
    for (const auto& r : std::vector<platform::Ref<Ray>>(rays)) {
        if (!r->enabled) continue;
        double startX = r->sx, startY = r->sy;
        if (r->fixOnCaster) {
            // If the caster no longer exists, the ray keeps its own start point.
            if (auto caster = r->Caster.lock()) {
                if (auto* particle = dynamic_cast<Particle*>(caster.get())) {
                    startX = particle->X;
                    startY = particle->Y;
                } else {
                    startX = caster->getProperty("X").toNumber();
                    startY = caster->getProperty("Y").toNumber();
                }
            }
        }
        // Rebuilt from the original direction and full range at each step, because the grid cast
        // below shortens the beam to its hit.
        r->updateBeam(startX, startY, r->OriginalDirection, r->Range);
        if (clipBounds) r->trim(clipBounds->x, clipBounds->y, clipBounds->width, clipBounds->height);
        if ((r->collide & 3) != 0) grid.testRay(*r);
    }
}

void FlaveWorld::ruptureAndEnter(Constraint& c) {
    c.rupture();
    // A constraint that just broke has lost its ends, which grid entry needs; the parent check
    // keeps it out.
    if (c.parentPointer() == this && c.collide != 0) grid.addConstraint(c);
}

void FlaveWorld::Draw() {
    if (!active) return;
    for (const auto& p : parts) p->draw();
    for (const auto& c : cons) c->draw();
    for (const auto& r : rays) r->redraw();
}

platform::Ref<Particle> FlaveWorld::addParticle(double x, double y, bool fixed, double rad, double mass) {
    auto p = platform::make<Particle>(x + offset.x, y + offset.y);
    p->fixed = fixed;
    p->index = globalIndex++;
    p->rad = rad == -1 ? defPartSize : rad;
    p->mass = mass;
    parts.push_back(p);
    addChild(p);
    p->init();
    p->world = platform::WeakRef<FlaveWorld>(this);
    return p;
}

platform::Ref<Constraint> FlaveWorld::addConstraint(const platform::Ref<Particle>& p1, const platform::Ref<Particle>& p2,
                                                    double len, double error, bool collidable) {
    auto c = platform::make<Constraint>(p1, p2, len, false);
    c->collide = collidable ? 7 : 0;
    c->error = error;
    c->collidable = collidable;
    c->index = globalIndex++;
    cons.push_back(c);
    // Index 0 is the back, so constraints lie behind the particles, which are added at the front.
    addChildAt(c, 0);
    return c;
}

platform::Ref<Polygon> FlaveWorld::addPoly(std::vector<platform::Ref<Particle>> spots, std::uint32_t color, double alpha) {
    auto g = platform::make<Polygon>(std::move(spots), color, alpha);
    polys.push_back(g);
    // With 3 constraints at the back the polygon goes to index 3, just in front of them; the clamp
    // keeps the index within the child count.
    addChildAt(g, std::min(static_cast<int>(cons.size()), numChildren()));
    if (grid.MCMov && grid.MCMov->parentPointer() == this) setChildIndex(grid.MCMov, 0);
    g->redraw();
    return g;
}

platform::Ref<Ray> FlaveWorld::addRay(double sx, double sy, double dir, double range) {
    auto r = platform::make<Ray>();
    addChildAt(r, 0);
    r->OriginalDirection = dir;
    r->updateBeam(sx, sy, dir, range);
    r->redraw();
    rays.push_back(r);
    return r;
}

platform::Ref<Ray> FlaveWorld::testRay(double x1, double y1, double x2, double y2) {
    auto r = platform::make<Ray>();
    r->updateBeam(x1, y1, std::atan2(y2 - y1, x2 - x1), CollisionResolver::distance(x1, y1, x2, y2));
    // Tests against what the cells already hold, so a particle added since the last step is not
    // found.
    grid.testRay(*r);
    return r;
}

bool FlaveWorld::removeParticle(const platform::Ref<Particle>& p) {
    if (!p || !listed(parts, p.get()) || !p->parentPointer()) return false;
    p->cleanGarbage();
    p->parent()->removeChild(p);
    eraseFrom(parts, p.get());
    return true;
}

bool FlaveWorld::removeConstraint(const platform::Ref<Constraint>& c) {
    if (!c || !listed(cons, c.get())) return false;
    platform::Ref<Constraint> keep = c;  // the caller's reference may be the list's own
    // Anyone still holding the constraint must not call resolve or getLen from here on, as both
    // read the ends.
    keep->p1 = nullptr;
    keep->p2 = nullptr;
    eraseFrom(cons, keep.get());
    if (keep->parentPointer()) keep->parent()->removeChild(keep);
    if (keep->sprite) {
        // The sprite is detached only if it is still this constraint's child; it may have been
        // moved under another parent.
        if (keep->sprite->parentPointer() == keep.get()) keep->removeChild(keep->sprite);
        keep->sprite = nullptr;
    }
    return true;
}

void FlaveWorld::removePoly(const platform::Ref<Polygon>& g) {
    if (!g) return;
    platform::Ref<Polygon> keep = g;
    // There is no check against the list, so a polygon missing from it is still cleared and
    // detached.
    keep->clearGarbage();
    if (keep->parentPointer()) keep->parent()->removeChild(keep);
    eraseFrom(polys, keep.get());
}

void FlaveWorld::removeRay(const platform::Ref<Ray>& r) {
    if (!r) return;
    platform::Ref<Ray> keep = r;
    if (keep->parentPointer()) keep->parent()->removeChild(keep);
    eraseFrom(rays, keep.get());
}

void FlaveWorld::clipParticle(Particle& p) const {
    if (!clipBounds) return;
    const double r = p.rad;
    // The centre must stay a radius inside the edges: bounds 0, 0, 100, 80 with radius 10 allow x
    // 10 to 90 and y 10 to 70.
    const double left = clipBounds->x + r, top = clipBounds->y + r;
    const double right = clipBounds->width - r, bottom = clipBounds->height - r;
    // Inside the edges nothing bounces and nothing moves (a NaN coordinate takes the long way).
    if (p.X >= left && p.X <= right && p.Y >= top && p.Y <= bottom) return;
    const double vx = p.X - p.oldx, vy = p.Y - p.oldy;
    // hx and hy are offsets for the old position, so a positive one means negative velocity.
    // Landing on the bottom with velocity (2, 10) gives hy 7 and hx -1.6, hence a new velocity of
    // (1.6, -7): a bounce at 0.7 and sliding at 0.8.
    double hx = p.X < left ? 0.7 * vx : 0;
    double hy = 0;
    if (p.Y < top) {
        hy = 0.7 * vy;
        hx = hx != 0 ? 0.8 * hx : -0.8 * vx;
    }
    if (p.X > right) hx = 0.7 * vx;
    if (p.Y > bottom) {
        hy = 0.7 * vy;
        hx = hx != 0 ? 0.8 * hx : -0.8 * vx;
    }
    p.X = std::max(p.X, left);
    p.Y = std::max(p.Y, top);
    // The right and bottom limits come last, so they win when the space is narrower than the
    // particle.
    p.X = std::min(p.X, right);
    p.Y = std::min(p.Y, bottom);
    // Set after clamping, because velocity is measured from the clamped position. A zero offset
    // leaves the old coordinate alone.
    if (hx != 0) p.oldx = p.X + hx;
    if (hy != 0) p.oldy = p.Y + hy;
}

void FlaveWorld::togglePause(const platform::Value& v) {
    if (v.isUndefined() || v.isNull()) active = !active;
    else if (v.isBoolean()) active = v.toBoolean();
    else active = false;
}

void FlaveWorld::clearEverything() {
    // The grid has no drawing layer after this, until loadFromCode makes a new one.
    if (grid.MCMov) {
        if (grid.MCMov->parentPointer()) grid.MCMov->parent()->removeChild(grid.MCMov);
        grid.MCMov = nullptr;
        grid.drawGrid = false;
    }
    while (!parts.empty()) {
        platform::Ref<Particle> first = parts.front();
        if (!removeParticle(first)) {
            // A listed particle without a display parent cannot be removed the usual way: it is
            // let go of its listeners and dropped from the list.
            first->cleanGarbage();
            parts.erase(parts.begin());
        }
    }
    while (!cons.empty()) removeConstraint(platform::Ref<Constraint>(cons.front()));
    while (!polys.empty()) removePoly(platform::Ref<Polygon>(polys.front()));
    while (!rays.empty()) removeRay(platform::Ref<Ray>(rays.front()));
}

}  // namespace Flave
