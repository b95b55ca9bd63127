#pragma once
// "roundProps": a list of property names; whatever tweens them in the same tween (a plain
// property tween, or a plug-in) ends up writing whole numbers.

#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class RoundPropsPlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    RoundPropsPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    // Takes over (or sets rounding on) what drives each listed name, once every key is set up.
    void _initAllProps();
    void _removePropTween(const platform::Ref<core::PropTween>& node);
    void add(const platform::Ref<platform::Object>& object, const std::string& propName, double start, double change);

    platform::WeakRef<Tween> _tween;
};

}  // namespace tween::plugins
