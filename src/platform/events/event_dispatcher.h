#pragma once
// EventDispatcher with the runtime's semantics: capture, target and bubble phases over the
// parent chain; priorities (higher first, then registration order); a listener added during a
// dispatch is not called in it; a listener removed during a dispatch is not called after its
// removal. A listener's identity is (owner, member function); the owner is held weakly, and a
// listener whose owner is gone is skipped and dropped. An exception thrown by a listener ends
// that listener only: it is traced and dispatch goes on.
//
// Broadcast events (enterFrame, exitFrame, frameConstructed, render, activate, deactivate)
// reach every listener for them on any object, on the display list or not: one order across
// objects (priority, then registration), each object its own event.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/trace.h"
#include "platform/events/event.h"
#include "platform/events/event_listener.h"

namespace platform {

class EventDispatcher : public Object {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    void addEventListener(const std::string& type, const Listener& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(const std::string& type, const Listener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    // This object or an ancestor has a listener for the type.
    bool willTrigger(const std::string& type) const;
    // Dispatches through the phases; returns false when the default was prevented. An event
    // that was dispatched before is cloned first.
    bool dispatchEvent(Ref<Event> event);
    // Removes every listener of this object (clean-up of an entity, a removed level).
    void removeAllEventListeners();

    // The next object up the capture and bubble path (the display list's parent).
    virtual EventDispatcher* eventParent() const { return nullptr; }

    // Sends a broadcast event to every listener for it on any object.
    static void broadcast(std::string_view type);
    static bool isBroadcastType(std::string_view type);
    // Listeners registered for a broadcast type, across objects (tests and diagnostics).
    static std::size_t broadcastListenerCount(const std::string& type);
    // Registrations the broadcast list of a type holds, removed ones not yet dropped included
    // (diagnostics: it stays within twice the live ones, plus a few).
    static std::size_t broadcastRegistrationsKept(const std::string& type);

    std::string className() const override { return "EventDispatcher"; }

    // One registration. Broadcast registrations are also kept in the global broadcast list.
    struct Entry : Object {
        Listener listener;
        std::string type;
        bool capture = false;
        int priority = 0;
        std::uint64_t sequence = 0;
        bool removed = false;
        WeakRef<EventDispatcher> dispatcher;
    };

    // A plain event for the display list's own notices (added, removed and their stage
    // counterparts, sent whenever a timeline builds or removes a child): the last one handed
    // back, renewed, or a new one. Hand it back after its dispatch; it is kept for reuse only
    // when nothing else holds it.
    static Ref<Event> noticeEvent(std::string_view type, bool bubbles);
    static void recycleNoticeEvent(Ref<Event> event);

private:
    void invokeListeners(Event& event, bool capture);
    std::vector<Ref<Entry>>* listenersOf(const std::string& type, bool capture);
    static void dropListenersOfGoneOwners(std::vector<Ref<Entry>>& list);
    friend class BroadcastRound;
    // A broadcast's event for one object, at target: a spare one renewed, else a new one.
    static Ref<Event> broadcastEvent(std::vector<Ref<Event>>& spares, std::string_view type, EventDispatcher& target);
    // Its broadcast over, the event no longer points at its object.
    static void endBroadcastEvent(Event& event);

    struct TypeListeners {
        std::string type;
        bool capture;
        std::vector<Ref<Entry>> entries;  // sorted by priority then registration
    };
    std::vector<TypeListeners> listeners_;
    // The broadcast that last gave this object its event, and where that broadcast keeps it:
    // the object's later listeners in the same broadcast find the event without a search.
    std::uint32_t broadcastRound_ = 0;
    std::uint32_t broadcastSlot_ = 0;
};

}  // namespace platform
