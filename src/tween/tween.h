#pragma once
// Tween: changes numeric properties of any object over time, configured by a settings object
// (`vars`): a Number value is an end value, a String a change relative to the start value.
// Every tween runs by itself on one of two root timelines (seconds or frames), advanced by one
// per-frame driver; callers keep no reference unless they want to change or kill the tween.
//
// Tweens are made only through the static creators (create, to, from, delayedCall), which place
// the tween on its timeline and give it its first render once it is fully built.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/string_hash.h"
#include "platform/events/event_dispatcher.h"
#include "tween/callback.h"
#include "tween/core/prop_tween.h"
#include "tween/core/simple_timeline.h"
#include "tween/core/tween_core.h"
#include "tween/easing/ease.h"
#include "tween/master_list.h"
#include "tween/property_lookup.h"

namespace tween {

namespace plugins {
class TweenPlugin;
}

using PluginFactory = platform::Ref<plugins::TweenPlugin> (*)();
using PluginEventHook = bool (*)(const std::string& type, class Tween& tween);

class Tween : public core::TweenCore {
protected:
    // Only the creators construct tweens.
    struct Construct {
        explicit Construct() = default;
    };

public:
    static constexpr double version = 11.698;

    Tween(Construct, platform::Ref<platform::Object> target, double duration, platform::Ref<platform::PlainObject> vars);
    std::string className() const override { return "Tween"; }

    // new Tween(target, duration, vars). A null target throws Error "Cannot tween a null object.".
    static platform::Ref<Tween> create(const platform::Ref<platform::Object>& target, double duration,
                                       platform::Ref<platform::PlainObject> vars);
    static platform::Ref<Tween> to(const platform::Ref<platform::Object>& target, double duration,
                                   platform::Ref<platform::PlainObject> vars);
    // From the vars values to the current ones. Changes the caller's vars object.
    static platform::Ref<Tween> from(const platform::Ref<platform::Object>& target, double duration,
                                     platform::Ref<platform::PlainObject> vars);
    // The vars of a delayed call: a zero-length tween whose target is its callback.
    static platform::Ref<platform::PlainObject> delayedCallVars(double delay, const platform::Ref<Callback>& onComplete,
                                                                platform::Value onCompleteParams, bool useFrames);
    static platform::Ref<Tween> delayedCall(double delay, const platform::Ref<Callback>& onComplete,
                                            platform::Value onCompleteParams = platform::Value::null(),
                                            bool useFrames = false);
    static void killTweensOf(const platform::Ref<platform::Object>& target, bool complete = false,
                             const platform::Ref<platform::PlainObject>& vars = nullptr);
    // A delayed call's target is its function, so this is killTweensOf.
    static void killDelayedCallsTo(const platform::Ref<platform::Object>& function, bool complete = false,
                                   const platform::Ref<platform::PlainObject>& vars = nullptr) {
        killTweensOf(function, complete, vars);
    }
    // The default ease: 1 - (1 - t/d)^2; b and c are ignored.
    static double easeOut(double t, double b, double c, double d);
    static void initClass();
    // Sets the engine up once (the root timelines, the overwrite manager): the first tween does.
    static void ensureClassInit();
    // The per-frame driver.
    static void updateAll();

    void renderTime(double time, bool suppressEvents = false, bool force = false) override;
    void invalidate() override;
    bool setEnabled(bool enabled, bool ignoreTimeline = false) override;
    virtual void init();
    // Stops tweening the named properties; returns whether a plug-in's disabling changed values.
    virtual bool killVars(const PropertyLookup& vars, bool permanent = true);
    double easeProxy(double t, double b, double c, double d);

    // Statics of the engine.
    static std::unordered_map<std::string, PluginFactory, platform::StringHash, std::equal_to<>> plugins;
    static PluginEventHook onPluginEvent;
    static easing::EaseFunction defaultEase;
    static platform::Ref<core::SimpleTimeline> rootTimeline;
    static platform::Ref<core::SimpleTimeline> rootFramesTimeline;
    static MasterList masterList;
    static platform::Ref<platform::EventDispatcher> _shape;
    static double rootFrame;
    static bool _classInitted;
    // The mode for tweens whose vars have no "overwrite" key: 1 until the overwrite manager is
    // initialised, then its mode.
    static int overwriteModeInForce();
    static bool isReservedKey(std::string_view key);
    // Back to the state before the first tween: no driver, no timelines, no tweens (tests).
    static void resetEngine();

    std::int32_t _overwrite = 0;
    bool _hasPlugins = false;
    bool _notifyPluginsOfEnabled = false;
    platform::Ref<platform::Object> target;
    NameMap<platform::Ref<core::PropTween>> propTweenLookup;
    platform::Ref<core::PropTween> cachedPT1;
    // Names that later tweens took away; null until the first such kill.
    std::unique_ptr<PropertyLookup> _overwrittenProps;
    double ratio = 0;

protected:
    // Rendering at a time before the start (time < 0): the tween stops being active.
    void passBeforeStart(double time, bool& force, bool& isComplete);
    // Construction after the object exists: the driver, the parent timeline, the overwrite
    // mode and the master list.
    void link(const platform::Ref<platform::PlainObject>& varsAsPassed);
    // The first render inside construction, for zero-length tweens and "immediateRender".
    void renderIfImmediate();
    double applyEase(double time) const {
        return easeFunction_ ? easeFunction_(time, 0, 1, cachedDuration) : applyEaseCallback(time);
    }
    // Writes start + ratio * change of every property.
    void writeProperties();
    void setEase(const platform::Value& ease);
    // Whether vars "onComplete" is this tween's own target: a delayed call.
    bool isDelayedCall() const;

private:
    double applyEaseCallback(double time) const;
    void initOnce();

    easing::EaseFunction easeFunction_ = nullptr;
    platform::Ref<Callback> easeCallback_;
    bool easeIsProxy_ = false;

    friend class TweenPlus;
};

}  // namespace tween
