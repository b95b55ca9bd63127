#pragma once
// "frame": sends a movie clip through the whole frames from its current frame to the given one,
// stopped at each. "frameLabel" (FrameLabelPlugin) ends on the frame of a label of the current
// scene; a label the scene lacks leaves the clip where it is.

#include "platform/display/movie_clip.h"
#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class FramePlugin : public TweenPlugin {
public:
    static constexpr double API = 1.0;
    FramePlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
    void setChangeFactor(double factor) override;
    void killProps(const PropertyLookup& lookup) override;

    std::int32_t frame = 0;
    platform::Ref<platform::MovieClip> _target;

protected:
    // The plug-in tweens its own frame number (kept here rather than as a property tween of
    // itself, which would be a reference cycle).
    void tweenFrame(const platform::Value& end);

private:
    bool frameMoves_ = false;
    double frameStart_ = 0;
    double frameChange_ = 0;
};

class FrameLabelPlugin : public FramePlugin {
public:
    static constexpr double API = 1.0;
    FrameLabelPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
};

}  // namespace tween::plugins
