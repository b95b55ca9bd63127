// The betting race end to end under the real shell: the map opens the race betting screen, the
// player picks a car and keeps the stake of 100, starts, the race runs in Level21 and its result
// settles the stake in the saved money.

#include <gtest/gtest.h>

#include "events/game_event.h"
#include "levels/level21.h"
#include "mission_fixture.h"
#include "platform/core/math.h"
#include "platform/input/mouse_event.h"
#include "screens/race_select_screen.h"

namespace levels::testing {
namespace {

class RaceFromMenuTest : public MissionTest {
protected:
    void send(const std::string& command) { sender->dispatchEvent(platform::make<events::GameEvent>(command)); }
    static void tap(const platform::Ref<platform::DisplayObject>& button) {
        ASSERT_TRUE(button);
        button->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }
    // Plays one bet with the given seed and car; returns the result command, or "" if none.
    std::string playBet(std::uint64_t seed, int car) {
        platform::math::seedRandom(seed);
        sender = platform::make<platform::Sprite>();
        shell->addChildAt(sender, 0);
        send("continueGame");
        game::GameLogic::setMoney(300);
        send("showRaceScreen");
        auto screen = platform::as<screens::RaceSelectScreen>(shell->raceScreen);
        EXPECT_TRUE(screen);
        if (!screen) return "";
        frames(24);
        tap(screen->raceSelectTwo);  // the betting race's panel
        frames(24);
        const platform::Ref<platform::MovieClip> toggles[] = {screen->carOneBet, screen->carTwoBet, screen->carThreeBet,
                                                              screen->carFourBet};
        if (car != 1) tap(toggles[car - 1]);
        EXPECT_TRUE(screen->choiceSelected(car));
        for (const char* type : {"showRace2ScreenWin", "showRace2ScreenLose"}) {
            shell->addEventListener(type, platform::listener(log.get(), &CommandRecorder::record));
        }
        tap(screen->raceScreen3Start);
        EXPECT_EQ(shell->raceScreen, nullptr) << "the betting screen closed for the race";
        auto race = platform::as<Level21>(loader().levelArt);
        EXPECT_TRUE(race);
        for (int frame = 0; frame < 24 * 60 && log->commands.empty(); ++frame) frames(1);
        return log->commands.empty() ? "" : log->commands.front();
    }
    platform::Ref<platform::Sprite> sender;
};

TEST_F(RaceFromMenuTest, AWonBetAddsTheStakeToTheSavedMoney) {
    const std::string result = playBet(2, 2);
    ASSERT_EQ(result, "showRace2ScreenWin");
    EXPECT_EQ(game::GameLogic::_money, 400);
    auto save = platform::SharedObject::getLocal("savegame");
    EXPECT_EQ(save->data().get("_money").toNumber(), 400);
    EXPECT_EQ(main::ach::db.at("drive").cntCur, 1);
    EXPECT_TRUE(shell->raceScreen) << "the betting screen opens again over the race";
    frames(48);
    EXPECT_EQ(log->commands.size(), 1u) << "one result per race";
}

TEST_F(RaceFromMenuTest, ALostBetTakesTheStake) {
    const std::string result = playBet(3, 4);
    ASSERT_EQ(result, "showRace2ScreenLose");
    EXPECT_EQ(game::GameLogic::_money, 200);
    EXPECT_EQ(platform::SharedObject::getLocal("savegame")->data().get("_money").toNumber(), 200);
}

}  // namespace
}  // namespace levels::testing
