#pragma once
// What a drawn object hides from the player: the places under its own drawing where its fills,
// through the colour transforms of the whole chain above it, are at least settings::kCoverOpacity opaque.
// Art that hides the whole view so (a screen's back, a dialog's shade, a fade once dark) hides all
// drawn before it. A see-through veil or tint, a transparent rectangle that only catches taps, or
// an outline round the view, hides nothing: what lies under it is still seen.

#include <optional>
#include <unordered_map>
#include <vector>

#include "app/checks/settings.h"
#include "app/checks/stage_layout.h"
#include "platform/core/matrix.h"
#include "platform/core/object.h"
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
    // Whether any of a box of the stage lies under them (sampled on the same grid).
    bool hidesAny(const layout::Box& box) const;

private:
    bool opaquePicture_ = false;  // an opaque bitmap: all of its box hides
    layout::Box box_;             // the object's own drawing on the stage, cut by the masks above
    platform::Graphics fills_;    // the opaque fills, in the object's own space
    platform::Matrix toLocal_;
};

// How many frames in a row the same cover has hidden the whole view over controls with nothing of
// its own shown over it (only the shell's overlays: the pause button). A screen change, a fade or
// a story lasts a while, or shows its own pieces or moving art: a cover that stands so for
// settings::kSettleFrames hides a running level from its player.
class StandingCover {
public:
    // Notes this frame's topmost cover (null: none) and whether it stands so now; returns the frames
    // in a row it has stood so (0 when it does not).
    int note(const platform::DisplayObject* cover, bool standing);

private:
    platform::WeakRef<const platform::DisplayObject> cover_;
    const platform::DisplayObject* address_ = nullptr;
    int frames_ = 0;
};

// Counts, for each object, the frames in a row a check let it off because it (or what lies over
// it) was on the move. Only consecutive frames count: a frame that does not note an object ends its run.
class UnsettledFrames {
public:
    void nextFrame();
    // Notes the object as let off this frame; returns the frames in a row it has been.
    int note(const platform::DisplayObject& object);

private:
    std::unordered_map<const platform::DisplayObject*, int> last_, now_;
};

// Whether the opaque drawing of an object on the stage (through its chain's transforms and
// colour transforms, masks left aside) hides any of a box of the stage: art over a text hides
// its letters only where it is drawn opaque.
bool hidesAnyOf(const platform::DisplayObject& object, const layout::Box& box);

// The drawing of a sprite or a shape, or null.
const platform::Graphics* graphicsOf(const platform::DisplayObject& object);

// The box a drawn object's own drawing (strokes left out) covers on the stage, cut by `clip`;
// empty when it draws nothing. Only a box inside it can be hidden by it.
layout::Box ownDrawing(const platform::DisplayObject& object, const layout::Matrix& toStage, const layout::Box& clip);

}  // namespace app
