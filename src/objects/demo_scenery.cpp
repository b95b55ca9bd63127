/*
 * Draws the backdrop and the blocks of the demo worlds as plain shapes added to the world; neither
 * function creates a body.
 */
#include "objects/demo_scenery.h"

namespace objects::demo {

void addScenery(kit::World& world, std::uint32_t sky, std::uint32_t ground, double groundTop) {
    // Wide enough for the demos whose camera follows a vehicle.
    auto art = platform::make<platform::Shape>();
    art->graphics().beginFill(sky);
    // Covers x from -1500 to 2500 and y from -1200 to 1600. The ground is filled afterwards
    // because it paints over the lower sky.
    art->graphics().drawRect(-1500, -1200, 4000, 2800);
    art->graphics().endFill();
    art->graphics().beginFill(ground);
    art->graphics().drawRect(-1500, groundTop, 4000, 1200);
    art->graphics().endFill();
    world.addChild(art);
}

void drawBlock(kit::World& world, double x, double y, double width, double height, std::uint32_t color, double rotation) {
    auto art = platform::make<platform::Shape>();
    art->graphics().lineStyle(1.5, 0x1b1b1f);
    art->graphics().beginFill(color);
    // Centred on the origin, so x and y place the block's middle and rotation turns it about that
    // point.
    art->graphics().drawRect(-width / 2, -height / 2, width, height);
    art->graphics().endFill();
    art->setX(x);
    art->setY(y);
    art->setRotation(rotation);
    world.addChild(art);
}

}  // namespace objects::demo
