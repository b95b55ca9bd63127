// The saw table reached as a player reaches it: a save at campaign step 17 (thirteen persons
// bought), a new run of the program, "continue" on the menu, the home, the map, the saw table's
// button and its title card; then the recorded win is played from the moment the card has gone
// and the save holds step 18.
#include <functional>

#include "levels/level10.h"
#include "levels/level28.h"
#include "misc/input.h"
#include "mission_fixture.h"
#include "platform/input/mouse_event.h"
#include "screens/level_screen.h"
#include "screens/start_screen.h"
#include "script_replay.h"
#include "support/shell_screens.h"

namespace levels::testing {
namespace {

class SawTableFromMenuTest : public MissionTest {
protected:
    template <class T>
    platform::Ref<T> screen() const {
        return test_support::shellScreen<T>(*shell);
    }
    static void tap(const platform::Ref<platform::DisplayObject>& button) { test_support::tapButton(button); }
    // The level on show, if the game has started.
    platform::Ref<platform::DisplayObject> levelOnShow() const {
        if (!shell->gameSprite || !shell->gameSprite->physicsGame) return nullptr;
        return shell->gameSprite->physicsGame->levelArt;
    }
    void frameUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) frames(1);
    }
    // A new start of the program on the same save folder, up to the menu.
    void runProgramAgain() {
        if (shell->gameSprite) shell->gameSprite->inMenu();
        stage->removeChild(shell);
        saves.restart();
        tween::resetEngine();
        misc::Input::reset();
        shell = platform::as<game::Main>(platform::createSymbol("Main"));
        stage->addChild(shell);
        frameUntil([&] { return screen<screens::StartScreen>() != nullptr; }, 1200);
    }
};

TEST_F(SawTableFromMenuTest, FromAStepSeventeenSaveTheRecordedWinSavesStepEighteen) {
    auto save = platform::SharedObject::getLocal("savegame");
    save->data().set("_levelPassed", 17);
    save->data().set("_personBuy", 13);
    save->flush();
    runProgramAgain();

    auto menu = screen<screens::StartScreen>();
    ASSERT_TRUE(menu);
    menu->checkButtons();
    tap(menu->continueButton);
    frameUntil([&] { return platform::as<Level28>(levelOnShow()) != nullptr; }, 96);
    auto home = platform::as<Level28>(levelOnShow());
    ASSERT_TRUE(home) << "continue opens the home";
    EXPECT_EQ(home->_levelPassed, 17);

    tap(home->buttonArrow1);
    ASSERT_TRUE(home->buttonArrow2->visible());
    tap(home->buttonArrow2);
    auto map = screen<screens::LevelScreen>();
    ASSERT_TRUE(map);
    // The saw table is the one mission on the map (25 and 26 are the shops).
    for (const auto& [n, button] : map->levelButtons) {
        if (n >= 25) continue;
        EXPECT_EQ(button->visible(), n == 10) << "map button " << n;
    }

    tap(map->levelButtons.at(10));
    frameUntil([&] { return platform::as<Level10>(levelOnShow()) != nullptr; }, 96);
    ASSERT_TRUE(platform::as<Level10>(levelOnShow())) << "the map starts the saw table";
    for (const char* type : {"levelCompleteScreen", "endGame", "level18Passed"})
        loader().addEventListener(type, platform::listener(log.get(), &CommandRecorder::record));
    // The player's input begins once the title card has gone (it covers the stage until then).
    frameUntil([&] { return !shell->titleScreen || !shell->titleScreen->visible(); }, 200);
    ASSERT_FALSE(shell->titleScreen && shell->titleScreen->visible());
    replayInput(*stage, checkoutInputScript("tests/levels/inputs/level10-win.txt"), 1900, [this] { frames(1); });

    EXPECT_EQ(log->commands, (std::vector<std::string>{"levelCompleteScreen", "level18Passed"}));
    EXPECT_EQ(shell->gameSprite->_levelPassed, 18);
    platform::SharedObject::closeAll();  // as the next run reads it
    EXPECT_EQ(savedStep(), 18);
}

}  // namespace
}  // namespace levels::testing
