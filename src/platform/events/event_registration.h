#pragma once
// A dispatcher's registrations: the order they run in, and their removal, which the type counts
// and the broadcast lists follow.

#include <cstdint>
#include <vector>

#include "platform/events/event_dispatcher.h"

namespace platform::registration {

// Numbers registrations in the order they are made.
std::uint64_t nextSequence();
// Puts the registration into a list in running order: priority, then registration.
void insertSorted(std::vector<Ref<EventDispatcher::Entry>>& list, Ref<EventDispatcher::Entry> entry);
// Marks one registration removed (once), for the type counts and its broadcast list.
void markRemoved(EventDispatcher::Entry& entry);

}  // namespace platform::registration
