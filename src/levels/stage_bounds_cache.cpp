#include "levels/stage_bounds_cache.h"

#include <bit>

#include "platform/display_object_container.h"
#include "platform/simple_button.h"
#include "platform/stage.h"

namespace levels {

namespace {

bool sameBits(const platform::Rectangle& a, const platform::Rectangle& b) {
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y) &&
           std::bit_cast<std::uint64_t>(a.width) == std::bit_cast<std::uint64_t>(b.width) &&
           std::bit_cast<std::uint64_t>(a.height) == std::bit_cast<std::uint64_t>(b.height);
}

}  // namespace

const StageBoundsCache::Placed& StageBoundsCache::of(const platform::DisplayObject& object) {
    if (!holds(object)) take(object);
    return placed_;
}

bool StageBoundsCache::hit(const Placed& a, StageBoundsCache& bBounds, const platform::DisplayObject& b) {
    if (!a.stage) return false;
    const Placed& second = bBounds.of(b);
    if (a.stage != second.stage) return false;
    return a.bounds.intersects(second.bounds);
}

bool StageBoundsCache::holds(const platform::DisplayObject& object) const {
    if (!kept_) return false;
    // What moves most often first: the object itself and its ancestors.
    const Member& self = subtree_.front();
    if (self.object.unsafeGet() != &object || self.transformVersion != object.transformVersion()) return false;
    std::size_t n = 0;
    for (const platform::DisplayObject* up = object.parentPointer(); up; up = up->parentPointer(), ++n) {
        if (n == ancestors_.size() || ancestors_[n].object.unsafeGet() != up ||
            ancestors_[n].transformVersion != up->transformVersion())
            return false;
    }
    if (n != ancestors_.size()) return false;
    std::size_t next = 0;
    return holdsSubtree(object, next) && next == subtree_.size();
}

bool StageBoundsCache::holdsSubtree(const platform::DisplayObject& node, std::size_t& next) const {
    if (next == subtree_.size()) return false;
    const Member& member = subtree_[next++];
    if (member.object.unsafeGet() != &node || member.transformVersion != node.transformVersion()) return false;
    platform::Rectangle content;
    const bool hasContent = node.localContentBounds(content, true);
    if (hasContent != member.hasContent || (hasContent && !sameBits(content, member.content))) return false;
    const platform::DisplayObjectContainer* container = node.asContainer();
    if (!container) return member.children == 0;
    if (container->children().size() != member.children) return false;
    for (const auto& child : container->children())
        if (!holdsSubtree(*child, next)) return false;
    return true;
}

void StageBoundsCache::take(const platform::DisplayObject& object) {
    // Exactly what hitTestObject asks.
    placed_.stage = object.stagePointer();
    placed_.bounds = placed_.stage ? object.getBounds(placed_.stage) : platform::Rectangle();
    kept_ = false;
    // Kept only where the parent chain itself reaches that stage (an object being built finds
    // its stage through the parent building it) and the object is not the stage.
    if (!placed_.stage || object.asStage()) return;
    std::size_t n = 0;
    const platform::DisplayObject* top = nullptr;
    for (const platform::DisplayObject* up = object.parentPointer(); up; up = up->parentPointer(), ++n) {
        if (n == ancestors_.size()) ancestors_.emplace_back();
        Link& link = ancestors_[n];
        if (link.object.unsafeGet() != up) link.object = platform::WeakRef<const platform::DisplayObject>(up);
        link.transformVersion = up->transformVersion();
        top = up;
    }
    ancestors_.resize(n);
    if (top != placed_.stage) return;
    std::size_t next = 0;
    if (!recordSubtree(object, next)) return;
    subtree_.resize(next);
    kept_ = true;
}

bool StageBoundsCache::recordSubtree(const platform::DisplayObject& node, std::size_t& next) {
    if (next == subtree_.size() || subtree_[next].object.unsafeGet() != &node) {
        // A button's bounds are those of its current state's art, which its children do not
        // show. (An entry kept for the same object was made after this test.)
        if (dynamic_cast<const platform::SimpleButton*>(&node)) return false;
        if (next == subtree_.size()) subtree_.emplace_back();
        subtree_[next].object = platform::WeakRef<const platform::DisplayObject>(&node);
    }
    Member& member = subtree_[next++];
    member.transformVersion = node.transformVersion();
    member.hasContent = node.localContentBounds(member.content, true);
    const platform::DisplayObjectContainer* container = node.asContainer();
    member.children = container ? container->children().size() : 0;
    if (container)
        for (const auto& child : container->children())
            if (!recordSubtree(*child, next)) return false;
    return true;
}

}  // namespace levels
