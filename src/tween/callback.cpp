/*
 * Wraps methods, free functions and one-off functions in one callable object that carries an
 * identity for matching. The factories pack a function into a Body taking an owner and arguments;
 * call() runs that Body, and asListener() adapts it to event dispatch with the event as its single
 * argument. The helpers at the end read callbacks out of loosely typed vars, and functionOf()
 * decides there what counts as a function.
 */
#include "tween/callback.h"

namespace tween {

using platform::Value;

Callback::Callback(platform::Ref<platform::Object> owner, Body body, CallbackIdentity identity)
    : owner_(std::move(owner)), body_(std::move(body)), identity_(identity) {}

Callback::Callback(std::function<Value(const Arguments&)> function)
    : body_([function = std::move(function)](platform::Object*, const Arguments& arguments) { return function(arguments); }) {
    // The identity's owner slot holds this object's address while owner_ stays null, so two
    // callbacks wrapped around the same function still differ.
    identity_ = detail::methodIdentity(this, nullptr);
}

Value Callback::call(const Arguments& arguments) const {
    // Keep the owner and this callback alive for the length of the call: the call may drop the
    // last other reference to either.
    platform::Ref<const Callback> self(this);
    platform::Ref<platform::Object> owner = owner_;
    return body_(owner.get(), arguments);
}

platform::Listener Callback::asListener() const {
    // The lambdas capture this copy and not the callback, so the listener keeps working after the
    // callback is gone.
    Body body = body_;
    if (!owner_) {
        // Free functions are known by their address, one-off functions by this object.
        const void* key = identity_.owner;
        // A free function leaves identity_.owner null; its address is read back from the start of
        // the key, where methodIdentity() copied it.
        if (!key) std::memcpy(&key, identity_.key.data(), sizeof key);
        return platform::Listener(
            [body](platform::Event& event) { body(nullptr, {Value(platform::Ref<platform::Object>(&event))}); }, key);
    }
    // Passing the identity on lets a listener made from another callback of the same owner and
    // method match this one.
    return platform::Listener(
        platform::WeakRef<platform::Object>(owner_.get()),
        [body](platform::Object* owner, platform::Event& event) {
            body(owner, {Value(platform::Ref<platform::Object>(&event))});
        },
        identity_);
}

// Two calls with the same function return two objects with equal identities, since the key is the
// function's address and the owner is null.
platform::Ref<Callback> callback(void (*function)()) {
    return platform::make<Callback>(
        nullptr, [function](platform::Object*, const Arguments&) { function(); return Value(); },
        detail::methodIdentity(nullptr, function));
}

platform::Ref<Callback> callback(void (*function)(const Arguments&)) {
    return platform::make<Callback>(
        nullptr, [function](platform::Object*, const Arguments& arguments) { function(arguments); return Value(); },
        detail::methodIdentity(nullptr, function));
}

platform::Ref<Callback> oneOffCallback(std::function<void(const Arguments&)> function) {
    return platform::make<Callback>([function = std::move(function)](const Arguments& arguments) {
        function(arguments);
        return Value();
    });
}

bool isFunction(const Value& value) { return static_cast<bool>(value.as<Callback>()); }

platform::Ref<Callback> functionOf(const Value& value) {
    if (value.isNullish()) return nullptr;
    platform::Ref<Callback> function = value.as<Callback>();
    // Only a truthy value throws; false or 0 counts as no function, just as null does.
    if (!function && value.toBoolean()) throw platform::TypeError("value is not a function: " + value.toString());
    return function;
}

void callVarsFunction(const platform::PlainObject& vars, std::string_view key, std::string_view paramsKey) {
    platform::Ref<Callback> function = functionOf(vars.get(key));
    if (!function) return;
    Value params = vars.get(paramsKey);
    if (platform::Ref<platform::Array> list = params.asArray()) {
        // A copy, so the function may change or replace the array in vars while it runs. Params
        // that are not an array are dropped and the function gets an empty list.
        Arguments arguments = list->items;
        function->call(arguments);
    } else {
        function->call({});
    }
}

}  // namespace tween
