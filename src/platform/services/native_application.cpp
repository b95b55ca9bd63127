/*
 * Provides one shared application object, made on first request, and turns activation changes into
 * events broadcast through the base dispatcher.
 */
#include "platform/services/native_application.h"

namespace platform {

Ref<NativeApplication> NativeApplication::nativeApplication() {
    static const Ref<NativeApplication> application = make<NativeApplication>();
    return application;
}

void NativeApplication::activate() { EventDispatcher::broadcast(Event::ACTIVATE); }

void NativeApplication::deactivate() { EventDispatcher::broadcast(Event::DEACTIVATE); }

}  // namespace platform
