#pragma once
// What a drawn object hides from the player: the places under its own drawing where its fills,
// through the colour transforms of the whole chain above it, are at least settings::kCoverOpacity opaque.
// Art that hides the whole view so (a screen's back, a dialog's shade, a fade once dark) hides all
// drawn before it. A see-through veil or tint, a transparent rectangle that only catches taps, or
// an outline round the view, hides nothing: what lies under it is still seen.

#include <optional>
#include <vector>

#include "app/checks/settings.h"
#include "app/checks/stage_layout.h"
#include "platform/core/matrix.h"
#include "platform/display/graphics.h"

namespace platform {
class DisplayObject;
}  // namespace platform

namespace app {

class OpaqueArt {
public:
    // `chain` holds the object's ancestors and the object itself, outermost first (their colour
    // transforms are multiplied down the chain); `toStage` maps its own space onto the stage and
    // `clip` is what the masks above it leave in view. Its fills count from `opacity` on.
    OpaqueArt(const platform::DisplayObject& object, const std::vector<const platform::DisplayObject*>& chain,
              const layout::Matrix& toStage, const layout::Box& clip, double opacity = settings::kCoverOpacity);

    // Whether a box of the stage lies wholly under the opaque fills (sampled on a grid of points).
    bool hides(const layout::Box& box) const;

private:
    bool opaquePicture_ = false;  // an opaque bitmap: all of its box hides
    layout::Box box_;             // the object's own drawing on the stage, cut by the masks above
    platform::Graphics fills_;    // the opaque fills, in the object's own space
    platform::Matrix toLocal_;
};

// The drawing of a sprite or a shape, or null.
const platform::Graphics* graphicsOf(const platform::DisplayObject& object);

// The box a drawn object's own drawing (strokes left out) covers on the stage, cut by `clip`;
// empty when it draws nothing. Only a box inside it can be hidden by it.
layout::Box ownDrawing(const platform::DisplayObject& object, const layout::Matrix& toStage, const layout::Box& clip);

}  // namespace app
