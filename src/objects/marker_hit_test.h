#pragma once
// MarkerHitTest: the runtime's hitTestObject between a track marker and a car's picture, asked
// by every race car twice a frame. Building both stage bounds costs more than the rest of a
// car's frame, and most frames the car is far from its markers; so a first look compares
// boxes that can only be larger than the runtime's: the marker's bounds in its container,
// carried to the stage, and a square about the picture's origin as wide as its reach (its
// content lies within that distance whatever its children's angles). Only when these boxes
// come near are the full bounds built, so the answer is always the runtime's own.
//
// Where the square does not rule a marker out (a car beside a long check point bar), a second
// look uses the picture's own bounds in its coordinates, carried to the stage: a box that can
// only be larger than the runtime's and is about as tight. It is taken only where the bounds
// taken last, as a guess, would rule the marker out (a car driving through a marker is spared
// the check of its subtree), and not again for a marker they did not rule out the last time.
// Those bounds are kept while every object of the picture's subtree is the same, in the same
// place of the tree, with the same transform stamp and the same content bounds (a turned
// wheel, a moved child, a redrawn shape or a child that came, went or changed parent takes them
// again).
//
// A marker's bounds are kept while it is the same object, at the same place, showing the
// same frame, and shared between the cars; the picture's reach while it is the same object
// showing the same frame. Their children may turn (front wheels), but their art is not redrawn
// while a race runs. The matrix from the markers' container to the stage is kept while the
// container and its ancestors up to the stage are the same objects with the same transform
// stamps (a move of one of them works it out again); every car of a race
// shares it, since they test markers of the same level in the same frame and the level scrolls
// between frames, not between cars.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/matrix.h"
#include "platform/core/object.h"
#include "platform/core/rectangle.h"
#include "platform/display/ancestor_chain.h"
#include "platform/display/display_object.h"
#include "platform/display/subtree_snapshot.h"

namespace objects {

class MarkerHitTest {
public:
    // One frame's tests of one picture. Its place on the stage is taken at the first test and
    // kept for the next, so nothing may move between them: a car tests its way point and then
    // its check point.
    class Look {
    public:
        // marker->hitTestObject(picture): false for objects not on one stage; a null marker or
        // picture is the runtime's null-reference error.
        bool hit(const platform::Ref<platform::DisplayObject>& marker);

    private:
        friend class MarkerHitTest;
        Look(MarkerHitTest& owner, platform::Ref<platform::DisplayObject> picture)
            : owner_(owner), picture_(std::move(picture)) {}

        // Whether the picture's own bounds, carried to the stage, rule the marker's box out.
        bool outlineApart(const platform::DisplayObject& marker, const platform::Rectangle& markerBox);
        bool outlineApartOnce(const platform::Rectangle& markerBox);

        MarkerHitTest& owner_;
        platform::Ref<platform::DisplayObject> picture_;
        const platform::DisplayObjectContainer* container_ = nullptr;  // the place was taken for
        bool placed_ = false;
        platform::Matrix toStage_;  // the container's
        double x_ = 0, y_ = 0;      // the picture's origin on the stage
        double halfWidth_ = 0;      // its reach on the stage
        bool carried_ = false;
        platform::Matrix pictureToStage_;  // when carried
        enum class Outline { NotTaken, Taken, Unknown } outline_ = Outline::NotTaken;
        platform::Rectangle outlineBox_;  // on the stage, when taken
    };

    Look look(platform::Ref<platform::DisplayObject> picture) { return Look(*this, std::move(picture)); }
    bool hit(const platform::Ref<platform::DisplayObject>& marker, const platform::Ref<platform::DisplayObject>& picture) {
        return look(picture).hit(marker);
    }

    // The distance from the object's origin, in its own coordinates, within which its content
    // and every child's lie at any angle of the children; infinite where that cannot be told.
    static double reach(const platform::DisplayObject& object);
    // Whether a box (in a container's coordinates, carried to the stage by `toStage`) and a
    // square about a stage point are so far apart on the stage that nothing within them can
    // touch, with a margin far above any rounding of the runtime's own bounds.
    static bool clearlyApart(const platform::Rectangle& box, const platform::Matrix& toStage, double x, double y,
                             double halfWidth);
    // The same for a box on the stage instead of a square.
    static bool clearlyApart(const platform::Rectangle& box, const platform::Matrix& toStage,
                             const platform::Rectangle& onStage);

    // An object's bounds in its own coordinates (the runtime's getBounds of it in itself), kept
    // while its subtree is unchanged (see above).
    class OwnBounds {
    public:
        // False where they cannot be kept: a button in the subtree, whose bounds follow its state.
        bool of(const platform::DisplayObject& object, platform::Rectangle& box);
        // The bounds last taken, unchecked (of whatever object): a guess, false when there are none.
        bool last(platform::Rectangle& box) const {
            if (!subtree_.kept()) return false;
            box = box_;
            return true;
        }

    private:
        // The object's own transform does not move its bounds in its own coordinates.
        platform::SubtreeSnapshot subtree_{platform::SubtreeSnapshot::RootTransform::Ignored};
        platform::Rectangle box_;
    };

private:
    // The matrix carrying a container's coordinates to the stage's, as the runtime's bounds on
    // the stage take it, and its largest stretch; false when the container is not on a stage.
    class StageMatrix {
    public:
        bool of(const platform::DisplayObjectContainer& container, platform::Matrix& toStage, double& stretch);

    private:
        platform::AncestorChain chain_;  // the container first, the stage last; kept only up to a stage
        platform::Matrix toStage_;
        double stretch_ = 1;
    };

    struct Reach {
        platform::WeakRef<platform::DisplayObject> of;
        int frame = 0;
        double value = 0;
    };
    struct Bounds {
        platform::WeakRef<platform::DisplayObject> of;
        const platform::DisplayObjectContainer* in = nullptr;  // the container the box is in
        int frame = 0;
        platform::TransformStamp transformStamp = 0;
        platform::Rectangle box;
    };
    // A marker's box as another car measured it, where it still holds; else measured now and
    // left for the other cars (they aim at the same markers in turn).
    static platform::Rectangle sharedMarkerBounds(const platform::Ref<platform::DisplayObject>& marker,
                                                  const platform::DisplayObjectContainer& container, int frame,
                                                  platform::TransformStamp stamp);
    double cachedReach(const platform::Ref<platform::DisplayObject>& object, Reach& slot);
    // The picture's place on the stage for markers in `container`; false where the picture is
    // not inside it or it is not on a stage.
    bool place(const platform::Ref<platform::DisplayObject>& picture, const platform::DisplayObjectContainer& container,
               Look& look);
    const platform::Rectangle& markerBounds(const platform::Ref<platform::DisplayObject>& marker,
                                            const platform::DisplayObjectContainer& container);

    Reach picture_;
    OwnBounds pictureBounds_;
    // The marker the picture's own bounds did not rule out last (an address, only to choose
    // whether to try them: a car closing in on its marker goes to the full test at once).
    const platform::DisplayObject* outlineMissed_ = nullptr;
    Bounds markers_[2];
    int nextMarkerSlot_ = 0;
};

}  // namespace objects
