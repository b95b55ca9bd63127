/*
 * Orders registrations and takes removed ones out of the per-type bookkeeping. The priority and
 * the number from nextSequence fix an entry's place; markRemoved flags the entry and lowers its
 * type's count, but takes it out of no list.
 */
#include "platform/events/event_registration.h"

#include <algorithm>

#include "platform/core/assert.h"
#include "platform/events/event_broadcast_lists.h"
#include "platform/events/event_type_counts.h"

namespace platform::registration {

using Entry = EventDispatcher::Entry;

namespace {
bool runsBefore(const Ref<Entry>& a, const Ref<Entry>& b) {
    // Priorities 0, 5, 0 numbered 1, 2, 3 run as 2, 1, 3.
    if (a->priority != b->priority) return a->priority > b->priority;
    return a->sequence < b->sequence;
}
}  // namespace

std::uint64_t nextSequence() {
    static std::uint64_t sequence = 0;
    return ++sequence;
}

void insertSorted(std::vector<Ref<Entry>>& list, Ref<Entry> entry) {
    auto at = std::upper_bound(list.begin(), list.end(), entry, runsBefore);
    list.insert(at, std::move(entry));
}

void markRemoved(Entry& entry) {
    // A repeated removal must not lower the count twice.
    if (entry.removed) return;
    entry.removed = true;
    EventTypeCounts& counts = EventTypeCounts::of(entry.type);
    std::size_t& count = entry.capture ? counts.capture : counts.bubble;
    MARKSMAN_ASSERT(count > 0);  // this entry was counted when it was registered
    --count;
    if (entry.capture) return;
    if (BroadcastList* list = BroadcastList::of(entry.type)) list->noteRemoved();
}

}  // namespace platform::registration
