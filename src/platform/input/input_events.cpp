/*
 * Copies and prints mouse, touch and keyboard events. Each clone passes on what the constructor
 * takes, then assigns the remaining fields by hand. A field added to one of these classes must be
 * added to its clone too, or the copy silently keeps the default.
 */
#include "platform/core/value.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/input/touch_event.h"

namespace platform {

Ref<Event> MouseEvent::clone() const {
    auto copy = make<MouseEvent>(type(), bubbles(), cancelable(), localX, localY, stageX, stageY, buttonDown);
    copy->ctrlKey = ctrlKey;
    copy->altKey = altKey;
    copy->shiftKey = shiftKey;
    // Not a constructor argument: without this line the copy of an event with delta 3 would report
    // 0.
    copy->delta = delta;
    copy->relatedObject = relatedObject;
    return copy;
}

std::string MouseEvent::toString() const {
    return formatToString("localX=" + numberToString(localX) + " localY=" + numberToString(localY) +
                          " stageX=" + numberToString(stageX) + " stageY=" + numberToString(stageY) +
                          " buttonDown=" + (buttonDown ? "true" : "false"));
}

Ref<Event> TouchEvent::clone() const {
    auto copy = make<TouchEvent>(type(), bubbles(), cancelable(), touchPointID, isPrimaryTouchPoint, localX, localY,
                                 stageX, stageY);
    // Size and pressure start at 1 in a new event, so the measured values have to be carried over.
    copy->sizeX = sizeX;
    copy->sizeY = sizeY;
    copy->pressure = pressure;
    copy->relatedObject = relatedObject;
    return copy;
}

std::string TouchEvent::toString() const {
    return formatToString("touchPointID=" + std::to_string(touchPointID) +
                          " isPrimaryTouchPoint=" + (isPrimaryTouchPoint ? "true" : "false") +
                          " localX=" + numberToString(localX) + " localY=" + numberToString(localY) +
                          " stageX=" + numberToString(stageX) + " stageY=" + numberToString(stageY));
}

Ref<Event> KeyboardEvent::clone() const {
    auto copy = make<KeyboardEvent>(type(), bubbles(), cancelable(), charCode, keyCode);
    copy->ctrlKey = ctrlKey;
    copy->altKey = altKey;
    copy->shiftKey = shiftKey;
    return copy;
}

std::string KeyboardEvent::toString() const {
    // Both codes print as decimal numbers, so a charCode of 65 gives "charCode=65", not the
    // letter.
    return formatToString("charCode=" + std::to_string(charCode) + " keyCode=" + std::to_string(keyCode));
}

}  // namespace platform
