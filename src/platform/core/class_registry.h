#pragma once
// Class lookup by name (getDefinition): factories keyed by the symbol's class name. The content
// loader and the level loader create objects only through it.

#include <functional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/string_hash.h"

namespace platform {

class ClassRegistry {
public:
    using Factory = std::function<Ref<Object>()>;

    static ClassRegistry& instance();

    // Registers (or replaces) the factory of a class name.
    void add(const std::string& className, Factory factory);
    bool has(std::string_view className) const;
    // A new instance, or null when no class of that name is registered.
    Ref<Object> create(std::string_view className) const;
    // Typed: null when missing or of another class.
    template <class T>
    Ref<T> createAs(std::string_view className) const { return as<T>(create(className)); }
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, Factory, StringHash, std::equal_to<>> factories_;
};

// Registers T under a name at static initialisation:
//   static const platform::RegisterClass<Level1> registerLevel1("Level1");
template <class T>
struct RegisterClass {
    explicit RegisterClass(const std::string& name) {
        ClassRegistry::instance().add(name, [] { return Ref<Object>(make<T>()); });
    }
};

// getDefinitionByName: throws ReferenceError when the name is unknown.
Ref<Object> createInstance(std::string_view className);

}  // namespace platform
