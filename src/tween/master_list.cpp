/*
 * Groups tweens by target: a list holds the entries in creation order and a hash index points into
 * it. Keys come from targetKeyOf, so callbacks with equal identities share one entry. Adding or
 * removing an entry must update both containers, or the index would hold an iterator to a freed
 * node.
 */
#include "tween/master_list.h"

#include <string_view>

#include "platform/core/assert.h"
#include "tween/tween.h"

namespace tween {

std::size_t TargetKeyHash::operator()(const CallbackIdentity& key) const noexcept {
    std::size_t h = std::hash<const void*>()(key.owner);
    h ^= std::hash<std::string_view>()(
             std::string_view(reinterpret_cast<const char*>(key.key.data()), key.key.size())) +
         0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

CallbackIdentity targetKeyOf(const platform::Object* target) {
    if (auto* function = dynamic_cast<const Callback*>(target)) return function->identity();
    CallbackIdentity key;
    key.owner = target;
    return key;
}

bool sameTarget(const platform::Object* a, const platform::Object* b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return targetKeyOf(a) == targetKeyOf(b);
}

MasterList::Tweens* MasterList::find(const platform::Object* target) {
    auto found = index_.find(targetKeyOf(target));
    return found == index_.end() ? nullptr : &found->second->tweens;
}

MasterList::Tweens& MasterList::ensure(const platform::Ref<platform::Object>& target) {
    CallbackIdentity key = targetKeyOf(target.get());
    auto found = index_.find(key);
    if (found != index_.end()) return found->second->tweens;
    // std::list iterators survive insertions and the erasure of other entries, so the index can
    // store them.
    entries_.push_back(Entry{target, {}});
    auto position = std::prev(entries_.end());
    index_.emplace(key, position);
    return position->tweens;
}

void MasterList::erase(const platform::Object* target) {
    auto found = index_.find(targetKeyOf(target));
    if (found == index_.end()) return;
    // Keep the entry's objects alive until the bookkeeping is done.
    Entry removed = std::move(*found->second);
    entries_.erase(found->second);
    index_.erase(found);
}

void MasterList::clear() {
    // After the swap the old entries are released on return, when both containers are already
    // empty.
    std::list<Entry> old;
    old.swap(entries_);
    index_.clear();
}

MasterList::Tweens MasterList::sweep() {
    Tweens dropped;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Tweens& tweens = it->tweens;
        // Walks backwards so an erase shifts only tweens already checked: with A and C disabled in
        // [A, B, C], C and then A are dropped and B stays.
        for (std::size_t i = tweens.size(); i-- > 0;) {
            if (tweens[i]->gc) {
                dropped.push_back(std::move(tweens[i]));
                tweens.erase(tweens.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (tweens.empty()) {
            // The key is computed from the entry's target, so the index is updated before the list
            // node is freed.
            [[maybe_unused]] const std::size_t unindexed = index_.erase(targetKeyOf(it->target.get()));
            MARKSMAN_ASSERT(unindexed == 1 && "every entry is in the index under its target's key");
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace tween
