#pragma once
// "visible": sets the target's visibility at the very end of the tween (or at time 0 with a
// factor of 1); before that the target keeps the visibility it had.

#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class VisiblePlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    VisiblePlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void setChangeFactor(double factor) override;

    platform::Ref<platform::Object> _target;
    platform::WeakRef<Tween> _tween;
    bool _visible = false;
    bool _initVal = false;
};

}  // namespace tween::plugins
