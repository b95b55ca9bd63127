#pragma once
// StageBoundsCache: an object's stage and its bounds there, as stagePointer() and
// getBounds(stage) give them, kept between frames while nothing they are made of has changed.
// Bounds on the stage are made of the transforms of the object and of each ancestor up to the
// stage, the transforms of everything in the object's subtree, the subtree's members and their
// order, and each member's own drawn content. The cache keeps each of these as it read them
// and takes the bounds again as soon as one differs, so an answer from it is always the one
// getBounds would give now. A rule that tests the same still objects every frame (a level's
// hit areas) then pays for a walk that compares, not for the matrices.
//
// Objects are known by weak references and transform stamps, so one made where a removed one
// lay is not taken for it. Bounds with a button in the subtree are never kept: a button's
// bounds are those of its current state's art, which is not among its children.

#include "platform/core/rectangle.h"
#include "platform/display/ancestor_chain.h"
#include "platform/display/display_object.h"
#include "platform/display/subtree_snapshot.h"

namespace platform {
class Stage;
}

namespace levels {

class StageBoundsCache {
public:
    struct Placed {
        platform::Stage* stage = nullptr;  // null: the object is not on a stage (bounds then empty)
        platform::Rectangle bounds;
    };

    // The object's stage and its bounds on it, taken again only when something they depend on
    // has changed since the last call (or the object is another one).
    const Placed& of(const platform::DisplayObject& object);

    // As a.hitTestObject(b) where `a` is placed as given: both on the same stage and their
    // stage bounds overlapping.
    static bool hit(const Placed& a, StageBoundsCache& bBounds, const platform::DisplayObject& b);

private:
    bool holds(const platform::DisplayObject& object) const;
    void take(const platform::DisplayObject& object);

    platform::AncestorChain ancestors_;  // from the parent up to the stage
    platform::SubtreeSnapshot subtree_;  // kept: the last answer may be reused while it holds
    Placed placed_;
};

}  // namespace levels
