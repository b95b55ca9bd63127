#pragma once
// Small maps keyed by property name, in insertion order: the "vars" given to a kill, the names
// a tween drives (its propTweenLookup), the names later tweens took away. A tween drives a
// handful of properties, so a vector beats a hash map here.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/value.h"

namespace tween {

template <class V>
class NameMap {
public:
    V* find(std::string_view name) {
        for (auto& [key, value] : entries_)
            if (key == name) return &value;
        return nullptr;
    }
    const V* find(std::string_view name) const {
        for (const auto& [key, value] : entries_)
            if (key == name) return &value;
        return nullptr;
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    void set(std::string_view name, V value) {
        if (V* existing = find(name)) *existing = std::move(value);
        else entries_.emplace_back(std::string(name), std::move(value));
    }
    bool erase(std::string_view name) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == name) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        out.reserve(entries_.size());
        for (const auto& entry : entries_) out.push_back(entry.first);
        return out;
    }
    const std::vector<std::pair<std::string, V>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, V>> entries_;
};

// Names with values, as a kill's vars object or a plug-in's lookup gives them.
using PropertyLookup = NameMap<platform::Value>;

inline PropertyLookup lookupOf(const platform::Ref<platform::PlainObject>& object) {
    PropertyLookup lookup;
    if (object)
        for (const auto& [key, value] : object->entries()) lookup.set(key, value);
    return lookup;
}

inline PropertyLookup lookupOfNames(const std::vector<std::string>& names) {
    PropertyLookup lookup;
    for (const std::string& name : names) lookup.set(name, platform::Value(true));
    return lookup;
}

}  // namespace tween
