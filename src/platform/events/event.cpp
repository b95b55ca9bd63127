/*
 * Creates, renews, copies and prints events; a renewed or cloned event carries no state from an
 * earlier dispatch.
 */
#include "platform/events/event.h"

namespace platform {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

void Event::renew(std::string_view type, bool bubbles) {
    if (type_ != type) type_ = type;
    reset(bubbles);
}

// Stop and prevent flags, target and phase stay behind, so dispatchEvent can send an already
// dispatched event again as this copy.
Ref<Event> Event::clone() const { return make<Event>(type_, bubbles_, cancelable_); }

std::string Event::formatToString(const std::string& extra) const {
    std::string s = "[" + className() + " type=\"" + type_ + "\" bubbles=" + (bubbles_ ? "true" : "false") +
                    " cancelable=" + (cancelable_ ? "true" : "false") +
                    " eventPhase=" + std::to_string(static_cast<int>(phase_));
    // The separating space comes only with extra text: a plain event ends in "eventPhase=2]".
    if (!extra.empty()) s += " " + extra;
    return s + "]";
}

std::string Event::toString() const { return formatToString(""); }

}  // namespace platform
