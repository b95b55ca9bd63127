/*
 * Moves target properties along chained quadratic curves. Both plug-ins hand their points to init,
 * which builds one list of values per property and has parseBeziers turn it into segments.
 * setChangeFactor then picks a segment from the overall progress and writes the interpolated
 * value. With orientation on, it calls itself again for a slightly later progress, with _future
 * standing in for the target, and derives the rotation from the difference.
 */
#include "tween/plugins/bezier_plugin.h"

#include <cmath>

namespace tween::plugins {

using platform::Ref;
using platform::Value;

BezierPlugin::BezierPlugin() { propName = "bezier"; }

BezierThroughPlugin::BezierThroughPlugin() { propName = "bezierThrough"; }

bool BezierPlugin::onInitTween(const Ref<platform::Object>&, const Value& value, Tween& tween) {
    Ref<platform::Array> points = value.asArray();
    if (!points) return false;
    init(tween, points, false);
    return true;
}

bool BezierThroughPlugin::onInitTween(const Ref<platform::Object>&, const Value& value, Tween& tween) {
    Ref<platform::Array> points = value.asArray();
    if (!points) return false;
    init(tween, points, true);
    return true;
}

namespace {

// A point value: a number as is, anything else relative to the current value.
double pointValue(const Value& value, double current) { return value.isNumber() ? value.toNumber() : current + value.toNumber(); }

// Reads the entry by position. A NaN addDegrees and a NaN or zero lookAhead may be stored, since
// setChangeFactor replaces them with 0 and 0.01.
BezierPlugin::OrientEntry orientEntryOf(const Value& value) {
    BezierPlugin::OrientEntry entry;
    entry.x = value.at(0).toString();
    entry.y = value.at(1).toString();
    entry.rotation = value.at(2).toString();
    entry.addDegrees = value.at(3).toNumber();
    entry.lookAhead = value.at(4).toNumber();
    return entry;
}

}  // namespace

void BezierPlugin::init(Tween& tween, const Ref<platform::Array>& points, bool through) {
    _target = tween.target;
    Ref<platform::PlainObject> keys = tween.vars;
    // With isTV set, the property keys are read from the nested exposedVars object instead.
    if (keys->get("isTV").looseEquals(Value(true))) keys = keys->get("exposedVars").asPlainObject();
    if (!keys) platform::throwNullReference();

    Value orient = keys->get("orientToBezier");
    if (orient.looseEquals(Value(true))) {
        _orientData = {OrientEntry{"x", "y", "rotation", 0, 0.01}};
        _orient = true;
    } else if (Ref<platform::Array> entries = orient.asArray()) {
        _orientData.clear();
        for (const Value& entry : entries->items) _orientData.push_back(orientEntryOf(entry));
        _orient = true;
    }

    NameMap<std::vector<double>> values;
    for (const Value& point : points->items) {
        Ref<platform::PlainObject> object = point.asPlainObject();
        // Points that are not plain objects are skipped.
        if (!object) continue;
        for (const auto& [key, value] : object->entries()) {
            double current = _target->getProperty(key).toNumber();
            // Each list begins with the target's current value, so the path starts where the
            // target is: x at 0 with points 100 and 200 gives [0, 100, 200].
            if (!values.has(key)) values.set(key, {current});
            values.find(key)->push_back(pointValue(value, current));
        }
    }
    for (const auto& [key, list] : values.entries()) {
        overwriteProps.push_back(key);
        Value end = keys->get(key);
        if (end.isNullish()) continue;
        // An ordinary end value of the same tween becomes the last point of the path.
        values.find(key)->push_back(pointValue(end, _target->getProperty(key).toNumber()));
        // The ordinary tween of this property is removed and its key erased from the vars, so that
        // it does not compete with the path for the same property.
        PropertyLookup one;
        one.set(key, Value(true));
        tween.killVars(one, false);
        keys->erase(key);
    }
    _beziers = parseBeziers(values, through);
}

// Turns each list of values into segments that share their joints. A list with fewer than two
// values yields no segments, and setChangeFactor skips it.
BezierPlugin::SegmentLists BezierPlugin::parseBeziers(const NameMap<std::vector<double>>& props, bool through) {
    SegmentLists all;
    for (const auto& [key, a] : props.entries()) {
        std::vector<Segment> segments;
        std::size_t count = a.size();
        if (count == 2) {
            // The control sits midway, which makes the motion linear: [0, 100] gives {0, 50, 100}.
            segments.push_back({a[0], (a[0] + a[1]) / 2, a[1]});
        } else if (through && count >= 3) {
            // The first control is derived from the neighbours of the second value: [0, 100, 200]
            // gives 100 - 200 / 4 = 50.
            segments.push_back({a[0], a[1] - (a[2] - a[0]) / 4, a[1]});
            for (std::size_t i = 1; i + 1 < count; ++i) {
                double previousControl = segments[i - 1].control;
                // Reflects the previous control across the joint so the direction carries on
                // smoothly: a joint at 100 after a control of 50 gives 150.
                segments.push_back({a[i], a[i] + (a[i] - previousControl), a[i + 1]});
            }
        } else if (count == 3) {
            segments.push_back({a[0], a[1], a[2]});
        } else if (count >= 4) {
            // Inner values act as controls and the curves join at their midpoints: [0, 10, 20, 30]
            // gives {0, 10, 15} and {15, 20, 30}.
            segments.push_back({a[0], a[1], (a[1] + a[2]) / 2});
            for (std::size_t i = 2; i + 3 <= count; ++i)
                segments.push_back({segments.back().end, a[i], (a[i] + a[i + 1]) / 2});
            segments.push_back({segments.back().end, a[count - 2], a[count - 1]});
        }
        all.set(key, std::move(segments));
    }
    return all;
}

void BezierPlugin::setChangeFactor(double factor) {
    _changeFactor = factor;
    // Writes the stored end values directly, so the path finishes exactly on them without
    // interpolation error.
    if (factor == 1) {
        for (const auto& [key, segments] : _beziers.entries())
            if (!segments.empty()) _target->setProperty(key, Value(segments.back().end));
    } else {
        for (const auto& [key, segments] : _beziers.entries()) {
            if (segments.empty()) continue;
            double count = static_cast<double>(segments.size());
            // Progress below 0 or above 1 stays on the first or last segment and extrapolates;
            // testing for negatives first also avoids converting one to an unsigned index.
            std::size_t i = factor < 0 ? 0
                            : factor >= 1 ? segments.size() - 1
                                          : static_cast<std::size_t>(count * factor);
            // Progress within the segment: with two segments and factor 0.75, i is 1 and t is
            // (0.75 - 0.5) * 2 = 0.5.
            double t = (factor - static_cast<double>(i) * (1 / count)) * count;
            const Segment& s = segments[i];
            double value = s.start + t * (2 * (1 - t) * (s.control - s.start) + t * (s.end - s.start));
            _target->setProperty(key, Value(round ? roundHalfAwayFromZero(value) : value));
        }
    }
    if (!_orient) return;

    // The current positions are noted before _target is redirected, as they are the base points
    // for the direction.
    std::vector<std::pair<double, double>> noted(_orientData.size());
    for (std::size_t i = _orientData.size(); i-- > 0;)
        noted[i] = {_target->getProperty(_orientData[i].x).toNumber(), _target->getProperty(_orientData[i].y).toNumber()};
    Ref<platform::Object> realTarget = _target;
    bool realRound = round;
    // The nested calls write to _future, leaving the real target in place. Rounding is off so the
    // angle comes from exact look-ahead values, and _orient is off to stop endless recursion.
    _target = _future;
    round = false;
    _orient = false;
    for (std::size_t i = _orientData.size(); i-- > 0;) {
        const OrientEntry& entry = _orientData[i];
        // A look-ahead of zero would compare a position with itself and give no direction.
        double lookAhead = entry.lookAhead == 0 || std::isnan(entry.lookAhead) ? 0.01 : entry.lookAhead;
        setChangeFactor(factor + lookAhead);
        double dx = _future->get(entry.x).toNumber() - noted[i].first;
        double dy = _future->get(entry.y).toNumber() - noted[i].second;
        double add = std::isnan(entry.addDegrees) ? 0 : entry.addDegrees;
        // Equal positive dx and dy give 45 degrees; with addDegrees 90 the rotation becomes 135.
        realTarget->setProperty(entry.rotation, Value(std::atan2(dy, dx) * _RAD2DEG + add));
    }
    _target = realTarget;
    round = realRound;
    _orient = true;
}

void BezierPlugin::killProps(const PropertyLookup& lookup) {
    // Without its segments a property is no longer written by setChangeFactor; the remaining
    // properties keep moving.
    for (const auto& [key, unused] : lookup.entries()) _beziers.erase(key);
    TweenPlugin::killProps(lookup);
}

}  // namespace tween::plugins
