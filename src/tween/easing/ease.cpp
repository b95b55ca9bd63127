/*
 * Wraps plain ease functions as callback values that unbox four numbers and box the result, and
 * shares one wrapper per function through a static cache.
 */
#include "tween/easing/ease.h"

#include <unordered_map>

namespace tween::easing {

using platform::Value;

EaseCallback::EaseCallback(EaseFunction function)
    : Callback(nullptr,
               [function](platform::Object*, const Arguments& a) {
                   return Value(function(a.at(0).toNumber(), a.at(1).toNumber(), a.at(2).toNumber(), a.at(3).toNumber()));
               },
               detail::methodIdentity(nullptr, function)),
      function_(function) {}

Value ease(EaseFunction function) {
    static std::unordered_map<EaseFunction, platform::Ref<EaseCallback>> cache;
    // operator[] inserts a null Ref for a new function, which the next line fills.
    platform::Ref<EaseCallback>& entry = cache[function];
    if (!entry) entry = platform::make<EaseCallback>(function);
    return Value(entry);
}

}  // namespace tween::easing
