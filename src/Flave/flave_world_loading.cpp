/*
 * Replaces the world's contents with a scene read from compressed text. The text is trimmed,
 * decompressed and fully parsed into plain data before the world is touched, so a refusal at
 * either stage changes nothing. Only then is the old content cleared and the new scene built
 * through the usual add methods.
 */
#include "Flave/Util/util.h"
#include "Flave/flave_world.h"
#include "Flave/scene_text.h"
#include "platform/core/trace.h"

namespace Flave {

std::string FlaveWorld::trim(std::string_view text) { return Util::Util::trim(text); }

bool FlaveWorld::loadFromCode(std::string_view code) {
    const std::optional<std::string> text = Util::Util::decompress(trim(code));
    if (!text) {
        platform::trace("FlaveWorld", "scene text refused: the compressed code string is malformed or too large");
        return false;
    }
    Scene scene;
    std::string error;
    if (!parseScene(*text, scene, error)) {
        platform::trace("FlaveWorld", "scene text refused: " + error);
        return false;
    }
    clearEverything();
    // clearEverything dropped the old drawing layer of the grid.
    grid.MCMov = platform::make<platform::Sprite>();
    grid.MCMov->setMouseEnabled(false);
    addChildAt(grid.MCMov, 0);
    std::vector<platform::Ref<Particle>> made;
    made.reserve(scene.particles.size());
    // Constraints and polygons name particles by their position in made, so the order must list
    // each particle before anything that refers to it.
    for (const SceneStep& step : scene.order) {
        switch (step.kind) {
            case SceneStep::Kind::Particle: {
                const SceneParticle& p = scene.particles[step.item];
                // Radius -1 takes defPartSize, and the mass of 30 is replaced below. The world's
                // offset is added to the position.
                auto particle = addParticle(p.x, p.y, p.fixed, -1, 30);
                particle->collide = p.collides ? 7 : 0;
                particle->mass = p.mass;
                made.push_back(particle);
                break;
            }
            case SceneStep::Kind::Constraint: {
                const SceneConstraint& c = scene.constraints[step.item];
                addConstraint(made[c.first], made[c.second], -1, 0.5, c.collidable);
                break;
            }
            case SceneStep::Kind::Polygon: {
                const ScenePolygon& g = scene.polygons[step.item];
                std::vector<platform::Ref<Particle>> corners;
                for (std::size_t corner : g.corners) corners.push_back(made[corner]);
                addPoly(std::move(corners), g.color, 1);
                break;
            }
        }
    }
    return true;
}

}  // namespace Flave
