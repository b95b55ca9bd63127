/*
 * Holds the target's first visibility and writes either that or the wanted one on every change of
 * factor.
 */
#include "tween/plugins/visible_plugin.h"

namespace tween::plugins {

using platform::Ref;
using platform::Value;

VisiblePlugin::VisiblePlugin() {
    propName = "visible";
    overwriteProps = {"visible"};
}

bool VisiblePlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween& tween) {
    _target = target;
    _tween = platform::WeakRef<Tween>(&tween);
    _initVal = target->getProperty("visible").toBoolean();
    _visible = value.toBoolean();
    return true;
}

void VisiblePlugin::setChangeFactor(double factor) {
    Ref<Tween> tween = _tween.lock();
    if (!tween) platform::throwNullReference();
    // Time 0 counts as an end because a runBackwards tween has factor 1 there; an ease that
    // reaches 1 midway does not.
    bool atAnEnd = tween->cachedTime == tween->cachedDuration || tween->cachedTime == 0;
    _target->setProperty("visible", Value(factor == 1 && atAnEnd ? _visible : _initVal));
}

}  // namespace tween::plugins
