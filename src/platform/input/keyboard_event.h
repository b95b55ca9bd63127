#pragma once
// KeyboardEvent: keyDown / keyUp with the runtime's key codes (65..90 letters, 37..40 arrows,
// 32 space, ...), dispatched to the focused object or the stage; bubbles.

#include <cstdint>

#include "platform/events/event.h"

namespace platform {

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false,
                           std::uint32_t charCode = 0, std::uint32_t keyCode = 0)
        : Event(std::move(type), bubbles, cancelable), charCode(charCode), keyCode(keyCode) {}

    Ref<Event> clone() const override;
    std::string className() const override { return "KeyboardEvent"; }
    std::string toString() const override;

    std::uint32_t charCode;
    std::uint32_t keyCode;
    bool ctrlKey = false, altKey = false, shiftKey = false;
};

}  // namespace platform
