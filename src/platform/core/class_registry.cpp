/*
 * Maps class names to factories in one process-wide table and builds objects from it. create()
 * answers an unknown name with null, which createInstance() turns into a ReferenceError.
 */
#include "platform/core/class_registry.h"

#include <algorithm>

#include "platform/core/errors.h"

namespace platform {

ClassRegistry& ClassRegistry::instance() {
    // Built on first use, so registrations made during static initialisation work whatever order
    // the source files are initialised in.
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::add(const std::string& className, Factory factory) {
    factories_.insert_or_assign(className, std::move(factory));
}

bool ClassRegistry::has(std::string_view className) const { return factories_.find(className) != factories_.end(); }

Ref<Object> ClassRegistry::create(std::string_view className) const {
    auto it = factories_.find(className);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) out.push_back(name);
    // The hash map has no fixed order; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

Ref<Object> createInstance(std::string_view className) {
    Ref<Object> object = ClassRegistry::instance().create(className);
    if (!object) throw ReferenceError("Variable " + std::string(className) + " is not defined.");
    return object;
}

}  // namespace platform
