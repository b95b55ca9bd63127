// 10,000 concurrent tweens of two properties each, advanced one frame per iteration through the
// engine's enterFrame driver. "ns_per_property" is the cost of one property for one frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/clock.h"
#include "platform/core/properties.h"
#include "platform/events/event_dispatcher.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace {

// Tween target with two plain numbers. The property table gives "x" and "y" their getters and
// setters by name, so those names must match the ones in the vars passed to the tweens.
class Sprite : public platform::Object {
public:
    double x = 0, y = 0;
    double getX() const { return x; }
    void setX(double v) { x = v; }
    double getY() const { return y; }
    void setY(double v) { y = v; }
    static const platform::PropertyTable& classProperties() {
        static const platform::PropertyTable table(&platform::Object::classProperties(),
                                                   {platform::numberProperty<Sprite, &Sprite::getX, &Sprite::setX>("x"),
                                                    platform::numberProperty<Sprite, &Sprite::getY, &Sprite::setY>("y")});
        return table;
    }
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
};

void TenThousandTweensOfTwoProperties(benchmark::State& state) {
    constexpr int kTweens = 10000;
    constexpr int kProperties = 2 * kTweens;
    // The engine is emptied and the clock made virtual before the first tween is made, so time
    // moves only by the advance calls in the loop.
    tween::resetEngine();
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    std::vector<platform::Ref<Sprite>> sprites;
    sprites.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        sprites.push_back(platform::make<Sprite>());
        // Long enough never to end while the benchmark runs.
        tween::TweenPlus::to(sprites.back(), 1e7, tween::vars({{"x", 480.0 + i}, {"y", 320.0}}));
    }
    // Each iteration is one frame: the clock moves first, by about 41.67 ms, and then the
    // broadcast lets the frame listeners see the new time.
    for (auto _ : state) {
        platform::Clock::instance().advance(1000.0 / 24.0);
        platform::EventDispatcher::broadcast(platform::Event::ENTER_FRAME);
    }
    benchmark::DoNotOptimize(sprites.back()->x);
    // The rate is properties times iterations over elapsed time, and the inversion turns it into
    // time per property: a frame of 1 ms gives 1 ms / 20,000 = 50 ns.
    state.counters["ns_per_property"] =
        benchmark::Counter(kProperties, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["properties"] = kProperties;
    tween::resetEngine();
}
BENCHMARK(TenThousandTweensOfTwoProperties)->Unit(benchmark::kMicrosecond);

}  // namespace
