// Broadcasts: one round of a broadcast type calls every registration for it across objects in
// one order, each object its own event.

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/leased_buffer.h"
#include "platform/events/event_broadcast_lists.h"
#include "platform/events/event_dispatcher.h"

namespace platform {

using Entry = EventDispatcher::Entry;

namespace {
// The snapshot and the per-object events of a broadcast reuse buffers from frame to frame.
struct BroadcastBuffers {
    std::vector<Ref<Entry>> snapshot;
    // Each object's event in this broadcast, in the order the objects first heard it.
    std::vector<std::pair<EventDispatcher*, Ref<Event>>> events;

    void clear() {
        snapshot.clear();
        events.clear();
    }
};

// Numbers the broadcasts; 0 is never one, so a fresh dispatcher has heard none.
std::uint32_t& lastBroadcastRound() {
    static std::uint32_t round = 0;
    return round;
}

// Apart, so that taking a spare stays small enough to inline.
[[gnu::noinline]] Ref<Event> newBroadcastEvent(std::string_view type) { return make<Event>(std::string(type)); }
}  // namespace

Ref<Event> EventDispatcher::broadcastEvent(std::vector<Ref<Event>>& spares, std::string_view type, EventDispatcher& target) {
    Ref<Event> event;
    if (spares.empty()) {
        event = newBroadcastEvent(type);
    } else {
        event = std::move(spares.back());  // made for this type
        spares.pop_back();
        event->reset();
    }
    event->dispatched_ = true;
    event->target_ = event->currentTarget_ = &target;
    event->phase_ = EventPhase::AtTarget;
    return event;
}

void EventDispatcher::endBroadcastEvent(Event& event) { event.target_ = event.currentTarget_ = nullptr; }

// One broadcast of one type: its listener snapshot and the events it hands out, one per
// object, shared by that object's listeners.
class BroadcastRound {
public:
    BroadcastRound(BroadcastList& list, std::string_view type) : list_(list), type_(type) {
        if (++lastBroadcastRound() == 0) ++lastBroadcastRound();
        round_ = lastBroadcastRound();
    }
    // Ends every event it handed out (a handler may keep one; it no longer points at its
    // object) and hands back those nothing else holds, for the next broadcasts of the type.
    ~BroadcastRound() {
        buffers().snapshot.clear();
        for (auto& [dispatcher, event] : buffers().events) {
            EventDispatcher::endBroadcastEvent(*event);
            if (event->referenceCount() == 1 && !event->everWeaklyReferenced())
                list_.spareEvents.push_back(std::move(event));
        }
    }
    BroadcastRound(const BroadcastRound&) = delete;
    BroadcastRound& operator=(const BroadcastRound&) = delete;

    std::vector<Ref<Entry>>& snapshot() { return buffers().snapshot; }

    // The dispatcher's event in this broadcast: the one it was given already, or a new one.
    Event& eventFor(EventDispatcher& dispatcher) {
        auto& events = buffers().events;
        const std::uint32_t slot = dispatcher.broadcastSlot_;
        if (dispatcher.broadcastRound_ == round_ && slot < events.size() && events[slot].first == &dispatcher)
            return *events[slot].second;
        // A broadcast begun since (from a handler) may have stamped the dispatcher over.
        if (round_ != lastBroadcastRound()) {
            for (std::size_t i = 0; i < events.size(); ++i)
                if (events[i].first == &dispatcher) return stamp(dispatcher, i);
        }
        events.emplace_back(&dispatcher, EventDispatcher::broadcastEvent(list_.spareEvents, type_, dispatcher));
        return stamp(dispatcher, events.size() - 1);
    }

private:
    BroadcastBuffers& buffers() { return *lease_; }

    Event& stamp(EventDispatcher& dispatcher, std::size_t slot) {
        dispatcher.broadcastRound_ = round_;
        dispatcher.broadcastSlot_ = static_cast<std::uint32_t>(slot);
        return *buffers().events[slot].second;
    }

    BroadcastList& list_;
    std::string_view type_;
    std::uint32_t round_;
    LeasedBuffer<BroadcastBuffers> lease_;
};

void EventDispatcher::broadcast(std::string_view type) {
    BroadcastList* list = BroadcastList::of(type);
    if (!list || list->entries.empty()) return;
    BroadcastRound round(*list, type);
    std::vector<Ref<Entry>>& snapshot = round.snapshot();
    snapshot.assign(list->entries.begin(), list->entries.end());
    bool anyRemoved = false;
    for (const Ref<Entry>& entry : snapshot) {
        if (entry->removed) {
            anyRemoved = true;
            continue;
        }
        Ref<EventDispatcher> dispatcher = entry->dispatcher.lock();
        if (!dispatcher) {
            entry->removed = anyRemoved = true;
            continue;
        }
        Event& event = round.eventFor(*dispatcher);
        if (event.immediatePropagationStopped()) continue;
        if (!entry->listener.call(event)) {
            entry->removed = anyRemoved = true;
            if (auto* listeners = dispatcher->listenersOf(entry->type, false)) std::erase(*listeners, entry);
        }
        anyRemoved = anyRemoved || entry->removed;
    }
    if (anyRemoved) list->compact();
}

std::size_t EventDispatcher::broadcastListenerCount(const std::string& type) {
    const BroadcastList* list = BroadcastList::of(type);
    if (!list) return 0;
    const auto& entries = list->entries;
    return std::count_if(entries.begin(), entries.end(), [](const Ref<Entry>& e) { return !e->removed; });
}

std::size_t EventDispatcher::broadcastRegistrationsKept(const std::string& type) {
    const BroadcastList* list = BroadcastList::of(type);
    return list ? list->entries.size() : 0;
}

}  // namespace platform
