// The recorded inputs that bring an achievement in play (the layout check's achievement runs),
// replayed under the shell as a headless run queues them: each unlocks its achievement and its
// pop-up shows, so the layout check over the run sees the pop-up among what the level shows.

#include <gtest/gtest.h>

#include <string>

#include "main/ach.h"
#include "mission_fixture.h"
#include "script_replay.h"

namespace levels::testing {
namespace {

TEST_F(MissionTest, EachAchievementRunBringsItsAchievementAndItsPopUp) {
    struct Row {
        const char* script;
        int level;
        int frames;
        const char* achievement;
    };
    const Row rows[] = {
        {"level9-interrog-win.txt", 9, 2830, "interrog"},
        {"level19-pigeon.txt", 19, 600, "hunt"},
        {"level33-tommy.txt", 33, 200, "cop2"},
        {"level34-crush.txt", 34, 400, "cop3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        TearDown();
        SetUp();
        ASSERT_TRUE(load<platform::DisplayObject>(row.level, false));
        bool popUp = false;
        replayInput(*stage, checkoutInputScript(std::string("tests/levels/inputs/") + row.script), row.frames, [&] {
            frames(1);
            popUp = popUp || shell->achInfoClip->visible();
        });
        const main::achItem* won = main::ach::find(row.achievement);
        ASSERT_TRUE(won);
        EXPECT_TRUE(won->active);
        EXPECT_TRUE(popUp) << "the pop-up showed";
    }
}

}  // namespace
}  // namespace levels::testing
