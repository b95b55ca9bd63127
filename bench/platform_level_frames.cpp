// The frame the game runs for every level with a world, against Box2D's step of that world in
// the same frames. A level is loaded under the shell as `marksman --scene LevelN` loads it (the
// document class with its border, the level loader, the heads-up display), from an empty save
// folder of its own, and brought into a scene its play spends frames in: the sniper
// missions standing or after the kill with their figures falling, the driving levels while
// their cars drive, the quest levels while the player's input holds. Levels 25, 26, 28 to 33
// have no bodies. Each game frame (the stage's frame: input, timelines, enterFrame with the
// level's rules and the world's step, frame scripts, exitFrame, timers; then the sound update)
// is timed from outside and set against Box2D's own profile of the step taken inside it.
// Counters: frame_us, box2d_step_us and their ratio; awake_bodies at the end; result_frames and
// achievement_frames, the frames with the shell's result screen or achievement pop-up up. Box2D's
// profile reads the clock 10 to 139 times a step in these scenes and counts those reads in its
// step time, so in time physics looks dearer and the ratio kinder than in instructions
// (bench/level_frame_instructions.sh counts the step's clock reads apart).
//
// Variants of a scene, named by a suffix:
//   (none)     in play: the shell over the level, the world as play leaves it (bodies sleep)
//   AllAwake   a worst case: every body kept awake (and, in Levels 3 and 6, the bodies the level
//              keeps dormant until its shot switched on), as when every figure moves at once
//   Alone      the level alone on a stage, without the shell, its world as in play
//
// Instruction counts of the measured frames (MARKSMAN_LEVEL_FRAMES caps the frames of a scene):
//   bench/level_frame_instructions.sh build/bench/bench_platform_level_frames [levels...]
#include <benchmark/benchmark.h>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "app/runner/session.h"
#include "bench_content.h"
#include "content/content.h"
#include "game/game_logic.h"
#include "game/main.h"
#include "game/physics_game.h"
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
#include "platform/core/clock.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/input/touch_event.h"
#include "platform/saves/shared_object.h"
#include "platform/sound/sound_mixer.h"
#include "range_shots.h"
#include "temp_folder.h"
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

enum class Variant { InPlay, AllAwake, Alone };

// A level on a stage: under the shell as the game loads it, or alone (`Variant::Alone`).
struct Scene {
    // An empty save folder of the scene's own: no scene finds what an earlier one saved (an
    // achievement won, money).
    TempFolder saves{"marksman-level-frames"};
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<game::Main> shell;
    platform::Ref<platform::Sprite> holder;
    platform::Ref<kit::World> level;

    Scene(int number, bool alone) {
        platform::SharedObject::setSaveDirectory(saves.path());
        tween::resetEngine();
        platform::math::seedRandom(2);
        if (alone) {
            holder = platform::make<platform::Sprite>();
            stage->addChild(holder);
            level = platform::as<kit::World>(platform::createSymbol("Level" + std::to_string(number)));
            return;
        }
        shell = platform::createSymbolAs<game::Main>("Main", stage.get());
        if (!shell) return;
        stage->addChild(shell);
        shell->startAtLevel(number);
        level = loadedLevel();
    }
    ~Scene() {
        if (holder && level && level->parent()) holder->removeChild(level);
        if (shell) {
            shell->gameSprite->inMenu();
            stage->removeChild(shell);
        }
        tween::resetEngine();
    }
    platform::Ref<kit::World> loadedLevel() const { return shell->gameSprite->physicsGame->levelArt; }
    // The shell has unloaded the level (a mission over moves on): its frames are no longer the level's.
    bool levelLeft() const { return shell && loadedLevel() != level; }
    // Puts a level made alone on the stage (the shell has put its level there on loading).
    void show() {
        if (holder) holder->addChild(level);
    }
    // The game's sounds, which the shell starts on its own.
    void startSounds() {
        if (!shell) main::sounds::init(480, 320);
    }
    // The race with the second car chosen, as the betting screen leaves it for the loader.
    void chooseCar2() {
        if (!shell) {
            as<levels::Level21>().CAR2_SEL = true;
            return;
        }
        shell->gameSprite->CAR2_SEL = true;
        shell->gameSprite->loadNewLevel(false, false);
        level = loadedLevel();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app::runFrame(*stage);
    }
    // Every body stays simulated, as while a figure's pins move; `enable` also switches on the
    // bodies a level keeps inactive until its shot.
    void keepAwake(bool enable) {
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
    long resultFrames = 0;       // frames with the shell's mission-complete or mission-failed screen up
    long achievementFrames = 0;  // frames with the achievement pop-up shown

    void report(benchmark::State& state, const kit::World& level) const {
        if (!frames) return;
        state.counters["frame_us"] = frameSeconds / frames * 1e6;
        state.counters["box2d_step_us"] = stepSeconds / frames * 1e6;
        if (stepSeconds > 0) state.counters["ratio"] = frameSeconds / stepSeconds;
        state.counters["steps_per_frame"] = static_cast<double>(steps) / frames;
        state.counters["bodies"] = level.b2world()->GetBodyCount();
        state.counters["awake_bodies"] = awakeBodies(level);
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["result_frames"] = static_cast<double>(resultFrames);
        state.counters["achievement_frames"] = static_cast<double>(achievementFrames);
    }
    static int awakeBodies(const kit::World& level) {
        int awake = 0;
        for (const b2Body* b = level.b2world()->GetBodyList(); b; b = b->GetNext())
            awake += b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody;
        return awake;
    }
};

// One measured game frame, out of line so that a profiler counts the frames by its calls.
[[gnu::noinline]] void gameFrame(platform::Stage& stage) { app::runFrame(stage); }

// The measured frames, out of line so that a profiler can collect exactly them.
[[gnu::noinline]] void measureLevelFrames(Scene& scene, Totals& totals, int frames) {
    kit::World& level = *scene.level;
    for (int i = 0; i < frames && !scene.levelLeft(); ++i) {
        const int stepsBefore = level.physics()->stepTime();
        const auto start = std::chrono::steady_clock::now();
        gameFrame(*scene.stage);
        totals.frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A step in the frame leaves its profile; a frame without one adds nothing.
        if (!scene.levelLeft() && level.physics()->stepTime() != stepsBefore) {
            totals.stepSeconds += level.b2world()->GetProfile().step / 1000.0;
            totals.steps += level.physics()->stepTime() - stepsBefore;
        }
        ++totals.frames;
        if (scene.shell) {
            totals.resultFrames += scene.shell->levelCompleteScreen || scene.shell->gameOverScreen;
            totals.achievementFrames += scene.shell->achInfoClip && scene.shell->achInfoClip->visible();
        }
    }
}

// Brings a level's scene about (the level loaded; made alone, not yet shown); false when the
// scene is not reached.
using Setup = std::function<bool(Scene&)>;

// One scene per iteration: set up (untimed), then the measured frames, timed one by one.
void LevelFrames(benchmark::State& state, int number, int frames, const Setup& setup, Variant variant,
                 bool enableDormant) {
    if (!loadContent()) {
        state.SkipWithError("content package did not load");
        return;
    }
    platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
    platform::SoundMixer::useRecorder();
    // Diagnostic lines the shell and some levels write go to a silent sink.
    platform::TraceSink previousSink = platform::setTraceSink([](std::string_view) {});
    Totals totals;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Scene scene(number, variant == Variant::Alone);
            if (scene.saves.path().empty() || !scene.level || !setup(scene)) {
                state.SkipWithError("the measured scene was not reached");
                break;
            }
            if (variant == Variant::AllAwake) scene.keepAwake(enableDormant);
            measureLevelFrames(scene, totals, measuredFrames(frames));
            totals.report(state, *scene.level);
        }
        state.ResumeTiming();
    }
    platform::setTraceSink(std::move(previousSink));
}

// Into the mission's standing phase, where every frame is the same kind of frame.
bool standing(Scene& s) {
    s.level->scale = 30;
    s.show();
    s.frames(60);
    return true;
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
    s.frames(9);
    level.UP = false;
    s.frames(10);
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
    s.startSounds();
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
    return road.carSubaruBody->visible();
}

// Level 15 while the man falls after the kill.
bool level15Falling(Scene& s) {
    s.level->scale = 30;
    s.show();
    s.frames(2);
    s.as<levels::Level15>().afterShoot();
    s.frames(6);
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
    s.startSounds();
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
    return true;
}

// The race levels from the start light's end, the player's car driven.
bool level21Racing(Scene& s) {
    s.chooseCar2();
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
    // `worstCase`: the scene also runs with every body kept awake; `enableDormant` also switches
    // on the bodies the level keeps inactive until its shot.
    struct Entry {
        const char* bench;
        int level;
        int frames;
        Setup setup;
        bool worstCase = false;
        bool enableDormant = false;
    };
    const Entry entries[] = {
        {"Level1Standing", 1, kMeasuredFrames, standing, true},
        {"Level2Standing", 2, kMeasuredFrames, standing, true},
        {"Level3Standing", 3, kMeasuredFrames, standing, true, true},
        {"Level4Driving", 4, kMeasuredFrames, level4Driving},
        {"Level5Standing", 5, kMeasuredFrames, standing, true},
        {"Level6Standing", 6, kMeasuredFrames, standing, true, true},
        {"Level7Pulling", 7, kMeasuredFrames, level7Pulling},
        {"Level8Carrying", 8, kMeasuredFrames, level8Carrying},
        {"Level9Bent", 9, kMeasuredFrames, level9Bent},
        {"Level10Sawing", 10, kMeasuredFrames, level10Sawing},
        {"Level11Slowed", 11, 100, level11Slowed, true},
        {"Level12TargetFalling", 12, kMeasuredFrames, level12TargetFalling},
        {"Level13Falling", 13, kMeasuredFrames, level13Falling, true},
        {"Level14Crashing", 14, kMeasuredFrames, level14Crashing, true},
        {"Level15Falling", 15, kMeasuredFrames, level15Falling, true},
        {"Level16Crushing", 16, 100, level16Crushing, true},
        {"Level17Struck", 17, kMeasuredFrames, level17Struck},
        {"Level18Towing", 18, kMeasuredFrames, level18Towing},
        {"Level19Falling", 19, kMeasuredFrames, level19Falling},
        {"Level20Falling", 20, kMeasuredFrames, level20Falling, true},
        {"Level21Racing", 21, kMeasuredFrames, level21Racing},
        {"Level22Racing", 22, kMeasuredFrames, level22Racing},
        {"Level23Standing", 23, kMeasuredFrames, standing, true},
        {"Level24Standing", 24, kMeasuredFrames, standing, true},
        // The training moves on about four seconds after its last target breaks.
        {"Level27AfterThreeBursts", 27, 72, level27AfterThreeBursts, true},
        {"Level34Crushing", 34, kMeasuredFrames, level34Crushing},
    };
    const auto add = [](const std::string& name, const Entry& e, Variant variant) {
        benchmark::RegisterBenchmark(name.c_str(), [e, variant](benchmark::State& state) {
            LevelFrames(state, e.level, e.frames, e.setup, variant, e.enableDormant);
        })->Unit(benchmark::kMillisecond)->Iterations(3);
    };
    for (const Entry& e : entries) {
        add(e.bench, e, Variant::InPlay);
        if (e.worstCase) add(std::string(e.bench) + "AllAwake", e, Variant::AllAwake);
        add(std::string(e.bench) + "Alone", e, Variant::Alone);
    }
}

const bool registered = (registerLevels(), true);

}  // namespace
