#include "levels/fading_loop.h"

#include <cmath>

#include "tween/core/simple_timeline.h"
#include "tween/vars.h"

namespace levels {

namespace {

// The engine's overwrite rule: a fade that starts takes the volume from the fades running at
// its start (within these margins of time).
constexpr double kStartMargin = 0.0000000001;
constexpr double kSameStart = 0.0000000002;
// The ticker's length in frames: it is killed as soon as no fade is left.
constexpr double kTickerFrames = 1e9;

}  // namespace

// The fades' ticker: a member of the engine's frame timeline that steps the fades whenever its
// time moves, where a frame-based tween with an update callback would call it (the same place in
// the timeline, the same frames), without a tween's property and callback look-ups.
class FadingLoop::Ticker : public tween::core::TweenCore {
public:
    explicit Ticker(platform::Ref<FadingLoop> loop)
        : TweenCore(kTickerFrames, tween::vars({{"useFrames", true}})), loop_(std::move(loop)) {}

    // Joins the frame timeline at its tail, bringing the engine up first as a new tween does.
    static platform::Ref<Ticker> start(FadingLoop& loop) {
        tween::TweenPlus::ensureClassInit();
        tween::Tween::ensureClassInit();
        auto ticker = platform::make<Ticker>(platform::Ref<FadingLoop>(&loop));
        ticker->joinTimeline(tween::Tween::rootTimeline, tween::Tween::rootFramesTimeline);
        return ticker;
    }

    void renderTime(double time, bool suppressEvents, bool force) override {
        const double previous = cachedTime;
        if (time <= 0) {
            if (time < 0) active = false;
            if (time == 0 && !initted) force = true;
            time = 0;
        }
        cachedTotalTime = cachedTime = time;
        if (!force && cachedTime == previous) return;
        initted = true;
        if (!cachedPaused) active = true;
        if (!suppressEvents) loop_->stepFades();
    }

    std::string className() const override { return "FadingLoop::Ticker"; }

private:
    platform::Ref<FadingLoop> loop_;
};

FadingLoop::FadingLoop(platform::Ref<platform::Sound> s) : sound(std::move(s)) {}

void FadingLoop::start() {
    if (sound) channel = sound->play(0, 2147483647, tran);
}

void FadingLoop::apply() {
    if (channel) channel->setSoundTransform(tran);
}

void FadingLoop::stop() {
    if (channel) channel->stop();
    sound = nullptr;
}

void FadingLoop::startTicker() {
    auto ticker = ticker_.lock();
    // A reset engine dropped the ticker with every tween: the fades it ran end with it.
    if (ticker && (ticker->gc || !ticker->timeline || tween::Tween::rootTimeline.get() != tickerRoot_)) {
        ticker = nullptr;
    }
    if (!ticker) fades_.clear();
    if (ticker) return;
    // A member of the frame timeline steps on every engine update, after the tweens on time.
    ticker = Ticker::start(*this);
    ticker_ = ticker;
    tickerRoot_ = tween::Tween::rootTimeline.get();
}

void FadingLoop::fadeTo(double volume, double seconds) {
    // A fade to where the volume already rests changes nothing: the rules that ask for one
    // every frame then cost nothing while the loop stays silent or full.
    if (volume == target_ && tran->volume() == volume) return;
    target_ = volume;
    startTicker();
    fades_.push_back(Fade{.startTime = tween::Tween::rootTimeline->cachedTotalTime,
                          .duration = seconds,
                          .target = volume,
                          .ease = tween::Tween::defaultEase});
    // A fade without length steps at once, as the engine renders such a tween when it is made.
    if (seconds == 0) {
        fades_.back().active = true;
        if (stepFade(fades_.size() - 1, 0, true)) apply();
    }
}

void FadingLoop::stepFades() {
    const double now = tween::Tween::rootTimeline->cachedTotalTime;
    // Fades are added only between updates; a step may end older ones. The channel gets the
    // volume the update ends on: nothing reads it between the steps of one update.
    bool written = false;
    for (std::size_t i = 0; i < fades_.size(); ++i) {
        const Fade& fade = fades_[i];
        if (fade.dead || !(fade.active || now >= fade.startTime)) continue;
        written = stepFade(i, now - fade.startTime, false) || written;
    }
    if (written) apply();
    std::erase_if(fades_, [](const Fade& fade) { return fade.dead; });
    if (fades_.empty()) {
        if (auto ticker = ticker_.lock()) ticker->kill();
        ticker_ = nullptr;
    }
}

bool FadingLoop::stepFade(std::size_t index, double time, bool force) {
    Fade& fade = fades_[index];
    const double previous = fade.time;
    bool complete = false, eased = false;
    double ratio = 0;
    if (time >= fade.duration) {
        fade.time = fade.duration;
        ratio = 1;
        complete = true;
        if (fade.duration == 0) {
            if ((time == 0 || fade.rawPrevTime < 0) && fade.rawPrevTime != time) force = true;
            fade.rawPrevTime = time;
        }
    } else if (time <= 0) {
        if (time < 0) {
            fade.active = false;
            if (fade.duration == 0) {
                if (fade.rawPrevTime >= 0) {
                    force = true;
                    complete = fade.rawPrevTime > 0;
                }
                fade.rawPrevTime = time;
            }
        }
        if (time == 0 && !fade.initted) force = true;
        fade.time = 0;
    } else {
        fade.time = time;
        eased = true;
    }
    if (!force && fade.time == previous) return false;
    if (!fade.initted) {
        fade.from = tran->volume();
        fade.change = fade.target - fade.from;
        fade.initted = true;
        takeOver(index);
    }
    fade.active = true;
    if (eased) ratio = fade.ease(fade.time, 0, 1, fade.duration);
    tran->setVolume(fade.from + ratio * fade.change);
    if (complete) fades_[index].dead = true;
    return true;
}

// The engine's overwrite of a starting volume tween: every older one running at its start
// loses the volume and ends.
void FadingLoop::takeOver(std::size_t index) {
    const Fade& fade = fades_[index];
    const double start = fade.startTime + kStartMargin;
    for (std::size_t i = 0; i < fades_.size(); ++i) {
        Fade& other = fades_[i];
        if (i == index || other.dead || (!other.initted && start - other.startTime <= kSameStart)) continue;
        if (other.startTime <= start && other.startTime + other.duration + kStartMargin > start &&
            !(fade.duration == 0 && start - other.startTime <= kSameStart)) {
            other.dead = true;
        }
    }
}

}  // namespace levels
