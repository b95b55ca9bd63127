// The display list's notice events (added, removed and their stage counterparts), handed back
// after their dispatch and renewed for the next ones.

#include <array>
#include <string>
#include <typeinfo>

#include "platform/events/event_dispatcher.h"

namespace platform {

namespace {
// Notice events handed back, for reuse. Each of the display list's four notice types tends to
// find one of its own type, which it renews without writing the type.
std::array<Ref<Event>, 4>& spareNoticeEvents() {
    static auto* spares = new std::array<Ref<Event>, 4>;
    return *spares;
}
}  // namespace

Ref<Event> EventDispatcher::noticeEvent(std::string_view type, bool bubbles) {
    Ref<Event>* spare = nullptr;  // one of this type, else any if no place is left for a new one
    bool placeLeft = false;
    for (Ref<Event>& candidate : spareNoticeEvents()) {
        if (!candidate) {
            placeLeft = true;
            continue;
        }
        if (candidate->type() == type) {
            spare = &candidate;
            break;
        }
        spare = &candidate;
    }
    const bool sameType = spare && (*spare)->type() == type;
    if (!spare || (placeLeft && !sameType)) return make<Event>(std::string(type), bubbles);
    Ref<Event> event = std::move(*spare);
    if (sameType) event->reset(bubbles);
    else event->renew(type, bubbles);
    return event;
}

void EventDispatcher::recycleNoticeEvent(Ref<Event> event) {
    // Held elsewhere (a handler kept it) or ever given properties or a weak reference: it stays
    // that handler's, as it was.
    if (!event || event->referenceCount() != 1 || event->everWeaklyReferenced() || event->dynamicProperties()) return;
    // Only a plain Event is kept (a subclass has members of its own a reset would not clear).
    const Event& held = *event;
    if (typeid(held) != typeid(Event)) return;
    for (Ref<Event>& spare : spareNoticeEvents()) {
        if (spare) continue;
        spare = std::move(event);
        return;
    }
}

}  // namespace platform
