/*
 * Lets the base class tween the volume on the target's sound transform object, then hands that
 * object back to the target.
 */
#include "tween/plugins/volume_plugin.h"

#include <cmath>

namespace tween::plugins {

using platform::Ref;
using platform::Value;

VolumePlugin::VolumePlugin() {
    propName = "volume";
    overwriteProps = {"volume"};
}

bool VolumePlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    if (std::isnan(value.toNumber()) || target->hasOwnProperty("volume") || !target->hasOwnProperty("soundTransform"))
        return false;
    _target = target;
    _st = target->getProperty("soundTransform").asObject();
    if (!_st) platform::throwNullReference();
    addTween(_st, "volume", _st->getProperty("volume").toNumber(), value, "volume");
    return true;
}

void VolumePlugin::setChangeFactor(double factor) {
    updateTweens(factor);
    // updateTweens has to run first, since it puts the new volume into _st, the object assigned
    // here.
    _target->setProperty("soundTransform", Value(_st));
}

}  // namespace tween::plugins
