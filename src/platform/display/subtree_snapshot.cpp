#include "platform/display/subtree_snapshot.h"

#include <bit>

#include "platform/display/display_object_container.h"
#include "platform/display/simple_button.h"

namespace platform {

namespace {

// Content bounds are the same when every coordinate has the same bits (a box that is not a
// number is then the same box, and a zero's sign counts, as nothing is taken to be equal that
// could give other bounds).
bool sameBits(const Rectangle& a, const Rectangle& b) {
    return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
           std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y) &&
           std::bit_cast<std::uint64_t>(a.width) == std::bit_cast<std::uint64_t>(b.width) &&
           std::bit_cast<std::uint64_t>(a.height) == std::bit_cast<std::uint64_t>(b.height);
}

}  // namespace

bool SubtreeSnapshot::record(const DisplayObject& root) {
    kept_ = false;
    std::size_t next = 0;
    if (!recordNode(root, next)) return false;
    used_ = next;
    kept_ = true;
    return true;
}

bool SubtreeSnapshot::recordNode(const DisplayObject& node, std::size_t& next) {
    if (next == members_.size() || members_[next].object.unsafeGet() != &node) {
        // An entry kept for the same object was made after this test.
        if (dynamic_cast<const SimpleButton*>(&node)) return false;
        if (next == members_.size()) members_.emplace_back();
        members_[next].object = WeakRef<const DisplayObject>(&node);
    }
    Member& member = members_[next++];
    member.transformStamp = node.transformStamp();
    member.hasContent = node.localContentBounds(member.content, true);
    const DisplayObjectContainer* container = node.asContainer();
    member.children = container ? container->children().size() : 0;
    if (container)
        for (const auto& child : container->children())
            if (!recordNode(*child, next)) return false;
    return true;
}

bool SubtreeSnapshot::holds(const DisplayObject& root) const {
    if (!kept_) return false;
    std::size_t next = 0;
    return holdsNode(root, next) && next == used_;
}

bool SubtreeSnapshot::holdsNode(const DisplayObject& node, std::size_t& next) const {
    if (next == used_) return false;
    const Member& member = members_[next];
    if (member.object.unsafeGet() != &node ||
        (member.transformStamp != node.transformStamp() && (next != 0 || rootCounts_)))
        return false;
    ++next;
    Rectangle content;
    const bool hasContent = node.localContentBounds(content, true);
    if (hasContent != member.hasContent || (hasContent && !sameBits(content, member.content))) return false;
    const DisplayObjectContainer* container = node.asContainer();
    if (!container) return member.children == 0;
    if (container->children().size() != member.children) return false;
    for (const auto& child : container->children())
        if (!holdsNode(*child, next)) return false;
    return true;
}

}  // namespace platform
