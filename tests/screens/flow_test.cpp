// The screens under the real shell, from start-up on, headless with an empty save folder.
#include <gtest/gtest.h>

#include "game/game_logic.h"
#include "game/main.h"
#include "main/cookie.h"
#include "platform/saves/shared_object.h"
#include "screen_fixture.h"
#include "screens/casino_select_screen.h"
#include "screens/intro_screen.h"
#include "screens/level_screen.h"
#include "screens/start_screen.h"
#include "screens/title_screen.h"

using Commands = std::vector<std::string>;

namespace {

// Writes down the commands that reach Main, before Main acts on them, with the frame rate then.
class CommandLog : public platform::Object {
public:
    explicit CommandLog(platform::Stage* stage) : stage_(stage) {}
    // Keeps the two lists in step: rates[i] is the rate when received[i] arrived. A test that
    // looks up a rate by a command's index must clear both lists together.
    void record(platform::Event& event) {
        received.push_back(event.type());
        rates.push_back(stage_->frameRate());
    }
    std::vector<std::string> received;
    std::vector<double> rates;

private:
    platform::Stage* stage_;
};

// Runs the screens under a real Main instead of the fixture's shell, and reads the results from
// the logged commands and from Main's children.
class FlowTest : public screens::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The test shell goes first, so that Main alone answers the commands. Money and
        // achievements are static and would otherwise carry over from an earlier test.
        stage->removeChild(shell);
        game::GameLogic::_money = game::GameLogic::kStartMoney;
        main::ach::db.clear();
        game = platform::as<game::Main>(platform::createSymbol("Main"));
        stage->addChild(game);
        log = platform::make<CommandLog>(stage.get());
        // Priority 1 puts the log ahead of Main's own listeners, so the rate noted is the one
        // before Main acts. Listening starts after Main is on the stage, so what it sends while
        // being added is not logged.
        for (const auto& command : events::GameEvent::commands())
            game->addEventListener(command.command, platform::listener(log.get(), &CommandLog::record), false, 1);
        intro = platform::as<screens::IntroScreen>(game->introScreen);
    }
    void TearDown() override {
        if (game && game->gameSprite) game->gameSprite->inMenu();
        ScreenTest::TearDown();
    }
    // Gives the first direct child of type T in display order, or null, which the tests also use
    // to check that a screen is gone.
    template <class T>
    platform::Ref<T> child() const {
        for (int i = 0; i < game->numChildren(); ++i)
            if (auto found = platform::as<T>(game->getChildAt(i))) return found;
        return nullptr;
    }
    void send(const char* command) { game->dispatchEvent(platform::make<events::GameEvent>(command)); }
    // Gives the first position of the command, or the list's size when it is missing: with two
    // other commands received, the result is 2. Equality with size() therefore means not received,
    // and ASSERT_LT guards a result that is later used as an index.
    std::size_t indexOf(const std::string& command) const {
        for (std::size_t i = 0; i < log->received.size(); ++i)
            if (log->received[i] == command) return i;
        return log->received.size();
    }

    platform::Ref<game::Main> game;
    platform::Ref<screens::IntroScreen> intro;
    platform::Ref<CommandLog> log;
};

TEST_F(FlowTest, OpeningCutsceneLeadsToTheMenuThenANewGameToTheTrainingCard) {
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->level, 0);
    EXPECT_FALSE(intro->backButton->visible());
    runFrames(95);
    EXPECT_FALSE(intro->backButton->visible());
    runFrames(1);
    EXPECT_TRUE(intro->backButton->visible()) << "clip frame 96";
    // 95 + 1 + 838 = 934, the opening's last frame.
    runFrames(934 - 96);
    EXPECT_FALSE(intro->visible());
    auto menu = child<screens::StartScreen>();
    ASSERT_NE(menu, nullptr) << "the menu is a child of Main";
    EXPECT_TRUE(main::Cookie("countForAch").isKeyExist("cutscene0"));

    log->received.clear();
    tap(menu->startButton);
    // The checks at 0.95 s and 1.05 s lie on either side of the one-second delay.
    runSeconds(0.95);
    EXPECT_EQ(indexOf("startGame"), log->received.size()) << "not before the second is up";
    runSeconds(0.1);
    ASSERT_LT(indexOf("startGame"), log->received.size());
    EXPECT_TRUE(intro->visible());
    EXPECT_EQ(intro->level, 1);
    EXPECT_EQ(child<screens::StartScreen>(), nullptr) << "the menu is gone";

    tap(intro->backButton);
    auto card = child<screens::TitleScreen>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->level, screens::TitleScreen::kTrainingIndex);
    log->received.clear();
    log->rates.clear();
    // Runs exactly the length of the card's own clip, so the card must report its end by the last
    // frame.
    runFrames(card->cacheMC->totalFrames());
    EXPECT_EQ(log->received, (Commands{"titleFinished", "closeScreen"}));
    EXPECT_EQ(log->rates, (std::vector<double>{24, 24}));
    EXPECT_EQ(main::musicEnv::curMusName, "training");
    EXPECT_DOUBLE_EQ(main::musicEnv::vol, 0.5);
}

TEST_F(FlowTest, BridgeCutsceneRunsAtTwelveUntilItsEndThenTheCardAtTwentyFour) {
    runFrames(934);
    send("startGame");
    log->received.clear();
    log->rates.clear();
    send("showIntro2");
    EXPECT_EQ(stage->frameRate(), 12);
    // One frame short of the end at 1938: the slow rate must hold until then.
    runFrames(1937);
    EXPECT_EQ(stage->frameRate(), 12);
    runFrames(1);
    ASSERT_LT(indexOf("startLevel13"), log->received.size());
    EXPECT_EQ(log->received[indexOf("showTitleScreen") + 1], "startLevel13");
    EXPECT_EQ(log->rates[indexOf("showTitleScreen")], 24);
}

TEST_F(FlowTest, MapSendsItsFourCommandsAndTheCardPreparesAtFortyEight) {
    runFrames(934);
    send("startGame");
    game->mapButtonVis[2] = platform::Value(true);  // level 1 open
    send("showLevelScreen");
    auto map = child<screens::LevelScreen>();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->levelButtons.at(1)->visible());
    EXPECT_FALSE(map->levelButtons.at(2)->visible());
    log->received.clear();
    tap(map->levelButtons.at(1));
    // The tap's commands are due after 0.4 s, so the checks at 0.35 s and 0.45 s bracket them.
    runSeconds(0.35);
    EXPECT_TRUE(log->received.empty());
    runSeconds(0.1);
    EXPECT_EQ(log->received, (Commands{"showTitleScreen", "hideStartScreen", "startLevel1", "closeLevelScreen"}));
    auto card = child<screens::TitleScreen>();
    ASSERT_NE(card, nullptr);
    // The card's level counts from 0, so level 1 has card 0.
    EXPECT_EQ(card->level, 0);
    EXPECT_EQ(stage->frameRate(), 48);
    EXPECT_EQ(child<screens::LevelScreen>(), nullptr);
}

TEST_F(FlowTest, OpeningTheCasinoWithNoMoneyGivesThirtyAndTheNote) {
    runFrames(934);
    send("startGame");
    // Emptied right before the casino opens, so that the 30 below can be put down to opening it.
    game::GameLogic::_money = 0;
    int bankrupt = main::ach::db.at("bankrupt").cntCur;
    send("showCasinoScreen");
    auto casino = child<screens::CasinoSelectScreen>();
    ASSERT_NE(casino, nullptr);
    EXPECT_EQ(game::GameLogic::_money, 30);
    EXPECT_EQ(casino->moneyAmount->text(), "30");
    EXPECT_EQ(main::ach::db.at("bankrupt").cntCur, bankrupt + 1);
    int notes = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (int i = 0; i < game->numChildren(); ++i) notes += game->getChildAt(i)->className() == "paperBankCreditOnceMC";
    EXPECT_EQ(notes, 1);
}

}  // namespace
