#include "tween/core/simple_timeline.h"

#include "platform/core/assert.h"


namespace tween::core {

using platform::Ref;

namespace {
// Start times are sums in seconds (the time a tween was made plus its delay) and frame times
// are whole milliseconds scaled to seconds: when the two are equal, floating point can still put
// the frame a rounding step before the start, and the tween would wait one frame more. Times
// this close are the same time (the clock counts whole milliseconds).
constexpr double kSameTime = 1e-9;
}  // namespace

SimpleTimeline::SimpleTimeline(Ref<platform::PlainObject> vars) : TweenCore(0, std::move(vars)) {}

Ref<TweenCore> SimpleTimeline::insert(Ref<TweenCore> tween, double time) {
    Ref<SimpleTimeline> previous = tween->timeline;
    if (!tween->cachedOrphan && previous) previous->remove(tween, true);
    tween->timeline = Ref<SimpleTimeline>(this);
    tween->cachedStartTime = time + tween->delay();
    if (tween->gc) tween->setEnabled(true, true);
    if (tween->cachedPaused && previous.get() != this) {
        tween->cachedPauseTime = cachedStartTime + (rawTime() - cachedStartTime) / cachedTimeScale;
    }
    if (_lastChild) _lastChild->nextNode = tween;
    else _firstChild = tween;
    tween->prevNode = _lastChild;
    _lastChild = tween.get();
    tween->nextNode = nullptr;
    tween->cachedOrphan = false;
    return tween;
}

void SimpleTimeline::remove(Ref<TweenCore> tween, bool skipDisable) {
    if (tween->cachedOrphan) return;
    MARKSMAN_ASSERT(tween->timeline.get() == this && "a tween is unlinked only from the timeline that holds it");
    if (!skipDisable) tween->setEnabled(false, true);
    // The removed tween keeps its own links, so a walk that stands on it can go on.
    if (tween->nextNode) tween->nextNode->prevNode = tween->prevNode;
    else if (_lastChild == tween.get()) _lastChild = tween->prevNode;
    if (tween->prevNode) tween->prevNode->nextNode = tween->nextNode;
    else if (_firstChild == tween) _firstChild = tween->nextNode;
    tween->cachedOrphan = true;
}

void SimpleTimeline::renderTime(double time, bool suppressEvents, bool) {
    cachedTotalTime = cachedTime = time;
    Ref<TweenCore> tween = _firstChild;
    while (tween) {
        // Read the successor first: the child may unlink itself while it renders.
        Ref<TweenCore> next = tween->nextNode;
        if (tween->active || (time >= tween->cachedStartTime - kSameTime && !tween->cachedPaused && !tween->gc)) {
            double local = (time - tween->cachedStartTime) * tween->cachedTimeScale;
            if (local < 0 && time >= tween->cachedStartTime - kSameTime) local = 0;
            if (tween->cachedReversed) local = tween->currentTotalDuration() - local;
            tween->renderTime(local, suppressEvents, false);
        }
        tween = std::move(next);
    }
}

}  // namespace tween::core
