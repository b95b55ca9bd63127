/*
 * Spells out the moments of a tween's life as type strings and supplies the event object that
 * carries one of them to the listeners.
 */
#pragma once
// The events a TweenPlus dispatches to its listeners.

#include "platform/events/event.h"

namespace tween {

class TweenEvent : public platform::Event {
public:
    static constexpr double VERSION = 1.1;
    static constexpr const char* INIT = "init";
    static constexpr const char* START = "start";
    // Listeners must register for "change", since this string differs from the constant's name.
    static constexpr const char* UPDATE = "change";
    static constexpr const char* REPEAT = "repeat";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* REVERSE_COMPLETE = "reverseComplete";

    explicit TweenEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}
    // Rebuilds from the type and both flags, so a copy is still a TweenEvent.
    platform::Ref<platform::Event> clone() const override {
        return platform::make<TweenEvent>(type(), bubbles(), cancelable());
    }
    std::string className() const override { return "TweenEvent"; }
};

}  // namespace tween
