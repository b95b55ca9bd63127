#pragma once
// Listener: one handler of events, known by its identity (its owner's address plus the member
// function, or any other key). The owner is held weakly: a listener whose owner is gone is not
// called.

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "platform/core/errors.h"
#include "platform/events/event.h"

namespace platform {

// Who a listener is: the owner's address plus the member function (or any other key).
struct ListenerIdentity {
    const void* owner = nullptr;
    const std::type_info* kind = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> key{};

    bool operator==(const ListenerIdentity& o) const {
        return owner == o.owner && (kind == o.kind || (kind && o.kind && *kind == *o.kind)) && key == o.key;
    }
};

class Listener {
public:
    using Call = std::function<void(Object* owner, Event& event)>;

    Listener() = default;
    Listener(WeakRef<Object> owner, Call call, ListenerIdentity identity)
        : owner_(std::move(owner)), call_(std::move(call)), identity_(identity) {}
    // A listener with no owner (tests, internal glue); its identity is the given key.
    Listener(std::function<void(Event&)> function, const void* key);

    const ListenerIdentity& identity() const { return identity_; }
    const WeakRef<Object>& owner() const { return owner_; }
    // Calls the listener if its owner is alive; false when the owner is gone.
    bool invoke(Event& event) const;
    // The same, containing whatever the listener throws: the exception is traced and ends that
    // listener only. Every listener call passes here.
    bool call(Event& event) const;
    bool ownerless() const { return ownerless_; }

private:
    WeakRef<Object> owner_;
    Call call_;
    ListenerIdentity identity_;
    bool ownerless_ = false;
};

// listener(this, &Level1::parseInput): the method may take Event& or any subclass of it; an
// event of another class reaching it throws TypeError (the handler ends), as the runtime's
// argument coercion did.
template <class C, class E>
Listener listener(C* owner, void (C::*method)(E&)) {
    static_assert(std::is_base_of_v<Event, E>, "a listener takes an Event or a subclass");
    ListenerIdentity id;
    id.owner = static_cast<const Object*>(owner);
    id.kind = &typeid(method);
    static_assert(sizeof(method) <= sizeof(id.key));
    std::memcpy(id.key.data(), &method, sizeof(method));
    return Listener(
        WeakRef<Object>(static_cast<Object*>(owner)),
        [method](Object* o, Event& e) {
            // Most events are of exactly the listener's class: compare the type first.
            auto* typed = typeid(e) == typeid(E) ? static_cast<E*>(&e) : dynamic_cast<E*>(&e);
            if (!typed) throw TypeError("Type Coercion failed: cannot convert " + e.className() + " to the listener's event class");
            (static_cast<C*>(o)->*method)(*typed);
        },
        id);
}

// A method that ignores its event: listener(this, &Tween::update) on a `void update()`.
template <class C>
Listener listener(C* owner, void (C::*method)()) {
    ListenerIdentity id;
    id.owner = static_cast<const Object*>(owner);
    id.kind = &typeid(method);
    std::memcpy(id.key.data(), &method, sizeof(method));
    return Listener(WeakRef<Object>(static_cast<Object*>(owner)),
                    [method](Object* o, Event&) { (static_cast<C*>(o)->*method)(); }, id);
}

}  // namespace platform
