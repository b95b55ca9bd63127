/*
 * Moves an array's numbers in place towards those of a second array. init records a start and a
 * change for elements that differ, and setChangeFactor writes start + change * factor back into
 * the same array.
 */
#include "tween/plugins/end_array_plugin.h"

namespace tween::plugins {

using platform::Ref;
using platform::Value;

EndArrayPlugin::EndArrayPlugin() {
    propName = "endArray";
    overwriteProps = {"endArray"};
}

bool EndArrayPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    Ref<platform::Array> start = platform::as<platform::Array>(target);
    Ref<platform::Array> end = value.asArray();
    if (!start || !end) return false;
    init(start, end);
    return true;
}

// Entries are appended to _info without clearing it, so a second call adds to what an earlier one
// recorded.
void EndArrayPlugin::init(const Ref<platform::Array>& start, const Ref<platform::Array>& end) {
    _a = start;
    for (std::size_t i = end->items.size(); i-- > 0;) {
        Value from = start->at(i);
        Value to = end->at(i);
        if (from.looseEquals(to) || from.isNullish()) continue;
        _info.emplace_back(static_cast<std::uint32_t>(i), from.toNumber(), to.toNumber() - from.toNumber());
    }
}

void EndArrayPlugin::setChangeFactor(double factor) {
    for (std::size_t i = _info.size(); i-- > 0;) {
        const ArrayTweenInfo& info = _info[i];
        double value = info.start + info.change * factor;
        // With start 10 and change 5, a factor of 0.5 gives 12.5, stored as 13 when round is set.
        _a->put(info.index, round ? Value(static_cast<std::int32_t>(roundHalfAwayFromZero(value))) : Value(value));
    }
}

}  // namespace tween::plugins
