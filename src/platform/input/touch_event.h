/*
 * Carries the data of one touch point to the listeners. The constructor takes the identity and
 * both coordinate pairs; size, pressure and the related object are assigned afterwards. clone has
 * to carry over both groups.
 */
#pragma once
// TouchEvent: one touch point's events; touchPointID counts from 1 up.

#include "platform/events/event.h"

namespace platform {

class InteractiveObject;

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_OVER = "touchOver";
    static constexpr const char* TOUCH_OUT = "touchOut";
    static constexpr const char* TOUCH_ROLL_OVER = "touchRollOver";
    static constexpr const char* TOUCH_ROLL_OUT = "touchRollOut";
    static constexpr const char* TOUCH_TAP = "touchTap";

    // Only the type is required; the defaults give a bubbling event that can't be cancelled.
    explicit TouchEvent(std::string type, bool bubbles = true, bool cancelable = false, int touchPointID = 0,
                        bool isPrimaryTouchPoint = false, double localX = 0, double localY = 0, double stageX = 0,
                        double stageY = 0)
        : Event(std::move(type), bubbles, cancelable), touchPointID(touchPointID),
          isPrimaryTouchPoint(isPrimaryTouchPoint), localX(localX), localY(localY), stageX(stageX), stageY(stageY) {}

    Ref<Event> clone() const override;
    std::string className() const override { return "TouchEvent"; }
    std::string toString() const override;

    int touchPointID;
    bool isPrimaryTouchPoint;
    double localX, localY, stageX, stageY;
    // A maker that sets none of these leaves each at 1, not 0.
    double sizeX = 1, sizeY = 1, pressure = 1;
    // Weak, so a stored event doesn't keep that object alive.
    WeakRef<InteractiveObject> relatedObject;
};

}  // namespace platform
