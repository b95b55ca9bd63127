#pragma once
// A table of named parameters of a clip class: the generated setters of placed clips assign
// parameters by name with the runtime's values ("0x0010", true, 0.5), in alphabetical order.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"

namespace kit {

template <class Clip>
class ParameterTable {
public:
    struct Entry {
        std::string name;
        std::function<void(Clip&, const platform::Value&)> set;
        std::function<platform::Value(const Clip&)> get;
    };

    explicit ParameterTable(std::vector<Entry> entries) : entries_(std::move(entries)) {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* find(std::string_view name) const {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                                   [](const Entry& e, std::string_view n) { return e.name < n; });
        return it != entries_.end() && it->name == name ? &*it : nullptr;
    }
    // False when the class has no parameter of that name.
    bool set(Clip& clip, std::string_view name, const platform::Value& value) const {
        const Entry* e = find(name);
        if (!e) return false;
        e->set(clip, value);
        return true;
    }
    platform::Value get(const Clip& clip, std::string_view name) const {
        const Entry* e = find(name);
        return e ? e->get(clip) : platform::Value();
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace kit
