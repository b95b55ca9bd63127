/*
 * Turns angles the short way round. onInitTween works out a start and an end for each key, and
 * initRotation shortens the difference before adding an ordinary property tween.
 */
#include "tween/plugins/short_rotation_plugin.h"

#include <cmath>
#include <numbers>

namespace tween::plugins {

using platform::Ref;
using platform::Value;

ShortRotationPlugin::ShortRotationPlugin() { propName = "shortRotation"; }

bool ShortRotationPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    if (value.isNumber()) return false;
    bool useRadians = value.isObject() && value.get("useRadians").looseEquals(Value(true));
    if (Ref<platform::PlainObject> angles = value.asPlainObject()) {
        for (const auto& [key, angle] : angles->entries()) {
            if (key == "useRadians") continue;
            double start = target->getProperty(key).toNumber();
            // A number is an absolute angle, while other values count from the current one: "30"
            // with a start of 20 ends at 50.
            double end = angle.isNumber() ? angle.toNumber() : start + angle.toNumber();
            initRotation(target, key, start, end, useRadians);
        }
    }
    return true;
}

void ShortRotationPlugin::initRotation(const Ref<platform::Object>& target, const std::string& name, double start,
                                       double end, bool useRadians) {
    double cap = useRadians ? std::numbers::pi * 2 : 360;
    double difference = std::fmod(end - start, cap);
    // The test holds when the difference is half a circle or more. From 10 to 350 it is 340, which
    // becomes -20, so the tween ends at -10.
    if (difference != std::fmod(difference, cap / 2)) difference = difference < 0 ? difference + cap : difference - cap;
    addTween(target, name, start, Value(start + difference), name);
    overwriteProps.push_back(name);
}

}  // namespace tween::plugins
