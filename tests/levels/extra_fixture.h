#pragma once
// The extra campaign's missions under the real shell: every command they send is recorded with
// its frame, the scope is aimed so that its shot lands on a chosen point, and the sounds and
// achievements are read back.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/utilities.h"
#include "levels/extra_mission.h"
#include "mission_fixture.h"
#include "platform/core/clock.h"

namespace levels::testing {

class ExtraMissionTest : public MissionTest {
protected:
    void TearDown() override {
        game::Utilities::_CENSOR = false;
        MissionTest::TearDown();
    }

    template <class L>
    platform::Ref<L> loadExtra(int n, bool withTitle) {
        auto level = load<L>(n, withTitle);
        for (int step = 1; step <= 5; ++step) {
            loader().addEventListener("level" + std::to_string(step) + "PassedDLC",
                                      platform::listener(log.get(), &CommandRecorder::record));
        }
        startFrame = log->frame;
        sounds->clearRecords();
        return level;
    }

    // Places the scope so that a shot lands on `impact` (stage coordinates) and fires.
    static void shootAt(SniperLevel& level, platform::Point impact) {
        aimScope(level, impact.subtract(level.shotPoint().subtract(level.aimPoint())));
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
    static void aimScope(SniperLevel& level, platform::Point centre) { aimAt(*level.scope, *level.aimAnimMC, centre); }
    static platform::Point stageCentre(const platform::DisplayObject& clip) { return clip.localToGlobal(platform::Point()); }
    // Where the level's shot markers stand, in the order they were added.
    static std::vector<platform::Point> markers(const SniperLevel& level) {
        std::vector<platform::Point> at;
        for (const auto& child : level.children()) {
            if (child->className() == "Aim") at.emplace_back(child->x(), child->y());
        }
        return at;
    }

    // The virtual clock in frames (24 per second).
    static int clockFrame() { return static_cast<int>(std::lround(platform::Clock::instance().now() * 24 / 1000.0)); }
    // Plays of a sound effect, as clock frames.
    std::vector<int> soundFrames(const std::string& soundClass) const {
        std::vector<int> frames;
        for (const auto& record : sounds->records()) {
            if (record.kind == platform::SoundRecord::Kind::Play && record.sound == soundClass) {
                frames.push_back(static_cast<int>(std::lround(record.time * 24 / 1000.0)));
            }
        }
        return frames;
    }
    bool achieved(const std::string& name) const {
        auto found = main::ach::db.find(name);
        return found != main::ach::db.end() && found->second.active;
    }
    int savedExtraStep() {
        auto save = platform::SharedObject::getLocal("savegameDLC");
        return save->data().get("_levelPassedDLC").toInt();
    }
    // Frames from `from` to the first recorded command (-1 when none).
    int firstCommandAfter(int from) const { return log->frames.empty() ? -1 : log->frames.front() - from; }
    void frameUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
    }

    int startFrame = 0;
};

}  // namespace levels::testing
