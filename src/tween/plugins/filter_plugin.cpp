/*
 * Finds or adds the filter that a tween drives on a display object, and keeps it in the object's
 * filter list while the tween runs. The subclasses' onInitTween calls setTarget first, because
 * initFilter reads _target and _type, then hands initFilter a default filter and the property
 * names. initFilter picks the slot, keeps the filter in _filter and queues its changes in _tweens.
 * setChangeFactor applies those and puts _filter back at _index, which it looks up again when the
 * list has changed.
 */
#include "tween/plugins/filter_plugin.h"

#include <algorithm>
#include <cmath>

#include "tween/plugins/hex_colors_plugin.h"

namespace tween::plugins {

using platform::BitmapFilter;
using platform::FilterList;
using platform::Ref;
using platform::Value;

std::int32_t filterQuality(const Value& value) {
    std::int32_t quality = value.isNullish() ? 0 : platform::toInt32(value.get("quality").toNumber());
    // The zero test follows the integer conversion, so a fraction such as 0.5 that truncates to 0
    // also gives 2.
    return quality != 0 ? quality : 2;
}

double filterStrength(const Value& value) {
    double strength = value.isNullish() ? 0 : value.get("strength").toNumber();
    // NaN compares unequal to 0, so it needs its own test to fall back to 1.
    return strength != 0 && !std::isnan(strength) ? strength : 1;
}

namespace {
bool flag(const Value& value, const char* key) { return !value.isNullish() && value.get(key).toBoolean(); }

// Whether `props` names the key: a vars object's own key, or a property of a filter given as
// the value.
bool hasKey(const Value& props, const std::string& key) {
    Ref<platform::Object> object = props.asObject();
    return object && object->hasOwnProperty(key);
}
}  // namespace

// A target that is not a display object throws here instead of making onInitTween return false, so
// code after this call can rely on _target.
void FilterPlugin::setTarget(const Ref<platform::Object>& target, FilterTest type) {
    _target = platform::as<platform::DisplayObject>(target);
    if (!_target) platform::throwNullReference();
    _type = type;
}

// An empty slot never matches, since dynamic_cast of a null pointer gives null. For a blur
// plug-in, the list blur, glow, blur gives 2.
std::int32_t FilterPlugin::lastOfType(const FilterList& filters) const {
    for (std::size_t i = filters.size(); i-- > 0;)
        if (_type(filters[i].get())) return static_cast<std::int32_t>(i);
    return -1;
}

void FilterPlugin::initFilter(const Value& props, const Ref<BitmapFilter>& defaultFilter,
                              const std::vector<std::string>& propNames) {
    if (props.isNullish()) platform::throwNullReference();
    FilterList filters = _target->filters();
    // When the value is itself a filter, an empty object stands in for the options. Its properties
    // then serve purely as end values, and "index", "addFilter" and "remove" have no effect.
    Value options = props.as<BitmapFilter>() ? Value::object() : props;
    Value index = options.get("index");
    auto size = static_cast<std::int32_t>(filters.size());
    // Without an index, a list that lacks this class gives -1, which counts as outside below and
    // so leads to adding the default filter.
    _index = index.isNullish() ? lastOfType(filters) : index.toInt();
    // An index past the end (or before the start) adds at the end: the list keeps no holes.
    bool outside = _index < 0 || _index >= size;
    // An index at a filter of another class adds one of this class rather than tweening that one.
    bool otherClass = !outside && filters[_index] && !_type(filters[_index].get());
    if (outside || !filters[_index] || otherClass || options.get("addFilter").looseEquals(Value(true))) {
        // Without an index, or with one at a filter of another class, the new filter goes at the
        // end. With two filters, an index of 5 is clamped to 2 and also appends; an empty slot
        // inside the list is filled where it is.
        _index = index.isNullish() || otherClass ? size : std::clamp(index.toInt(), 0, size);
        if (_index == size) filters.push_back(defaultFilter);
        else filters[_index] = defaultFilter;
        _target->setFilters(filters);
    }
    // The tweens below change this same object, which setChangeFactor later puts back into the
    // list.
    _filter = filters[_index];
    if (options.get("remove").looseEquals(Value(true))) {
        _remove = true;
        // The callback holds a plain this pointer, so it must not run once the plug-in has been
        // destroyed.
        onComplete = [this] { onCompleteTween(); };
    }
    for (std::size_t i = propNames.size(); i-- > 0;) {
        const std::string& name = propNames[i];
        // Properties the value leaves out get no tween, so an existing filter keeps its own
        // settings for them.
        if (!hasKey(props, name)) continue;
        Value end = props.get(name);
        Value current = _filter->getProperty(name);
        if (current.looseEquals(end)) continue;
        if (name == "color" || name == "highlightColor" || name == "shadowColor") {
            // A colour cannot move as one number without its channels running into each other, so
            // a HexColorsPlugin drives it. The node starts at 0 with a change of 1, which passes
            // the factor on as it is.
            auto colors = platform::make<HexColorsPlugin>();
            colors->initColor(_filter, name, current.toUint(), end.toUint());
            _tweens.push_back(platform::make<core::PropTween>(colors, "changeFactor", 0, 1, name, false));
        } else if (name == "quality" || name == "inner" || name == "knockout" || name == "hideObject") {
            // These are set at once, as they are switches or a small pass count with no useful
            // values in between.
            _filter->setProperty(name, end);
        } else {
            addTween(_filter, name, current.toNumber(), end, name);
        }
    }
}

void FilterPlugin::setChangeFactor(double factor) {
    // The list is fetched anew on every render, so filters that other code added or changed in the
    // meantime are kept.
    FilterList filters = _target->filters();
    for (std::size_t i = _tweens.size(); i-- > 0;) {
        const core::PropTween& node = *_tweens[i];
        // The values must reach _filter before setFilters below, or the object would show those of
        // the previous render.
        node.write(node.start + node.change * factor);
    }
    auto size = static_cast<std::int32_t>(filters.size());
    // The size test comes first so that a shortened list is not read past its end. If the list was
    // emptied, nothing is found, _index becomes 0 and _filter is appended.
    if (_index >= size || !_type(filters[_index].get())) {
        // Other code changed the list: find the slot again, or add at the end.
        std::int32_t found = lastOfType(filters);
        _index = found >= 0 ? found : size;
    }
    if (_index == size) filters.push_back(_filter);
    else filters[_index] = _filter;
    _target->setFilters(filters);
}

void FilterPlugin::onCompleteTween() {
    if (!_remove) return;
    FilterList filters = _target->filters();
    auto size = static_cast<std::int32_t>(filters.size());
    // The slot is checked again because the list may have changed since the last render. The match
    // is by class, not by identity with _filter; when there is none, nothing is erased.
    std::int32_t at = _index < size && _type(filters[_index].get()) ? _index : lastOfType(filters);
    if (at >= 0) filters.erase(filters.begin() + at);
    _target->setFilters(filters);
}

const std::vector<std::string> BlurFilterPlugin::_propNames = {"blurX", "blurY", "quality"};
const std::vector<std::string> GlowFilterPlugin::_propNames = {"color",    "alpha",   "blurX", "blurY",
                                                               "strength", "quality", "inner", "knockout"};
const std::vector<std::string> DropShadowFilterPlugin::_propNames = {
    "distance", "angle", "color", "alpha", "blurX", "blurY", "strength", "quality", "inner", "knockout", "hideObject"};
const std::vector<std::string> BevelFilterPlugin::_propNames = {
    "distance", "angle", "highlightColor", "highlightAlpha", "shadowColor", "shadowAlpha", "blurX", "blurY", "strength",
    "quality"};

BlurFilterPlugin::BlurFilterPlugin() {
    propName = "blurFilter";
    overwriteProps = {"blurFilter"};
}

GlowFilterPlugin::GlowFilterPlugin() {
    propName = "glowFilter";
    overwriteProps = {"glowFilter"};
}

DropShadowFilterPlugin::DropShadowFilterPlugin() {
    propName = "dropShadowFilter";
    overwriteProps = {"dropShadowFilter"};
}

BevelFilterPlugin::BevelFilterPlugin() {
    propName = "bevelFilter";
    overwriteProps = {"bevelFilter"};
}

bool BlurFilterPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    setTarget(target, &isFilter<platform::BlurFilter>);
    // An added blur starts at 0 in both directions, so it has no visible effect until the tween
    // raises it.
    initFilter(value, platform::make<platform::BlurFilter>(0, 0, filterQuality(value)), _propNames);
    return true;
}

bool GlowFilterPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    setTarget(target, &isFilter<platform::GlowFilter>);
    // Alpha 0 hides an added glow at the start. Strength, quality and the flags come from the
    // value, so they already hold when the tween begins.
    initFilter(value,
               platform::make<platform::GlowFilter>(0xFFFFFF, 0, 0, 0, filterStrength(value), filterQuality(value),
                                                    flag(value, "inner"), flag(value, "knockout")),
               _propNames);
    return true;
}

bool DropShadowFilterPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    setTarget(target, &isFilter<platform::DropShadowFilter>);
    initFilter(value,
               platform::make<platform::DropShadowFilter>(0, 45, 0x000000, 0, 0, 0, 1, filterQuality(value),
                                                          flag(value, "inner"), flag(value, "knockout"),
                                                          flag(value, "hideObject")),
               _propNames);
    return true;
}

bool BevelFilterPlugin::onInitTween(const Ref<platform::Object>& target, const Value& value, Tween&) {
    setTarget(target, &isFilter<platform::BevelFilter>);
    // Here strength 0 is what hides an added bevel: its alphas start at 0.5 and its blurs at 2.
    initFilter(value,
               platform::make<platform::BevelFilter>(0, 0, 0xFFFFFF, 0.5, 0x000000, 0.5, 2, 2, 0, filterQuality(value),
                                                     "inner", false),
               _propNames);
    return true;
}

}  // namespace tween::plugins
