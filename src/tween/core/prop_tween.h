#pragma once
// One property under tween: a node of the doubly linked list whose head the tween holds. The
// property is resolved once against the target's class, so a render writes through a typed
// accessor without looking the name up.

#include <cstdint>
#include <string>

#include "platform/core/object.h"
#include "platform/core/properties.h"

namespace tween::core {

class PropTween : public platform::Object {
public:
    PropTween(platform::Ref<platform::Object> target, std::string property, double start, double change,
              std::string name, bool isPlugin, platform::Ref<PropTween> nextNode = nullptr, std::int32_t priority = 0);

    // target[property] = value.
    void write(double value) const { resolved_.setNumber(*target, value); }
    double read() const { return resolved_.getNumber(*target); }
    const std::string& property() const { return resolved_.name(); }

    std::int32_t priority;
    bool isPlugin;
    platform::Ref<platform::Object> target;
    // The name under which the entry is known for overwriting.
    std::string name;
    platform::Ref<PropTween> nextNode;
    PropTween* prevNode = nullptr;
    double start;
    double change;

private:
    platform::ResolvedProperty resolved_;
};

}  // namespace tween::core
