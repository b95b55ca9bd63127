#pragma once
// The verlet scene text: records separated by "|", fields by ","; whitespace means nothing.
//   p|f|d|o, name, x, y [, mass]   a particle (free or fixed; colliding or not)
//   c|x, name1, name2               a constraint (collidable or not)
//   n, colour, name1, name2, ...    a filled polygon
// A record without a type letter takes the type of the one before it. The text is checked
// whole before anything is built: finite coordinates, finite masses above 0, names defined
// before use and never twice, and at most kMaxParticles, kMaxConstraints and kMaxPolygons.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Flave {

struct SceneParticle {
    std::string name;
    double x = 0, y = 0, mass = 30;
    bool fixed = false;
    bool collides = false;
};

struct SceneConstraint {
    std::size_t first = 0, second = 0;  // particle numbers in the order of the text
    bool collidable = false;
};

struct ScenePolygon {
    std::uint32_t color = 0;
    std::vector<std::size_t> corners;
};

// What to build, in the order of the text.
struct SceneStep {
    enum class Kind { Particle, Constraint, Polygon } kind;
    std::size_t item;
};

struct Scene {
    std::vector<SceneParticle> particles;
    std::vector<SceneConstraint> constraints;
    std::vector<ScenePolygon> polygons;
    std::vector<SceneStep> order;
};

constexpr std::size_t kMaxParticles = 4096;
constexpr std::size_t kMaxConstraints = 8192;
constexpr std::size_t kMaxPolygons = 1024;

// Reads plain (already decompressed, whitespace-free) scene text. False with `error` naming the
// record and the problem when the text is not a valid scene.
bool parseScene(std::string_view text, Scene& scene, std::string& error);

}  // namespace Flave
