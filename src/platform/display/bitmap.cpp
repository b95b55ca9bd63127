#include "platform/display/bitmap.h"

namespace platform {

bool Bitmap::localContentBounds(Rectangle& out, bool) const {
    if (!data_) return false;
    out = Rectangle(0, 0, data_->width(), data_->height());
    return true;
}

// A bitmap is hit by its box, as the runtime's shape test did for bitmaps.
bool Bitmap::hitTestOwnShape(double localX, double localY) const {
    return data_ && Rectangle(0, 0, data_->width(), data_->height()).contains(localX, localY);
}

}  // namespace platform
