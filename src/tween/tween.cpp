/*
 * Moves properties of a target from start to end values over time. create builds a tween and links
 * it into a root timeline and into masterList, which groups tweens by target. On each enterFrame
 * updateAll renders the two roots, one in seconds and one in frames. A tween's first effective
 * render calls init, which turns vars into a linked list of property nodes; each render then turns
 * the time into a ratio and writes the nodes. Kills and overwrites take nodes off that list or
 * disable the whole tween.
 */
#include "tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/clock.h"
#include "platform/display/shape.h"
#include "tween/overwrite_manager.h"
#include "tween/plugins/tween_plugin.h"

namespace tween {

using core::PropTween;
using core::SimpleTimeline;
using platform::make;
using platform::PlainObject;
using platform::Ref;
using platform::Value;

std::unordered_map<std::string, PluginFactory, platform::StringHash, std::equal_to<>> Tween::plugins;
PluginEventHook Tween::onPluginEvent = nullptr;
easing::EaseFunction Tween::defaultEase = &Tween::easeOut;
Ref<SimpleTimeline> Tween::rootTimeline;
Ref<SimpleTimeline> Tween::rootFramesTimeline;
MasterList Tween::masterList;
Ref<platform::EventDispatcher> Tween::_shape;
// NaN until initClass sets it to 0; updateAll then adds 1 per frame.
double Tween::rootFrame = std::numeric_limits<double>::quiet_NaN();
bool Tween::_classInitted = false;

namespace {

// init makes no property tween from these keys, except timeScale when the target is itself a
// TweenCore.
constexpr std::string_view kReservedKeys[] = {
    "ease", "delay", "overwrite", "onComplete", "onCompleteParams", "useFrames", "runBackwards", "startAt",
    "onUpdate", "onUpdateParams", "onStart", "onStartParams", "onInit", "onInitParams", "onReverseComplete",
    "onReverseCompleteParams", "onRepeat", "onRepeatParams", "proxiedEase", "easeParams", "yoyo",
    "onCompleteListener", "onUpdateListener", "onStartListener", "onReverseCompleteListener", "onRepeatListener",
    "onInitListener", "orientToBezier", "timeScale", "immediateRender", "repeat", "repeatDelay", "timeline",
    "data", "paused", "reversed"};

// The frame listener's key: the driver has one listener for the life of the program.
const int kDriverKey = 0;

}  // namespace

bool Tween::isReservedKey(std::string_view key) {
    return std::find(std::begin(kReservedKeys), std::end(kReservedKeys), key) != std::end(kReservedKeys);
}

// Without an enabled manager the mode is 1, which makes link disable the target's earlier tweens.
int Tween::overwriteModeInForce() { return OverwriteManager::enabled ? OverwriteManager::mode : 1; }

// A quadratic ease-out that ignores b and c and gives a plain ratio: halfway through, v is 0.5 and
// the result is 0.75.
double Tween::easeOut(double t, double, double, double d) {
    double v = 1 - t / d;
    return 1 - v * v;
}

void Tween::initClass() {
    rootFrame = 0;
    rootTimeline = make<SimpleTimeline>();
    rootFramesTimeline = make<SimpleTimeline>();
    // The root starts at the present time in seconds, so its local time counts from here and not
    // from the start of the program.
    rootTimeline->cachedStartTime = platform::getTimer() * 0.001;
    rootFramesTimeline->cachedStartTime = rootFrame;
    rootTimeline->autoRemoveChildren = true;
    rootFramesTimeline->autoRemoveChildren = true;
    // The driver is a shape that is never on the display list: the enterFrame broadcast
    // reaches it all the same.
    if (!_shape) _shape = make<platform::Shape>();
    _shape->addEventListener(platform::Event::ENTER_FRAME,
                             platform::Listener([](platform::Event&) { updateAll(); }, &kDriverKey), false, 0, true);
}

namespace {
// Breaks the links between a root and its children, which refer to each other.
void unlinkChildren(const Ref<SimpleTimeline>& root) {
    if (!root) return;
    Ref<core::TweenCore> child = std::move(root->_firstChild);
    root->_lastChild = nullptr;
    while (child) {
        // The link is moved out before the child is let go, so releasing one child does not
        // release the rest of the chain recursively.
        Ref<core::TweenCore> next = std::move(child->nextNode);
        child->prevNode = nullptr;
        child->timeline = nullptr;
        child->cachedOrphan = true;
        child = std::move(next);
    }
}
}  // namespace

// The roots' children are unlinked while the roots still exist, to break the mutual references.
// The next create runs initClass again, but plug-ins have to be activated anew because their table
// is emptied. defaultEase keeps its value.
void Tween::resetEngine() {
    unlinkChildren(rootTimeline);
    unlinkChildren(rootFramesTimeline);
    if (_shape) _shape->removeAllEventListeners();
    _shape = nullptr;
    masterList.clear();
    rootTimeline = nullptr;
    rootFramesTimeline = nullptr;
    rootFrame = std::numeric_limits<double>::quiet_NaN();
    _classInitted = false;
    plugins.clear();
    onPluginEvent = nullptr;
    OverwriteManager::mode = 0;
    OverwriteManager::enabled = false;
}

void Tween::updateAll() {
    // Local time is the time since the root's start multiplied by its scale: started at 2 s, now
    // at 5 s with scale 0.5, it is 1.5 s.
    rootTimeline->renderTime((platform::getTimer() * 0.001 - rootTimeline->cachedStartTime) * rootTimeline->cachedTimeScale,
                             false, false);
    rootFrame += 1;
    rootFramesTimeline->renderTime((rootFrame - rootFramesTimeline->cachedStartTime) * rootFramesTimeline->cachedTimeScale,
                                   false, false);
    // The master list is swept on every 60th frame. The tweens it gives up are held in dropped, so
    // they are released after sweep has returned.
    if (std::fmod(rootFrame, 60) == 0) {
        MasterList::Tweens dropped = masterList.sweep();
        dropped.clear();
    }
}

Tween::Tween(Construct, Ref<platform::Object> tweenTarget, double duration, Ref<PlainObject> settings)
    : TweenCore(duration, std::move(settings)), target(std::move(tweenTarget)) {}

void Tween::ensureClassInit() {
    if (_classInitted) return;
    initClass();
    _classInitted = true;
}

// The class has to be initialised first, since joinTimeline is handed the two roots. The overwrite
// mode is settled next, because it decides what happens to the target's other tweens.
void Tween::link(const Ref<PlainObject>& varsAsPassed) {
    ensureClassInit();
    joinTimeline(rootTimeline, rootFramesTimeline);
    // Here the timeScale key is tweened on the target, so this tween itself runs at normal speed.
    if (target && platform::is<core::TweenCore>(target) && vars->get("timeScale").toBoolean()) cachedTimeScale = 1;
    easeFunction_ = defaultEase;

    Value overwrite = varsAsPassed ? varsAsPassed->get("overwrite") : Value();
    double mode = overwrite.toNumber();
    // NaN and modes of -1 or less take the mode in force. So does a mode above 1 while the manager
    // is not enabled: overwrite 2 then becomes 1.
    if (mode > -1 && (OverwriteManager::enabled || !(mode > 1))) _overwrite = platform::toInt32(mode);
    else _overwrite = overwriteModeInForce();

    Ref<Tween> self(this);
    MasterList::Tweens* existing = masterList.find(target.get());
    if (!existing) {
        masterList.ensure(target).push_back(self);
    } else if (_overwrite == 1) {
        // setEnabled may run plug-in hooks that change the master list, so the loop walks a copy
        // and the list is looked up again afterwards.
        MasterList::Tweens others = *existing;
        for (const Ref<Tween>& other : others)
            if (!other->gc) other->setEnabled(false, false);
        MasterList::Tweens& list = masterList.ensure(target);
        list.clear();
        list.push_back(self);
    } else {
        existing->push_back(self);
    }
}

void Tween::renderIfImmediate() {
    // Force is passed because renderTime returns early when the time has not changed.
    if (active || vars->get("immediateRender").toBoolean()) renderTime(0, false, true);
}

Ref<Tween> Tween::create(const Ref<platform::Object>& target, double duration, Ref<PlainObject> vars) {
    if (!target) throw platform::Error("Cannot tween a null object.");
    Ref<Tween> tween = make<Tween>(Construct{}, target, duration, vars);
    // link makes references to the tween itself, so it runs once make has returned one that holds
    // it.
    tween->link(vars);
    tween->renderIfImmediate();
    return tween;
}

Ref<Tween> Tween::to(const Ref<platform::Object>& target, double duration, Ref<PlainObject> vars) {
    return create(target, duration, std::move(vars));
}

// The keys are set on the caller's own vars object, or on the one inside a GSVars wrapper, so they
// remain there after the call. Unless vars says otherwise, the first render is immediate and puts
// the target at its starting values at once.
Ref<Tween> Tween::from(const Ref<platform::Object>& target, double duration, Ref<PlainObject> vars) {
    if (!vars) vars = make<PlainObject>();
    if (vars->get("isGSVars").toBoolean()) vars = vars->get("vars").asPlainObject();
    if (!vars) platform::throwNullReference();
    vars->set("runBackwards", true);
    if (!vars->has("immediateRender")) vars->set("immediateRender", true);
    return create(target, duration, vars);
}

Ref<PlainObject> Tween::delayedCallVars(double delay, const Ref<Callback>& onComplete, Value onCompleteParams,
                                        bool useFrames) {
    auto vars = make<PlainObject>();
    vars->set("delay", delay);
    vars->set("onComplete", Value(onComplete));
    vars->set("onCompleteParams", onCompleteParams);
    vars->set("immediateRender", false);
    vars->set("useFrames", useFrames);
    // With mode 0, several delayed calls of one function can wait side by side instead of
    // disabling each other.
    vars->set("overwrite", 0);
    return vars;
}

Ref<Tween> Tween::delayedCall(double delay, const Ref<Callback>& onComplete, Value onCompleteParams, bool useFrames) {
    // The function is itself the target of a tween of duration 0, so killTweensOf with that
    // function cancels the call, and isDelayedCall knows it by the same sign.
    return create(onComplete, 0, delayedCallVars(delay, onComplete, onCompleteParams, useFrames));
}

void Tween::killTweensOf(const Ref<platform::Object>& target, bool complete, const Ref<PlainObject>& vars) {
    MasterList::Tweens* found = masterList.find(target.get());
    if (!found) return;
    // Completing or disabling a tween may run code that changes the master list, hence the copy.
    MasterList::Tweens tweens = *found;
    PropertyLookup lookup = lookupOf(vars);
    for (std::size_t i = tweens.size(); i-- > 0;) {
        const Ref<Tween>& tween = tweens[i];
        if (tween->gc) continue;
        if (complete) tween->complete(false, false);
        if (vars) tween->killVars(lookup, true);
        // With vars, a tween goes only when no node is left after init. One that has not been
        // initialised has no nodes yet, so it stays, and init later applies the names killVars
        // recorded.
        if (!vars || (!tween->cachedPT1 && tween->initted)) tween->setEnabled(false, false);
    }
    if (!vars) masterList.erase(target.get());
}

void Tween::setEase(const Value& ease) {
    easeCallback_ = nullptr;
    easeIsProxy_ = false;
    // A wrapped native ease is unpacked to its plain function. A value that is neither kind leaves
    // easeFunction_ as it was, but still clears the callback and the proxy flag.
    if (Ref<easing::EaseCallback> fast = ease.as<easing::EaseCallback>()) {
        easeFunction_ = fast->function();
    } else if (Ref<Callback> function = ease.as<Callback>()) {
        easeFunction_ = nullptr;
        easeCallback_ = function;
    }
}

// The proxy comes first, then the tween's own callback, then the default ease. Start 0 and change
// 1 are passed, so the result is a ratio for writeProperties.
double Tween::applyEaseCallback(double time) const {
    if (easeIsProxy_) return const_cast<Tween*>(this)->easeProxy(time, 0, 1, cachedDuration);
    if (!easeCallback_) return defaultEase(time, 0, 1, cachedDuration);
    return easeCallback_->call({Value(time), Value(0.0), Value(1.0), Value(cachedDuration)}).toNumber();
}

double Tween::easeProxy(double t, double b, double c, double d) {
    Ref<Callback> proxied = functionOf(vars->get("proxiedEase"));
    if (!proxied) platform::throwNullReference();
    Arguments arguments{Value(t), Value(b), Value(c), Value(d)};
    // The extra parameters follow the four standard ones: two easeParams make a call with six
    // arguments.
    if (Ref<platform::Array> params = vars->get("easeParams").asArray())
        arguments.insert(arguments.end(), params->items.begin(), params->items.end());
    return proxied->call(arguments).toNumber();
}

// A plug-in's node normally has start 0 and change 1, so what it writes to changeFactor is the
// ratio itself. A ratio of 1.1 carries a property going from 0 to 100 on to 110.
void Tween::writeProperties() {
    // Hold the node being written: a write may run code (a plug-in sends a clip to a frame)
    // that changes this tween's list.
    for (Ref<PropTween> node = cachedPT1; node; node = node->nextNode) node->write(node->start + ratio * node->change);
}

bool Tween::isDelayedCall() const {
    // A delayed call is recognised by its target being its own onComplete function.
    Value onComplete = vars->get("onComplete");
    Ref<platform::Object> function = onComplete.asObject();
    return function && sameTarget(target.get(), function.get());
}

void Tween::passBeforeStart(double time, bool& force, bool& isComplete) {
    active = false;
    // A zero-length tween that goes back before its start renders once more, so its callbacks
    // see the change; it counts as complete when it came from past its end.
    if (cachedDuration == 0) {
        // Coming from 0.5 to -0.1 forces a render and counts as complete; coming from exactly 0
        // forces a render only.
        if (_rawPrevTime >= 0) {
            force = true;
            isComplete = _rawPrevTime > 0;
        }
        _rawPrevTime = time;
    }
}

// Clamps the time to the tween's length, finds the ratio, and stops there if nothing moved and
// force is not set. Otherwise it initialises if needed, writes the properties and runs the
// callbacks, completion last.
void Tween::renderTime(double time, bool suppressEvents, bool force) {
    double prev = cachedTime;
    bool isComplete = false;
    if (time >= cachedDuration) {
        cachedTotalTime = cachedTime = cachedDuration;
        ratio = 1;
        isComplete = !cachedReversed;
        if (cachedDuration == 0) {
            // cachedTime stays 0 in a tween of zero length, so the raw time has to show that the
            // start was crossed. Going from -0.2 to 0.3 forces a render; going on from 0.3 to 0.6
            // does not.
            if ((time == 0 || _rawPrevTime < 0) && _rawPrevTime != time) force = true;
            _rawPrevTime = time;
        }
    } else if (time <= 0) {
        cachedTotalTime = cachedTime = ratio = 0;
        if (time < 0) passBeforeStart(time, force, isComplete);
        // A reversed tween ends at 0. Testing prev keeps it from completing again on later renders
        // at 0.
        if (cachedReversed && prev != 0) isComplete = true;
    } else {
        cachedTotalTime = cachedTime = time;
        ratio = applyEase(time);
    }

    if (cachedTime == prev && !force) return;
    // Start values are read at the first render that gets this far, not at creation, so changes
    // made to the target during a delay are taken into account.
    if (!initted) {
        init();
        // init may have replaced the ease.
        if (!isComplete && cachedTime != 0) ratio = applyEase(cachedTime);
    }
    if (!active && !cachedPaused) active = true;
    if (prev == 0 && (cachedTime != 0 || cachedDuration == 0) && !suppressEvents && vars->get("onStart").toBoolean())
        callVarsFunction(*vars, "onStart", "onStartParams");

    writeProperties();

    if (_hasUpdate && !suppressEvents) callVarsFunction(*vars, "onUpdate", "onUpdateParams");
    // A property write or onUpdate may have disabled the tween by now; gc then holds back the
    // completion.
    if (isComplete && !gc) {
        if (_hasPlugins && cachedPT1 && onPluginEvent) onPluginEvent("onComplete", *this);
        complete(true, suppressEvents);
    }
}

// Builds the node list from vars. It can run again, after invalidate or from its own end, so it
// starts with an empty list and lookup. onInit is called first and can still change vars before
// the other keys are read.
void Tween::init() {
    if (vars->get("onInit").toBoolean()) callVarsFunction(*vars, "onInit", "onInitParams");
    Value ease = vars->get("ease");
    if (isFunction(ease)) setEase(ease);
    // When init runs again without an ease in vars, the proxy is still in force and both ease
    // fields are null. The test on easeIsProxy_ then keeps the stored proxiedEase from being
    // replaced.
    if (vars->get("easeParams").toBoolean() && !easeIsProxy_) {
        // The ease in force is called through easeProxy with the extra parameters.
        Value proxied = easeCallback_ ? Value(easeCallback_) : easing::ease(easeFunction_);
        vars->set("proxiedEase", proxied);
        easeFunction_ = nullptr;
        easeCallback_ = nullptr;
        easeIsProxy_ = true;
    }
    cachedPT1 = nullptr;
    propTweenLookup.clear();

    bool targetIsTween = platform::is<core::TweenCore>(target);
    bool anyPriority = false;
    std::vector<std::string> keys = vars->keys();
    for (const std::string& key : keys) {
        // A plug-in may have deleted keys not visited yet.
        if (!vars->has(key)) continue;
        if (isReservedKey(key) && !(key == "timeScale" && targetIsTween)) continue;
        Value value = vars->get(key);
        auto plugin = plugins.find(key);
        Ref<plugins::TweenPlugin> instance = plugin != plugins.end() ? plugin->second() : nullptr;
        if (instance && instance->onInitTween(target, value, *this)) {
            const std::vector<std::string>& names = instance->overwriteProps;
            // A plug-in with exactly one property lends its node that name. Any other count gives
            // "_MULTIPLE_", which tells killVars to ask the plug-in what remains.
            std::string name = names.size() == 1 ? names.front() : std::string("_MULTIPLE_");
            cachedPT1 = make<PropTween>(instance, "changeFactor", 0, 1, name, true, cachedPT1);
            if (name == "_MULTIPLE_") {
                // Each of the names leads to the same node, so a kill by any one of them finds the
                // plug-in.
                for (std::size_t i = names.size(); i-- > 0;) propTweenLookup.set(names[i], cachedPT1);
            } else {
                propTweenLookup.set(name, cachedPT1);
            }
            if (instance->priority != 0) {
                cachedPT1->priority = instance->priority;
                anyPriority = true;
            }
            if (instance->onDisable || instance->onEnable) _notifyPluginsOfEnabled = true;
            _hasPlugins = true;
        } else {
            double start = platform::ResolvedProperty(*target, key).getNumber(*target);
            // As in addTween, a Number is an absolute end and other values are relative changes.
            double change = value.isNumber() ? value.toNumber() - start : value.toNumber();
            cachedPT1 = make<PropTween>(target, key, start, change, key, false, cachedPT1);
            propTweenLookup.set(key, cachedPT1);
        }
    }
    // This waits until every key has its node, since the sort relinks the whole list. If no
    // plug-in has a non-zero priority, both the sort and the onInitAllProps hooks are skipped.
    if (anyPriority && onPluginEvent) onPluginEvent("onInitAllProps", *this);
    if (vars->get("runBackwards").toBoolean()) {
        // Start and end change places: a property now at 100 with 0 in vars had start 100 and
        // change -100, and gets start 0 and change 100. A plug-in's factor runs from 1 to 0.
        for (PropTween* node = cachedPT1.get(); node; node = node->nextNode.get()) {
            node->start += node->change;
            node->change = -node->change;
        }
    }
    _hasUpdate = !vars->get("onUpdate").isNullish();
    if (_overwrittenProps) {
        // Names killed before init had no nodes to remove, so they are applied now. killVars
        // writes to _overwrittenProps while it walks its argument, hence the copy.
        PropertyLookup taken = *_overwrittenProps;
        killVars(taken, true);
        if (!cachedPT1) setEnabled(false, false);
    }
    // Mode 1 was dealt with in link; higher modes need the finished propTweenLookup to compare
    // property by property.
    if (_overwrite > 1 && cachedPT1) {
        MasterList::Tweens* siblings = masterList.find(target.get());
        if (siblings && siblings->size() > 1) {
            MasterList::Tweens copy = *siblings;
            if (OverwriteManager::manageOverwrites(*this, propTweenLookup, copy, _overwrite)) {
                // Disabling a plug-in of another tween changed values: read the start values anew.
                init();
            }
        }
    }
    initted = true;
}

// Returns true when a disabled plug-in has activeDisable set, which signals that target values may
// have changed. With permanent, the names are recorded even if nothing matches, so a later init
// leaves them out.
bool Tween::killVars(const PropertyLookup& killed, bool permanent) {
    if (!_overwrittenProps) _overwrittenProps = std::make_unique<PropertyLookup>();
    bool changed = false;
    for (const auto& [key, unused] : killed.entries()) {
        if (Ref<PropTween>* found = propTweenLookup.find(key)) {
            Ref<PropTween> node = *found;
            if (node->isPlugin && node->name == "_MULTIPLE_") {
                auto* plugin = static_cast<plugins::TweenPlugin*>(node->target.get());
                // The plug-in gets the whole set of names at once. If it has none left, the
                // emptied node name sends it into the removal below; otherwise the node stays for
                // the remaining properties.
                plugin->killProps(killed);
                if (plugin->overwriteProps.empty()) node->name = "";
                // While some properties remain, the entry under the plug-in's own name is kept, so
                // a later kill by that name still finds it.
                if (key != plugin->propName || node->name.empty()) propTweenLookup.erase(key);
            }
            if (node->name != "_MULTIPLE_") {
                if (node->nextNode) node->nextNode->prevNode = node->prevNode;
                // The head moves only if this node is the head; a node without a prevNode that is
                // already off the list leaves cachedPT1 alone.
                if (node->prevNode) node->prevNode->nextNode = node->nextNode;
                else if (cachedPT1 == node) cachedPT1 = node->nextNode;
                if (node->isPlugin) {
                    auto* plugin = static_cast<plugins::TweenPlugin*>(node->target.get());
                    if (plugin->onDisable) {
                        plugin->onDisable();
                        if (plugin->activeDisable) changed = true;
                    }
                }
                propTweenLookup.erase(key);
            }
        }
        // The identity test avoids writing to the map that is being walked.
        if (permanent && &killed != _overwrittenProps.get()) _overwrittenProps->set(key, Value(1));
    }
    return changed;
}

// Enabling puts the tween back into the master list, without a duplicate if it is still there. The
// result is true only when a plug-in hook reports that it may have changed values.
bool Tween::setEnabled(bool enabled, bool ignoreTimeline) {
    if (enabled) {
        MasterList::Tweens& list = masterList.ensure(target);
        Ref<Tween> self(this);
        if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
    }
    TweenCore::setEnabled(enabled, ignoreTimeline);
    if (_notifyPluginsOfEnabled && cachedPT1 && onPluginEvent) return onPluginEvent(enabled ? "onEnable" : "onDisable", *this);
    return false;
}

void Tween::invalidate() {
    // The plug-ins are told before the list is dropped, since the event reaches them through its
    // nodes. The next render that gets as far as init then rebuilds the list from vars with fresh
    // start values, and earlier kills are forgotten.
    if (_notifyPluginsOfEnabled && cachedPT1 && onPluginEvent) onPluginEvent("onDisable", *this);
    cachedPT1 = nullptr;
    _overwrittenProps = nullptr;
    _hasUpdate = initted = active = _notifyPluginsOfEnabled = false;
    propTweenLookup.clear();
}

}  // namespace tween
