// The fading loops' fades against volume tweens made anew on every request, as the levels' rules
// ask for them (every frame an input holds): the same volume on the transform and the channel
// after every frame, bit for bit, whatever the requests and the frame times.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "levels/fading_loop.h"
#include "main/sound_classes.h"
#include "platform/core/clock.h"
#include "platform/events/event_dispatcher.h"
#include "platform/sound/sound_mixer.h"
#include "support/headless_run.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace {

using Requests = std::vector<std::pair<double, double>>;  // (volume, seconds) asked for in a frame

// The reference: a new volume tween per request, the newest taking the volume over.
class TweenedFades : public platform::Object {
public:
    platform::Ref<platform::SoundTransform> tran = platform::make<platform::SoundTransform>(0, 0);
    double applied = 0;

    void fadeTo(double volume, double seconds) {
        if (volume == target_ && tran->volume() == volume) return;
        target_ = volume;
        tween::TweenPlus::to(tran, seconds,
                             tween::vars({{"volume", volume}, {"onUpdate", tween::callback(this, &TweenedFades::apply)}}));
    }
    void apply() { applied = tran->volume(); }

private:
    double target_ = 0;
};

// Asks both for the frame's fades on enterFrame, before the tween engine's update (as the
// levels' rules do).
class Requester : public platform::EventDispatcher {
public:
    Requests now;
    platform::Ref<levels::FadingLoop> loop;
    platform::Ref<TweenedFades> reference;
    void ask(platform::Event&) {
        for (auto [volume, seconds] : now) {
            loop->fadeTo(volume, seconds);
            reference->fadeTo(volume, seconds);
        }
    }
};

class FadingLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::startHeadlessRun();
        requester->loop = platform::make<levels::FadingLoop>(platform::make<main::magnetMoveS>());
        requester->reference = platform::make<TweenedFades>();
        requester->loop->start();
        ASSERT_TRUE(requester->loop->channel);
        requester->addEventListener(platform::Event::ENTER_FRAME, platform::listener(requester.get(), &Requester::ask), false, 10);
    }
    void TearDown() override {
        requester->loop->stop();
        tween::resetEngine();
    }
    // One frame `ms` after the last, with these requests; then both volumes must agree.
    void frame(const Requests& requests, double ms = 1000.0 / 24) {
        requester->now = requests;
        platform::Clock::instance().advance(ms);
        platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
        ++frames;
        const double expected = requester->reference->tran->volume();
        ASSERT_EQ(bits(requester->loop->tran->volume()), bits(expected)) << "frame " << frames;
        ASSERT_EQ(bits(requester->loop->channel->soundTransform()->volume()), bits(requester->reference->applied))
            << "frame " << frames;
    }
    void hold(const Requests& requests, int count, double ms = 1000.0 / 24) {
        for (int i = 0; i < count && !HasFatalFailure(); ++i) frame(requests, ms);
    }
    static std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

    platform::Ref<Requester> requester = platform::make<Requester>();
    int frames = 0;
};

const Requests kUp = {{1, 1}}, kDown = {{0, 0.3}};
const Requests kBothArms = {{1, 1}, {1, 1}}, kBothStopped = {{0, 0.3}, {0, 0.3}}, kOneArm = {{0, 0.3}, {1, 1}};

TEST_F(FadingLoopTest, HeldInputsFadeAsTweensMadeEveryFrame) {
    // A press and a release, each asked for once; then the rules that ask on every frame, held
    // long enough to reach the volumes the restarted fades settle on (next to 1 and to 0).
    hold({}, 3);
    frame(kUp);
    hold({}, 30);
    frame(kDown);
    hold({}, 10);
    hold(kBothArms, 200);
    hold(kOneArm, 40);
    hold(kBothStopped, 1300);
    hold(kUp, 900);
    hold({}, 40);
    EXPECT_EQ(requester->loop->tran->volume(), 1) << "left alone, the last fade ends at its volume";
}

TEST_F(FadingLoopTest, AnyRequestsAndFrameTimesFadeAsTweens) {
    // Frames of the desktop clock (41 or 42 ms), a frame with no time passing, a long stall
    // that outlasts the fades; requests for several volumes and lengths, a fade of no length.
    const Requests choices[] = {{}, kUp, kDown, kBothArms, kOneArm, {{0.5, 0.5}}, {{1, 0}}, {{0.25, 0.3}, {0.75, 1}}};
    const double times[] = {41, 42, 41, 42, 0, 250};
    std::mt19937 random(7);
    for (int i = 0; i < 1500 && !HasFatalFailure(); ++i) {
        const Requests& requests = choices[random() % std::size(choices)];
        int repeat = 1 + int(random() % 12);
        hold(requests, repeat, times[random() % std::size(times)]);
    }
}

TEST_F(FadingLoopTest, FadesStepInTheFrameTimelineAfterTheTweensMadeBeforeThem) {
    // A frame-based tween made before the first fade updates before the fades step, one made
    // after it updates after them: each sees the volume of its side of the step.
    std::vector<double> seenBefore, seenAfter;
    auto watcher = [](std::vector<double>& seen, const platform::Ref<platform::SoundTransform>& tran) {
        return tween::TweenPlus::to(
            platform::make<platform::Object>(), 1000,
            tween::vars({{"useFrames", true},
                         {"onUpdate", tween::oneOffCallback([&seen, tran](const tween::Arguments&) { seen.push_back(tran->volume()); })}}));
    };
    const auto& tran = requester->loop->tran;
    watcher(seenBefore, tran);
    frame(kUp);
    watcher(seenAfter, tran);
    std::vector<double> volumes;
    for (int i = 0; i < 6 && !HasFatalFailure(); ++i) {
        frame({});
        volumes.push_back(tran->volume());
    }
    ASSERT_EQ(seenAfter, volumes);
    ASSERT_EQ(seenBefore.size(), volumes.size() + 1);
    EXPECT_EQ(std::vector<double>(seenBefore.begin() + 2, seenBefore.end()),
              std::vector<double>(volumes.begin(), volumes.end() - 1));
}

TEST_F(FadingLoopTest, AResetEngineEndsTheFadesItRan) {
    hold(kBothArms, 5);
    tween::resetEngine();
    // Both sides start over on the new engine.
    hold(kBothStopped, 30);
    hold(kUp, 30);
}

}  // namespace
