/*
 * Extends the basic tween with repeats, yoyo, a time scale, events and operations on groups of
 * tweens. The creators all end in create, which links the tween, gives it its first render and
 * then reads the extended vars, in that order. renderTime maps the total time to a position inside
 * the current cycle, writes the properties, reports through callbacks and events, and hands a
 * finished tween to complete. Changes to repeat settings mark the cached total duration dirty, and
 * totalDuration recomputes it on demand. Group operations work on snapshots taken from the master
 * list shared with Tween.
 */
#include "tween/tween_plus.h"

#include <cmath>

#include "platform/core/clock.h"
#include "platform/display/display_object.h"
#include "platform/display/display_object_container.h"
#include "tween/overwrite_manager.h"
#include "tween/plugins/plugin_set.h"
#include "tween/plugins/tween_plugin.h"

namespace tween {

using platform::make;
using platform::PlainObject;
using platform::Ref;
using platform::Value;

// Kept apart from Tween::_classInitted: this one guards only the overwrite mode and the plug-ins
// set up in initClass.
bool TweenPlus::classInitted_ = false;

namespace {

// Pairs a vars key with the event type its function listens for. readExtendedVars and
// initDispatcher both walk this table.
constexpr const char* kListenerKeys[][2] = {
    {"onInitListener", TweenEvent::INIT},         {"onStartListener", TweenEvent::START},
    {"onUpdateListener", TweenEvent::UPDATE},     {"onCompleteListener", TweenEvent::COMPLETE},
    {"onRepeatListener", TweenEvent::REPEAT},     {"onReverseCompleteListener", TweenEvent::REVERSE_COMPLETE}};

// A new vars object with every key of `vars`.
Ref<PlainObject> copyOf(const Ref<PlainObject>& vars) {
    auto copy = make<PlainObject>();
    for (const auto& [key, value] : vars->entries()) copy->set(key, value);
    return copy;
}

// Accepts plain vars or a holder whose real vars sit under "vars". The second null check covers a
// holder without a usable object there. The result is not a copy, so keys that callers set on it
// land in the object they were given.
Ref<PlainObject> unwrapHolder(Ref<PlainObject> vars) {
    if (!vars) platform::throwNullReference();
    if (vars->get("isGSVars").toBoolean()) vars = vars->get("vars").asPlainObject();
    if (!vars) platform::throwNullReference();
    return vars;
}

}  // namespace

// The link back to the tween is weak, because the tween itself owns the dispatcher and two strong
// references would keep each other alive. The result is null once the tween is gone.
Ref<TweenPlus> TweenEventDispatcher::tween() const { return tween_.lock(); }

void resetEngine() {
    Tween::resetEngine();
    // Without this, the next tween would skip initClass and run without the overwrite mode and
    // plug-ins set there.
    TweenPlus::classInitted_ = false;
}

const platform::PropertyTable& TweenPlus::classProperties() {
    // Built on the first call and shared afterwards. Listing these three as numeric properties
    // lets one tween animate the time scale or progress of another.
    static const platform::PropertyTable table(
        &platform::Object::classProperties(),
        {platform::numberProperty<TweenPlus, &TweenPlus::timeScale, &TweenPlus::setTimeScale>("timeScale"),
         platform::numberProperty<TweenPlus, &TweenPlus::currentProgress, &TweenPlus::setCurrentProgress>("currentProgress"),
         platform::numberProperty<TweenPlus, &TweenPlus::totalProgress, &TweenPlus::setTotalProgress>("totalProgress")});
    return table;
}

void TweenPlus::initClass() {
    // A mode chosen before the first TweenPlus stays in force; AUTO is only the fallback.
    if (!OverwriteManager::enabled) OverwriteManager::init(OverwriteManager::AUTO);
    plugins::activateAll();
}

void TweenPlus::ensureClassInit() {
    if (classInitted_) return;
    // Set before the work starts, so a nested call from inside initClass returns at once.
    classInitted_ = true;
    initClass();
}

// Linking and rendering wait for create: a virtual call made from the base constructor would reach
// Tween::renderTime, not the override here.
TweenPlus::TweenPlus(Construct construct, Ref<platform::Object> target, double duration, Ref<PlainObject> vars)
    : Tween(construct, std::move(target), duration, std::move(vars)) {}

// Runs after the first render, so it must make up for what that render could not know: the total
// duration is marked stale, and events that had no dispatcher yet are sent late.
void TweenPlus::readExtendedVars() {
    yoyo = vars->get("yoyo").toBoolean();
    _repeat = static_cast<std::int32_t>(vars->get("repeat").toUint());
    Value repeatDelayValue = vars->get("repeatDelay");
    _repeatDelay = repeatDelayValue.toBoolean() ? repeatDelayValue.toNumber() : 0;
    cacheIsDirty = true;
    bool anyListener = false;
    for (const auto& key : kListenerKeys)
        if (vars->get(key[0]).toBoolean()) anyListener = true;
    if (anyListener) {
        initDispatcher();
        // Such a tween has already rendered inside create, before its listeners were attached, so
        // they hear of the update and the completion here.
        if (cachedDuration == 0 && _delay == 0) {
            dispatch(TweenEvent::UPDATE);
            dispatch(TweenEvent::COMPLETE);
        }
    }
    Value timeScaleValue = vars->get("timeScale");
    // When the target is itself a tween or timeline, "timeScale" names a property of the target to
    // animate, so it must not also change this tween's own speed.
    if (timeScaleValue.toBoolean() && !platform::is<core::TweenCore>(target)) cachedTimeScale = timeScaleValue.toNumber();
}

// The null check comes before construction, so a failed call leaves nothing on a timeline. link
// needs a finished object held by a Ref, which is why it is not part of the constructor.
Ref<TweenPlus> TweenPlus::create(const Ref<platform::Object>& target, double duration, Ref<PlainObject> vars) {
    ensureClassInit();
    if (!target) throw platform::Error("Cannot tween a null object.");
    Ref<TweenPlus> tween = make<TweenPlus>(Construct{}, target, duration, vars);
    tween->link(vars);
    // The first render sees the extended fields at their defaults, as the base construction
    // runs before the extended one.
    tween->renderIfImmediate();
    tween->readExtendedVars();
    return tween;
}

Ref<TweenPlus> TweenPlus::to(const Ref<platform::Object>& target, double duration, Ref<PlainObject> vars) {
    return create(target, duration, std::move(vars));
}

Ref<TweenPlus> TweenPlus::from(const Ref<platform::Object>& target, double duration, Ref<PlainObject> vars) {
    // Unwrapping first puts the flags on the inner vars, the object the tween will read.
    vars = unwrapHolder(std::move(vars));
    vars->set("runBackwards", true);
    // An explicit false is kept, because the test is for the key and not for its value. By default
    // the start values show at once, even if the tween has a delay.
    if (!vars->has("immediateRender")) vars->set("immediateRender", true);
    return create(target, duration, vars);
}

// The start values travel inside toVars as "startAt" and are applied by init. Both objects are
// changed: toVars here, and fromVars when init adds its own keys.
Ref<TweenPlus> TweenPlus::fromTo(const Ref<platform::Object>& target, double duration, Ref<PlainObject> fromVars,
                                 Ref<PlainObject> toVars) {
    toVars = unwrapHolder(std::move(toVars));
    fromVars = unwrapHolder(std::move(fromVars));
    toVars->set("startAt", Value(fromVars));
    // init runs on the first render, so without this the requested immediate start values would
    // wait until the tween begins.
    if (fromVars->get("immediateRender").toBoolean()) toVars->set("immediateRender", true);
    return create(target, duration, toVars);
}

// Gives each target its own tween and its own copy of vars, since the delay differs between them.
// With delay 0.5 and stagger 0.2, three targets start after 0.5, 0.7 and 0.9. An empty target list
// gives an empty result.
TweenPlus::Tweens TweenPlus::allWithVars(const Targets& targets, double duration, const Ref<PlainObject>& vars,
                                         double stagger, const Ref<Callback>& onCompleteAll,
                                         const Value& onCompleteAllParams) {
    double delay = vars->has("delay") ? vars->get("delay").toNumber() : 0;
    Ref<Callback> onComplete = functionOf(vars->get("onComplete"));
    Value onCompleteParams = vars->get("onCompleteParams");
    Tweens result;
    result.reserve(targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Ref<PlainObject> copy = copyOf(vars);
        copy->set("delay", delay);
        // Only the tween of the last target in the list reports for the group. The subtraction
        // cannot wrap, as the loop body does not run for an empty list.
        if (i == targets.size() - 1 && onCompleteAll) {
            // Replaces the copy's "onComplete", so the wrapper must call the original one itself,
            // before the group callback. It ignores its own arguments and uses the captured
            // parameters; a value that is not an array means a call without arguments.
            copy->set("onComplete", Value(callback([onComplete, onCompleteParams, onCompleteAll,
                                                    onCompleteAllParams](const Arguments&) {
                          if (onComplete) {
                              Ref<platform::Array> params = onCompleteParams.asArray();
                              onComplete->call(params ? params->items : Arguments{});
                          }
                          Ref<platform::Array> allParams = onCompleteAllParams.asArray();
                          onCompleteAll->call(allParams ? allParams->items : Arguments{});
                      })));
        }
        result.push_back(create(targets[i], duration, copy));
        delay += stagger;
    }
    return result;
}

TweenPlus::Tweens TweenPlus::allTo(const Targets& targets, double duration, Ref<PlainObject> vars, double stagger,
                                   Ref<Callback> onCompleteAll, Value onCompleteAllParams) {
    ensureClassInit();
    return allWithVars(targets, duration, unwrapHolder(std::move(vars)), stagger, onCompleteAll, onCompleteAllParams);
}

TweenPlus::Tweens TweenPlus::allFrom(const Targets& targets, double duration, Ref<PlainObject> vars, double stagger,
                                     Ref<Callback> onCompleteAll, Value onCompleteAllParams) {
    // The flags are set once on the shared vars, and the copies made for the targets inherit them.
    vars = unwrapHolder(std::move(vars));
    vars->set("runBackwards", true);
    if (!vars->has("immediateRender")) vars->set("immediateRender", true);
    return allTo(targets, duration, vars, stagger, onCompleteAll, onCompleteAllParams);
}

TweenPlus::Tweens TweenPlus::allFromTo(const Targets& targets, double duration, Ref<PlainObject> fromVars,
                                       Ref<PlainObject> toVars, double stagger, Ref<Callback> onCompleteAll,
                                       Value onCompleteAllParams) {
    toVars = unwrapHolder(std::move(toVars));
    fromVars = unwrapHolder(std::move(fromVars));
    // The copies made for the targets all carry this one startAt value.
    toVars->set("startAt", Value(fromVars));
    if (fromVars->get("immediateRender").toBoolean()) toVars->set("immediateRender", true);
    return allTo(targets, duration, toVars, stagger, onCompleteAll, onCompleteAllParams);
}

// The callback serves as the target too, so killDelayedCallsTo can find the call by its function.
Ref<TweenPlus> TweenPlus::delayedCall(double delay, const Ref<Callback>& onComplete, Value onCompleteParams,
                                      bool useFrames) {
    return create(onComplete, 0, delayedCallVars(delay, onComplete, onCompleteParams, useFrames));
}

void TweenPlus::killTweensOf(const Ref<platform::Object>& target, bool complete, const Ref<PlainObject>& vars) {
    ensureClassInit();
    Tween::killTweensOf(target, complete, vars);
}

void TweenPlus::killDelayedCallsTo(const Ref<platform::Object>& function, bool complete, const Ref<PlainObject>& vars) {
    ensureClassInit();
    Tween::killTweensOf(function, complete, vars);
}

// Returns a separate list without tweens marked gc, in reverse of the master list's order. A
// target with no entry gives an empty list.
TweenPlus::AnyTweens TweenPlus::getTweensOf(const Ref<platform::Object>& target) {
    ensureClassInit();
    AnyTweens result;
    if (MasterList::Tweens* tweens = masterList.find(target.get())) {
        for (std::size_t i = tweens->size(); i-- > 0;)
            if (!(*tweens)[i]->gc) result.push_back((*tweens)[i]);
    }
    return result;
}

bool TweenPlus::isTweening(const Ref<platform::Object>& target) {
    for (const Ref<Tween>& tween : getTweensOf(target)) {
        if (tween->active) return true;
        // A tween due exactly now has not been rendered yet and so is not active, but it counts as
        // tweening if its timeline is running.
        if (tween->timeline && tween->cachedStartTime == tween->timeline->cachedTime && tween->timeline->active)
            return true;
    }
    return false;
}

// The callers below kill or complete tweens while looping, which can change the master list; this
// snapshot keeps their indices valid and the tweens alive.
TweenPlus::AnyTweens TweenPlus::getAllTweens() {
    ensureClassInit();
    AnyTweens result;
    masterList.forEach([&](const Ref<platform::Object>&, const MasterList::Tweens& tweens) {
        for (std::size_t i = tweens.size(); i-- > 0;)
            if (!tweens[i]->gc) result.push_back(tweens[i]);
    });
    return result;
}

// Differing flags pick one kind: with tweens true and delayedCalls false, an ordinary tween
// matches (false == false) and a delayed call does not. Equal flags match both kinds.
bool TweenPlus::selected(const Tween& tween, bool tweens, bool delayedCalls) {
    bool isDelayedCall = tween.isDelayedCall();
    return isDelayedCall == delayedCalls || isDelayedCall != tweens;
}

void TweenPlus::killAll(bool complete, bool tweens, bool delayedCalls) {
    AnyTweens all = getAllTweens();
    // Walking backwards undoes the reversal in getAllTweens, so tweens of one target are handled
    // in master list order.
    for (std::size_t i = all.size(); i-- > 0;) {
        if (!selected(*all[i], tweens, delayedCalls)) continue;
        if (complete) all[i]->complete(false);
        else all[i]->setEnabled(false, false);
    }
}

// Matches display objects at any depth below parent. The search begins at the target's own parent,
// so tweens of parent itself are left alone, and targets that are not display objects are skipped.
void TweenPlus::killChildTweensOf(const Ref<platform::Object>& parent, bool complete) {
    AnyTweens all = getAllTweens();
    for (std::size_t i = all.size(); i-- > 0;) {
        Ref<platform::DisplayObject> target = platform::as<platform::DisplayObject>(all[i]->target);
        if (!target) continue;
        for (Ref<platform::DisplayObjectContainer> ancestor = target->parent(); ancestor; ancestor = ancestor->parent()) {
            if (ancestor.get() != parent.get()) continue;
            if (complete) all[i]->complete(false);
            else all[i]->setEnabled(false, false);
            break;
        }
    }
}

void TweenPlus::changePause(bool pause, bool tweens, bool delayedCalls) {
    AnyTweens all = getAllTweens();
    for (std::size_t i = all.size(); i-- > 0;)
        if (selected(*all[i], tweens, delayedCalls)) all[i]->setPaused(pause);
}

void TweenPlus::pauseAll(bool tweens, bool delayedCalls) { changePause(true, tweens, delayedCalls); }

void TweenPlus::resumeAll(bool tweens, bool delayedCalls) { changePause(false, tweens, delayedCalls); }

// Reading the seconds timeline is enough, as the setter gives both timelines the same scale.
// Before the timelines exist the answer is 1.
double TweenPlus::globalTimeScale() { return rootTimeline ? rootTimeline->cachedTimeScale : 1; }

void TweenPlus::setGlobalTimeScale(double scale) {
    // Creating a throwaway tween sets up both root timelines, which are dereferenced below.
    if (!rootTimeline) Tween::to(make<PlainObject>(), 0, make<PlainObject>());
    // The scale is a divisor below, so zero becomes a value that nearly stops the timelines.
    if (scale == 0) scale = 0.0001;
    double now = platform::getTimer() * 0.001;
    // Moves the start so that the timeline's local time does not jump. At now 10 with start 0,
    // going from scale 1 to 2 gives start 5, and (10 - 5) * 2 is still 10. The frames timeline
    // gets the same treatment with the frame count as its clock.
    rootTimeline->cachedStartTime = now - (now - rootTimeline->cachedStartTime) * rootTimeline->cachedTimeScale / scale;
    now = rootFrame;
    rootFramesTimeline->cachedStartTime =
        now - (now - rootFramesTimeline->cachedStartTime) * rootFramesTimeline->cachedTimeScale / scale;
    rootTimeline->cachedTimeScale = rootFramesTimeline->cachedTimeScale = scale;
}

// Works out the length without clearing the dirty flag, so it can stay const. Duration 2, repeat 3
// and repeatDelay 0.5 give 2 * 4 + 0.5 * 3 = 9.5. A repeat of -1 means endless and yields a huge
// finite number, which keeps comparisons in renderTime working.
double TweenPlus::totalDurationNow() const {
    if (!cacheIsDirty) return cachedTotalDuration;
    return _repeat == -1 ? 999999999999.0 : cachedDuration * (_repeat + 1.0) + _repeatDelay * _repeat;
}

double TweenPlus::totalDuration() {
    if (cacheIsDirty) {
        cachedTotalDuration = totalDurationNow();
        cacheIsDirty = false;
    }
    return cachedTotalDuration;
}

// Inverts the formula in totalDurationNow: 9.5 with repeat 3 and repeatDelay 0.5 gives (9.5 - 1.5)
// / 4 = 2. An endless tween is left unchanged, since repeat + 1 would be a zero divisor.
void TweenPlus::setTotalDuration(double value) {
    if (_repeat == -1) return;
    setDuration((value - _repeat * _repeatDelay) / (_repeat + 1.0));
}

// Works in stages: clamp the total time, fold it into a cycle, stop if nothing moved, then
// initialise, write and notify. cachedTotalTime spans all cycles, while cachedTime is the position
// inside one.
void TweenPlus::renderTime(double time, bool suppressEvents, bool force) {
    double totalDur = cacheIsDirty ? totalDuration() : cachedTotalDuration;
    double prevTime = cachedTime;
    double prevTotalTime = cachedTotalTime;
    bool isComplete = false;
    bool repeated = false;
    bool setRatio = false;

    if (time >= totalDur) {
        cachedTotalTime = totalDur;
        cachedTime = cachedDuration;
        ratio = 1;
        // A reversed tween at its far end is at its beginning, so it is complete only on reaching
        // zero.
        isComplete = !cachedReversed;
        if (cachedDuration == 0) {
            // A zero-length tween keeps cachedTime at 0, so the unchanged-time exit below would
            // swallow its render. Arriving at 0 or crossing from a negative time forces it, while
            // a repeat of the same time does not.
            if ((time == 0 || _rawPrevTime < 0) && _rawPrevTime != time) force = true;
            _rawPrevTime = time;
        }
    } else if (time <= 0) {
        if (time < 0) passBeforeStart(time, force, isComplete);
        // The first render at 0 changes no time either, yet it must run init and write the start
        // values.
        if (time == 0 && !initted) force = true;
        cachedTotalTime = cachedTime = ratio = 0;
        if (cachedReversed && prevTotalTime != 0) isComplete = true;
    } else {
        cachedTotalTime = cachedTime = time;
        setRatio = true;
    }

    if (_repeat != 0) {
        // With duration 2 and repeatDelay 1 a cycle lasts 3. Total time 4 falls in cycle 1 at
        // position 1, and total time 2.5 lies in the delay after cycle 0, where the position is
        // held at 2.
        double cycle = cachedDuration + _repeatDelay;
        std::int32_t prevCycles = _cyclesComplete;
        double q = cachedTotalTime / cycle;
        _cyclesComplete = platform::toInt32(q);
        // A render exactly at the end of a cycle belongs to that cycle.
        if (_cyclesComplete != 0 && _cyclesComplete == q) --_cyclesComplete;
        repeated = prevCycles != _cyclesComplete;
        if (isComplete) {
            // An odd repeat count means an even number of passes, so a yoyo tween finishes back at
            // its start.
            if (yoyo && _repeat % 2 != 0) cachedTime = ratio = 0;
        } else if (time > 0) {
            cachedTime = cachedTotalTime - cycle * _cyclesComplete;
            if (yoyo && _cyclesComplete % 2 != 0) {
                // Odd cycles run backwards. In the delay after such a cycle this goes negative
                // (position 2.5 of duration 2 gives -0.5), and the check below holds it at 0.
                cachedTime = cachedDuration - cachedTime;
            } else if (cachedTime >= cachedDuration) {
                cachedTime = cachedDuration;
                ratio = 1;
                // The ratio is set directly at the cycle's ends, so the ease function is not asked
                // for it.
                setRatio = false;
            }
            if (cachedTime <= 0) {
                cachedTime = ratio = 0;
                setRatio = false;
            }
        } else {
            _cyclesComplete = 0;
        }
    }

    // Also ends renders inside a repeat delay, where total time advances but the position stands
    // still; no callback fires then.
    if (!force && cachedTime == prevTime) return;
    if (!initted) init();
    if (!active && !cachedPaused) active = true;
    if (setRatio) ratio = applyEase(cachedTime);
    // Start is reported when the total time leaves 0. A zero-length tween never leaves it, hence
    // the separate duration test.
    if (prevTotalTime == 0 && (cachedTotalTime != 0 || cachedDuration == 0) && !suppressEvents) {
        if (vars->get("onStart").toBoolean()) callVarsFunction(*vars, "onStart", "onStartParams");
        dispatch(TweenEvent::START);
    }

    writeProperties();

    if (!suppressEvents) {
        if (_hasUpdate) callVarsFunction(*vars, "onUpdate", "onUpdateParams");
        // The flag spares tweens without an update listener an event object on each render.
        if (_hasUpdateListener) dispatch(TweenEvent::UPDATE);
    }
    // gc is checked here and again below because a callback that has just run may have killed the
    // tween.
    if (repeated && !suppressEvents && !gc) {
        if (vars->get("onRepeat").toBoolean()) callVarsFunction(*vars, "onRepeat", "onRepeatParams");
        dispatch(TweenEvent::REPEAT);
    }
    if (isComplete && !gc) {
        if (_hasPlugins && cachedPT1 && onPluginEvent) onPluginEvent("onComplete", *this);
        complete(true, suppressEvents);
    }
}

// Completion events belong to the skipRender path, which renderTime takes after writing the final
// values. The other path leaves the rendering to the base class and dispatches nothing itself.
void TweenPlus::complete(bool skipRender, bool suppressEvents) {
    if (!skipRender) {
        Tween::complete(false, suppressEvents);
        return;
    }
    Tween::complete(true, suppressEvents);
    if (suppressEvents || !_dispatcher) return;
    // The position is checked after the base call and must match the direction of play: the full
    // length when forward, 0 when reversed.
    if (cachedTotalTime == cachedTotalDuration && !cachedReversed) dispatch(TweenEvent::COMPLETE);
    else if (cachedReversed && cachedTotalTime == 0) dispatch(TweenEvent::REVERSE_COMPLETE);
}

// The order matters: startAt values are put on the target first, by a zero-length tween that
// renders during its creation, so they are in place when Tween::init runs.
void TweenPlus::init() {
    Value startAt = vars->get("startAt");
    if (startAt.toBoolean()) {
        Ref<PlainObject> startVars = startAt.asPlainObject();
        if (!startVars) throw platform::TypeError("startAt is not an object");
        // An explicit "overwrite" keeps the helper tween from falling back to the default mode in
        // force.
        startVars->set("overwrite", 0);
        startVars->set("immediateRender", true);
        create(target, 0, startVars);
    }
    if (_dispatcher) dispatch(TweenEvent::INIT);
    Tween::init();
}

// Takes the settings from vars again, so values given through setRepeat or setRepeatDelay, which
// do not touch vars, are dropped.
void TweenPlus::invalidate() {
    yoyo = vars->get("yoyo").looseEquals(Value(true));
    Value repeatValue = vars->get("repeat");
    _repeat = repeatValue.toBoolean() ? repeatValue.toInt() : 0;
    Value repeatDelayValue = vars->get("repeatDelay");
    _repeatDelay = repeatDelayValue.toBoolean() ? repeatDelayValue.toNumber() : 0;
    _hasUpdateListener = false;
    if (!vars->get("onCompleteListener").isNullish() || !vars->get("onUpdateListener").isNullish() ||
        !vars->get("onStartListener").isNullish())
        initDispatcher();
    setDirtyCache(true);
    Tween::invalidate();
}

void TweenPlus::initDispatcher() {
    // An existing dispatcher is reused, so listeners added by hand survive a call from invalidate.
    if (!_dispatcher) _dispatcher = make<TweenEventDispatcher>(this);
    for (const auto& key : kListenerKeys) {
        Ref<Callback> function = vars->get(key[0]).as<Callback>();
        if (!function) continue;
        // Registered as a weak reference (the last argument). Values that are not functions were
        // skipped above.
        _dispatcher->addEventListener(key[1], function->asListener(), false, 0, true);
        if (std::string_view(key[1]) == TweenEvent::UPDATE) _hasUpdateListener = true;
    }
}

// Does nothing without a dispatcher, so callers need no check and no event is built in vain.
void TweenPlus::dispatch(const char* type) {
    if (_dispatcher) _dispatcher->dispatchEvent(make<TweenEvent>(type));
}

void TweenPlus::addEventListener(const std::string& type, const platform::Listener& listener, bool useCapture,
                                 int priority, bool useWeakReference) {
    if (!_dispatcher) _dispatcher = make<TweenEventDispatcher>(this);
    if (type == TweenEvent::UPDATE) _hasUpdateListener = true;
    _dispatcher->addEventListener(type, listener, useCapture, priority, useWeakReference);
}

void TweenPlus::removeEventListener(const std::string& type, const platform::Listener& listener, bool useCapture) {
    if (_dispatcher) _dispatcher->removeEventListener(type, listener, useCapture);
}

bool TweenPlus::hasEventListener(const std::string& type) const {
    return _dispatcher && _dispatcher->hasEventListener(type);
}

bool TweenPlus::willTrigger(const std::string& type) const { return _dispatcher && _dispatcher->willTrigger(type); }

bool TweenPlus::dispatchEvent(const Ref<platform::Event>& event) {
    return _dispatcher && _dispatcher->dispatchEvent(event);
}

// With resetDuration, a tween that has begun starts again from now over its full duration.
// Otherwise it keeps its place in time and is steered toward the new end values.
void TweenPlus::updateTo(const Ref<PlainObject>& newVars, bool resetDuration) {
    double curRatio = ratio;
    if (resetDuration && timeline && cachedStartTime < timeline->cachedTime) {
        cachedStartTime = timeline->cachedTime;
        setDirtyCache(false);
        if (gc) setEnabled(true, false);
        else timeline->insert(Ref<core::TweenCore>(this), cachedStartTime - _delay);
    }
    if (newVars)
        for (const auto& [key, value] : newVars->entries()) vars->set(key, value);
    // Before the first init, merging the vars is enough, as init will read them.
    if (!initted) return;
    if (resetDuration) {
        // The next render then calls init with the merged vars.
        initted = false;
        return;
    }
    if (_notifyPluginsOfEnabled && cachedPT1 && onPluginEvent) onPluginEvent("onDisable", *this);
    // So close to the end the stretch below would blow up: at ratio 0.999 the factor is 1000.
    // Instead the start values are restored, init runs again and the old time is rendered, all
    // with events suppressed.
    if (cachedTime / cachedDuration > 0.998) {
        double prev = cachedTime;
        renderTime(0, true, false);
        initted = false;
        renderTime(prev, true, false);
    } else if (cachedTime > 0) {
        initted = false;
        init();
        // Stretch every change so the rest of the ease runs from the current value to the new end.
        double inverse = 1 / (1 - curRatio);
        // With ratio 0.5, start 50 and change 150 become change 300 and start -100. The value now
        // is -100 + 150 = 50, as before, and the end is still 200.
        for (core::PropTween* node = cachedPT1.get(); node; node = node->nextNode.get()) {
            double end = node->start + node->change;
            node->change *= inverse;
            node->start = end - node->change;
        }
    }
}

// The flag is passed on inverted: adjusting the start values means keeping the current timing.
void TweenPlus::setDestination(const std::string& property, const Value& value, bool adjustStartValues) {
    auto one = make<PlainObject>();
    one->set(property, value);
    updateTo(one, !adjustStartValues);
}

void TweenPlus::killProperties(const std::vector<std::string>& names) { killVars(lookupOfNames(names), true); }

void TweenPlus::setCurrentProgress(double value) {
    if (_cyclesComplete == 0) setTotalTime(duration() * value, false);
    else setTotalTime(duration() * value + _cyclesComplete * cachedDuration, false);
}

void TweenPlus::setCurrentTime(double value) {
    double time;
    if (_cyclesComplete == 0) time = value;
    else if (yoyo && _cyclesComplete % 2 == 1) time = (duration() - value) + _cyclesComplete * (cachedDuration + _repeatDelay);
    else time = value + _cyclesComplete * (duration() + _repeatDelay);
    setTotalTime(time, false);
}

void TweenPlus::setTimeScale(double value) {
    if (value == 0) value = 0.0001;
    // A paused tween is measured at the moment of its pause, since its timeline has moved on.
    // Without a timeline the reference is 0.
    double timelineTime = cachedPaused ? cachedPauseTime : (timeline ? timeline->cachedTotalTime : 0);
    // Keeps the tween's local time steady: at timeline time 10 with start 4, going from scale 1 to
    // 2 moves the start to 7, and (10 - 7) * 2 is still 6.
    cachedStartTime = timelineTime - (timelineTime - cachedStartTime) * cachedTimeScale / value;
    cachedTimeScale = value;
    setDirtyCache(false);
}

void TweenPlus::setRepeat(std::int32_t value) {
    _repeat = value;
    // The total duration depends on the repeat count, so the cached one must be recomputed before
    // use.
    setDirtyCache(true);
}

void TweenPlus::setRepeatDelay(double value) {
    _repeatDelay = value;
    setDirtyCache(true);
}

}  // namespace tween
