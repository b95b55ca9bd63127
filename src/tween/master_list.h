#pragma once
// The tweens of every target, in creation order, keyed by the target's identity (a callback's
// identity is its owner and method, so every callback of one pair finds the same entry).
// Targets are visited in the order their entries were made, so runs repeat exactly.

#include <list>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "tween/callback.h"

namespace tween {

class Tween;

struct TargetKeyHash {
    std::size_t operator()(const CallbackIdentity& key) const noexcept;
};

// The identity of a tween target.
CallbackIdentity targetKeyOf(const platform::Object* target);
// Whether two targets are the same object, or the same function.
bool sameTarget(const platform::Object* a, const platform::Object* b);

class MasterList {
public:
    using Tweens = std::vector<platform::Ref<Tween>>;

    // The tweens of a target, or null. The pointer is valid until the list changes.
    Tweens* find(const platform::Object* target);
    // The tweens of a target, made empty when the target has none.
    Tweens& ensure(const platform::Ref<platform::Object>& target);
    void erase(const platform::Object* target);
    bool empty() const { return entries_.empty(); }
    void clear();

    // Every target's list, in the order the entries were made; the callback may not change the
    // list (copy what it needs first).
    template <class F>
    void forEach(F&& f) {
        for (Entry& entry : entries_) f(entry.target, entry.tweens);
    }
    // Drops disabled tweens, and targets left without tweens (the every-60th-frame sweep).
    // Returns the dropped tweens, so they are released after the walk.
    Tweens sweep();

private:
    struct Entry {
        platform::Ref<platform::Object> target;
        Tweens tweens;
    };
    std::list<Entry> entries_;
    std::unordered_map<CallbackIdentity, std::list<Entry>::iterator, TargetKeyHash> index_;
};

}  // namespace tween
