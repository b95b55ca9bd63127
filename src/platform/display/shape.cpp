/*
 * Leaves both measuring and hit testing to the shape's own Graphics, in local coordinates.
 */
#include "platform/display/shape.h"

namespace platform {

bool Shape::localContentBounds(Rectangle& out, bool withStrokes) const {
    return graphics_.boundsIfAny(out, withStrokes);
}

bool Shape::hitTestOwnShape(double localX, double localY) const { return graphics_.hitTestFill(localX, localY); }

}  // namespace platform
