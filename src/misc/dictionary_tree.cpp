/*
 * Keeps values in nested maps, each level a flat vector of key and entry pairs searched linearly.
 * Store, retrieve and remove take one key off the front of the caller's path and recurse into the
 * subtree found under it, so the path comes back shortened and a caller that still needs it must
 * pass a copy. Subtrees appear as store needs them and disappear when remove empties them. Walks
 * first gather all paths and values through collect, then work on that snapshot.
 */
#include "misc/dictionary_tree.h"

#include <algorithm>

#include "platform/core/assert.h"

namespace misc {

using platform::Ref;
using platform::Value;

namespace {
// The kinds must match before any get, since std::get throws on the alternative that isn't held.
bool sameKey(const TreeKey& a, const TreeKey& b) {
    if (a.index() != b.index()) return false;
    if (a.index() == 0) return std::get<0>(a).strictEquals(std::get<0>(b));
    return std::get<1>(a) == std::get<1>(b);
}
// The path must not be empty. The key is copied out before erase shifts the remaining keys down.
TreeKey takeFront(TreePath& path) {
    TreeKey k = path.front();
    path.erase(path.begin());
    return k;
}
}  // namespace

std::vector<std::pair<TreeKey, DictionaryTree::Entry>>::iterator DictionaryTree::find(const TreeKey& key) {
    return std::find_if(storage_.begin(), storage_.end(), [&](const auto& e) { return sameKey(e.first, key); });
}
std::vector<std::pair<TreeKey, DictionaryTree::Entry>>::const_iterator DictionaryTree::find(const TreeKey& key) const {
    return std::find_if(storage_.begin(), storage_.end(), [&](const auto& e) { return sameKey(e.first, key); });
}

void DictionaryTree::store(TreePath& path, const Value& value) {
    if (path.empty()) return;
    TreeKey k = takeFront(path);
    auto it = find(k);
    if (path.empty()) {
        // Overwrites whatever stood here, a whole subtree included.
        if (it != storage_.end()) it->second = value;
        else storage_.emplace_back(std::move(k), value);
        return;
    }
    Ref<DictionaryTree> subtree;
    if (it != storage_.end() && std::holds_alternative<Ref<DictionaryTree>>(it->second)) {
        subtree = std::get<Ref<DictionaryTree>>(it->second);
    } else {
        subtree = platform::make<DictionaryTree>();
        // A plain value in the way of a longer path gives place to the new subtree: after storing
        // at [a], storing at [a, b] loses the value at [a].
        if (it != storage_.end()) it->second = subtree;
        else storage_.emplace_back(std::move(k), subtree);
    }
    subtree->store(path, value);
}

std::optional<DictionaryTree::Entry> DictionaryTree::retrieve(TreePath& path) const {
    if (path.empty()) return std::nullopt;
    TreeKey k = takeFront(path);
    auto it = find(k);
    if (it == storage_.end()) return std::nullopt;
    if (path.empty()) return it->second;
    if (auto* subtree = std::get_if<Ref<DictionaryTree>>(&it->second)) return (*subtree)->retrieve(path);
    // Keys remain but a plain value was reached, so nothing can lie deeper.
    return std::nullopt;
}

void DictionaryTree::remove(TreePath& path) {
    if (path.empty()) return;
    TreeKey k = takeFront(path);
    auto it = find(k);
    if (it == storage_.end()) return;
    auto* subtree = std::get_if<Ref<DictionaryTree>>(&it->second);
    if (!path.empty()) {
        if (!subtree) return;
        // Holds the subtree while its own entries go, independent of the slot in storage_.
        Ref<DictionaryTree> keep = *subtree;
        keep->remove(path);
        // Removing below touches only the subtree: this key is still here.
        MARKSMAN_ASSERT(find(k) != storage_.end());
        // Each level prunes its emptied child as the recursion returns, so removing the only path
        // [a, b, c] also erases b and then a.
        if (keep->isEmpty()) storage_.erase(find(k));
        return;
    }
    if (subtree) (*subtree)->flush();
    MARKSMAN_ASSERT(find(k) != storage_.end());
    storage_.erase(find(k));
}

void DictionaryTree::flush() {
    // Entries move to a local first, so this tree is already empty while its subtrees are flushed.
    auto old = std::move(storage_);
    storage_.clear();
    for (auto& [key, entry] : old) {
        if (auto* subtree = std::get_if<Ref<DictionaryTree>>(&entry)) (*subtree)->flush();
    }
}

void DictionaryTree::collect(TreePath& prefix, std::vector<std::pair<TreePath, Value>>& out) const {
    for (const auto& [key, entry] : storage_) {
        // Push and pop pair up around each entry, so one prefix serves the whole recursion; out
        // receives copies of it.
        prefix.push_back(key);
        if (auto* subtree = std::get_if<Ref<DictionaryTree>>(&entry)) {
            (*subtree)->collect(prefix, out);
        } else if (filter(std::get<Value>(entry))) {
            out.emplace_back(prefix, std::get<Value>(entry));
        }
        prefix.pop_back();
    }
}

std::vector<Value> DictionaryTree::values() const {
    std::vector<std::pair<TreePath, Value>> all;
    TreePath prefix;
    collect(prefix, all);
    std::vector<Value> out;
    for (auto& [path, value] : all) out.push_back(value);
    return out;
}

void DictionaryTree::forEach(const std::function<void(const TreePath&, const Value&)>& f) const {
    // A snapshot of the paths, so the callback may remove entries as it goes.
    std::vector<std::pair<TreePath, Value>> all;
    TreePath prefix;
    collect(prefix, all);
    Ref<const DictionaryTree> keep(this);
    for (auto& [path, value] : all) {
        // retrieve consumes its path, so it gets a copy and f still sees the full one.
        TreePath probe = path;
        if (!retrieve(probe)) continue;  // removed by an earlier call
        f(path, value);
    }
}

}  // namespace misc
