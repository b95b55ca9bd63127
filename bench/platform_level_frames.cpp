// The whole stage frame of every level with a world (input, timelines, enterFrame with the
// level's rules and the toolkit's world step, frame scripts, exitFrame, timers) against Box2D's
// own step of the same world in the same frames, read from Box2D's profile. Each frame is timed
// from outside, so the platform's fixed per-frame work (display-list walks, event dispatch, clips
// following bodies, the level's rules) is in the frame and nowhere in the step, and no other
// world is ever stepped for the comparison. Counters: frame_us, box2d_step_us and their ratio.
//
// Each level is measured in the scene its play spends frames in: the sniper missions standing
// or after the kill with their figures falling, the driving levels while their cars drive, the
// quest levels while the player's input holds. Levels 25, 26, 28 to 33 have no bodies.
//
// Instruction counts of the measured frames and of Box2D's step inside them (the frame count
// is read from MARKSMAN_LEVEL_FRAMES; the script measures the same frames as the timed runs):
//   bench/level_frame_instructions.sh build/bench/bench_platform_level_frames [levels...]
#include <benchmark/benchmark.h>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "bench_content.h"
#include "range_shots.h"
#include "content/content.h"
#include "kit/world.h"
#include "levels/level10.h"
#include "levels/level11.h"
#include "levels/level12.h"
#include "levels/level13.h"
#include "levels/level14.h"
#include "levels/level15.h"
#include "levels/level16.h"
#include "levels/level17.h"
#include "levels/level18.h"
#include "levels/level19.h"
#include "levels/level20.h"
#include "levels/level21.h"
#include "levels/level22.h"
#include "levels/level27.h"
#include "levels/level34.h"
#include "levels/level7.h"
#include "levels/level8.h"
#include "levels/level9.h"
#include "main/sounds.h"
#include "platform/clock.h"
#include "platform/math.h"
#include "platform/sound_mixer.h"
#include "platform/sprite.h"
#include "platform/stage.h"
#include "platform/symbol.h"
#include "platform/touch_event.h"
#include "platform/trace.h"
#include "tween/tween_plus.h"

namespace {

constexpr int kMeasuredFrames = 300;

// MARKSMAN_LEVEL_FRAMES caps the measured frames (for slow profilers).
int measuredFrames(int wanted) {
    if (const char* text = std::getenv("MARKSMAN_LEVEL_FRAMES")) {
        const int cap = std::atoi(text);
        if (cap > 0 && cap < wanted) return cap;
    }
    return wanted;
}

bool loadContent() {
    static const bool loaded = [] {
        std::string error;
        return content::loadPackage(benchContentFolder(), error);
    }();
    return loaded;
}

// A level on its own stage, as the shell places it.
struct Scene {
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<platform::Sprite> holder = platform::make<platform::Sprite>();
    platform::Ref<kit::World> level;

    explicit Scene(const char* name) {
        tween::resetEngine();
        platform::math::seedRandom(2);
        stage->addChild(holder);
        level = platform::as<kit::World>(platform::createSymbol(name));
    }
    ~Scene() {
        if (level && level->parent()) holder->removeChild(level);
        tween::resetEngine();
    }
    void show() { holder->addChild(level); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    // Every body stays simulated, as while a figure's pins move; `enable` also switches on the
    // bodies a level keeps inactive until its shot.
    void keepAwake(bool enable = false) {
        b2World* world = level->b2world().get();
        world->SetAllowSleeping(false);
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
            if (enable) b->SetEnabled(true);
            b->SetAwake(true);
        }
    }
    template <class Level>
    Level& as() {
        return static_cast<Level&>(*level);
    }
    // Fires with the shot landing on the stage point.
    void shootAt(platform::Point target) {
        auto& mission = as<levels::SniperLevel>();
        const platform::Point shot = mission.shotPoint();
        mission.scope->setX(mission.scope->x() + target.x - shot.x);
        mission.scope->setY(mission.scope->y() + target.y - shot.y);
        platform::Event tap(platform::TouchEvent::TOUCH_TAP);
        mission.handleKill(tap);
    }
};

struct Totals {
    double frameSeconds = 0;
    double stepSeconds = 0;
    long frames = 0;
    long steps = 0;

    void report(benchmark::State& state, const kit::World& level) const {
        if (!frames || stepSeconds <= 0) return;
        state.counters["frame_us"] = frameSeconds / frames * 1e6;
        state.counters["box2d_step_us"] = stepSeconds / frames * 1e6;
        state.counters["ratio"] = frameSeconds / stepSeconds;
        state.counters["steps_per_frame"] = static_cast<double>(steps) / frames;
        state.counters["bodies"] = level.b2world()->GetBodyCount();
        state.counters["frames"] = static_cast<double>(frames);
    }
};

// The measured frames, out of line so that a profiler can collect exactly them.
[[gnu::noinline]] void measureLevelFrames(Scene& scene, Totals& totals, int frames) {
    kit::World& level = *scene.level;
    for (int i = 0; i < frames; ++i) {
        const int stepsBefore = level.physics()->stepTime();
        const auto start = std::chrono::steady_clock::now();
        scene.stage->runFrame();
        totals.frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A step in the frame leaves its profile; a frame without one adds nothing.
        if (level.physics()->stepTime() != stepsBefore) {
            totals.stepSeconds += level.b2world()->GetProfile().step / 1000.0;
            totals.steps += level.physics()->stepTime() - stepsBefore;
        }
        ++totals.frames;
    }
}

// Sets a level's scene up (the level built, not yet shown); false when the scene is not reached.
using Setup = std::function<bool(Scene&)>;

// One scene per iteration: set up (untimed), then the measured frames, timed one by one.
void LevelFrames(benchmark::State& state, const char* name, int frames, const Setup& setup) {
    if (!loadContent()) {
        state.SkipWithError("content package did not load");
        return;
    }
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    platform::SoundMixer::useRecorder();
    // Diagnostic lines some levels write every frame go to a silent sink.
    platform::TraceSink previousSink = platform::setTraceSink([](std::string_view) {});
    Totals totals;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Scene scene(name);
            if (!scene.level || !setup(scene)) {
                state.SkipWithError("the measured scene was not reached");
                break;
            }
            measureLevelFrames(scene, totals, measuredFrames(frames));
            totals.report(state, *scene.level);
        }
        state.ResumeTiming();
    }
    platform::setTraceSink(std::move(previousSink));
}

// Into the mission's standing phase (every frame the same kind of frame), every body awake.
Setup standing(bool enableDormant = false) {
    return [enableDormant](Scene& s) {
        s.level->scale = 30;
        s.show();
        s.frames(60);
        s.keepAwake(enableDormant);
        return true;
    };
}

// Level 4 12 s into its timetable, when two cars are moving.
bool level4Driving(Scene& s) {
    s.level->scale = 30;
    s.show();
    s.frames(12 * 24);
    return true;
}

// Level 7 after the slack is taken up, the gas held from then on.
bool level7Pulling(Scene& s) {
    auto& level = s.as<levels::Level7>();
    level.scale = 30;
    s.show();
    s.frames(1);
    level.UP = true;
    s.frames(8);
    level.UP = false;
    s.frames(12);
    level.UP = true;
    s.frames(10);
    return true;
}

void put(kit::BodyShape& clip, double x, double y) {
    b2Body* body = clip.b2body().get();
    body->SetTransform(b2Vec2(float(x / 30), float(y / 30)), body->GetAngle());
    body->SetAwake(true);
}

// Level 8 with the car welded under the magnet, both joystick knobs held.
bool level8Carrying(Scene& s) {
    auto& level = s.as<levels::Level8>();
    level.scale = 30;
    s.show();
    s.frames(1);
    level.animationManMain->gotoAndStop(1);
    level.animationMan->stop();
    level.BOOL_MAGNET_ON = true;
    b2Body* magnet = level.magnetMCBody->b2body().get();
    put(*level.carBMW, magnet->GetPosition().x * 30, magnet->GetPosition().y * 30 + 36);
    s.frames(4);
    level.craneJoyVer->knob->setY(40);
    level.craneJoyHor->knob->setX(-40);
    s.frames(4);
    return true;
}

// Level 9 with both areas held in pair A, the birches bent.
bool level9Bent(Scene& s) {
    auto& level = s.as<levels::Level9>();
    level.scale = 30;
    s.show();
    s.frames(1);
    level.HAND_1_DRAG = level.HAND_2_DRAG = true;
    level.dragArea1MC->setX(175);
    level.dragArea2MC->setX(325);
    s.frames(48);
    return true;
}

// Level 10 with the saw running right along its rail.
bool level10Sawing(Scene& s) {
    main::sounds::init(480, 320);
    auto& level = s.as<levels::Level10>();
    level.scale = 30;
    s.show();
    s.frames(1);
    level.SAW_ON = true;
    level.sensPassBody->setIsSensor(true);
    level.jointSaw->setMotorSpeed(levels::Level10::kSawSpeed);
    s.frames(48);
    return true;
}

// Level 11 with rider 2 in slow motion over the jump (about 130 frames of it).
bool level11Slowed(Scene& s) {
    auto& show = s.as<levels::Level11>();
    s.show();
    s.frames(1);
    for (int i = 0; i < 200 && !(show.moto2Body->SLOW_TIME && show.timeStep < 0.01); ++i) s.frames(1);
    s.keepAwake();
    return show.timeStep < 0.01;
}

// Level 12 with the target fallen as a ragdoll with his motorcycle while the others ride off.
bool level12TargetFalling(Scene& s) {
    auto& level = s.as<levels::Level12>();
    level.scale = 30;
    s.show();
    s.frames(24);
    level.afterShoot(levels::Level12::kTarget);
    s.frames(6);
    return true;
}

// Level 13 with the man with the case shot, his bodies and the case falling up onto the deck.
bool level13Falling(Scene& s) {
    auto& level = s.as<levels::Level13>();
    level.scale = 30;
    level.gravityY = -10;  // as the level loader sets it
    s.show();
    s.frames(24);
    level.afterShoot2();
    s.frames(6);
    level.b2world()->SetAllowSleeping(false);
    return true;
}

// Level 14 while the crashed car is thrown aside.
bool level14Crashing(Scene& s) {
    auto& road = s.as<levels::Level14>();
    s.show();
    s.frames(1);
    road.animationCar->gotoAndStop(130);
    road.animationCarFront->gotoAndStop(130);
    road.afterShoot();
    for (int i = 0; i < 60 && !road.carSubaruBody->visible(); ++i) s.frames(1);
    s.keepAwake();
    return road.carSubaruBody->visible();
}

// Level 15 while the man falls after the kill.
bool level15Falling(Scene& s) {
    s.level->scale = 30;
    s.show();
    s.frames(2);
    s.as<levels::Level15>().afterShoot();
    s.frames(6);
    s.keepAwake();
    return true;
}

// Level 16 while the board crushes the car (the same seeded cut each time).
bool level16Crushing(Scene& s) {
    platform::math::seedRandom(1);
    auto& level = s.as<levels::Level16>();
    level.scale = 30;
    s.show();
    s.frames(5);
    level.billboardShoot(150, 200);
    for (int i = 0; i < 240 && !level.CONTACT_CAR; ++i) s.frames(1);
    s.keepAwake();
    return level.CONTACT_CAR;
}

// Level 17 two frames after the car struck the door: the ragdoll falls among the cars.
bool level17Struck(Scene& s) {
    auto& mission = s.as<levels::Level17>();
    mission.scale = 30;
    s.show();
    s.frames(10);
    s.shootAt(mission.autovosWall->localToGlobal(platform::Point()));
    for (int i = 0; i < 200 && !mission.CAR_HIT; ++i) s.frames(1);
    s.frames(2);
    return mission.CAR_HIT;
}

// Level 18 with the car circling, the captive in tow.
bool level18Towing(Scene& s) {
    main::sounds::init(480, 320);
    auto& level = s.as<levels::Level18>();
    level.scale = 30;
    s.show();
    s.frames(1);
    level.BOOL_BUTT_GAS = level.BOOL_BUTT_LEFT = true;
    s.frames(48);
    return true;
}

// Level 19 half a second after the head hit: the rider and his motorbike in slow motion.
bool level19Falling(Scene& s) {
    auto& mission = s.as<levels::Level19>();
    mission.scale = 30;
    s.show();
    for (int i = 0; i < 400 && mission.animationMan->currentFrame() < 40; ++i) s.frames(1);
    s.shootAt(mission.headAreaMC->localToGlobal(platform::Point()));
    s.frames(13);
    return true;
}

// Level 20 with its three men shot, man 1 in view: three ragdolls fall.
bool level20Falling(Scene& s) {
    auto& level = s.as<levels::Level20>();
    level.scale = 30;
    s.show();
    level.animationManMain->gotoAndStop(100);
    level.afterShoot();
    level.afterShoot2();
    level.afterShoot3();
    s.frames(12);
    s.keepAwake();
    return true;
}

// The race levels from the start light's end, the player's car driven.
bool level21Racing(Scene& s) {
    s.as<levels::Level21>().CAR2_SEL = true;
    s.show();
    s.frames(100);
    return true;
}

bool level22Racing(Scene& s) {
    s.show();
    s.frames(100);
    s.as<levels::Level22>().BOOL_BUTT_GAS = true;
    return true;
}

// The training range after three bursts: eighteen shards in flight or at rest.
bool level27AfterThreeBursts(Scene& s) {
    auto& range = s.as<levels::Level27>();
    range.scale = 30;
    s.show();
    s.frames(2);
    bench_levels::breakRangeTargets(range);
    s.frames(30);
    s.keepAwake();
    return true;
}

// Level 34 from the hook shot on: the container drops on the driving car, the wreck slides.
bool level34Crushing(Scene& s) {
    auto& mission = s.as<levels::Level34>();
    mission.scale = 30;
    s.show();
    s.frames(244);
    s.shootAt(mission.headAreaMC->localToGlobal(platform::Point(0, 10)));
    s.frames(12);
    return true;
}

void registerLevels() {
    struct Entry {
        const char* bench;
        const char* level;
        int frames;
        Setup setup;
    };
    const Entry entries[] = {
        {"Level1Standing", "Level1", kMeasuredFrames, standing()},
        {"Level2Standing", "Level2", kMeasuredFrames, standing()},
        {"Level3Standing", "Level3", kMeasuredFrames, standing(true)},
        {"Level4Driving", "Level4", kMeasuredFrames, level4Driving},
        {"Level5Standing", "Level5", kMeasuredFrames, standing()},
        {"Level6Standing", "Level6", kMeasuredFrames, standing(true)},
        {"Level7Pulling", "Level7", kMeasuredFrames, level7Pulling},
        {"Level8Carrying", "Level8", kMeasuredFrames, level8Carrying},
        {"Level9Bent", "Level9", kMeasuredFrames, level9Bent},
        {"Level10Sawing", "Level10", kMeasuredFrames, level10Sawing},
        {"Level11Slowed", "Level11", 100, level11Slowed},
        {"Level12TargetFalling", "Level12", kMeasuredFrames, level12TargetFalling},
        {"Level13Falling", "Level13", kMeasuredFrames, level13Falling},
        {"Level14Crashing", "Level14", kMeasuredFrames, level14Crashing},
        {"Level15Falling", "Level15", kMeasuredFrames, level15Falling},
        {"Level16Crushing", "Level16", 100, level16Crushing},
        {"Level17Struck", "Level17", kMeasuredFrames, level17Struck},
        {"Level18Towing", "Level18", kMeasuredFrames, level18Towing},
        {"Level19Falling", "Level19", kMeasuredFrames, level19Falling},
        {"Level20Falling", "Level20", kMeasuredFrames, level20Falling},
        {"Level21Racing", "Level21", kMeasuredFrames, level21Racing},
        {"Level22Racing", "Level22", kMeasuredFrames, level22Racing},
        {"Level23Standing", "Level23", kMeasuredFrames, standing()},
        {"Level24Standing", "Level24", kMeasuredFrames, standing()},
        {"Level27AfterThreeBursts", "Level27", kMeasuredFrames, level27AfterThreeBursts},
        {"Level34Crushing", "Level34", kMeasuredFrames, level34Crushing},
    };
    for (const Entry& e : entries) {
        benchmark::RegisterBenchmark(e.bench, [e](benchmark::State& state) { LevelFrames(state, e.level, e.frames, e.setup); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
}

const bool registered = (registerLevels(), true);

}  // namespace
