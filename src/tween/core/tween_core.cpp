/*
 * Keeps the timing state common to tweens and timelines: where a node starts on its parent, how
 * fast it runs, and whether it is paused, reversed or enabled. Local time follows from the
 * parent's time, so seeking, reversing and resuming work by shifting cachedStartTime. The
 * constructor only reads vars; joinTimeline() has to follow, because seeking and pausing do
 * nothing without a timeline. gc marks a disabled node and cachedOrphan an unlinked one, and
 * setEnabled() works with the timeline's insert() and remove() to change them.
 */
#include "tween/core/tween_core.h"

#include "tween/callback.h"
#include "tween/core/simple_timeline.h"

namespace tween::core {

using platform::Ref;
using platform::Value;

TweenCore::TweenCore(double duration, Ref<platform::PlainObject> settings) {
    vars = settings ? settings : platform::make<platform::PlainObject>();
    // Settings flagged this way are a wrapper: the real ones sit under "vars", and an empty set is
    // used if that entry holds no plain object.
    if (vars->get("isGSVars").toBoolean()) {
        Ref<platform::PlainObject> inner = vars->get("vars").asPlainObject();
        vars = inner ? inner : platform::make<platform::PlainObject>();
    }
    cachedDuration = cachedTotalDuration = duration;
    Value delayValue = vars->get("delay");
    _delay = delayValue.toBoolean() ? delayValue.toNumber() : 0;
    Value timeScaleValue = vars->get("timeScale");
    // A timeScale of 0 counts as unset and becomes 1, which keeps it out of the divisions in
    // setTotalTime().
    cachedTimeScale = timeScaleValue.toBoolean() ? timeScaleValue.toNumber() : 1;
    Value immediateRender = vars->get("immediateRender");
    // Only a boolean false switches this off; an unset value or 0 does not. An active node is
    // rendered by its parent without a start time check.
    bool immediateRenderOff = immediateRender.isBoolean() && !immediateRender.toBoolean();
    active = duration == 0 && _delay == 0 && !immediateRenderOff;
    cachedTime = cachedTotalTime = 0;
    data = vars->get("data");
}

void TweenCore::joinTimeline(const Ref<SimpleTimeline>& rootTimeline, const Ref<SimpleTimeline>& rootFramesTimeline) {
    Ref<SimpleTimeline> parent = vars->get("timeline").as<SimpleTimeline>();
    if (!parent) parent = vars->get("useFrames").toBoolean() ? rootFramesTimeline : rootTimeline;
    // insert() adds the delay: with the parent at 10 and a delay of 2 the node starts at 12.
    parent->insert(Ref<TweenCore>(this), parent->cachedTotalTime);
    // The flag is set directly because setReversed() would also seek. Pausing has to wait until
    // insert() has set the timeline.
    if (vars->get("reversed").toBoolean()) cachedReversed = true;
    if (vars->get("paused").toBoolean()) setPaused(true);
}

void TweenCore::play() {
    setReversed(false);
    setPaused(false);
}

void TweenCore::pause() { setPaused(true); }

void TweenCore::resume() { setPaused(false); }

void TweenCore::restart(bool includeDelay, bool suppressEvents) {
    setReversed(false);
    setPaused(false);
    // With a delay of 2 at time scale 1, seeking to -2 puts the start 2 seconds after the parent's
    // time, so the delay is waited out again.
    setTotalTime(includeDelay ? -_delay : 0, suppressEvents);
}

void TweenCore::reverse(bool forceResume) {
    setReversed(true);
    // setPaused(false) also re-enables a disabled node; without forceResume the node is re-enabled
    // but stays paused if it was.
    if (forceResume) setPaused(false);
    else if (gc) setEnabled(true, false);
}

void TweenCore::renderTime(double, bool, bool) {}

void TweenCore::complete(bool skipRender, bool suppressEvents) {
    if (!skipRender) {
        // That render reaches the end and completes the tween itself.
        renderTime(totalDuration(), suppressEvents, false);
        return;
    }
    // Done before the callbacks, so a callback that restarts this node is not undone afterwards.
    if (timeline && timeline->autoRemoveChildren) setEnabled(false, false);
    else active = false;
    if (!suppressEvents) {
        bool ended = cachedTotalTime >= cachedTotalDuration && !cachedReversed;
        if (ended && vars->get("onComplete").toBoolean()) {
            callVarsFunction(*vars, "onComplete", "onCompleteParams");
        } else if (cachedReversed && cachedTotalTime == 0 && vars->get("onReverseComplete").toBoolean()) {
            callVarsFunction(*vars, "onReverseComplete", "onReverseCompleteParams");
        }
    }
}

void TweenCore::invalidate() {}

// insert() and remove() pass ignoreTimeline as true because they handle the links themselves.
bool TweenCore::setEnabled(bool enabled, bool ignoreTimeline) {
    gc = !enabled;
    // Unlinking may drop the timeline's reference to this node, so one is held until the end.
    Ref<TweenCore> self(this);
    if (enabled) {
        active = playingBetweenEnds();
        // insert() adds the delay back, so the node returns at its old start time: 12 - 2 + 2 =
        // 12.
        if (!ignoreTimeline && cachedOrphan && timeline) timeline->insert(self, cachedStartTime - _delay);
    } else {
        active = false;
        if (!ignoreTimeline && !cachedOrphan && timeline) timeline->remove(self, true);
    }
    return false;
}

void TweenCore::kill() { setEnabled(false, false); }

void TweenCore::setDirtyCache(bool includeSelf) {
    TweenCore* node = includeSelf ? this : timeline.get();
    while (node) {
        node->cacheIsDirty = true;
        node = node->timeline.get();
    }
}

void TweenCore::setTotalTime(double time, bool suppressEvents) {
    if (!timeline) return;
    // For a paused node the parent's time stands still at the moment of the pause.
    double parentTime = cachedPaused ? cachedPauseTime : timeline->cachedTotalTime;
    if (cachedReversed) {
        double total = currentTotalDuration();
        // Picks the start that maps the parent's time to the wanted local time. With the parent at
        // 10, time 3 and scale 2, forward gives 10 - 1.5 = 8.5; reversed with a total of 4 gives
        // 10 - 0.5 = 9.5, and 4 - 0.5 * 2 is 3 again.
        cachedStartTime = parentTime - (total - time) / cachedTimeScale;
    } else {
        cachedStartTime = parentTime - time / cachedTimeScale;
    }
    // A timeline that is already dirty is taken to have dirty ancestors, so the walk up is
    // skipped.
    if (!timeline->cacheIsDirty) setDirtyCache(false);
    if (cachedTotalTime != time) renderTime(time, suppressEvents, false);
}

void TweenCore::setDelay(double value) {
    // A delay going from 2 to 5 moves a start of 12 to 15. _delay is stored afterwards because
    // both this sum and the subtraction in setStartTime() need the old value.
    setStartTime(cachedStartTime + value - _delay);
    _delay = value;
}

void TweenCore::setDuration(double value) {
    // Keeps the played share: at 1 of 4 seconds, a new duration of 8 gives a ratio of 2 and seeks
    // to 2.
    double ratio = value / cachedDuration;
    cachedDuration = cachedTotalDuration = value;
    setDirtyCache(true);
    if (active && !cachedPaused && value != 0) setTotalTime(cachedTotalTime * ratio, true);
}

double TweenCore::totalDuration() { return cachedTotalDuration; }

void TweenCore::setTotalDuration(double value) { setDuration(value); }

void TweenCore::setCurrentTime(double value) { setTotalTime(value, false); }

void TweenCore::setStartTime(double value) {
    if (timeline && (value != cachedStartTime || gc)) {
        // Besides moving the start, insert() revives a disabled node and puts it last in the
        // render order.
        timeline->insert(Ref<TweenCore>(this), value - _delay);
    } else {
        cachedStartTime = value;
    }
}

void TweenCore::setReversed(bool value) {
    if (value == cachedReversed) return;
    cachedReversed = value;
    // Seeking to the unchanged time recomputes the start for the new direction, so the node does
    // not jump.
    setTotalTime(cachedTotalTime, true);
}

void TweenCore::setPaused(bool value) {
    if (value != cachedPaused && timeline) {
        if (value) {
            cachedPauseTime = timeline->rawTime();
        } else {
            // Paused at 5 and resumed at 8, a start of 2 becomes 5, so at time scale 1 the local
            // time is 3 on both sides of the pause.
            cachedStartTime += timeline->rawTime() - cachedPauseTime;
            cachedPauseTime = std::numeric_limits<double>::quiet_NaN();
            setDirtyCache(false);
        }
        cachedPaused = value;
        active = playingBetweenEnds();
    }
    // Stands outside the test above so that play() and restart() also revive a node that was
    // disabled without being paused.
    if (!value && gc) setEnabled(true, false);
}

}  // namespace tween::core
