#pragma once
// "shortRotation": {"rotation": angle} turns to the angle the short way (less than half a
// circle either way); "useRadians": true for angles in radians.

#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class ShortRotationPlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    ShortRotationPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void initRotation(const platform::Ref<platform::Object>& target, const std::string& propName, double start,
                      double end, bool useRadians = false);
};

}  // namespace tween::plugins
