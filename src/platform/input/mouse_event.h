#pragma once
// MouseEvent: pointer events with stage and local coordinates. localX/localY are in the
// target's space, computed when the event is made.

#include "platform/events/event.h"

namespace platform {

class InteractiveObject;

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double localX = 0,
                        double localY = 0, double stageX = 0, double stageY = 0, bool buttonDown = false)
        : Event(std::move(type), bubbles, cancelable), localX(localX), localY(localY), stageX(stageX),
          stageY(stageY), buttonDown(buttonDown) {}

    Ref<Event> clone() const override;
    std::string className() const override { return "MouseEvent"; }
    std::string toString() const override;

    double localX, localY, stageX, stageY;
    bool buttonDown;
    bool ctrlKey = false, altKey = false, shiftKey = false;
    int delta = 0;
    // Over and out: the object the pointer came from or went to.
    WeakRef<InteractiveObject> relatedObject;
};

}  // namespace platform
