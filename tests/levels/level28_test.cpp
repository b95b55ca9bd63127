// The home hub through the level loader: the two views, the talk by step and the commands that
// open the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_logic.h"
#include "game/physics_game.h"
#include "levels/level28.h"
#include "main/sounds.h"
#include "misc/input.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/input/mouse_event.h"
#include "support/game_content.h"
#include "support/headless_run.h"
#include "support/save_folder.h"
#include "tween/tween_plus.h"

namespace levels::test {
namespace {

// The log is the loader's parent on the stage, so commands sent from the level below reach its
// listeners. It keeps their types in order of arrival, which lets the tests compare whole
// sequences.
class CommandLog : public platform::Sprite {
public:
    std::vector<std::string> commands;
    void record(platform::Event& event) { commands.push_back(event.type()); }
};

// Only the types listed here are recorded: a command left out would go unnoticed even where a test
// compares the whole list. The loop gives the missions 1 to 20, so the two shops, 25 and 26, are
// named by hand.
std::vector<std::string> allCommands() {
    std::vector<std::string> types{"hideHUD", "hideAllLevels", "showLevel25", "showLevel26", "showLevelCasino",
                                   "showLevelRace", "showLevelScreen", "showIntro4", "showIntro5", "showIntro6",
                                   "showAchScreen", "showStartScreen"};
    for (int n = 1; n <= 20; ++n) types.push_back("showLevel" + std::to_string(n));
    return types;
}

class HubTest : public ::testing::Test {
public:
    // A failed ASSERT in SetUp keeps the test body from running, so no test starts on content that
    // did not load.
    void SetUp() override {
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        sounds = &test_support::startHeadlessRun();
        misc::Input::reset();
        main::sounds::sndEnable = true;
        main::sounds::init(480, 320);
    }
    void TearDown() override {
        // Tests that loop over cases take the log off the stage themselves, so by now it may have
        // no parent.
        if (log && log->parentPointer()) stage->removeChild(log);
        tween::resetEngine();
    }

    // The listeners must be in place before loadLevel, because the hub sends its first commands,
    // such as hideHUD, while it loads. The step, persons and scope are set on the loader before
    // that too, since the hub starts from them. Each call replaces log, loader and hub, so a test
    // that loads again first removes the old log from the stage.
    void load(std::int32_t step, std::int32_t persons, bool secondScope = false) {
        log = platform::make<CommandLog>();
        for (const auto& type : allCommands()) log->addEventListener(type, platform::listener(log.get(), &CommandLog::record));
        stage->addChild(log);
        loader = platform::make<game::PhysicsGame>();
        log->addChild(loader);
        loader->_levelPassed = step;
        loader->_personBuy = persons;
        loader->SCOPE_TWO = secondScope;
        loader->loadLevel(28, false, false);
        hub = platform::as<Level28>(loader->levelArt);
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(hub);
    }
    // The event goes straight to the clip, without a pointer position, so a click proves nothing
    // about visibility; the tests check that separately.
    static void click(platform::DisplayObject& clip) {
        clip.dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }

    test_support::SaveFolder saves;
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<CommandLog> log;
    platform::Ref<game::PhysicsGame> loader;
    platform::Ref<Level28> hub;
    platform::SoundRecorder* sounds = nullptr;
};

TEST_F(HubTest, LoadedAtStepOneTheMapArrowSendsTheMapCommands) {
    load(1, 0);
    EXPECT_EQ(hub->_levelPassed, 1);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"hideHUD"}));
    // Arrival: room 1 with only arrow 1 of the arrows.
    EXPECT_TRUE(hub->buttonArrow1->visible());
    // The talk clip is converted because a braced list in a range loop needs a single element
    // type.
    for (const auto& hidden : {hub->buttonArrow2, hub->buttonArrow3, hub->arrowButAch,
                               platform::Ref<platform::DisplayObject>(hub->hTalkingMC)})
        EXPECT_FALSE(hidden->visible());
    EXPECT_EQ(hub->moneyTxt->text(), std::to_string(game::GameLogic::_money) + "$");

    click(*hub->buttonArrow1);
    EXPECT_FALSE(hub->roomBackOneMC->visible());
    EXPECT_TRUE(hub->buttonArrow2->visible());
    EXPECT_TRUE(hub->hTalkingMC->visible());
    // The talk for step 1 plays from its label and rests on its own stop.
    EXPECT_EQ(hub->hTalkingMC->currentLabel(), "level2");
    // Forty frames are more than the talk needs, so finding it on exactly frame 29 shows that it
    // stopped there and did not just pass by.
    for (int i = 0; i < 40; ++i) stage->runFrame();
    EXPECT_EQ(hub->hTalkingMC->currentFrame(), 29);

    click(*hub->buttonArrow2);
    // The leading hideHUD is left over from the load. The rest is one click: the map commands of
    // step 1, ending in mission 2, and then the command that opens the map.
    EXPECT_EQ(log->commands, (std::vector<std::string>{"hideHUD", "hideAllLevels", "showLevel2", "showLevelScreen"}));
}

TEST_F(HubTest, StepThreeAsksTheLoaderForTheSecondScope) {
    struct Case {
        std::int32_t persons;
        bool scope;
        std::vector<std::string> map;
    };
    // With one person bought the scope decides: without it only the weapon shop (26) shows, with
    // it a second hideAllLevels wipes that shop and leaves the information shop (25). With two
    // persons the information shop and mission 17 show even though the scope flag is false.
    const Case cases[] = {
        {1, false, {"hideAllLevels", "showLevel26", "showLevelScreen"}},
        {1, true, {"hideAllLevels", "showLevel26", "hideAllLevels", "showLevel25", "showLevelScreen"}},
        {2, false, {"hideAllLevels", "showLevel26", "hideAllLevels", "showLevel25", "showLevel17", "showLevelScreen"}},
    };
    for (const auto& c : cases) {
        load(3, c.persons, c.scope);
        // Drops the hideHUD of the load, so that each row lists the map commands alone.
        log->commands.clear();
        click(*hub->buttonArrow1);
        click(*hub->buttonArrow2);
        EXPECT_EQ(log->commands, c.map) << "persons " << c.persons << " scope " << c.scope;
        stage->removeChild(log);
    }
}

TEST_F(HubTest, RoomsByStep) {
    struct Case {
        std::int32_t step;
        std::vector<std::string> onEntry;  // after hideHUD
        const char* label;                 // the talk in room 2, or none
        bool mapArrow;
    };
    // The talk's label is usually the step plus one, as in step 10 and "level11", but step 12
    // plays "level7". From step 20 on the arrow to the map is gone, and step 23 stands for values
    // past the last step: no intro, no talk, no map.
    const Case cases[] = {
        {0, {}, "level1", true},
        {5, {}, nullptr, true},
        {10, {}, "level11", true},
        {12, {}, "level7", true},
        {13, {"showIntro4"}, nullptr, true},
        {16, {"showIntro5"}, nullptr, true},
        {19, {}, nullptr, true},
        {20, {"showIntro6"}, "level21", false},
        {23, {}, nullptr, false},
    };
    for (const auto& c : cases) {
        // The persons count can stay 0 because arrow 2 is not clicked here, so no map commands are
        // sent.
        load(c.step, 0);
        std::vector<std::string> expected{"hideHUD"};
        expected.insert(expected.end(), c.onEntry.begin(), c.onEntry.end());
        EXPECT_EQ(log->commands, expected) << "step " << c.step;
        const bool ending = c.step == 20;
        EXPECT_EQ(hub->bloodFinHMC->visible(), ending) << "step " << c.step;
        if (ending) {
            EXPECT_TRUE(hub->levelButtonHomeMC->visible());
        }
        click(*hub->buttonArrow1);
        EXPECT_EQ(hub->buttonArrow2->visible(), c.mapArrow) << "step " << c.step;
        EXPECT_EQ(hub->hTalkingMC->visible(), c.label != nullptr) << "step " << c.step;
        if (c.label) {
            EXPECT_EQ(hub->hTalkingMC->currentLabel(), c.label) << "step " << c.step;
        }
        // The clip follows the room on every step, even where it is invisible: frame 2 in room 2
        // and frame 1 in room 1.
        EXPECT_EQ(hub->bloodFinHMC->currentFrame(), 2);
        // Back to room 1 and in again: the talk starts over from its label.
        click(*hub->buttonArrow3);
        EXPECT_TRUE(hub->roomBackOneMC->visible());
        EXPECT_FALSE(hub->hTalkingMC->visible());
        EXPECT_EQ(hub->bloodFinHMC->currentFrame(), 1);
        if (c.label) {
            for (int i = 0; i < 20; ++i) stage->runFrame();
            click(*hub->buttonArrow1);
            EXPECT_EQ(hub->hTalkingMC->currentLabel(), c.label) << "step " << c.step;
        }
        stage->removeChild(log);
    }
}

TEST(HubMap, CommandsByStepAndPersons) {
    using V = std::vector<std::string>;
    struct Case {
        std::int32_t step, persons;
        bool scope;
        V commands;
    };
    // A step that sells a dossier shows its mission only for the exact count of persons: step 2
    // needs 1, and neither 0 nor 2 will do. Steps 7 and 14 show theirs with a count of 0. Outside
    // 0 to 19 the list is empty, without even hideAllLevels, so a caller can't count on a first
    // element.
    const Case cases[] = {
        {0, 0, false, {"hideAllLevels", "showLevel1"}},
        {2, 0, false, {"hideAllLevels", "showLevel25"}},
        {2, 1, false, {"hideAllLevels", "showLevel25", "showLevel6"}},
        {2, 2, false, {"hideAllLevels", "showLevel25"}},  // a higher count leaves the mission out
        {3, 0, true, {"hideAllLevels", "showLevel26"}},
        {3, 2, true, {"hideAllLevels", "showLevel26", "hideAllLevels", "showLevel25", "showLevel17"}},
        {6, 5, false, {"hideAllLevels", "showLevel25", "showLevelCasino", "showLevel9"}},
        {7, 0, false, {"hideAllLevels", "showLevel26", "showLevelCasino", "showLevel15"}},
        {10, 9, false, {"hideAllLevels", "showLevel26", "showLevelCasino", "showLevel16"}},
        {12, 9, false, {"hideAllLevels", "showLevel25", "showLevel26", "showLevelCasino", "showLevelRace", "showLevel12"}},
        {14, 0, false, {"hideAllLevels", "showLevel26", "showLevelCasino", "showLevelRace", "showLevel11"}},
        {18, 13, false, {"hideAllLevels", "showLevel26", "showLevelCasino", "showLevelRace", "showLevel8"}},
        {19, 14, false, {"hideAllLevels", "showLevel25", "showLevel26", "showLevelCasino", "showLevelRace", "showLevel19"}},
        {19, 13, false, {"hideAllLevels", "showLevel25", "showLevel26", "showLevelCasino", "showLevelRace"}},
        {20, 14, false, {}},
        {-1, 0, false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapCommandsAt(c.step, c.persons, c.scope), c.commands) << "step " << c.step << " persons " << c.persons;
}

TEST(HubMap, EachMissionStepUnlocksTheMissionThatLeadsToTheNext) {
    // The mission opened at step k is the one whose completion makes step k + 1.
    const int missionOfStep[] = {1, 2, 6, 17, 4, 13, 9, 15, 5, 18, 16, 3, 12, 7, 11, 20, 14, 10, 8, 19};
    // The zeros at steps 7, 10, 14 and 18 are deliberate inputs: the mission must show there
    // whatever has been bought. Step 3 gets 2 persons, which opens mission 17 without the second
    // scope.
    const int personsOfStep[] = {0, 0, 1, 2, 3, 4, 5, 0, 6, 7, 0, 8, 9, 10, 0, 11, 12, 13, 0, 14};
    for (int step = 0; step < 20; ++step) {
        const auto commands = mapCommandsAt(step, personsOfStep[step], false);
        // Must come before front() and back(), which are undefined on an empty vector.
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.front(), "hideAllLevels");
        // The mission is the last command of its step. Mission 3, for example, stands at index 11,
        // and completing it saves step 12.
        EXPECT_EQ(commands.back(), "showLevel" + std::to_string(missionOfStep[step])) << "step " << step;
    }
}

}  // namespace
}  // namespace levels::test
