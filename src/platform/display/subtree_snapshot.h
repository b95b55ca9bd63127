#pragma once
// SubtreeSnapshot: what an object's bounds are made of, as read at one moment, to tell later
// whether bounds worked out then still hold. It keeps the object's subtree in pre-order: each
// member (by weak reference, so one made where a removed one lay is not taken for it), its
// transform stamp, its own drawn content bounds and its number of children. The subtree
// holds while every member is the same object in the same place of the tree, with the same
// transform stamp and the same content bounds to the bit.
//
// The root's own transform counts for bounds taken in an ancestor's coordinates (the stage's),
// not for bounds in the root's own. A subtree with a button is never kept: a button's bounds
// are those of its current state's art, which is not among its children.
//
// A new record reuses the entries of the members that are still there, so recording a subtree
// again after a change allocates nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/rectangle.h"
#include "platform/display/display_object.h"

namespace platform {

class SubtreeSnapshot {
public:
    enum class RootTransform { Counts, Ignored };

    explicit SubtreeSnapshot(RootTransform root = RootTransform::Counts) : rootCounts_(root == RootTransform::Counts) {}

    // Records the object's subtree as it is now; false (and nothing kept) where it cannot be
    // kept.
    bool record(const DisplayObject& root);
    // Whether a subtree was recorded and kept.
    bool kept() const { return kept_; }
    void forget() { kept_ = false; }

    // Whether the object's subtree is still as recorded (false when nothing is kept).
    bool holds(const DisplayObject& root) const;
    // A first look at what changes most often: whether the root is still the recorded object,
    // with the same transform stamp where that counts.
    bool rootHolds(const DisplayObject& root) const {
        if (!kept_) return false;
        const Member& self = members_.front();
        return self.object.unsafeGet() == &root && (!rootCounts_ || self.transformStamp == root.transformStamp());
    }

private:
    struct Member {
        WeakRef<const DisplayObject> object;
        TransformStamp transformStamp = 0;
        bool hasContent = false;
        Rectangle content;
        std::size_t children = 0;
    };

    // Compares the subtree of `node` with the entries from `next` on, in pre-order.
    bool holdsNode(const DisplayObject& node, std::size_t& next) const;
    bool recordNode(const DisplayObject& node, std::size_t& next);

    std::vector<Member> members_;  // in pre-order from the root; only the first `used_` recorded
    std::size_t used_ = 0;
    bool rootCounts_;
    bool kept_ = false;
};

}  // namespace platform
