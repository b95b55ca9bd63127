#pragma once
// Building vars objects in code: vars({{"x", 100}, {"ease", ease(Expo::easeOut)},
// {"onComplete", callback(this, &Panel::slidIn)}}). Keys keep the order given.

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/core/value.h"

namespace tween {

inline platform::Ref<platform::PlainObject> vars(std::initializer_list<std::pair<std::string_view, platform::Value>> entries = {}) {
    auto object = platform::make<platform::PlainObject>();
    for (const auto& [key, value] : entries) object->set(key, value);
    return object;
}

// An array value: params({1, 2}) for "onCompleteParams".
inline platform::Value params(std::initializer_list<platform::Value> items) {
    return platform::Value(platform::make<platform::Array>(std::vector<platform::Value>(items)));
}

}  // namespace tween
