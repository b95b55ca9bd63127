#include <gtest/gtest.h>

#include "game/game_logic.h"
#include "game/physics_game.h"
#include "platform/core/errors.h"
#include "platform/display/stage.h"
#include "save_fixture.h"
#include "stand_ins.h"

namespace {

using namespace game;
using game::testing::StandInLevel;

struct LoaderFixture : ::testing::Test {
    game::testing::SaveFolder saves;
    game::testing::StandIns standIns;
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>();
    platform::Ref<GameLogic> state = platform::make<GameLogic>();
    PhysicsGame& loader = *state->physicsGame;

    LoaderFixture() {
        stage->addChild(state);
        state->addChild(state->physicsGame);
    }
    // The level is cleared here because the destructor's body runs while all members are still
    // alive.
    ~LoaderFixture() override { loader.clearLvl(); }
    // Loads and lets the level enter its first frame (where the toolkit creates it).
    void load(int n, bool withTitleCard) {
        loader.loadLevel(n, withTitleCard, false);
        stage->runFrame();
    }
    // Needs a loaded level, since levelArt is dereferenced unchecked; a level of another type
    // makes the cast throw.
    StandInLevel& level() { return dynamic_cast<StandInLevel&>(*loader.levelArt); }
};

TEST_F(LoaderFixture, EachLevelIsConfiguredBeforeItEntersTheStage) {
    struct Case {
        int n;
        bool withTitleCard;
        int levelPassed;
        bool showTitle;
        double gravityY;
    };
    // The title does not simply follow the request. Level 6 gets none although asked, and level 27
    // shows one at step 0 unasked but none at step 4 when asked. Level 13 is the row with gravity
    // turned round, at -10.
    const Case cases[] = {
        {1, true, 3, true, 10},    {1, false, 3, false, 10},  {34, true, 0, true, 10},
        {13, true, 5, true, -10},  {13, false, 5, false, -10}, {6, true, 2, false, 10},
        {27, false, 0, true, 10},  {27, true, 4, false, 10},
    };
    for (const auto& c : cases) {
        loader._levelPassed = c.levelPassed;
        // No frame is run after this, so the values checked below must have been set by loadLevel
        // itself.
        loader.loadLevel(c.n, c.withTitleCard, false);
        ASSERT_TRUE(loader.levelArt) << c.n;
        EXPECT_EQ(level().className(), "Level" + std::to_string(c.n));
        EXPECT_EQ(level().SHOW_TITLE, c.showTitle) << c.n << " " << c.withTitleCard;
        EXPECT_EQ(level().gravityY, c.gravityY) << c.n;
        EXPECT_EQ(level().scale, 30);
        EXPECT_EQ(loader.getChildAt(0).get(), loader.levelArt.get());
        EXPECT_EQ(loader.numChildren(), 1);
    }
}

TEST_F(LoaderFixture, ChoicesProgressAndTheHubFlagReachTheirLevels) {
    // Two cars are chosen at once to show the precedence: the level receives CAR2_SEL alone.
    state->CAR2_SEL = state->CAR3_SEL = true;
    loader.loadLevel(21, true, false);
    EXPECT_FALSE(level().CAR1_SEL);
    EXPECT_TRUE(level().CAR2_SEL);
    EXPECT_FALSE(level().CAR3_SEL);

    state->COIN2_SEL = true;
    loader.loadLevel(23, true, false);
    EXPECT_TRUE(level().COIN2_SEL);
    EXPECT_FALSE(level().COIN1_SEL);

    loader._personBuy = 9;
    loader._levelPassed = 12;
    game::testing::callLog().clear();
    load(25, true);
    load(26, true);
    // The flag lasts for a single load of the hub: the first load of level 28 sees it, the second
    // does not.
    loader.introFinished(1);
    load(28, true);
    EXPECT_TRUE(level().INTRO1_FINISHED);
    load(28, true);
    EXPECT_FALSE(level().INTRO1_FINISHED);
    const std::vector<std::string> expected = {
        "Level25.checkPerson(9)", "Level25.checkLevel(12)", "Level25.create",
        "Level26.checkLevel(12)", "Level26.create",
        "Level28.checkPerson(9)", "Level28.checkLevel(12)", "Level28.create",
        "Level28.checkPerson(9)", "Level28.checkLevel(12)", "Level28.create"};
    EXPECT_EQ(game::testing::callLog(), expected);
}

TEST_F(LoaderFixture, TitleFinishedStartsOnlyTheLevelOfThatStep) {
    struct Case {
        int level;
        int k;
        bool starts;
    };
    // The step is not mapped to a level evenly: 0 starts level 1 and 1 starts level 2, but 4, 19
    // and 33 start the level of the same number. Any other level loaded at that moment stays
    // unstarted.
    const Case cases[] = {{1, 0, true}, {27, 0, false}, {2, 1, true}, {33, 1, false}, {33, 33, true},
                          {6, 2, false}, {19, 19, true}, {4, 4, true}, {19, 20, false}};
    for (const auto& c : cases) {
        loader.loadLevel(c.level, true, false);
        game::testing::callLog().clear();
        loader.titleFinished(c.k);
        EXPECT_EQ(game::testing::callLog().size(), c.starts ? 1u : 0u) << c.level << " " << c.k;
    }
}

TEST_F(LoaderFixture, CheckWeaponOnAnEmptySaveOwnsPartOneOfEachKind) {
    loader.shared->clear();
    // A flag set in memory but absent from the save has to be dropped, so checkWeapon must
    // overwrite the flags and not merely add to them.
    loader.SCOPE_THREE_EQUIP = true;
    loader.checkWeapon();
    for (auto kind : PhysicsGame::kRifleKinds) {
        for (int part = 1; part <= 4; ++part) {
            for (bool mounted : {false, true}) {
                EXPECT_EQ(loader.rifleFlag(kind, part, mounted), part == 1) << PhysicsGame::rifleKey(kind, part, mounted);
                // Part 1 is written back to the save as owned and mounted, while the keys of parts
                // 2 to 4 stay absent instead of being stored as false.
                EXPECT_EQ(loader.shared->data().get(PhysicsGame::rifleKey(kind, part, mounted)).isUndefined(), part != 1);
            }
        }
    }
    loader.shared->clear();
}

TEST_F(LoaderFixture, AMissingLevelClassLeavesNoLevel) {
    // A good level is loaded first, so the empty loader afterwards shows that the old level is
    // removed even when the new one cannot be made.
    loader.loadLevel(1, true, false);
    EXPECT_THROW(loader.loadLevel(99, true, false), platform::ReferenceError);
    EXPECT_FALSE(loader.levelArt);
    EXPECT_EQ(loader.numChildren(), 0);
}

}  // namespace
