#pragma once
// Multitouch: how touches are reported. With inputMode "touchPoint" touches give touch events
// (and the first touch point also the mouse events); with "none" only the mouse events of the
// first touch point.

#include <string>

namespace platform {

struct MultitouchInputMode {
    static constexpr const char* NONE = "none";
    static constexpr const char* TOUCH_POINT = "touchPoint";
    static constexpr const char* GESTURE = "gesture";
};

class Multitouch {
public:
    static const std::string& inputMode();
    // Unknown modes are ignored (the mode stays).
    static void setInputMode(const std::string& mode);
    static bool supportsTouchEvents() { return true; }
    static bool supportsGestureEvents() { return false; }
    static int maxTouchPoints() { return 5; }
    // Back to "gesture", the runtime's start value (tests).
    static void reset();
};

}  // namespace platform
