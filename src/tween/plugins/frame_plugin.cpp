#include "tween/plugins/frame_plugin.h"

#include <cmath>

namespace tween::plugins {

using platform::Ref;
using platform::Value;

FramePlugin::FramePlugin() {
    propName = "frame";
    overwriteProps = {"frame", "frameLabel"};
    round = true;
}

FrameLabelPlugin::FrameLabelPlugin() { propName = "frameLabel"; }

void FramePlugin::tweenFrame(const Value& end) {
    if (end.isNullish()) return;
    double change = end.isNumber() ? end.toNumber() - frame : end.toNumber();
    if (change == 0) return;
    frameMoves_ = true;
    frameStart_ = frame;
    frameChange_ = change;
}

void FramePlugin::killProps(const PropertyLookup& lookup) {
    TweenPlugin::killProps(lookup);
    if (lookup.has("frame")) frameMoves_ = false;
}

bool FramePlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    Ref<platform::MovieClip> clip = platform::as<platform::MovieClip>(target);
    if (!clip || std::isnan(value.toNumber())) return false;
    _target = clip;
    frame = clip->currentFrame();
    tweenFrame(value);
    return true;
}

void FramePlugin::setChangeFactor(double factor) {
    updateTweens(factor);
    if (frameMoves_) {
        double value = frameStart_ + frameChange_ * factor;
        frame = platform::toInt32(round ? roundHalfAwayFromZero(value) : value);
    }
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
    if (endFrame != frame) tweenFrame(Value(endFrame));
    return true;
}

}  // namespace tween::plugins
