// Levels 29 to 32: the map world and the missions without bodies, driven through the loader.
#include "events/game_event.h"
#include "extra_fixture.h"
#include "levels/level29.h"
#include "levels/level30.h"
#include "levels/level31.h"
#include "levels/level32.h"
#include "levels/level33.h"
#include "levels/level34.h"
#include "panels/aim_clips.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"
#include "screens/title_screen.h"

#include <algorithm>
#include <functional>

namespace levels::testing {
namespace {

using Strings = std::vector<std::string>;
const Strings kFailed = {"endGame"};

TEST_F(ExtraMissionTest, MapButtonsSendTheirFourCommandsAndTheLastReachesNobody) {
    for (int mission = 30; mission <= 34; ++mission) {
        SCOPED_TRACE(mission);
        SetUp();
        shell->startAtLevel(29);  // the loader makes any numbered level; no command asks for this one
        auto map = platform::as<Level29>(loader().levelArt);
        ASSERT_TRUE(map);
        auto heard = platform::make<CommandRecorder>();
        for (const std::string& type : Strings{"showTitleScreen", "hideStartScreen", "startLevel" + std::to_string(mission),
                                               "closeLevelScreen"}) {
            shell->addEventListener(type, platform::listener(heard.get(), &CommandRecorder::record), true, 100);
        }
        auto button = map->child<platform::DisplayObject>("lev" + std::to_string(mission));
        button->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK, true));
        // The start command replaced the map; its "closeLevelScreen" found no shell.
        EXPECT_EQ(heard->commands, (Strings{"showTitleScreen", "hideStartScreen", "startLevel" + std::to_string(mission)}));
        EXPECT_EQ(loader().levelArt->className(), "Level" + std::to_string(mission));
        EXPECT_FALSE(map->parentPointer());
        // The card is the extra campaign's, for the case the save is at (a fresh save: the first,
        // title 21), never a main-campaign mission's.
        auto card = platform::as<screens::TitleScreen>(shell->titleScreen);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->level, 21);
        TearDown();
    }
}

TEST_F(ExtraMissionTest, Level30TheGunmanAloneWinsAndEveryOtherShotFails) {
    struct Row {
        int idleFrame;
        double dx;  // from the gunman's head area towards the hostage's (negative: inside both)
        bool onHostage;
        bool miss;
        Strings commands;
        const char* label;
        const char* reason;
    };
    const Row rows[] = {
        {80, 8, false, false, {"levelCompleteScreen", "level1PassedDLC"}, "killer", "the gunman's head alone"},
        {2, -8, false, false, kFailed, "both", "both heads overlap at the shot"},
        {80, 0, true, false, kFailed, "both", "the hostage's head alone"},
        {80, 0, false, true, kFailed, "miss", "a miss"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = loadExtra<Level30>(30, true);
        ASSERT_TRUE(level);
        frameUntil([&] { return level->animationMan->currentFrame() == row.idleFrame; }, 200);
        const platform::Point gunman = stageCentre(*level->headAreaMC);
        const platform::Point hostage = stageCentre(*level->headAreaMC2);
        platform::Point impact = row.onHostage ? hostage.add({-6, 0}) : gunman.add({row.dx, 0});
        if (row.miss) impact = {60, 60};
        const int tap = log->frame;
        shootAt(*level, impact);
        EXPECT_EQ(level->animationMan->currentLabel(), row.label);
        EXPECT_TRUE(level->bloodLev1MC->visible());
        shootAt(*level, impact);  // the magazine is empty: nothing happens
        frames(100);
        EXPECT_EQ(log->commands, row.commands);
        EXPECT_EQ(firstCommandAfter(tap), 72);
        EXPECT_EQ(level->txtL13MC->visible(), row.commands == kFailed);
        EXPECT_EQ(savedExtraStep(), row.commands == kFailed ? 0 : 1);
        EXPECT_FALSE(level->bloodLev1MC->visible()) << "the puff has played out and gone";
        EXPECT_EQ(soundFrames("headExplosSound").size(), row.miss ? 0u : 1u);
        TearDown();
    }
}

// Each ending leaves the fallen people where the player sees them: whole on the stage and off the
// fire and reload buttons.
TEST_F(ExtraMissionTest, Level30TheFallenComeToRestInViewAndClearOfTheControls) {
    struct Row {
        double dx;  // from the gunman's head area (negative: inside both heads)
        int idleFrame;
        const char* reason;
    };
    const Row rows[] = {{8, 80, "killer: the gunman alone"}, {-8, 2, "both heads at the shot"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = loadExtra<Level30>(30, false);
        frameUntil([&] { return level->animationMan->currentFrame() == row.idleFrame; }, 200);
        shootAt(*level, stageCentre(*level->headAreaMC).add({row.dx, 0}));
        frames(70);
        ASSERT_FALSE(level->animationMan->isPlaying()) << "the ending has come to rest";
        for (const char* name : {"gunman", "hostage"}) {
            const platform::Rectangle body = level->animationMan->child<platform::DisplayObject>(name)->getBounds(stage.get());
            EXPECT_TRUE(body.left() >= 0 && body.top() >= 0 && body.right() <= 480 && body.bottom() <= 320)
                << name << " reaches past the stage to x " << body.right();
            for (const auto& button : {level->buttonForKill, level->buttonForReload})
                EXPECT_FALSE(body.intersects(button->getBounds(stage.get()))) << name << " lies under " << button->name();
        }
        TearDown();
    }
}

// The blood bursts on the head that was hit and stays on it while its person falls (the figure
// turns about its feet; its head is drawn 110 above them), then plays out and goes.
TEST_F(ExtraMissionTest, Level30BloodStaysOnTheHeadThatFalls) {
    struct Row {
        bool onGunman;
        bool miss;
        const char* figure;
        const char* reason;
    };
    const Row rows[] = {
        {true, false, "gunman", "the gunman shot"},
        {false, false, "hostage", "the hostage shot"},
        {false, true, "hostage", "a miss: the gunman shoots the hostage"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = loadExtra<Level30>(30, false);
        frameUntil([&] { return level->animationMan->currentFrame() == 80; }, 200);
        platform::Point impact = stageCentre(row.onGunman ? *level->headAreaMC : *level->headAreaMC2);
        if (row.miss) impact = {60, 60};
        shootAt(*level, impact);
        auto figure = level->animationMan->child<platform::DisplayObject>(row.figure);
        ASSERT_TRUE(figure);
        double turned = 0;
        for (int i = 0; i < 40 && level->bloodLev1MC->visible(); ++i) {
            const platform::Point head = figure->localToGlobal(platform::Point(0, -110));
            const platform::Point puff = stageCentre(*level->bloodLev1MC);
            EXPECT_LT(std::hypot(puff.x - head.x, puff.y - head.y), 6) << "frame " << i;
            turned = std::max(turned, std::abs(figure->rotation()));
            frames(1);
        }
        EXPECT_GT(turned, 20) << "the person fell while the blood played";
        EXPECT_FALSE(level->bloodLev1MC->visible()) << "played out";
        TearDown();
    }
}

TEST_F(ExtraMissionTest, Level30CensoredTwinPlaysTheSameEndingAboveTheBlood) {
    game::Utilities::_CENSOR = true;
    auto level = loadExtra<Level30>(30, false);
    ASSERT_EQ(level->censors.size(), 1u);
    auto twin = level->censors[0];
    EXPECT_EQ(level->getChildIndex(twin), level->getChildIndex(level->bloodLev1MC) + 1);
    frames(170);  // through the idle loop's return
    EXPECT_EQ(twin->currentFrame(), level->animationMan->currentFrame());
    shootAt(*level, stageCentre(*level->headAreaMC2));
    frames(60);
    EXPECT_EQ(twin->currentLabel(), "both");
    EXPECT_EQ(twin->currentFrame(), level->animationMan->currentFrame());
    EXPECT_EQ(twin->currentFrame(), 233);  // both rest on the ending's stop
}

TEST_F(ExtraMissionTest, ShootButtonsAfterADecidedShotSendNoSecondResult) {
    auto level = loadExtra<Level30>(30, false);
    shootAt(*level, {60, 60});
    frames(10);
    platform::MouseEvent click(platform::MouseEvent::CLICK, true);
    level->handleShoot(click);  // a passing ending, after the failure was decided
    level->handleShoot3(click);
    frames(120);
    EXPECT_EQ(log->commands, kFailed);
}

// The marker shows where the player aimed: it stands at the scope centre, while the shot is
// tested at the point the wind and the distance displace it to.
TEST_F(ExtraMissionTest, TheMarkerStandsAtTheScopeCentreWhileTheShotLandsDisplaced) {
    struct Row {
        int level;
        std::function<platform::Ref<SniperLevel>()> load;
        platform::Point displacement;
    };
    const Row rows[] = {
        {30, [this] { return platform::Ref<SniperLevel>(loadExtra<Level30>(30, false)); }, {0, 0}},
        {31, [this] { return platform::Ref<SniperLevel>(loadExtra<Level31>(31, false)); }, {30, 3}},
        {32, [this] { return platform::Ref<SniperLevel>(loadExtra<Level32>(32, false)); }, {-90, 45.3}},
        {33, [this] { return platform::Ref<SniperLevel>(loadExtra<Level33>(33, false)); }, {45, 30}},
        {34, [this] { return platform::Ref<SniperLevel>(loadExtra<Level34>(34, false)); }, {-15, 15}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        SetUp();
        auto level = row.load();
        ASSERT_TRUE(level);
        aimScope(*level, {150, 150});
        platform::Event tap("touchTap");
        level->handleKill(tap);
        const auto at = markers(*level);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_NEAR(at[0].x, 150, 1e-9);
        EXPECT_NEAR(at[0].y, 150, 1e-9);
        const platform::Point shot = level->shotPoint();
        EXPECT_NEAR(shot.x - 150, row.displacement.x, 1e-9);
        EXPECT_NEAR(shot.y - 150, row.displacement.y, 1e-9);
        TearDown();
    }
}

// Whether a shoot button shows is the layout's: one authored visible stays visible.
TEST_F(ExtraMissionTest, TheShootButtonsShowAsTheLayoutPlacesThem) {
    struct Row {
        int level;
        std::function<platform::Ref<ExtraMission>()> load;
    };
    const Row rows[] = {
        {30, [this] { return platform::Ref<ExtraMission>(loadExtra<Level30>(30, false)); }},
        {31, [this] { return platform::Ref<ExtraMission>(loadExtra<Level31>(31, false)); }},
        {32, [this] { return platform::Ref<ExtraMission>(loadExtra<Level32>(32, false)); }},
        {33, [this] { return platform::Ref<ExtraMission>(loadExtra<Level33>(33, false)); }},
        {34, [this] { return platform::Ref<ExtraMission>(loadExtra<Level34>(34, false)); }},
    };
    auto& library = platform::SymbolLibrary::instance();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        const std::string symbol = "Level" + std::to_string(row.level);
        const auto authored = library.find(symbol);
        ASSERT_TRUE(authored);
        platform::SymbolDefinition shown = *authored;
        for (auto& layer : shown.layers) {
            for (auto& keyframe : layer.keyframes) {
                for (auto& element : keyframe.elements) {
                    if (element.instanceName.starts_with("shootBut")) element.visible = true;
                }
            }
        }
        library.add(shown);
        SetUp();
        auto level = row.load();
        library.add(*authored);
        ASSERT_TRUE(level);
        ASSERT_FALSE(level->shootButtons.empty());
        for (const auto& child : level->children()) {
            if (child->name().starts_with("shootBut")) {
                EXPECT_TRUE(child->visible()) << child->name();
            }
        }
        TearDown();
    }
}

// In Level 32 the marker may stand on the head while the shot, 90 px left of and 45.3 px below
// it, misses: the mission fails.
TEST_F(ExtraMissionTest, Level32AMarkerOnTheHeadIsStillAMissWhenTheDisplacedShotMisses) {
    auto level = loadExtra<Level32>(32, false);
    const platform::Point head = stageCentre(*level->headAreaMC);
    ASSERT_FALSE(level->headAreaMC->hitTestPoint(head.x - 90, head.y + 45.3, true));
    aimScope(*level, head);
    platform::Event tap("touchTap");
    level->handleKill(tap);
    ASSERT_EQ(markers(*level).size(), 1u);
    EXPECT_TRUE(level->headAreaMC->hitTestPoint(markers(*level)[0].x, markers(*level)[0].y, true));
    frames(100);
    EXPECT_EQ(log->commands, kFailed);
}

TEST_F(ExtraMissionTest, Level31HookWinsEvenInsideBothAreasHeadAndMissFail) {
    struct Row {
        int target;  // 0 hook alone, 1 where hook and head overlap, 2 head, 3 miss
        Strings commands;
        const char* label;
        bool text;
    };
    const Row rows[] = {
        {0, {"levelCompleteScreen", "level2PassedDLC"}, "hook", false},
        {1, {"levelCompleteScreen", "level2PassedDLC"}, "hook", false},
        {2, kFailed, "shoot", true},
        {3, kFailed, "miss", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        SetUp();
        auto level = loadExtra<Level31>(31, false);
        const platform::Point hook = stageCentre(*level->headAreaMC2);
        const platform::Point head = stageCentre(*level->headAreaMC);
        const platform::Point impacts[] = {hook, head.add({0, -10}), head.add({0, 6}), {420, 60}};
        ASSERT_TRUE(level->headAreaMC->hitTestPoint(impacts[1].x, impacts[1].y, true));
        ASSERT_TRUE(level->headAreaMC2->hitTestPoint(impacts[1].x, impacts[1].y, true));
        const int tap = log->frame;
        shootAt(*level, impacts[row.target]);
        frames(14);
        EXPECT_EQ(level->animationMan->currentLabel(), row.label);
        EXPECT_FALSE(level->headAreaMC->parentPointer());  // the areas left with the outcome
        frames(88);
        EXPECT_EQ(log->commands, row.commands);
        EXPECT_EQ(firstCommandAfter(tap), 84);
        EXPECT_EQ(level->txtL13MC->visible(), row.text);
        EXPECT_EQ(soundFrames("shootMetallSound").size(), row.target <= 1 ? 1u : 0u);
        TearDown();
    }
}

TEST_F(ExtraMissionTest, Level31ReadOutOpensOnTheHookWhileTheShotPassesRight) {
    auto level = loadExtra<Level31>(31, false);
    const platform::Point hook = stageCentre(*level->headAreaMC2);
    aimScope(*level, hook.add({8, 0}));  // inside the hook's area, within 30 px of its right edge
    frames(3);
    ASSERT_TRUE(level->readOut->visible());
    EXPECT_TRUE(level->readOut->MIRROR);
    EXPECT_DOUBLE_EQ(level->readOut->aimInfo()->x(), 86.8);
    EXPECT_EQ(level->readOut->aimInfo()->durabilityNumber->text(), "1.1");
    // Onto the head while open: the holder keeps its place, side and figures.
    const double placedX = level->readOut->x();
    aimScope(*level, stageCentre(*level->headAreaMC));
    frames(3);
    EXPECT_EQ(level->readOut->x(), placedX);
    EXPECT_TRUE(level->readOut->MIRROR);
    EXPECT_EQ(level->readOut->aimInfo()->durabilityNumber->text(), "1.1");
    // The shot from the hook's edge lands 30 px right of it: a miss.
    aimScope(*level, hook.add({8, 0}));
    platform::Event tap("touchTap");
    level->handleKill(tap);
    frames(100);
    EXPECT_EQ(log->commands, kFailed);
    EXPECT_EQ(level->animationMan->currentLabel(), "miss");
    // After the outcome the removed areas open nothing.
    aimScope(*level, hook);
    frames(40);
    EXPECT_FALSE(level->readOut->visible());
}

TEST_F(ExtraMissionTest, Level32HitWinsAndAMissBringsTheHerosBloodOnce) {
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit);
        SetUp();
        auto level = loadExtra<Level32>(32, false);
        const platform::Point head = stageCentre(*level->headAreaMC);
        const int tap = log->frame;
        const int tapClock = clockFrame();
        shootAt(*level, hit ? head : head.add({0, 60}));
        frames(130);
        const Strings won = {"levelCompleteScreen", "level3PassedDLC"};
        EXPECT_EQ(log->commands, hit ? won : kFailed);
        EXPECT_EQ(firstCommandAfter(tap), 96);
        const auto blasts = soundFrames("headExplosSound");
        ASSERT_EQ(blasts.size(), 1u);
        if (hit) {
            EXPECT_EQ(blasts[0] - tapClock, 24);
            EXPECT_FALSE(level->heroBlood);
        } else {
            EXPECT_EQ(blasts[0] - tapClock, 24 + 57);
            ASSERT_TRUE(level->heroBlood);
            EXPECT_EQ(level->heroBlood->currentFrame(), 4);
            EXPECT_EQ(level->heroBloodGlass->parentPointer(), level->aimAnimMC.get());
            EXPECT_EQ(level->animationMan->currentFrame(), Level32::kFireFrame);
        }
        TearDown();
    }
}

TEST_F(ExtraMissionTest, ReadOutFollowsTheAreaFlagsPerLevel) {
    // Level 32: the holder opens unmirrored over the head, then not at all once the man is hit.
    auto level = loadExtra<Level32>(32, false);
    const platform::Point head = stageCentre(*level->headAreaMC);
    aimScope(*level, head);
    frames(2);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_FALSE(level->readOut->MIRROR);
    EXPECT_EQ(level->readOut->x(), level->headAreaMC->x());
    aimScope(*level, {20, 300});
    frames(12);
    EXPECT_TRUE(level->readOut->visible());  // back within 1 s keeps it open
    aimScope(*level, head);
    frames(2);
    aimScope(*level, {20, 300});
    frames(30);
    EXPECT_FALSE(level->readOut->visible());  // away for 1 s hides it
    EXPECT_EQ(level->readOut->currentFrame(), 1);
}

}  // namespace
}  // namespace levels::testing

namespace levels::testing {
namespace {

// A result that comes due after its level was unloaded and freed finds nothing to act on.
TEST_F(ExtraMissionTest, AResultDueAfterTheLevelWasFreedSendsNothing) {
    auto level = loadExtra<Level30>(30, false);
    shootAt(*level, {60, 60});
    platform::WeakRef<Level30> gone(level.get());
    level = nullptr;
    shell->startAtLevel(31);
    EXPECT_FALSE(gone.lock());
    frames(100);
    EXPECT_EQ(std::count(log->commands.begin(), log->commands.end(), "endGame"), 0);
}

}  // namespace
}  // namespace levels::testing
