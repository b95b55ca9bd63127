#pragma once
// AncestorChain: a display object and its parents, up to a given ancestor or to the root, as
// they were when recorded, for caches of what their transforms make (a matrix to the stage, a
// clip's bounds there). It keeps each object's transform stamp: stamps never repeat, across
// objects or across one object's transforms, so a chain whose stamps all match again is made of
// the very objects recorded, in the same order, with the same transforms, even where a freed
// object's address now holds a new one. It keeps no pointer to any of them.

#include <cstddef>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/display_object_container.h"

namespace platform {

class AncestorChain {
public:
    // Whether the chain from `first` up to `end` (not included; null: up to the root) is the one
    // recorded: the same objects with the same transforms, ending the same way (at `end`, or at
    // the root before reaching it). Inline: followed clips ask it every step.
    bool holds(const DisplayObject* first, const DisplayObject* end = nullptr) const noexcept {
        if (!recorded_) return false;
        std::size_t n = 0;
        const DisplayObject* o = first;
        for (; o && o != end; o = o->parentPointer(), ++n) {
            if (n == stamps_.size() || stamps_[n] != o->transformStamp()) return false;
        }
        return n == stamps_.size() && (o == end) == reachedEnd_;
    }

    // Records the chain from `first` up to `end` as holds() reads it. Returns the last object on
    // it (the root when `end` is null or not an ancestor; null when the chain is empty).
    const DisplayObject* record(const DisplayObject* first, const DisplayObject* end = nullptr);
    // Whether the recorded walk stopped at `end` (rather than at the root).
    bool reachedEnd() const noexcept { return reachedEnd_; }

    void forget() noexcept {
        stamps_.clear();
        recorded_ = false;
    }
    bool recorded() const noexcept { return recorded_; }

private:
    std::vector<TransformStamp> stamps_;  // `first` first
    bool recorded_ = false;
    bool reachedEnd_ = false;
};

}  // namespace platform
