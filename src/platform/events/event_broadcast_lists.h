#pragma once
// The broadcast types and, for each, its registrations across all objects in one order
// (priority, then registration), as a broadcast calls them.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/events/event_dispatcher.h"

namespace platform {

// A broadcast list keeps a removed registration until it is compacted: at its next broadcast,
// or once removed ones make up half of it. Without the second rule a rarely broadcast type
// ("deactivate") would keep every dead stage's registration until the window lost the focus.
struct BroadcastList {
    std::vector<Ref<EventDispatcher::Entry>> entries;
    std::size_t removed = 0;
    // Events of this type that a broadcast handed out and nothing kept: the next broadcasts
    // renew them instead of making new ones.
    std::vector<Ref<Event>> spareEvents;

    void compact();
    // Counts one of its registrations removed, compacting when half of it is.
    void noteRemoved();

    // The list of a broadcast type; null for a type that is not broadcast.
    static BroadcastList* of(std::string_view type);
};

}  // namespace platform
