#pragma once
// A level as the game shows it, for the benchmarks that draw or check its frames: the content
// package loaded once for the program, the shell on a 480 x 320 stage under the virtual clock and
// a fresh tween engine, started at the level and run for some frames, its trace lines (and the
// level's) going to a silent sink until it is taken down.

#include <string>
#include <string_view>
#include <utility>

#include "../bench_content.h"
#include "content/content.h"
#include "game/game_logic.h"
#include "game/main.h"
#include "platform/core/clock.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "tween/tween_plus.h"

namespace bench_support {

// One stage frame, 1/24 s of the virtual clock later.
inline void advanceFrame(platform::Stage& stage) {
    platform::Clock::instance().advance(1000.0 / 24);
    stage.runFrame();
}

class LevelShown {
public:
    LevelShown() = default;
    LevelShown(const LevelShown&) = delete;
    LevelShown& operator=(const LevelShown&) = delete;

    // Starts `level` under the shell and runs `frames` stage frames; false when the package does
    // not load or the shell cannot be made.
    bool start(int level, int frames) {
        static const bool loaded = [] {
            std::string error;
            return content::loadPackage(benchContentFolder(), error);
        }();
        if (!loaded) return false;
        previousSink_ = platform::setTraceSink([](std::string_view) {});
        silenced_ = true;
        tween::resetEngine();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        shell = platform::createSymbolAs<game::Main>("Main", stage.get());
        if (!shell) return false;
        stage->addChild(shell);
        shell->startAtLevel(level);
        for (int k = 0; k < frames; ++k) advanceFrame(*stage);
        return true;
    }

    ~LevelShown() {
        if (shell) {
            shell->gameSprite->inMenu();
            stage->removeChild(shell);
            tween::resetEngine();
        }
        if (silenced_) platform::setTraceSink(std::move(previousSink_));
    }

    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<game::Main> shell;

private:
    platform::TraceSink previousSink_;
    bool silenced_ = false;
};

}  // namespace bench_support
