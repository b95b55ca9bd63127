/*
 * Drives alpha through an inner tween and derives "visible" from it on each update, until
 * killProps is given "visible".
 */
#include "tween/plugins/auto_alpha_plugin.h"

namespace tween::plugins {

using platform::Ref;
using platform::Value;

AutoAlphaPlugin::AutoAlphaPlugin() {
    propName = "autoAlpha";
    overwriteProps = {"alpha", "visible"};
}

bool AutoAlphaPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    _target = target;
    addTween(target, "alpha", target->getProperty("alpha").toNumber(), value, "alpha");
    return true;
}

void AutoAlphaPlugin::setChangeFactor(double factor) {
    updateTweens(factor);
    // Must follow updateTweens, because it reads alpha back from the target: 0 hides it, while
    // 0.01 keeps it visible.
    if (!_ignoreVisible) _target->setProperty("visible", Value(_target->getProperty("alpha").toNumber() != 0));
}

void AutoAlphaPlugin::killProps(const PropertyLookup& lookup) {
    TweenPlugin::killProps(lookup);
    // Once another tween drives "visible", this one leaves it alone.
    _ignoreVisible = lookup.has("visible");
}

}  // namespace tween::plugins
