#pragma once
// DictionaryTree: values stored under paths of keys, like nested maps. Objects are keys by
// identity, strings, numbers and Booleans by value, listeners by their identity. Operations
// that take a path consume it from the front. A walk visits every value present when it
// started (and not removed meanwhile), even when the callback removes entries.

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "platform/core/value.h"
#include "platform/events/event_dispatcher.h"

namespace misc {

using TreeKey = std::variant<platform::Value, platform::ListenerIdentity>;
using TreePath = std::vector<TreeKey>;

class DictionaryTree : public platform::Object {
public:
    using Entry = std::variant<platform::Ref<DictionaryTree>, platform::Value>;

    void store(TreePath& path, const platform::Value& value);
    // The value or subtree at the path; an empty optional when missing.
    std::optional<Entry> retrieve(TreePath& path) const;
    void remove(TreePath& path);
    bool isEmpty() const { return storage_.empty(); }
    void flush();
    std::vector<platform::Value> values() const;
    // f(full path, value) for every stored value; f may remove what it is given.
    void forEach(const std::function<void(const TreePath&, const platform::Value&)>& f) const;
    bool filter(const platform::Value&) const { return true; }

    std::string className() const override { return "DictionaryTree"; }

private:
    void collect(TreePath& prefix, std::vector<std::pair<TreePath, platform::Value>>& out) const;
    std::vector<std::pair<TreeKey, Entry>>::iterator find(const TreeKey& key);
    std::vector<std::pair<TreeKey, Entry>>::const_iterator find(const TreeKey& key) const;

    std::vector<std::pair<TreeKey, Entry>> storage_;
};

}  // namespace misc
