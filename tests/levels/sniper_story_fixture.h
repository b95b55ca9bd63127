#pragma once
// Levels 17 and 19 under the real shell: the mission fixture, their passed commands recorded
// too, and the shot helpers of a drop-only scope.

#include <string>

#include "levels/sniper_level.h"
#include "mission_fixture.h"
#include "platform/input/mouse_event.h"

namespace levels::testing {

class SniperStoryTest : public MissionTest {
protected:
    // Loads level n; the commands are heard at the shell, so those of the level's create count.
    template <class L>
    platform::Ref<L> loadStory(int n, bool withTitle) {
        for (const char* type : {"showHUD", "levelCompleteScreen", "endGame", "level4Passed", "level20Passed"}) {
            shell->addEventListener(type, platform::listener(log.get(), &CommandRecorder::record));
        }
        shell->startAtLevel(n);
        if (withTitle) {
            log->commands.clear();  // those of the untitled load the shell starts with
            log->frames.clear();
            loader().loadLevel(n, true, false);
        }
        return platform::as<L>(loader().levelArt);
    }
    // The campaign step in the save; -1 when none was saved.
    int savedStepOrNone() {
        auto save = platform::SharedObject::getLocal("savegame");
        const auto step = save->data().get("_levelPassed");
        return step.isUndefined() ? -1 : static_cast<int>(step.toNumber());
    }
    // Fires so that the shot, which drops `drop` below the cross-hair, lands on the stage point.
    void shootAt(SniperLevel& level, platform::Point target) {
        aimAt(*level.scope, *level.aimAnimMC, platform::Point(target.x, target.y - level.record().distanceOff * 0.03));
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
    static void click(platform::DisplayObject& button) {
        button.dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK, true));
    }
    int plays(const std::string& sound) const { return static_cast<int>(sounds->plays(sound + "Sound").size()); }
    // Frames until `done` holds (at most `limit`); the number run.
    template <class F>
    int runUntil(F done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    int sent(const std::string& command) const {
        int n = 0;
        for (const auto& c : log->commands) n += c == command;
        return n;
    }
};

}  // namespace levels::testing
