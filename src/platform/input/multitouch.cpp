/*
 * Keeps one input mode for the whole process, shared by the getter, the setter and reset.
 */
#include "platform/input/multitouch.h"

namespace platform {

namespace {
std::string& mode() {
    static std::string value = MultitouchInputMode::GESTURE;
    return value;
}
}  // namespace

const std::string& Multitouch::inputMode() { return mode(); }

void Multitouch::setInputMode(const std::string& newMode) {
    // Compares the text exactly, so "TouchPoint" leaves the mode unchanged.
    if (newMode == MultitouchInputMode::NONE || newMode == MultitouchInputMode::TOUCH_POINT ||
        newMode == MultitouchInputMode::GESTURE)
        mode() = newMode;
}

void Multitouch::reset() { mode() = MultitouchInputMode::GESTURE; }

}  // namespace platform
