#pragma once
// Input: polled pointer and key state, and the stage event "mouseUpOrLost" that ends every
// touch (finger lifted, pointer left the stage, application deactivated). Static only; the
// toolkit's root clip initialises it once with the stage.

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string_view>

#include "platform/core/point.h"
#include "platform/events/event.h"

namespace platform {
class DisplayObject;
class KeyboardEvent;
class MouseEvent;
class Stage;
}  // namespace platform

namespace misc {

class Input {
public:
    static constexpr const char* MOUSE_UP_OR_LOST = "mouseUpOrLost";

    static platform::Point mousePos;
    static bool mouseTrackable;
    static bool mouseDetected;
    static bool mouseIsDown;
    static std::set<std::int32_t> keysDown;
    static std::set<std::int32_t> keysPressed;
    static std::set<std::int32_t> keysUp;
    static bool initialized;

    // Once only: later calls change nothing.
    static void initialize(platform::Stage* stage, bool autoClear = true);
    static platform::Stage* stage();

    static void handleKeyDown(std::int32_t keyCode);
    static void handleKeyUp(std::int32_t keyCode);
    // End of frame: keysPressed and keysUp are emptied.
    static void clear();
    static void handleMouseEvent(double stageX, double stageY);
    static void handleMouseDown(double stageX, double stageY);
    static void handleMouseUp(double stageX, double stageY);
    static void handleMouseMove(double stageX, double stageY);
    static void handleMouseLeave();
    static void handleDeactivate() { handleMouseLeave(); }
    static platform::Point mousePositionIn(const platform::DisplayObject& object);

    // Is any of the named keys held / gone down this frame / gone up this frame?
    static bool kd(std::initializer_list<std::string_view> names);
    static bool kp(std::initializer_list<std::string_view> names);
    static bool ku(std::initializer_list<std::string_view> names);
    static bool keySearch(const std::set<std::int32_t>& set, std::initializer_list<std::string_view> names);

    // Back to the state before initialize (tests).
    static void reset();
};

}  // namespace misc
