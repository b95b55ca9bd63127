#pragma once
// ParentChain: the inverse of the transform from a clip's parent up to its world clip, kept
// between steps. A body clip nested in a rig follows its body every step; the rig itself
// rarely moves, so the chain's matrices, their product and its inversion are redone only when
// one of the ancestors has changed (another object, or a new transform stamp).

#include "platform/core/matrix.h"
#include "platform/display/ancestor_chain.h"
#include "platform/display/display_object.h"

namespace kit {

class ParentChain {
public:
    // Brings the cache up to date for the chain from `parent` up to (without) `top`; true when
    // it had to be recomputed.
    bool refresh(const platform::DisplayObject* parent, const platform::DisplayObject* top);
    // True when the cache holds the chain from `parent` up to `top` as it stands (the same
    // ancestors with the same transforms, ending the same way), so refresh would redo nothing.
    // Inline: every followed clip asks it each step.
    bool holds(const platform::DisplayObject* parent, const platform::DisplayObject* top) const {
        return chain_.holds(parent, top);
    }
    // Maps the top clip's coordinates into the parent's, and back.
    const platform::Matrix& inverse() const { return inverse_; }
    const platform::Matrix& forward() const { return forward_; }
    // False when `top` is not an ancestor of the parent (the chain then ends at the root).
    bool reachesTop() const { return chain_.reachedEnd(); }
    // True when the inverse only turns, scales evenly and moves (no skew, no mirror), so a
    // child's angle in the parent is its angle in the top clip plus `turn`.
    bool similarity() const { return similarity_; }
    double turn() const { return turn_; }

private:
    platform::AncestorChain chain_;
    platform::Matrix forward_;
    platform::Matrix inverse_;
    bool similarity_ = false;
    double turn_ = 0;
};

}  // namespace kit
