// What lies over a sniper mission's controls: the scope passes under them, and the open pause strip
// shades the whole level, so no tap reaches the level's buttons through it.
#include <gtest/gtest.h>

#include <vector>

#include "app/runner/input_script.h"
#include "game/hud.h"
#include "levels/sniper_level.h"
#include "mission_fixture.h"
#include "panels/aim_clips.h"
#include "script_replay.h"

namespace levels::testing {
namespace {

class ControlsOnTopTest : public MissionTest {
protected:
    void SetUp() override {
        MissionTest::SetUp();
        game::HUD::_paused = false;  // shared by every display, and by the tests before
    }

    // Taps as a finger does, through the stage's own input: queued, then the frame runs.
    void tapAt(double x, double y) {
        app::InputScript script;
        script.events = {{1, app::ScriptedInput::Kind::PointerDown, x, y}, {1, app::ScriptedInput::Kind::PointerUp, x, y}};
        replayInput(*stage, script, 1, [this] { frames(1); });
    }
};

// Every sniper mission's scope is drawn before each push button of the level (fire, reload, the
// story buttons, a phone's button) and the ammunition icon, wherever it is dragged.
TEST_F(ControlsOnTopTest, TheScopeLiesUnderTheControls) {
    for (int n : {1, 2, 3, 5, 6, 11, 12, 13, 14, 15, 16, 17, 19, 20, 27, 30, 31, 32, 33, 34}) {
        SCOPED_TRACE("Level" + std::to_string(n));
        SetUp();
        auto level = load<SniperLevel>(n, false);
        ASSERT_TRUE(level);
        frames(2);
        ASSERT_TRUE(level->scope);
        const int scope = level->getChildIndex(level->scope.get());
        int controls = 0;
        for (int i = 0; i < level->numChildren(); ++i) {
            auto child = level->getChildAt(i);
            const std::string& name = child->name();
            const bool namedButton = name.size() > 3 && name.compare(name.size() - 3, 3, "But") == 0;
            if (!platform::is<panels::shootButton>(child) && child != level->ammIcMC && !namedButton &&
                name != level->record().scopeUnder)
                continue;
            ++controls;
            EXPECT_LT(scope, i) << child->name() << " is drawn under the scope";
        }
        EXPECT_GE(controls, 3) << "fire, reload and the ammunition icon at least";
        TearDown();
    }
}

// After a shot RELOAD shows under the strip's MENU; with the strip open a tap there shuts the strip
// and reloads nothing. With the strip shut, RELOAD takes the tap.
TEST_F(ControlsOnTopTest, TheOpenPauseStripLetsNoTapThroughToTheLevel) {
    auto level = load<SniperLevel>(2, false);
    ASSERT_TRUE(level);
    game::HUD& hud = *shell->gameSprite->hud;
    frames(2);
    const auto fire = level->buttonForKill->localToGlobal(platform::Point());
    const auto reload = level->buttonForReload->localToGlobal(platform::Point());
    tapAt(fire.x, fire.y);
    ASSERT_TRUE(level->buttonForReload->visible()) << "the shot shows RELOAD";
    int marker = -1;
    for (int i = 0; i < level->numChildren(); ++i)
        if (level->getChildAt(i)->className() == "Aim") marker = i;
    EXPECT_GT(marker, level->getChildIndex(level->scope.get())) << "the shot's marker lies over the scope";
    EXPECT_LT(marker, level->getChildIndex(level->buttonForKill.get())) << "and under the controls";
    frames(40);  // the recoil plays out: RELOAD would now reload
    const auto pause = hud.pauseButton->localToGlobal(platform::Point());
    tapAt(pause.x, pause.y);
    frames(12);
    ASSERT_EQ(hud.pauseButtonListMC->currentFrame(), game::HUD::kOpenFrame);
    ASSERT_TRUE(game::HUD::_paused);
    tapAt(reload.x, reload.y);
    EXPECT_TRUE(level->buttonForReload->visible()) << "RELOAD was tapped through the open strip";
    EXPECT_EQ(level->ammIcMC->currentFrame(), 2);
    EXPECT_FALSE(game::HUD::_paused) << "a tap on the shade shuts the strip";
    frames(12);
    EXPECT_EQ(hud.pauseButtonListMC->currentFrame(), 1);
    tapAt(reload.x, reload.y);
    EXPECT_FALSE(level->buttonForReload->visible()) << "RELOAD takes the tap once the strip is shut";
}

// From the first frame the strip moves, its shade takes every tap: a tap on RELOAD on each frame
// while the strip opens reloads nothing, and the strip opens all the same.
TEST_F(ControlsOnTopTest, TheOpeningPauseStripLetsNoTapThroughOnAnyFrame) {
    auto level = load<SniperLevel>(2, false);
    ASSERT_TRUE(level);
    game::HUD& hud = *shell->gameSprite->hud;
    frames(2);
    const auto fire = level->buttonForKill->localToGlobal(platform::Point());
    const auto reload = level->buttonForReload->localToGlobal(platform::Point());
    tapAt(fire.x, fire.y);
    frames(40);  // the recoil plays out: RELOAD would now reload
    ASSERT_TRUE(level->buttonForReload->visible()) << "the shot shows RELOAD";
    const auto pause = hud.pauseButton->localToGlobal(platform::Point());
    tapAt(pause.x, pause.y);
    ASSERT_TRUE(game::HUD::_paused);
    std::vector<int> tappedAt;
    while (hud.pauseButtonListMC->currentFrame() < game::HUD::kOpenFrame && tappedAt.size() < 20) {
        tappedAt.push_back(hud.pauseButtonListMC->currentFrame());
        tapAt(reload.x, reload.y);
        ASSERT_TRUE(level->buttonForReload->visible()) << "RELOAD was tapped through the strip at its frame " << tappedAt.back();
        EXPECT_EQ(level->ammIcMC->currentFrame(), 2) << "at the strip's frame " << tappedAt.back();
    }
    ASSERT_FALSE(tappedAt.empty());
    EXPECT_EQ(tappedAt.front(), 2) << "the first tap meets the strip's first moving frame";
    EXPECT_EQ(hud.pauseButtonListMC->currentFrame(), game::HUD::kOpenFrame);
    EXPECT_TRUE(game::HUD::_paused) << "a tap while the strip opens leaves it opening";
}

// A tap on the strip's own plate, between its buttons, leaves it open.
TEST_F(ControlsOnTopTest, TheStripsPlateKeepsItOpen) {
    load<SniperLevel>(2, false);
    game::HUD& hud = *shell->gameSprite->hud;
    frames(2);
    const auto pause = hud.pauseButton->localToGlobal(platform::Point());
    tapAt(pause.x, pause.y);
    frames(12);
    // The plate's left side, between HUB/MAP's label (to 34 below its centre) and MENU's disc.
    const auto hub = hud.levelButton->localToGlobal(platform::Point());
    tapAt(pause.x - 22, hub.y + 36);
    EXPECT_TRUE(game::HUD::_paused);
    frames(4);
    EXPECT_EQ(hud.pauseButtonListMC->currentFrame(), game::HUD::kOpenFrame);
}

}  // namespace
}  // namespace levels::testing
