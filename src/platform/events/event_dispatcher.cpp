#include "platform/events/event_dispatcher.h"

#include <algorithm>
#include <utility>

#include "platform/core/leased_buffer.h"
#include "platform/events/event_broadcast_lists.h"
#include "platform/events/event_registration.h"
#include "platform/events/event_type_counts.h"

namespace platform {

using registration::markRemoved;

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (TypeListeners& list : listeners_)
        for (Ref<Entry>& entry : list.entries) markRemoved(*entry);
}

std::vector<Ref<EventDispatcher::Entry>>* EventDispatcher::listenersOf(const std::string& type, bool capture) {
    for (TypeListeners& list : listeners_)
        if (list.capture == capture && list.type == type) return &list.entries;
    return nullptr;
}

// A listener identity holds its owner's address, which a new object may reuse once the owner
// is gone: entries of gone owners are dropped before identities are compared, or a new object's
// listener would be taken for the dead one's.
void EventDispatcher::dropListenersOfGoneOwners(std::vector<Ref<Entry>>& list) {
    std::erase_if(list, [](const Ref<Entry>& e) {
        if (e->listener.ownerless() || !e->listener.owner().expired()) return false;
        markRemoved(*e);
        return true;
    });
}

void EventDispatcher::addEventListener(const std::string& type, const Listener& listener, bool useCapture,
                                       int priority, bool /*useWeakReference: always weak*/) {
    std::vector<Ref<Entry>>* list = listenersOf(type, useCapture);
    if (!list) {
        listeners_.push_back(TypeListeners{type, useCapture, {}});
        list = &listeners_.back().entries;
    }
    dropListenersOfGoneOwners(*list);
    for (const Ref<Entry>& e : *list)
        if (e->listener.identity() == listener.identity()) return;
    auto entry = make<Entry>();
    entry->listener = listener;
    entry->type = type;
    entry->capture = useCapture;
    entry->priority = priority;
    entry->sequence = registration::nextSequence();
    entry->dispatcher = WeakRef<EventDispatcher>(this);
    registration::insertSorted(*list, entry);
    EventTypeCounts& counts = EventTypeCounts::of(type);
    ++(useCapture ? counts.capture : counts.bubble);
    if (BroadcastList* broadcasts = useCapture ? nullptr : BroadcastList::of(type))
        registration::insertSorted(broadcasts->entries, entry);
}

void EventDispatcher::removeEventListener(const std::string& type, const Listener& listener, bool useCapture) {
    std::vector<Ref<Entry>>* list = listenersOf(type, useCapture);
    if (!list) return;
    dropListenersOfGoneOwners(*list);
    for (auto it = list->begin(); it != list->end(); ++it) {
        if ((*it)->listener.identity() == listener.identity()) {
            markRemoved(**it);
            list->erase(it);
            return;
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    for (TypeListeners& list : listeners_)
        for (Ref<Entry>& entry : list.entries) markRemoved(*entry);
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    for (const TypeListeners& list : listeners_)
        if (list.type == type && !list.entries.empty()) return true;
    return false;
}

bool EventDispatcher::willTrigger(const std::string& type) const {
    for (const EventDispatcher* d = this; d; d = d->eventParent())
        if (d->hasEventListener(type)) return true;
    return false;
}

void EventDispatcher::invokeListeners(Event& event, bool capture) {
    std::vector<Ref<Entry>>* list = listenersOf(event.type(), capture);
    if (!list || list->empty()) return;
    // Listeners added from here on are not called in this dispatch.
    LeasedBuffer<std::vector<Ref<Entry>>> lease;
    std::vector<Ref<Entry>>& snapshot = *lease;
    snapshot.assign(list->begin(), list->end());
    for (const Ref<Entry>& entry : snapshot) {
        if (event.immediatePropagationStopped()) break;
        if (entry->removed) continue;
        if (!entry->listener.call(event)) {
            // The owner is gone: drop the listener.
            markRemoved(*entry);
            if ((list = listenersOf(event.type(), capture)))
                std::erase(*list, entry);
        }
    }
}

namespace {
// Whether anything listens to a type in a phase. The counts are read at each object's turn, as
// its listeners are: a handler may add a listener further on. A type without counts is looked
// up again at each turn (it stays null until one is registered).
class PhaseListened {
public:
    explicit PhaseListened(const std::string& type) : type_(type) {}
    bool operator()(bool capture) {
        if (!counts_) counts_ = EventTypeCounts::find(type_);
        return counts_ && (capture ? counts_->capture : counts_->bubble) != 0;
    }

private:
    const std::string& type_;
    const EventTypeCounts* counts_ = nullptr;
};

// Runs a function when it goes out of scope.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F f) : f_(std::move(f)) {}
    ~ScopeExit() { f_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F f_;
};
}  // namespace

bool EventDispatcher::dispatchEvent(Ref<Event> event) {
    if (!event) throwNullReference();
    if (event->dispatched_) event = event->clone();
    event->dispatched_ = true;
    event->target_ = this;
    Ref<EventDispatcher> self(this);  // the target lives until the dispatch returns
    // However the dispatch ends, the event no longer points at the objects it passed.
    const ScopeExit end([&e = *event] { e.target_ = e.currentTarget_ = nullptr; });

    // The path is leased, as the listener snapshots are: a child added or removed every frame
    // dispatches four events, each along the whole path.
    LeasedBuffer<std::vector<Ref<EventDispatcher>>> lease;
    std::vector<Ref<EventDispatcher>>& ancestors = *lease;
    for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) ancestors.emplace_back(p);

    // Only the listener look-ups of a phase no one listens to are skipped.
    PhaseListened listened(event->type());
    // A phase whose first object has no listener to ask runs no handler at all, so nothing can
    // change on its way: it is passed over.
    event->phase_ = EventPhase::Capturing;
    if (!ancestors.empty() && !event->propagationStopped() && listened(true)) {
        for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event->propagationStopped(); ++it) {
            event->currentTarget_ = it->get();
            if (listened(true)) (*it)->invokeListeners(*event, true);
        }
    }
    if (!event->propagationStopped()) {
        event->phase_ = EventPhase::AtTarget;
        event->currentTarget_ = this;
        invokeListeners(*event, false);
    }
    if (event->bubbles()) {
        event->phase_ = EventPhase::Bubbling;
        if (!ancestors.empty() && !event->propagationStopped() && listened(false)) {
            for (auto it = ancestors.begin(); it != ancestors.end() && !event->propagationStopped(); ++it) {
                event->currentTarget_ = it->get();
                if (listened(false)) (*it)->invokeListeners(*event, false);
            }
        }
    }
    return !event->isDefaultPrevented();
}

}  // namespace platform
