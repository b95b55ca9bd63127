#pragma once
// The training range and Level 15 under the real shell: loading by mode, aiming the cross-hair,
// firing and reloading through the frame's own handlers, and the commands each level sends.

#include <string>
#include <vector>

#include "levels/sniper_level.h"
#include "mission_fixture.h"
#include "platform/input/touch_event.h"

namespace levels::testing {

class SniperShellTest : public MissionTest {
protected:
    void listen(std::initializer_list<const char*> types) {
        for (const char* type : types) loader().addEventListener(type, platform::listener(log.get(), &CommandRecorder::record));
    }
    static void fire(SniperLevel& level) {
        platform::Event tap(platform::TouchEvent::TOUCH_TAP);
        level.handleKill(tap);
    }
    // The shot's recoil ends at its frame 18, the reload at 33: one full cycle.
    void reload(SniperLevel& level) {
        frames(18);
        platform::Event tap(platform::TouchEvent::TOUCH_TAP);
        level.handleReload(tap);
        frames(16);
    }
    // Puts the cross-hair so that cross-hair + offset lands on the stage point.
    static void aimWith(SniperLevel& level, platform::Point target, platform::Point offset) {
        aimAt(*level.scope, *level.aimAnimMC, platform::Point(target.x - offset.x, target.y - offset.y));
    }
    static platform::Point stagePoint(const platform::DisplayObject& clip) { return clip.localToGlobal(platform::Point()); }
    int frameOf(const std::string& command) const {
        for (std::size_t i = 0; i < log->commands.size(); ++i)
            if (log->commands[i] == command) return log->frames[i];
        return -1;
    }
    int plays(const std::string& soundClass) const { return static_cast<int>(sounds->plays(soundClass).size()); }
    // The markers the level left, in the order of the shots.
    template <class L>
    static std::vector<platform::Point> markers(const L& level) {
        std::vector<platform::Point> at;
        for (int i = 0; i < level.numChildren(); ++i) {
            auto child = level.getChildAt(i);
            if (child->className() == "Aim") at.emplace_back(child->x(), child->y());
        }
        return at;
    }
};

}  // namespace levels::testing
