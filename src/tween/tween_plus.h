#pragma once
// TweenPlus: the tween the game calls. Adds repeats with a pause between them, back-and-forth
// play (yoyo), a per-tween time scale, start values ("startAt"), a repeat callback, event
// listeners, tweens of several targets with a stagger, queries over all live tweens and global
// kill, pause and time-scale operations. Its class initialisation (on first use) enables the
// overwrite manager in AUTO mode and registers every property plug-in.

#include <vector>

#include "platform/events/event_dispatcher.h"
#include "tween/tween.h"
#include "tween/tween_event.h"

namespace tween {

class TweenPlus;

// The dispatcher of a tween's events; the tween it belongs to is reachable from the event's
// target.
class TweenEventDispatcher : public platform::EventDispatcher {
public:
    explicit TweenEventDispatcher(TweenPlus* tween) : tween_(tween) {}
    platform::Ref<TweenPlus> tween() const;
    std::string className() const override { return "TweenEventDispatcher"; }

private:
    platform::WeakRef<TweenPlus> tween_;
};

class TweenPlus : public Tween {
public:
    using Targets = std::vector<platform::Ref<platform::Object>>;
    using Tweens = std::vector<platform::Ref<TweenPlus>>;
    using AnyTweens = std::vector<platform::Ref<Tween>>;

    static constexpr double version = 11.698;

    TweenPlus(Construct, platform::Ref<platform::Object> target, double duration, platform::Ref<platform::PlainObject> vars);
    std::string className() const override { return "TweenPlus"; }
    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }

    // Runs once, on the first use of TweenPlus.
    static void initClass();
    static void ensureClassInit();

    static platform::Ref<TweenPlus> create(const platform::Ref<platform::Object>& target, double duration,
                                           platform::Ref<platform::PlainObject> vars);
    static platform::Ref<TweenPlus> to(const platform::Ref<platform::Object>& target, double duration,
                                       platform::Ref<platform::PlainObject> vars);
    static platform::Ref<TweenPlus> from(const platform::Ref<platform::Object>& target, double duration,
                                         platform::Ref<platform::PlainObject> vars);
    static platform::Ref<TweenPlus> fromTo(const platform::Ref<platform::Object>& target, double duration,
                                           platform::Ref<platform::PlainObject> fromVars,
                                           platform::Ref<platform::PlainObject> toVars);
    static Tweens allTo(const Targets& targets, double duration, platform::Ref<platform::PlainObject> vars,
                        double stagger = 0, platform::Ref<Callback> onCompleteAll = nullptr,
                        platform::Value onCompleteAllParams = platform::Value::null());
    static Tweens allFrom(const Targets& targets, double duration, platform::Ref<platform::PlainObject> vars,
                          double stagger = 0, platform::Ref<Callback> onCompleteAll = nullptr,
                          platform::Value onCompleteAllParams = platform::Value::null());
    static Tweens allFromTo(const Targets& targets, double duration, platform::Ref<platform::PlainObject> fromVars,
                            platform::Ref<platform::PlainObject> toVars, double stagger = 0,
                            platform::Ref<Callback> onCompleteAll = nullptr,
                            platform::Value onCompleteAllParams = platform::Value::null());
    static platform::Ref<TweenPlus> delayedCall(double delay, const platform::Ref<Callback>& onComplete,
                                                platform::Value onCompleteParams = platform::Value::null(),
                                                bool useFrames = false);
    // The live tweens of a target, newest first.
    static AnyTweens getTweensOf(const platform::Ref<platform::Object>& target);
    static bool isTweening(const platform::Ref<platform::Object>& target);
    static AnyTweens getAllTweens();
    static void killAll(bool complete = false, bool tweens = true, bool delayedCalls = true);
    // Kills (or completes) the tweens of every display object inside the container (not its own).
    static void killChildTweensOf(const platform::Ref<platform::Object>& parent, bool complete = false);
    static void pauseAll(bool tweens = true, bool delayedCalls = true);
    static void resumeAll(bool tweens = true, bool delayedCalls = true);
    static void changePause(bool pause, bool tweens = true, bool delayedCalls = false);
    static double globalTimeScale();
    static void setGlobalTimeScale(double scale);
    static void killTweensOf(const platform::Ref<platform::Object>& target, bool complete = false,
                             const platform::Ref<platform::PlainObject>& vars = nullptr);
    static void killDelayedCallsTo(const platform::Ref<platform::Object>& function, bool complete = false,
                                   const platform::Ref<platform::PlainObject>& vars = nullptr);

    void renderTime(double time, bool suppressEvents = false, bool force = false) override;
    void complete(bool skipRender = false, bool suppressEvents = false) override;
    void invalidate() override;
    double totalDuration() override;
    void setTotalDuration(double value) override;
    void setCurrentTime(double value) override;
    void init() override;

    // Merges new vars into a running tween.
    void updateTo(const platform::Ref<platform::PlainObject>& newVars, bool resetDuration = false);
    void setDestination(const std::string& property, const platform::Value& value, bool adjustStartValues = true);
    void killProperties(const std::vector<std::string>& names);
    void initDispatcher();
    void addEventListener(const std::string& type, const platform::Listener& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(const std::string& type, const platform::Listener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;
    bool willTrigger(const std::string& type) const;
    bool dispatchEvent(const platform::Ref<platform::Event>& event);

    double currentProgress() const { return cachedTime / duration(); }
    void setCurrentProgress(double value);
    double totalProgress() const { return cachedTotalTime / totalDurationNow(); }
    void setTotalProgress(double value) { setTotalTime(totalDuration() * value, false); }
    double timeScale() const { return cachedTimeScale; }
    void setTimeScale(double value);
    std::int32_t repeat() const { return _repeat; }
    void setRepeat(std::int32_t value);
    double repeatDelay() const { return _repeatDelay; }
    void setRepeatDelay(double value);

    platform::Ref<TweenEventDispatcher> _dispatcher;
    bool _hasUpdateListener = false;
    std::int32_t _repeat = 0;
    double _repeatDelay = 0;
    std::int32_t _cyclesComplete = 0;
    bool yoyo = false;

private:
    // The total duration with the repeats, without touching the cache.
    double totalDurationNow() const;
    // The constructor's own steps, after the base construction and first render.
    void readExtendedVars();
    void dispatch(const char* type);
    static Tweens allWithVars(const Targets& targets, double duration, const platform::Ref<platform::PlainObject>& vars,
                              double stagger, const platform::Ref<Callback>& onCompleteAll,
                              const platform::Value& onCompleteAllParams);
    // Whether the global operations act on this tween (see killAll).
    static bool selected(const Tween& tween, bool tweens, bool delayedCalls);

    static bool classInitted_;
    friend void resetEngine();
};

// Back to the state before the first tween of any kind (tests).
void resetEngine();

}  // namespace tween
