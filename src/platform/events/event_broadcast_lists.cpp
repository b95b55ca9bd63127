#include "platform/events/event_broadcast_lists.h"

#include <array>
#include <iterator>

namespace platform {

namespace {

constexpr std::string_view kBroadcastTypes[] = {Event::ENTER_FRAME, Event::EXIT_FRAME, Event::FRAME_CONSTRUCTED,
                                                Event::RENDER,      Event::ACTIVATE,   Event::DEACTIVATE};
constexpr int kBroadcastTypeCount = static_cast<int>(std::size(kBroadcastTypes));

// The type's place in kBroadcastTypes, or -1 for a type that is not broadcast.
int broadcastIndex(std::string_view type) {
    for (int i = 0; i < kBroadcastTypeCount; ++i)
        if (type == kBroadcastTypes[i]) return i;
    return -1;
}

// One list per broadcast type, in the order of kBroadcastTypes. Never destroyed: dispatchers
// held by other statics may still end after it would have.
std::array<BroadcastList, kBroadcastTypeCount>& broadcastLists() {
    static auto* lists = new std::array<BroadcastList, kBroadcastTypeCount>;
    return *lists;
}

}  // namespace

void BroadcastList::compact() {
    std::erase_if(entries, [](const Ref<EventDispatcher::Entry>& e) { return e->removed; });
    removed = 0;
}

void BroadcastList::noteRemoved() {
    if (++removed >= 16 && removed * 2 >= entries.size()) compact();
}

BroadcastList* BroadcastList::of(std::string_view type) {
    const int index = broadcastIndex(type);
    return index < 0 ? nullptr : &broadcastLists()[index];
}

bool EventDispatcher::isBroadcastType(std::string_view type) { return broadcastIndex(type) >= 0; }

}  // namespace platform
