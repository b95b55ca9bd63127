#pragma once
// NativeApplication: the application object. activate and deactivate are broadcast events, so a
// listener added here (or on any other object) hears them. Window mode feeds them from the
// window's focus; headless mode from the input script.

#include "platform/events/event_dispatcher.h"

namespace platform {

class NativeApplication : public EventDispatcher {
public:
    static Ref<NativeApplication> nativeApplication();

    // Dispatch "activate" / "deactivate" to every listener, each time they are called: the
    // events need not alternate.
    void activate();
    void deactivate();

    std::string className() const override { return "NativeApplication"; }
};

}  // namespace platform
