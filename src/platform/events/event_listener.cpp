/*
 * Runs one handler and reports whether it could run: call wraps invoke, which goes straight to an
 * ownerless function or first locks the weak owner.
 */
#include "platform/events/event_listener.h"

#include <string>

#include "platform/core/trace.h"

namespace platform {

Listener::Listener(std::function<void(Event&)> function, const void* key) : ownerless_(true) {
    identity_.owner = nullptr;
    identity_.kind = &typeid(void);
    // Copies the pointer's own value, not what it points to.
    std::memcpy(identity_.key.data(), &key, sizeof(key));
    call_ = [function = std::move(function)](Object*, Event& e) { function(e); };
}

bool Listener::invoke(Event& event) const {
    if (ownerless_) {
        call_(nullptr, event);
        return true;
    }
    // Keeps the owner alive until the handler returns.
    Ref<Object> owner = owner_.lock();
    if (!owner) return false;
    call_(owner.get(), event);
    return true;
}

// The description of the place is built only on failure.
bool Listener::call(Event& event) const {
    try {
        return invoke(event);
    } catch (...) {
        traceCurrentException("listener for \"" + event.type() + "\"");
        // Still true after a throw: false means a gone owner.
        return true;
    }
}

}  // namespace platform
