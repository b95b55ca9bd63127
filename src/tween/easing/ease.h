#pragma once
// An ease maps elapsed time to progress: (t, b, c, d) -> the value at time t of a change from b
// by c over the duration d. The engine calls every ease as (time, 0, 1, duration).

#include "platform/core/value.h"
#include "tween/callback.h"

namespace tween::easing {

using EaseFunction = double (*)(double t, double b, double c, double d);

// An ease as a function value for vars "ease". The engine calls such an ease directly, without
// boxing its arguments.
class EaseCallback : public Callback {
public:
    explicit EaseCallback(EaseFunction function);
    EaseFunction function() const { return function_; }

private:
    EaseFunction function_;
};

// The ease as a value, one object per function: ease(Expo::easeOut).
platform::Value ease(EaseFunction function);

}  // namespace tween::easing
