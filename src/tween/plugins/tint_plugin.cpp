/*
 * Tweens a display object's colour transform field by field. TintPlugin and ColorTransformPlugin
 * each build an end transform in onInitTween, then call init, which records a start and a change
 * for the fields that differ. They share setChangeFactor, which writes those fields onto the
 * transform the object has at that moment.
 */
#include "tween/plugins/tint_plugin.h"

#include <algorithm>
#include <cmath>

namespace tween::plugins {

using platform::ColorTransform;
using platform::Ref;
using platform::Value;

// The order must match the names in _props, because fieldNamed pairs the two by index.
double ColorTransform::*const TintPlugin::fields[8] = {
    &ColorTransform::redMultiplier, &ColorTransform::greenMultiplier, &ColorTransform::blueMultiplier,
    &ColorTransform::alphaMultiplier, &ColorTransform::redOffset, &ColorTransform::greenOffset,
    &ColorTransform::blueOffset, &ColorTransform::alphaOffset};

double ColorTransform::*TintPlugin::fieldNamed(std::string_view name) {
    for (int i = 0; i < 8; ++i)
        if (name == _props[i]) return fields[i];
    return nullptr;
}

TintPlugin::TintPlugin() {
    propName = "tint";
    overwriteProps = {"tint"};
}

bool TintPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween& tween) {
    Ref<platform::DisplayObject> object = platform::as<platform::DisplayObject>(target);
    if (!object) return false;
    ColorTransform end;
    // With a null value or removeTint, end stays a default transform, so the tween leads back to
    // the untinted colours.
    if (!value.isNullish() && !tween.vars->get("removeTint").looseEquals(Value(true))) end.setColor(value.toUint());
    _transform = object;
    ColorTransform start = object->colorTransform();
    // Copying both alpha fields makes them equal in start and end, so init records no tween for
    // them and a tint leaves transparency alone.
    end.alphaMultiplier = start.alphaMultiplier;
    end.alphaOffset = start.alphaOffset;
    init(start, end);
    return true;
}

bool ColorTransformPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    Ref<platform::DisplayObject> object = platform::as<platform::DisplayObject>(target);
    if (!object) return false;
    _transform = object;
    ColorTransform start = object->colorTransform();
    ColorTransform end = start;
    Ref<platform::PlainObject> keys = value.asPlainObject();
    if (keys) {
        for (const auto& [key, v] : keys->entries()) {
            if (key == "tint" || key == "color") {
                if (!v.isNullish()) end.setColor(v.toUint());
            } else if (key == "tintAmount" || key == "exposure" || key == "brightness") {
                // These are applied after the loop, because tintAmount needs the multipliers and
                // offsets that the other keys have set.
                continue;
            } else if (double ColorTransform::*field = fieldNamed(key)) {
                end.*field = v.toNumber();
            } else {
                throw platform::ReferenceError("Property " + key + " not found on ColorTransform.");
            }
        }
    }
    // NaN marks an absent key. The chain below applies at most one adjustment, with tintAmount
    // ahead of exposure and exposure ahead of brightness.
    auto number = [&](const char* key) { return keys ? keys->get(key).toNumber() : std::nan(""); };
    auto setOffsets = [&](double value) { end.redOffset = end.greenOffset = end.blueOffset = value; };
    auto setMultipliers = [&](double value) { end.redMultiplier = end.greenMultiplier = end.blueMultiplier = value; };
    if (double amount = number("tintAmount"); !std::isnan(amount)) {
        // A tint of 0xFF0000 sets the multipliers to 0 and the red offset to 255, so this is 1. A
        // tintAmount of 0.4 then gives a red offset of 102 and multipliers of 0.6.
        double untinted = 1 - (end.redMultiplier + end.greenMultiplier + end.blueMultiplier) / 3;
        // With no tint to take a share of, the offsets stay (the ratio would divide by zero).
        if (untinted != 0) {
            double ratio = amount / untinted;
            end.redOffset *= ratio;
            end.greenOffset *= ratio;
            end.blueOffset *= ratio;
        }
        setMultipliers(1 - amount);
    } else if (double exposure = number("exposure"); !std::isnan(exposure)) {
        // An exposure of 1 is neutral; 1.5 adds 127.5 to each colour channel.
        setOffsets((exposure - 1) * 255);
        setMultipliers(1);
    } else if (double brightness = number("brightness"); !std::isnan(brightness)) {
        // A brightness of 1 is neutral. 0.5 halves the multipliers and adds nothing, while 1.5
        // halves them and adds 127.5, moving colours towards white.
        setOffsets(std::max(0.0, (brightness - 1) * 255));
        setMultipliers(1 - std::fabs(brightness - 1));
    }
    init(start, end);
    return true;
}

void TintPlugin::init(const ColorTransform& start, const ColorTransform& end) {
    for (int i = 7; i >= 0; --i) {
        double from = start.*fields[i];
        double to = end.*fields[i];
        if (from != to) _fieldTweens.push_back({fields[i], from, to - from});
    }
}

void TintPlugin::setChangeFactor(double factor) {
    if (!_transform) return;
    // Fields not tweened keep what the object has now (an alpha tween on the same object).
    ColorTransform current = _transform->colorTransform();
    for (std::size_t i = _fieldTweens.size(); i-- > 0;) {
        const FieldTween& t = _fieldTweens[i];
        // The value is worked out from the recorded start, not from the current field, so repeated
        // renders do not add up.
        current.*t.field = t.start + t.change * factor;
    }
    _transform->setColorTransform(current);
}

}  // namespace tween::plugins
