#pragma once
// The base of the filter plug-ins: finds the filter of its class on a display object (or adds
// one with start values of its own), tweens the listed properties, and writes the filter back
// into the object's list on every render. Options of the value object: "index", "addFilter",
// "remove" (take the filter off when the tween completes).

#include <string>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/display/filters.h"
#include "tween/plugins/tween_plugin.h"

namespace tween::plugins {

class FilterPlugin : public TweenPlugin {
public:
    static constexpr double VERSION = 2.03;
    static constexpr double API = 1.0;
    using FilterTest = bool (*)(const platform::BitmapFilter*);

    void setChangeFactor(double factor) override;
    void initFilter(const platform::Value& props, const platform::Ref<platform::BitmapFilter>& defaultFilter,
                    const std::vector<std::string>& propNames);
    void onCompleteTween();

    std::int32_t _index = -1;
    bool _remove = false;
    platform::Ref<platform::DisplayObject> _target;
    // Whether a filter is of the class this plug-in handles.
    FilterTest _type = nullptr;
    platform::Ref<platform::BitmapFilter> _filter;

protected:
    // Starts the preparation common to the subclasses: the target and the filter class.
    void setTarget(const platform::Ref<platform::Object>& target, FilterTest type);
    // The last filter of the handled class in the list, or -1.
    std::int32_t lastOfType(const platform::FilterList& filters) const;
};

template <class F>
bool isFilter(const platform::BitmapFilter* filter) {
    return dynamic_cast<const F*>(filter) != nullptr;
}

// Start values of an added filter: the value's quality when not 0 (else 2) and strength when
// neither 0 nor NaN (else 1).
std::int32_t filterQuality(const platform::Value& value);
double filterStrength(const platform::Value& value);

class BlurFilterPlugin : public FilterPlugin {
public:
    static const std::vector<std::string> _propNames;
    BlurFilterPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
};

class GlowFilterPlugin : public FilterPlugin {
public:
    static const std::vector<std::string> _propNames;
    GlowFilterPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
};

class DropShadowFilterPlugin : public FilterPlugin {
public:
    static const std::vector<std::string> _propNames;
    DropShadowFilterPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
};

class BevelFilterPlugin : public FilterPlugin {
public:
    static const std::vector<std::string> _propNames;
    BevelFilterPlugin();
    bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween) override;
};

}  // namespace tween::plugins
