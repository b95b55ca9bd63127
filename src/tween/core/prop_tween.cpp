/*
 * Builds one node of a tween's property list, resolving the property by name once and linking the
 * node in front of an existing one.
 */
#include "tween/core/prop_tween.h"

namespace tween::core {

PropTween::PropTween(platform::Ref<platform::Object> target, std::string property, double start, double change,
                     std::string name, bool isPlugin, platform::Ref<PropTween> next, std::int32_t priority)
    : priority(priority),
      isPlugin(isPlugin),
      target(std::move(target)),
      name(std::move(name)),
      start(start),
      change(change) {
    // Tests the member because the parameter of the same name has been moved from; the next line
    // dereferences it.
    if (!this->target) platform::throwNullReference();
    resolved_ = platform::ResolvedProperty(*this->target, property);
    if (next) {
        // The new node's own prevNode stays null, so it becomes the head, which the caller has to
        // store.
        nextNode = next;
        next->prevNode = this;
    }
}

}  // namespace tween::core
