#pragma once
// "volume": tweens the volume of the target's sound transform and assigns the transform back on
// every render. A target with a "volume" of its own (a SoundTransform), or without a
// "soundTransform", is declined and "volume" is tweened as its plain property.

#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class VolumePlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    VolumePlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void setChangeFactor(double factor) override;

    platform::Ref<platform::Object> _target;
    platform::Ref<platform::Object> _st;
};

}  // namespace tween::plugins
