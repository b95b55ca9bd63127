#pragma once
// The timing state shared by every tween and timeline: start time, delay, duration, time scale,
// pause, direction, and enabling. Times are in the units of the parent timeline (seconds, or
// frames for frame-based tweens).

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/object.h"
#include "platform/core/value.h"

namespace tween::core {

class SimpleTimeline;

class TweenCore : public platform::Object {
public:
    static constexpr double version = 1.693;

    explicit TweenCore(double duration = 0, platform::Ref<platform::PlainObject> vars = nullptr);
    std::string className() const override { return "TweenCore"; }

    virtual void play();
    virtual void pause();
    virtual void resume();
    virtual void restart(bool includeDelay = false, bool suppressEvents = true);
    virtual void reverse(bool forceResume = true);
    virtual void renderTime(double time, bool suppressEvents = false, bool force = false);
    virtual void complete(bool skipRender = false, bool suppressEvents = false);
    virtual void invalidate();
    virtual bool setEnabled(bool enabled, bool ignoreTimeline = false);
    virtual void kill();
    virtual void setDirtyCache(bool includeSelf = true);
    virtual void setTotalTime(double time, bool suppressEvents = false);

    double delay() const { return _delay; }
    void setDelay(double value);
    double duration() const { return cachedDuration; }
    virtual void setDuration(double value);
    virtual double totalDuration();
    virtual void setTotalDuration(double value);
    double currentTime() const { return cachedTime; }
    virtual void setCurrentTime(double value);
    double totalTime() const { return cachedTotalTime; }
    double startTime() const { return cachedStartTime; }
    void setStartTime(double value);
    bool reversed() const { return cachedReversed; }
    void setReversed(bool value);
    bool paused() const { return cachedPaused; }
    void setPaused(bool value);

    bool _hasUpdate = false;
    bool active = false;
    bool gc = false;
    bool initted = false;
    bool cachedReversed = false;
    bool cachedOrphan = false;
    bool cacheIsDirty = false;
    bool cachedPaused = false;
    platform::Ref<platform::PlainObject> vars;
    platform::Ref<SimpleTimeline> timeline;
    platform::Ref<TweenCore> nextNode;
    TweenCore* prevNode = nullptr;
    platform::Value data;
    double _delay = 0;
    double _rawPrevTime = -1;
    double cachedStartTime = 0;
    double cachedTime = 0;
    double cachedTotalTime = 0;
    double cachedDuration = 0;
    double cachedTotalDuration = 0;
    double cachedTimeScale = 1;
    double cachedPauseTime = std::numeric_limits<double>::quiet_NaN();

protected:
    // The parent, the start time and the initial direction and pause state: a tween joins its
    // timeline once it is fully made (roots never do).
    void joinTimeline(const platform::Ref<SimpleTimeline>& rootTimeline, const platform::Ref<SimpleTimeline>& rootFramesTimeline);
    // Total duration as the timelines read it: recomputed first when the cache is dirty.
    double currentTotalDuration() { return cacheIsDirty ? totalDuration() : cachedTotalDuration; }
    bool playingBetweenEnds() const { return !cachedPaused && cachedTotalTime > 0 && cachedTotalTime < cachedTotalDuration; }

    friend class SimpleTimeline;
};

}  // namespace tween::core
