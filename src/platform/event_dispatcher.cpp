#include "platform/event_dispatcher.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <unordered_map>

namespace platform {

// How many live registrations each event type has, capture and not, across all objects. A
// dispatch asks the path's objects only for a phase that has some: most events along a deep
// path (a child added or removed, a contact) have no capture listener anywhere, and many no
// bubbling one. A count may stay above the true one (a registration dropped without
// markRemoved), which only costs a walk; it never falls below it. Counts are never erased, so
// an event may keep a pointer to its type's counts.
struct EventTypeCounts {
    std::size_t capture = 0;
    std::size_t bubble = 0;
};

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
    // Events of this type that a broadcast handed out and nothing kept: the next broadcasts
    // renew them instead of making new ones.
    std::vector<Ref<Event>> spareEvents;
    void compact() {
        std::erase_if(entries, [](const Ref<Entry>& e) { return e->removed; });
        removed = 0;
    }
};

// One list per broadcast type, in the order of kBroadcastTypes. Never destroyed: dispatchers
// held by other statics may still end after it would have.
std::array<BroadcastList, kBroadcastTypeCount>& broadcastLists() {
    static auto* lists = new std::array<BroadcastList, kBroadcastTypeCount>;
    return *lists;
}

BroadcastList* broadcastList(std::string_view type) {
    const int index = broadcastIndex(type);
    return index < 0 ? nullptr : &broadcastLists()[index];
}

using TypeCounts = EventTypeCounts;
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
    if (entry.capture) return;
    BroadcastList* list = broadcastList(entry.type);
    if (!list) return;
    if (++list->removed >= 16 && list->removed * 2 >= list->entries.size()) list->compact();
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

bool EventDispatcher::isBroadcastType(std::string_view type) { return broadcastIndex(type) >= 0; }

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
    if (BroadcastList* broadcasts = useCapture ? nullptr : broadcastList(type)) insertSorted(broadcasts->entries, entry);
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
// A buffer kept for reuse: a dispatch leases one (a nested dispatch the next one) and gives it
// back cleared, so dispatching allocates nothing once the program runs. Leases end in the
// reverse order they began, so the buffers form a stack: one per depth of nesting.
template <class Buffer>
class LeasedBuffer {
public:
    LeasedBuffer() : pool_(thePool()) {
        if (pool_.leased == pool_.buffers.size()) pool_.buffers.push_back(std::make_unique<Buffer>());
        buffer_ = pool_.buffers[pool_.leased++].get();
    }
    ~LeasedBuffer() {
        buffer_->clear();
        --pool_.leased;
    }
    LeasedBuffer(const LeasedBuffer&) = delete;
    LeasedBuffer& operator=(const LeasedBuffer&) = delete;

    Buffer& operator*() { return *buffer_; }

private:
    struct Pool {
        std::vector<std::unique_ptr<Buffer>> buffers;
        std::size_t leased = 0;
    };
    static Pool& thePool() {
        static auto* pool = new Pool;
        return *pool;
    }
    Pool& pool_;
    Buffer* buffer_;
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
    // A type missing from the counts is looked up again once they have grown.
    Event& e = *event;
    const auto listened = [&e](bool capture) {
        if (!e.typeCounts_) {
            auto& allCounts = typeCounts();
            if (e.typesSeen_ != allCounts.size()) {
                e.typesSeen_ = allCounts.size();
                auto counted = allCounts.find(e.type());
                if (counted != allCounts.end()) e.typeCounts_ = &counted->second;
            }
        }
        return e.typeCounts_ && (capture ? e.typeCounts_->capture : e.typeCounts_->bubble) != 0;
    };
    // A phase whose first object has no listener to ask runs no handler at all, so nothing can
    // change on its way: an unheard bubble phase ends on its last object as the walk would have,
    // and an unheard capture phase leaves nothing to see (the target phase sets the current
    // target next).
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
        if (!ancestors.empty() && !event->propagationStopped()) {
            if (listened(false)) {
                for (auto it = ancestors.begin(); it != ancestors.end() && !event->propagationStopped(); ++it) {
                    event->currentTarget_ = it->get();
                    if (listened(false)) (*it)->invokeListeners(*event, false);
                }
            } else {
                event->currentTarget_ = ancestors.back().get();
            }
        }
    }
    return !event->isDefaultPrevented();
}

// The snapshot and the per-object events of a broadcast reuse buffers from frame to frame.
namespace {
struct BroadcastBuffers {
    std::vector<Ref<EventDispatcher::Entry>> snapshot;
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
}  // namespace

namespace {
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

// One broadcast of one type: its listener snapshot and the events it hands out, one per
// object, shared by that object's listeners.
class BroadcastRound {
public:
    BroadcastRound(BroadcastList& list, std::string_view type) : list_(list), type_(type) {
        if (++lastBroadcastRound() == 0) ++lastBroadcastRound();
        round_ = lastBroadcastRound();
    }
    // Hands back the events nothing else holds, for the next broadcasts of the type.
    ~BroadcastRound() {
        buffers().snapshot.clear();
        for (auto& [dispatcher, event] : buffers().events)
            if (event->referenceCount() == 1 && !event->everWeaklyReferenced())
                list_.spareEvents.push_back(std::move(event));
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
    if (typeid(*event) != typeid(Event)) return;
    for (Ref<Event>& spare : spareNoticeEvents()) {
        if (spare) continue;
        spare = std::move(event);
        return;
    }
}

void EventDispatcher::broadcast(std::string_view type) {
    BroadcastList* list = broadcastList(type);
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
        if (!callListener(*entry, event)) {
            entry->removed = anyRemoved = true;
            if (auto* listeners = dispatcher->listenersOf(entry->type, false)) std::erase(*listeners, entry);
        }
        anyRemoved = anyRemoved || entry->removed;
    }
    if (anyRemoved) list->compact();
}

std::size_t EventDispatcher::broadcastListenerCount(const std::string& type) {
    const BroadcastList* list = broadcastList(type);
    if (!list) return 0;
    const auto& entries = list->entries;
    return std::count_if(entries.begin(), entries.end(), [](const Ref<Entry>& e) { return !e->removed; });
}

std::size_t EventDispatcher::broadcastRegistrationsKept(const std::string& type) {
    const BroadcastList* list = broadcastList(type);
    return list ? list->entries.size() : 0;
}

}  // namespace platform
