#pragma once
// Event: the runtime's event object. Subclasses (mouse, touch, keyboard, game commands)
// override clone() so a re-dispatched event keeps its class.

#include <string>
#include <string_view>

#include "platform/core/object.h"

namespace platform {

class EventDispatcher;

enum class EventPhase : int { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event : public Object {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* FRAME_CONSTRUCTED = "frameConstructed";
    static constexpr const char* RENDER = "render";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    // The object dispatched to and the one whose listeners run, while the event is dispatched;
    // null before and after.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    EventPhase eventPhase() const { return phase_; }

    void preventDefault() { if (cancelable_) defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    void stopPropagation() { propagationStopped_ = true; }
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }

    // A copy with the same type and parameters, not yet dispatched.
    virtual Ref<Event> clone() const;
    std::string className() const override { return "Event"; }
    // [Event type="enterFrame" bubbles=false cancelable=false eventPhase=2]
    std::string toString() const override;

protected:
    // toString of subclasses: "[ClassName type=... extra]"
    std::string formatToString(const std::string& extra) const;

private:
    friend class EventDispatcher;
    // The event as if just made with `type` and no parameters (a broadcast reusing it).
    void renew(std::string_view type, bool bubbles = false);
    // The same, for an event known to be of that type already.
    void reset(bool bubbles = false) {
        bubbles_ = bubbles;
        cancelable_ = false;
        defaultPrevented_ = propagationStopped_ = immediateStopped_ = dispatched_ = false;
        target_ = currentTarget_ = nullptr;
        phase_ = EventPhase::None;
    }

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    bool defaultPrevented_ = false;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    bool dispatched_ = false;
    // Set for the length of a dispatch, which keeps both alive; null outside one.
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::None;
};

}  // namespace platform
