// The extra campaign played through the shell from the menu: the opening cutscene, the map,
// each mission's title card, its result screen and back to the map, until the campaign ends;
// then a second run of the program on the same save folder.
#include "extra_fixture.h"
#include "game/main.h"
#include "levels/level30.h"
#include "levels/level31.h"
#include "levels/level32.h"
#include "levels/level33.h"
#include "levels/level34.h"
#include "main/cookie.h"
#include "platform/input/mouse_event.h"
#include "screens/title_screen.h"
#include "screens/dlc_screens.h"
#include "screens/intro_screen.h"
#include "screens/level_screen_dlc.h"
#include "screens/result_screens.h"
#include "screens/start_screen.h"
#include "support/shell_screens.h"

namespace levels::testing {
namespace {

using Strings = std::vector<std::string>;

class ExtraCampaignTest : public ExtraMissionTest {
protected:
    void SetUp() override {
        ExtraMissionTest::SetUp();
        // The main campaign was finished ("mistake") and the extra one was rated for.
        main::Cookie("myAch").put("mistake_active", platform::Value(true));
        main::Cookie("rate").put("rateAppDLC", platform::Value(1));
        runProgramAgain();
    }

    // A new start of the program on the same save folder, up to the menu.
    void runProgramAgain() {
        if (shell && shell->gameSprite) shell->gameSprite->inMenu();
        stage->removeChild(shell);
        saves.restart();
        tween::resetEngine();
        main::ach::db.clear();
        shell = platform::as<game::Main>(platform::createSymbol("Main"));
        stage->addChild(shell);
        log = platform::make<CommandRecorder>();
        Strings types = {"levelCompleteScreen", "endGame"};
        for (int step = 1; step <= 5; ++step) types.push_back("level" + std::to_string(step) + "PassedDLC");
        for (const auto& type : types) shell->addEventListener(type, platform::listener(log.get(), &CommandRecorder::record));
        frameUntil([&] { return screen<screens::StartScreen>() != nullptr; }, 1200);
    }

    template <class T>
    platform::Ref<T> screen() const {
        return test_support::shellScreen<T>(*shell);
    }
    static void tap(const platform::Ref<platform::DisplayObject>& button) { test_support::tapButton(button); }
    platform::Ref<screens::IntroScreen> intro() const { return platform::as<screens::IntroScreen>(shell->introScreen); }

    // The map buttons on show, by mission number.
    std::vector<int> missionsOnMap() const {
        std::vector<int> shown;
        auto map = screen<screens::LevelScreenDLC>();
        if (!map) return shown;
        for (int k = 0; k < screens::LevelScreenDLC::kMissions; ++k)
            if (map->levelButtons[k]->visible()) shown.push_back(screens::LevelScreenDLC::kFirstMission + k);
        return shown;
    }

    // Chooses mission n on the map and plays its title card; the mission then runs.
    template <class L>
    platform::Ref<L> chooseMission(int n) {
        auto map = screen<screens::LevelScreenDLC>();
        if (!map) {
            ADD_FAILURE() << "no map for mission " << n;
            return nullptr;
        }
        tap(map->levelButtons[n - screens::LevelScreenDLC::kFirstMission]);
        frames(10);  // the map's load delay
        auto card = platform::as<screens::TitleScreen>(shell->titleScreen);
        EXPECT_TRUE(card && card->cacheMC) << "mission " << n << " has its title card";
        if (card && card->cacheMC) frames(card->cacheMC->totalFrames() + 1);
        auto level = platform::as<L>(loader().levelArt);
        EXPECT_TRUE(level) << "mission " << n << " is playing";
        return level;
    }

    // Waits for the result, then leaves its screen by its first button (on to the map, or the
    // replay of a lost mission).
    void leaveResult(bool won) {
        const std::size_t before = log->commands.size();
        frameUntil([&] { return log->commands.size() > before; }, 400);
        frames(30);
        if (won) {
            auto complete = screen<screens::LevelCompleteScreen>();
            ASSERT_TRUE(complete);
            tap(complete->resumeButton);
        } else {
            auto failed = screen<screens::GameOverScreen>();
            ASSERT_TRUE(failed);
            tap(failed->playButton);
        }
        frames(2);
    }
    // Lets a cutscene on the map play to its end.
    void watchCutscene() { frameUntil([&] { return !intro()->visible(); }, 1300); }
};

TEST_F(ExtraCampaignTest, FromTheMenuThroughFiveMissionsAndAReplayToTheEndThenASecondRun) {
    auto menu = screen<screens::StartScreen>();
    ASSERT_TRUE(menu);
    tap(menu->dlcButton);
    frames(30);
    ASSERT_TRUE(intro()->visible());
    EXPECT_EQ(intro()->level, 7);
    watchCutscene();
    EXPECT_EQ(missionsOnMap(), (std::vector<int>{30}));

    // 30: the gunman's head alone.
    auto level30 = chooseMission<Level30>(30);
    ASSERT_TRUE(level30);
    frameUntil([&] { return level30->animationMan->currentFrame() == 80; }, 200);
    shootAt(*level30, stageCentre(*level30->headAreaMC).add({8, 0}));
    leaveResult(true);
    EXPECT_EQ(savedExtraStep(), 1);
    EXPECT_EQ(missionsOnMap(), (std::vector<int>{31}));

    // 31: the hook.
    auto level31 = chooseMission<Level31>(31);
    ASSERT_TRUE(level31);
    shootAt(*level31, stageCentre(*level31->headAreaMC2));
    leaveResult(true);
    EXPECT_EQ(missionsOnMap(), (std::vector<int>{32}));

    // 32: the head; step 3 brings cutscene 8 over the map.
    auto level32 = chooseMission<Level32>(32);
    ASSERT_TRUE(level32);
    shootAt(*level32, stageCentre(*level32->headAreaMC));
    leaveResult(true);
    EXPECT_EQ(savedExtraStep(), 3);
    ASSERT_TRUE(intro()->visible());
    EXPECT_EQ(intro()->level, 8);
    watchCutscene();
    EXPECT_EQ(missionsOnMap(), (std::vector<int>{33}));

    // 33: person 3 first (lost, "cop2"), then replayed and won on the rifle.
    auto level33 = chooseMission<Level33>(33);
    ASSERT_TRUE(level33);
    frames(24);
    shootAt(*level33, stageCentre(*level33->headAreaMC3));
    leaveResult(false);
    EXPECT_TRUE(achieved("cop2"));
    EXPECT_EQ(savedExtraStep(), 3);
    level33 = platform::as<Level33>(loader().levelArt);
    ASSERT_TRUE(level33) << "the replay runs at once, without its title card";
    frames(24);
    shootAt(*level33, stageCentre(*level33->rifleAreaMC).add({40, 0}));
    leaveResult(true);
    EXPECT_EQ(savedExtraStep(), 4);
    EXPECT_EQ(missionsOnMap(), (std::vector<int>{34}));

    // 34: the container on the car, 10 s after the card plus the crush window.
    auto level34 = chooseMission<Level34>(34);
    ASSERT_TRUE(level34);
    frames(240);
    shootAt(*level34, stageCentre(*level34->headAreaMC).add({0, 10}));
    leaveResult(true);
    EXPECT_EQ(savedExtraStep(), 5);
    EXPECT_TRUE(achieved("cop3"));
    ASSERT_TRUE(intro()->visible());
    EXPECT_EQ(intro()->level, 9);
    watchCutscene();
    auto map = screen<screens::LevelScreenDLC>();
    ASSERT_TRUE(map);
    EXPECT_TRUE(missionsOnMap().empty());
    EXPECT_TRUE(map->homeButton->visible());
    const Strings won = {"levelCompleteScreen", "level1PassedDLC", "levelCompleteScreen", "level2PassedDLC",
                         "levelCompleteScreen", "level3PassedDLC", "endGame",
                         "levelCompleteScreen", "level4PassedDLC", "levelCompleteScreen", "level5PassedDLC"};
    EXPECT_EQ(log->commands, won);
    EXPECT_TRUE(platform::SharedObject::getLocal("savegame")->data().get("_levelPassed").isUndefined())
        << "the main campaign's save is untouched";

    // A second run continues at step 5: no cutscene, the three badges won.
    runProgramAgain();
    tap(screen<screens::StartScreen>()->dlcButton);
    frames(2);
    auto choice = screen<screens::dlcScreen1>();
    ASSERT_TRUE(choice) << "a saved extra campaign offers to continue";
    tap(choice->noButtonRate);  // "resume"
    frames(30);
    map = screen<screens::LevelScreenDLC>();
    ASSERT_TRUE(map);
    EXPECT_FALSE(intro()->visible());
    EXPECT_TRUE(map->homeButton->visible());
    for (const auto& badge : {map->ach1Ach, map->ach2Ach, map->ach3Ach}) EXPECT_EQ(badge->currentFrame(), 2);
    EXPECT_TRUE(platform::SharedObject::getLocal("savegame")->data().get("_levelPassed").isUndefined());
}

}  // namespace
}  // namespace levels::testing
