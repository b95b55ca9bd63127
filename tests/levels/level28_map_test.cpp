// The hub of every campaign step as a continue finds it: the save holds the step and the
// persons bought; arrow 1 and arrow 2 then open the map with exactly the row's buttons.
#include <gtest/gtest.h>

#include "levels/level25.h"
#include "levels/level28.h"
#include "screens/level_screen.h"
#include "shop_fixture.h"
#include "support/shown_text.h"

namespace levels::testing {
namespace {

class HubMapByStepTest : public ShopTest {
protected:
    platform::Ref<Level28> continueAt(std::int32_t step, std::int32_t persons, bool secondScope = false) {
        auto save = platform::SharedObject::getLocal("savegame");
        save->clear();
        save->data().set("_levelPassed", step);
        save->data().set("_personBuy", persons);
        if (secondScope) save->data().set("_scope2Buy", true);
        save->flush();
        newRun();
        state->restoreProgress();
        state->_level = 28;
        state->loadNewLevel(false);
        auto hub = platform::as<Level28>(loader->levelArt);
        frames(1);
        log->commands.clear();
        return hub;
    }
};

TEST_F(HubMapByStepTest, EveryStepOpensTheMapOfItsRow) {
    // The persons a player has bought on reaching each step; the mission of the step comes last.
    const std::int32_t personsOfStep[] = {0, 0, 1, 2, 3, 4, 5, 5, 6, 7, 7, 8, 9, 10, 10, 11, 12, 13, 13, 14};
    const int missionOfStep[] = {1, 2, 6, 17, 4, 13, 9, 15, 5, 18, 16, 3, 12, 7, 11, 20, 14, 10, 8, 19};
    for (std::int32_t step = 0; step < 20; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const bool scope = step == 3;
        auto hub = continueAt(step, personsOfStep[step], scope);
        ASSERT_TRUE(hub);
        click(hub->buttonArrow1);
        ASSERT_TRUE(hub->buttonArrow2->visible());
        click(hub->buttonArrow2);
        auto expected = mapCommandsAt(step, personsOfStep[step], scope);
        expected.emplace_back("showLevelScreen");
        EXPECT_EQ(log->commands, expected);
        EXPECT_EQ(log->commands[log->commands.size() - 2], "showLevel" + std::to_string(missionOfStep[step]));
    }
    // Step 3 before either purchase: the weapon shop alone.
    auto hub = continueAt(3, 1);
    click(hub->buttonArrow1);
    click(hub->buttonArrow2);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"hideAllLevels", "showLevel26", "showLevelScreen"}));
    // The last step: room 2 has no way to the map.
    hub = continueAt(20, 14);
    click(hub->buttonArrow1);
    EXPECT_FALSE(hub->buttonArrow2->visible());
}

// The map as the shell opens it after these map commands (the hub's or the shop's).
platform::Ref<screens::LevelScreen> mapAfter(platform::Stage& stage, const std::vector<std::string>& commands) {
    auto map = platform::make<screens::LevelScreen>();
    stage.addChild(map);
    const std::string level = "showLevel";
    for (const std::string& command : commands) {
        if (command == "hideAllLevels") map->hideAllLevels();
        else if (command == "showLevelRace") map->showLevelRace();
        else if (command == "showLevelCasino") map->showLevelCasino();
        else if (command.rfind(level, 0) == 0) map->showLevel(std::stoi(command.substr(level.size())));
    }
    return map;
}

bool showsMission(const std::vector<std::string>& commands) {
    for (int n = 1; n <= screens::LevelScreen::kLastMissionButton; ++n)
        if (std::find(commands.begin(), commands.end(), "showLevel" + std::to_string(n)) != commands.end()) return true;
    return false;
}

// The map offers no mission until the next dossier is bought, and says so while that holds:
// over every step, before the step's dossier is bought (the hub's map), after it is (the hub's
// map on a later visit, and the shop's own map commands at the purchase), and at step 3 before
// and after the second scope (before it, the information shop is not on the map yet).
TEST_F(HubMapByStepTest, TheMapSaysWhereTheMissionComesFromExactlyWhileADossierIsToBeBought) {
    const std::int32_t personsOfStep[] = {0, 0, 1, 2, 3, 4, 5, 5, 6, 7, 7, 8, 9, 10, 10, 11, 12, 13, 13, 14, 14};
    int hinted = 0, unhinted = 0;
    for (std::int32_t step = 0; step <= 20; ++step)
        for (std::int32_t persons : {personsOfStep[step] - 1, personsOfStep[step]})
            for (bool scope : {false, true}) {
                if (persons < 0) continue;
                SCOPED_TRACE("step " + std::to_string(step) + " persons " + std::to_string(persons) +
                             (scope ? " second scope" : ""));
                std::vector<std::vector<std::string>> maps{mapCommandsAt(step, persons, scope)};
                if (auto bought = personBoughtAt(persons, step)) maps.push_back(bought->mapCommands);
                for (const auto& commands : maps) {
                    // Buyable: on sale, and the information shop on the map (at step 3 it joins
                    // the map only once the second scope is bought).
                    const bool buyable = personOnSale(persons, step).has_value() &&
                                         std::find(commands.begin(), commands.end(), "showLevel25") != commands.end();
                    const bool expected = buyable && !showsMission(commands);
                    auto map = mapAfter(*stage, commands);
                    EXPECT_EQ(map->dossierHint->visible(), expected) << ::testing::PrintToString(commands);
                    EXPECT_FALSE(map->dossierHint->visible() &&
                                 !test_support::shownText(map->view->getChildByName("gunsHint")).empty());
                    ++(expected ? hinted : unhinted);
                    stage->removeChild(map);
                }
            }
    EXPECT_GT(hinted, 0);
    EXPECT_GT(unhinted, 0);
}

// With no mission pin and no information shop, the weapon shop is the way on: the map says what to
// buy there, exactly then. That is step 3 before the second scope; the purchase sends the shop's
// map commands (the information shop alone), and then the dossier's hint speaks instead. Every
// other step and count of persons shows a mission or the information shop, and no such hint.
TEST_F(HubMapByStepTest, TheMapSaysWhatToBuyAtGunsExactlyWhileOnlyTheWeaponShopLeadsOn) {
    const auto shown = [](const std::vector<std::string>& commands, const char* command) {
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    };
    // What the weapon shop's hint reads on the map ("" while it is hidden).
    const auto gunsWords = [](const screens::LevelScreen& map) {
        return test_support::shownText(map.view->getChildByName("gunsHint"));
    };
    int hinted = 0;
    for (std::int32_t step = 0; step <= 20; ++step)
        for (std::int32_t persons = 0; persons <= 14; ++persons)
            for (bool scope : {false, true}) {
                SCOPED_TRACE("step " + std::to_string(step) + " persons " + std::to_string(persons) +
                             (scope ? " second scope" : ""));
                const auto commands = mapCommandsAt(step, persons, scope);
                const bool expected =
                    !showsMission(commands) && !shown(commands, "showLevel25") && shown(commands, "showLevel26");
                auto map = mapAfter(*stage, commands);
                EXPECT_EQ(!gunsWords(*map).empty(), expected) << ::testing::PrintToString(commands);
                if (expected) {
                    EXPECT_EQ(step, 3) << "only step 3 sends the player to the weapon shop";
                    ++hinted;
                }
                stage->removeChild(map);
            }
    EXPECT_GT(hinted, 0);

    // Step 3 as a player meets it: the hub's map before the scope, then the weapon shop's purchase.
    std::vector<std::string> commands = mapCommandsAt(3, 1, false);
    auto map = mapAfter(*stage, commands);
    const std::string words = gunsWords(*map);
    EXPECT_NE(words.find("Buy scope 2 at GUNS"), std::string::npos) << words;
    EXPECT_NE(words.find("INFO"), std::string::npos) << words;
    EXPECT_FALSE(map->dossierHint->visible());
    map->hideAllLevels();
    map->showLevel(25);  // the weapon shop's purchase: the information shop alone
    EXPECT_EQ(gunsWords(*map), "");
    EXPECT_TRUE(map->dossierHint->visible());
}

}  // namespace
}  // namespace levels::testing
