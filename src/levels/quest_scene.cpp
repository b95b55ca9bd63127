#include "levels/quest_scene.h"

#include <cmath>
#include <numbers>

#include "Flave/flave_world.h"

namespace levels {

void placeBetween(platform::DisplayObject* art, const platform::DisplayObject* a, const platform::DisplayObject* b) {
    if (!art || !a) return;
    art->setX(a->x());
    art->setY(a->y());
    if (b) art->setRotation(std::atan2(b->y() - a->y(), b->x() - a->x()) * 180 / std::numbers::pi);
}

void pinRopes(Flave::FlaveWorld& world, const std::vector<RopePin>& pins) {
    for (const RopePin& pin : pins) {
        if (!pin.clip || pin.particle < 0 || pin.particle >= int(world.parts.size())) continue;
        auto& particle = world.parts[pin.particle];
        particle->X = pin.clip->x() + pin.dx;
        particle->Y = pin.clip->y() + pin.dy;
    }
}

}  // namespace levels
