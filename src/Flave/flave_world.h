#pragma once
// FlaveWorld: a small verlet world of point particles joined by distance constraints, with an
// optional grid broad phase, filled polygons between particles, rays, and its own drawing. The
// world is a display container: its particles, constraints, polygons and rays are its children
// from the moment they are added until they are removed.
//
// Levels use it for ropes: each frame they call Step, then Draw, then move the fixed anchor
// particles to their joint clips, so the rope is drawn with the previous frame's anchors.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Flave/constraint.h"
#include "Flave/grid.h"
#include "Flave/particle.h"
#include "Flave/polygon.h"
#include "Flave/ray.h"
#include "Flave/vector2.h"
#include "platform/core/point.h"
#include "platform/core/rectangle.h"
#include "platform/display/sprite.h"

namespace Flave {

class FlaveWorld : public platform::Sprite {
public:
    FlaveWorld();

    unsigned consIterations = 2;
    unsigned iterations = 2;
    int globalIndex = 0;
    bool interactible = true;
    bool active = true;
    Grid grid;
    std::vector<platform::Ref<Particle>> parts;
    std::vector<platform::Ref<Constraint>> cons;
    std::vector<platform::Ref<Polygon>> polys;
    std::vector<platform::Ref<Ray>> rays;
    double defPartSize = 10;
    Vector2 grav{0, 0.1};
    // Read as left x, top y, right `width`, bottom `height` (edge coordinates, not extents).
    std::optional<platform::Rectangle> clipBounds;
    platform::Point offset{0, 0};

    void Step();
    void Draw();
    platform::Ref<Particle> addParticle(double x, double y, bool fixed = false, double rad = -1, double mass = 30);
    platform::Ref<Constraint> addConstraint(const platform::Ref<Particle>& p1, const platform::Ref<Particle>& p2,
                                            double len = -1, double error = 0.5, bool collidable = false);
    platform::Ref<Polygon> addPoly(std::vector<platform::Ref<Particle>> spots, std::uint32_t color = 0, double alpha = 1);
    platform::Ref<Ray> addRay(double sx, double sy, double dir, double range);
    // A one-off ray through the grid (not registered); the caller reads the hit from it.
    platform::Ref<Ray> testRay(double x1, double y1, double x2, double y2);
    bool removeParticle(const platform::Ref<Particle>& p);
    bool removeConstraint(const platform::Ref<Constraint>& c);
    void removePoly(const platform::Ref<Polygon>& g);
    void removeRay(const platform::Ref<Ray>& r);
    void clipParticle(Particle& p) const;
    // No argument flips `active`; a Boolean sets it; anything else clears it.
    void togglePause(const platform::Value& v = platform::Value());
    void clearEverything();
    void setOffset(double x = 0, double y = 0) { offset = {x, y}; }

    // Replaces the contents with the scene of a text (see scene_text.h). A text that does not
    // decompress or describe a valid scene is refused: a trace line names the problem, the world
    // is left as it was and the result is false.
    bool loadFromCode(std::string_view code);
    static std::string trim(std::string_view text);

    std::string className() const override { return "FlaveWorld"; }

private:
    // A constraint's turn after the distance passes: it breaks if stretched past its point,
    // and one still in the world that collides enters the grid.
    void ruptureAndEnter(Constraint& c);
};

}  // namespace Flave
