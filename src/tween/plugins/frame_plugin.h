#pragma once
// "frame": sends a movie clip through the whole frames from its current frame to the given one,
// stopped at each. "frameLabel" (FrameLabelPlugin) ends on the frame of a label of the current
// scene; a label the scene lacks leaves the clip where it is.

#include "platform/movie_clip.h"
#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class FramePlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    FramePlugin();
    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void setChangeFactor(double factor) override;

    double frameValue() const { return frame; }
    void setFrameValue(double value) { frame = platform::toInt32(value); }

    std::int32_t frame = 0;
    platform::Ref<platform::MovieClip> _target;
};

class FrameLabelPlugin : public FramePlugin {
public:
    static constexpr double API = 1.0;
    FrameLabelPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
};

}  // namespace tween::plugins
