#pragma once
// The base of every tween plug-in. A plug-in takes over one vars key (its propName): when a
// tween initialises and the key is in the engine's plug-in table, the engine makes a new
// instance, offers it the key through onInitTween, and on acceptance drives the plug-in's
// changeFactor with the tween's eased progress on every render.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/properties.h"
#include "platform/core/value.h"
#include "tween/core/prop_tween.h"
#include "tween/property_lookup.h"
#include "tween/tween.h"

namespace tween::plugins {

class TweenPlugin : public platform::Object {
public:
    static constexpr double VERSION = 1.4;
    static constexpr double API = 1.0;

    TweenPlugin() = default;
    std::string className() const override { return "TweenPlugin"; }
    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }

    // Takes the key (true) or declines it (false: the engine tweens it as a plain property).
    virtual bool onInitTween(const platform::Ref<platform::Object>& target, const platform::Value& value, Tween& tween);
    // One property tween from start to end (a Number end, or a relative change); nothing when the
    // end is null or undefined or nothing changes.
    void addTween(const platform::Ref<platform::Object>& object, const std::string& propName, double start,
                  const platform::Value& end, const std::string& overwriteProp = "");
    void updateTweens(double factor);
    double changeFactor() const { return _changeFactor; }
    virtual void setChangeFactor(double factor);
    virtual void killProps(const PropertyLookup& lookup);

    // The engine's event hook: "onInitAllProps" (sorts the tween's list by priority first),
    // "onComplete", "onEnable", "onDisable". True when a hook of a plug-in with activeDisable ran.
    static bool onTweenEvent(const std::string& type, Tween& tween);
    // Registers plug-in classes under their property names, from the last to the first; null
    // entries (classes without an API) are skipped. Always true.
    static bool activate(std::initializer_list<PluginFactory> plugins);
    // The hook of that name, or null when the plug-in has none.
    const std::function<void()>* hook(const std::string& type) const;

    std::string propName;
    std::vector<std::string> overwriteProps;
    bool round = false;
    std::int32_t priority = 0;
    bool activeDisable = false;
    std::function<void()> onInitAllProps;
    std::function<void()> onComplete;
    std::function<void()> onEnable;
    std::function<void()> onDisable;
    std::vector<platform::Ref<core::PropTween>> _tweens;
    double _changeFactor = 0;
};

// The factory of a plug-in class for the engine's table: pluginClass<ShortRotationPlugin>().
template <class P>
PluginFactory pluginClass() {
    return [] { return platform::Ref<TweenPlugin>(platform::make<P>()); };
}

// Rounds half away from zero to a 32-bit integer, as plug-ins write rounded values.
double roundHalfAwayFromZero(double value);

}  // namespace tween::plugins
