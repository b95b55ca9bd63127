#pragma once
// "autoAlpha": tweens alpha and makes the target invisible whenever its alpha is 0.

#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class AutoAlphaPlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    AutoAlphaPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void setChangeFactor(double factor) override;
    void killProps(const PropertyLookup& lookup) override;

    platform::Ref<platform::Object> _target;
    bool _ignoreVisible = false;
};

}  // namespace tween::plugins
