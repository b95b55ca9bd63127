#pragma once
// Callback: a function value that tween vars can hold ("onComplete", "onUpdate", "ease", the
// target of a delayed call). It has an identity, so two callbacks made from the same owner and
// method are the same function: killDelayedCallsTo(callback(this, &Level::step)) finds the call
// scheduled with another callback of that pair. The owner is held strongly: a pending call keeps
// its owner alive and still runs after the owner left the stage.

#include <concepts>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/value.h"
#include "platform/events/event_dispatcher.h"

namespace tween {

using Arguments = std::vector<platform::Value>;
using CallbackIdentity = platform::ListenerIdentity;

class Callback : public platform::Object {
public:
    using Body = std::function<platform::Value(platform::Object* owner, const Arguments& arguments)>;

    Callback(platform::Ref<platform::Object> owner, Body body, CallbackIdentity identity);
    // A callback without an owner; its identity is the callback object itself.
    explicit Callback(std::function<platform::Value(const Arguments&)> function);

    platform::Value call(const Arguments& arguments = {}) const;
    const CallbackIdentity& identity() const { return identity_; }
    const platform::Ref<platform::Object>& owner() const { return owner_; }
    bool sameFunction(const Callback& other) const { return identity_ == other.identity_; }

    // The same function as an event listener; the listener holds the owner weakly.
    platform::Listener asListener() const;

    std::string className() const override { return "Function"; }
    std::string toString() const override { return "function Function() {}"; }

private:
    platform::Ref<platform::Object> owner_;
    Body body_;
    CallbackIdentity identity_;
};

namespace detail {
template <class Method>
CallbackIdentity methodIdentity(const void* owner, Method method) {
    CallbackIdentity id;
    id.owner = owner;
    id.kind = &typeid(Method);
    static_assert(sizeof(method) <= sizeof(id.key));
    std::memcpy(id.key.data(), &method, sizeof(method));
    return id;
}
}  // namespace detail

// callback(this, &Level1::hideSpeech): a method that takes no arguments (parameters are ignored).
template <class C>
platform::Ref<Callback> callback(C* owner, void (C::*method)()) {
    auto* object = static_cast<platform::Object*>(owner);
    return platform::make<Callback>(
        platform::Ref<platform::Object>(object),
        [method](platform::Object* o, const Arguments&) {
            (static_cast<C*>(o)->*method)();
            return platform::Value();
        },
        detail::methodIdentity(object, method));
}

// A method that receives the parameter list ("onCompleteParams" and the like).
template <class C>
platform::Ref<Callback> callback(C* owner, void (C::*method)(const Arguments&)) {
    auto* object = static_cast<platform::Object*>(owner);
    return platform::make<Callback>(
        platform::Ref<platform::Object>(object),
        [method](platform::Object* o, const Arguments& arguments) {
            (static_cast<C*>(o)->*method)(arguments);
            return platform::Value();
        },
        detail::methodIdentity(object, method));
}

// A free function; its identity is its address.
platform::Ref<Callback> callback(void (*function)());
platform::Ref<Callback> callback(void (*function)(const Arguments&));

// A one-off function (tests, glue); its identity is the returned object.
platform::Ref<Callback> oneOffCallback(std::function<void(const Arguments&)> function);
template <class F>
    requires std::invocable<F, const Arguments&>
platform::Ref<Callback> callback(F function) {
    return oneOffCallback(std::function<void(const Arguments&)>(std::move(function)));
}

// The callback held by a value, or null. A value that is set but is not a function throws
// TypeError, as calling it in the runtime would.
platform::Ref<Callback> functionOf(const platform::Value& value);
bool isFunction(const platform::Value& value);

// Calls vars[key] with the elements of vars[paramsKey] when vars[key] is set.
void callVarsFunction(const platform::PlainObject& vars, std::string_view key, std::string_view paramsKey);

}  // namespace tween
