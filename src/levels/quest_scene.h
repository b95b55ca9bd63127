#pragma once
// What the quest levels share in drawing their scenes: art clips placed at one clip and turned
// toward another, and the fixed ends of the drawn ropes pinned to clips every frame.

#include <vector>

#include "platform/display_object.h"

namespace Flave {
class FlaveWorld;
}

namespace levels {

// The art rule "at A, pointing at B": `art` moves to A's position and turns (degrees) to point
// from A to B. Missing clips leave the art as it is.
void placeBetween(platform::DisplayObject* art, const platform::DisplayObject* a, const platform::DisplayObject* b);

// A fixed rope particle that follows a clip's position (plus an offset) every frame.
struct RopePin {
    int particle = 0;
    platform::Ref<platform::DisplayObject> clip;
    double dx = 0, dy = 0;
};

// Moves each pinned particle to its clip; a missing particle or clip is passed over.
void pinRopes(Flave::FlaveWorld& world, const std::vector<RopePin>& pins);

}  // namespace levels
