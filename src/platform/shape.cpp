/*
 * Answers bounds and hit-test queries from the shape's own graphics, leaving `out` untouched when
 * they have no bounds.
 */
#include "platform/shape.h"

namespace platform {

bool Shape::localContentBounds(Rectangle& out, bool withStrokes) const {
    if (!graphics_.hasBounds()) return false;
    out = graphics_.bounds(withStrokes);
    return true;
}

bool Shape::hitTestOwnShape(double localX, double localY) const { return graphics_.hitTestFill(localX, localY); }

}  // namespace platform
