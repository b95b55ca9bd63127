/*
 * Steps a movie clip through whole frames by tweening a frame number and handing it to the clip.
 * onInitTween starts that number at the clip's current frame, and setChangeFactor updates it
 * before calling gotoAndStop. FrameLabelPlugin differs in how it finds the end frame and inherits
 * the rendering.
 */
#include "tween/plugins/frame_plugin.h"

#include <cmath>

namespace tween::plugins {

using platform::Ref;
using platform::Value;

FramePlugin::FramePlugin() {
    propName = "frame";
    // Both names are claimed because both plug-ins drive the same clip's current frame;
    // FrameLabelPlugin inherits this list.
    overwriteProps = {"frame", "frameLabel"};
    round = true;
}

FrameLabelPlugin::FrameLabelPlugin() { propName = "frameLabel"; }

const platform::PropertyTable& FramePlugin::classProperties() {
    static const platform::PropertyTable table(
        &TweenPlugin::classProperties(),
        {platform::numberProperty<FramePlugin, &FramePlugin::frameValue, &FramePlugin::setFrameValue>("frame")});
    return table;
}

bool FramePlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    Ref<platform::MovieClip> clip = platform::as<platform::MovieClip>(target);
    if (!clip || std::isnan(value.toNumber())) return false;
    _target = clip;
    frame = clip->currentFrame();
    addTween(Ref<platform::Object>(this), "frame", frame, value, "frame");
    return true;
}

void FramePlugin::setChangeFactor(double factor) {
    updateTweens(factor);
    _target->gotoAndStop(frame);
}

bool FrameLabelPlugin::onInitTween(const Ref<platform::Object>&, const Value& value, Tween& tween) {
    Ref<platform::MovieClip> clip = platform::as<platform::MovieClip>(tween.target);
    if (!clip) return false;
    _target = clip;
    frame = clip->currentFrame();
    std::string label = value.toString();
    int endFrame = frame;
    std::vector<platform::FrameLabel> labels = clip->currentLabels();
    for (std::size_t i = labels.size(); i-- > 0;) {
        if (labels[i].name == label) {
            endFrame = labels[i].frame;
            break;
        }
    }
    // A label that is not found leaves endFrame equal to frame, so no tween is added and renders
    // keep the clip stopped there.
    if (endFrame != frame) addTween(Ref<platform::Object>(this), "frame", frame, Value(endFrame), "frame");
    return true;
}

}  // namespace tween::plugins
