#include "platform/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {

constexpr const char* kBroadcastTypes[] = {Event::ENTER_FRAME, Event::EXIT_FRAME, Event::FRAME_CONSTRUCTED,
                                           Event::RENDER, Event::ACTIVATE, Event::DEACTIVATE};

std::uint64_t nextSequence() {
    static std::uint64_t sequence = 0;
    return ++sequence;
}

using Entry = EventDispatcher::Entry;

bool runsBefore(const Ref<Entry>& a, const Ref<Entry>& b) {
    if (a->priority != b->priority) return a->priority > b->priority;
    return a->sequence < b->sequence;
}

void insertSorted(std::vector<Ref<Entry>>& list, Ref<Entry> entry) {
    auto at = std::upper_bound(list.begin(), list.end(), entry, runsBefore);
    list.insert(at, std::move(entry));
}

// A broadcast list keeps a removed registration until it is compacted: at its next broadcast,
// or once removed ones make up half of it. Without the second rule a rarely broadcast type
// ("deactivate") would keep every dead stage's registration until the window lost the focus.
struct BroadcastList {
    std::vector<Ref<Entry>> entries;
    std::size_t removed = 0;
    void compact() {
        std::erase_if(entries, [](const Ref<Entry>& e) { return e->removed; });
        removed = 0;
    }
};

// Never destroyed: dispatchers held by other statics may still end after it would have.
std::unordered_map<std::string, BroadcastList>& broadcastTable() {
    static auto* table = new std::unordered_map<std::string, BroadcastList>;
    return *table;
}

// How many live registrations each event type has, capture and not, across all objects. A
// dispatch asks the path's objects only for a phase that has some: most events along a deep
// path (a child added or removed, a contact) have no capture listener anywhere, and many no
// bubbling one. A count may stay above the true one (a registration dropped without
// markRemoved), which only costs a walk; it never falls below it.
struct TypeCounts {
    std::size_t capture = 0;
    std::size_t bubble = 0;
};
std::unordered_map<std::string, TypeCounts>& typeCounts() {
    static auto* counts = new std::unordered_map<std::string, TypeCounts>;
    return *counts;
}

// Marks one registration removed; a broadcast list compacts itself when half of it is dead.
void markRemoved(Entry& entry) {
    if (entry.removed) return;
    entry.removed = true;
    if (auto counted = typeCounts().find(entry.type); counted != typeCounts().end())
        --(entry.capture ? counted->second.capture : counted->second.bubble);
    if (entry.capture || !EventDispatcher::isBroadcastType(entry.type)) return;
    auto found = broadcastTable().find(entry.type);
    if (found == broadcastTable().end()) return;
    BroadcastList& list = found->second;
    if (++list.removed >= 16 && list.removed * 2 >= list.entries.size()) list.compact();
}

// Calls one listener, containing whatever it throws. False when its owner is gone.
// Every listener call passes here, so the description of the place is built only on failure.
bool callListener(const Entry& entry, Event& event) {
    try {
        return entry.listener.invoke(event);
    } catch (...) {
        traceCurrentException("listener for \"" + event.type() + "\"");
        return true;
    }
}

}  // namespace

Listener::Listener(std::function<void(Event&)> function, const void* key) : ownerless_(true) {
    identity_.owner = nullptr;
    identity_.kind = &typeid(void);
    std::memcpy(identity_.key.data(), &key, sizeof(key));
    call_ = [function = std::move(function)](Object*, Event& e) { function(e); };
}

bool Listener::invoke(Event& event) const {
    if (ownerless_) {
        call_(nullptr, event);
        return true;
    }
    Ref<Object> owner = owner_.lock();
    if (!owner) return false;
    call_(owner.get(), event);
    return true;
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (TypeListeners& list : listeners_)
        for (Ref<Entry>& entry : list.entries) markRemoved(*entry);
}

bool EventDispatcher::isBroadcastType(std::string_view type) {
    for (const char* t : kBroadcastTypes)
        if (type == t) return true;
    return false;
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
    entry->sequence = nextSequence();
    entry->dispatcher = WeakRef<EventDispatcher>(this);
    insertSorted(*list, entry);
    TypeCounts& counts = typeCounts()[type];
    ++(useCapture ? counts.capture : counts.bubble);
    if (!useCapture && isBroadcastType(type)) insertSorted(broadcastTable()[type].entries, entry);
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

namespace {
// A buffer kept for reuse: a dispatch leases one (a nested dispatch another) and gives it back
// cleared, so dispatching allocates nothing once the program runs.
template <class Buffer>
class LeasedBuffer {
public:
    LeasedBuffer() {
        if (spares().empty()) return;
        buffer_ = std::move(spares().back());
        spares().pop_back();
    }
    ~LeasedBuffer() {
        buffer_.clear();
        spares().push_back(std::move(buffer_));
    }
    LeasedBuffer(const LeasedBuffer&) = delete;
    LeasedBuffer& operator=(const LeasedBuffer&) = delete;

    Buffer& operator*() { return buffer_; }

private:
    static std::vector<Buffer>& spares() {
        static auto* spares = new std::vector<Buffer>;
        return *spares;
    }
    Buffer buffer_;
};
}  // namespace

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
        if (!callListener(*entry, event)) {
            // The owner is gone: drop the listener.
            markRemoved(*entry);
            if ((list = listenersOf(event.type(), capture)))
                std::erase(*list, entry);
        }
    }
}

bool EventDispatcher::dispatchEvent(Ref<Event> event) {
    if (!event) throwNullReference();
    if (event->dispatched_) event = event->clone();
    event->dispatched_ = true;
    event->target_ = this;
    Ref<EventDispatcher> self(this);  // the target lives until the dispatch returns

    // The path is leased, as the listener snapshots are: a child added or removed every frame
    // dispatches four events, each along the whole path.
    LeasedBuffer<std::vector<Ref<EventDispatcher>>> lease;
    std::vector<Ref<EventDispatcher>>& ancestors = *lease;
    for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) ancestors.emplace_back(p);

    // The phases still pass every object on the path (the event's state ends as it always did);
    // only the listener look-ups of a phase no one listens to are skipped. The counts are read
    // at each object's turn, as its listeners are: a handler may add a listener further on.
    const TypeCounts* counts = nullptr;
    std::size_t typesSeen = 0;  // a type missing from the map is looked up again once it grows
    const auto listened = [&](bool capture) {
        if (!counts && typesSeen != typeCounts().size()) {
            typesSeen = typeCounts().size();
            auto counted = typeCounts().find(event->type());
            if (counted != typeCounts().end()) counts = &counted->second;  // elements stay where they are
        }
        return counts && (capture ? counts->capture : counts->bubble) != 0;
    };
    event->phase_ = EventPhase::Capturing;
    for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event->propagationStopped(); ++it) {
        event->currentTarget_ = it->get();
        if (listened(true)) (*it)->invokeListeners(*event, true);
    }
    if (!event->propagationStopped()) {
        event->phase_ = EventPhase::AtTarget;
        event->currentTarget_ = this;
        invokeListeners(*event, false);
    }
    if (event->bubbles()) {
        event->phase_ = EventPhase::Bubbling;
        for (auto it = ancestors.begin(); it != ancestors.end() && !event->propagationStopped(); ++it) {
            event->currentTarget_ = it->get();
            if (listened(false)) (*it)->invokeListeners(*event, false);
        }
    }
    return !event->isDefaultPrevented();
}

// The snapshot and the per-object events of a broadcast reuse buffers from frame to frame, and
// its events too once nothing else holds them.
namespace {
struct BroadcastBuffers {
    std::vector<Ref<EventDispatcher::Entry>> snapshot;
    std::unordered_map<EventDispatcher*, Ref<Event>> events;
    std::vector<Ref<Event>> spareEvents;

    void clear() {
        snapshot.clear();
        for (auto& [dispatcher, event] : events) {
            if (event->referenceCount() == 1 && !event->everWeaklyReferenced()) spareEvents.push_back(std::move(event));
        }
        events.clear();
    }
};
}  // namespace

namespace {
Ref<Event>& spareNoticeEvent() {
    static auto* spare = new Ref<Event>;
    return *spare;
}
}  // namespace

Ref<Event> EventDispatcher::noticeEvent(std::string_view type, bool bubbles) {
    Ref<Event> event = std::move(spareNoticeEvent());
    if (!event) return make<Event>(std::string(type), bubbles);
    event->renew(type, bubbles);
    return event;
}

void EventDispatcher::recycleNoticeEvent(Ref<Event> event) {
    // Held elsewhere (a handler kept it) or ever given properties or a weak reference: it stays
    // that handler's, as it was.
    if (!event || event->referenceCount() != 1 || event->everWeaklyReferenced() || event->dynamicProperties()) return;
    if (typeid(*event) != typeid(Event)) return;
    spareNoticeEvent() = std::move(event);
}

Ref<Event> EventDispatcher::broadcastEvent(std::vector<Ref<Event>>& spares, const std::string& type) {
    if (spares.empty()) return make<Event>(type);
    Ref<Event> event = std::move(spares.back());
    spares.pop_back();
    event->renew(type);
    return event;
}

void EventDispatcher::broadcast(const std::string& type) {
    auto found = broadcastTable().find(type);
    if (found == broadcastTable().end()) return;
    LeasedBuffer<BroadcastBuffers> lease;
    BroadcastBuffers& buffers = *lease;
    std::vector<Ref<Entry>>& snapshot = buffers.snapshot;
    snapshot.assign(found->second.entries.begin(), found->second.entries.end());
    std::unordered_map<EventDispatcher*, Ref<Event>>& events = buffers.events;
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
        Ref<Event>& event = events[dispatcher.get()];
        if (!event) {
            event = broadcastEvent(buffers.spareEvents, type);
            event->dispatched_ = true;
            event->target_ = event->currentTarget_ = dispatcher.get();
            event->phase_ = EventPhase::AtTarget;
        }
        if (event->immediatePropagationStopped()) continue;
        if (!callListener(*entry, *event)) {
            entry->removed = anyRemoved = true;
            if (auto* list = dispatcher->listenersOf(type, false)) std::erase(*list, entry);
        }
        anyRemoved = anyRemoved || entry->removed;
    }
    if (anyRemoved) broadcastTable()[type].compact();
}

std::size_t EventDispatcher::broadcastListenerCount(const std::string& type) {
    auto found = broadcastTable().find(type);
    if (found == broadcastTable().end()) return 0;
    const auto& entries = found->second.entries;
    return std::count_if(entries.begin(), entries.end(), [](const Ref<Entry>& e) { return !e->removed; });
}

std::size_t EventDispatcher::broadcastRegistrationsKept(const std::string& type) {
    auto found = broadcastTable().find(type);
    return found == broadcastTable().end() ? 0 : found->second.entries.size();
}

}  // namespace platform
