// Levels 11, 17 and 19 keep their wind numbers but shoot with the distance drop only.
#include "levels/level11.h"
#include "levels/level17.h"
#include "levels/level19.h"
#include "sniper_story_fixture.h"

#include <functional>

namespace levels::testing {
namespace {

using DropOnlyShotTest = SniperStoryTest;

TEST_F(DropOnlyShotTest, TheStoredWindNeverMovesTheShot) {
    struct Row {
        int level;
        // Loading is deferred to a call so that each level is built after its own row's SetUp; the
        // wrapper gives three level classes one return type.
        std::function<platform::Ref<SniperLevel>()> load;
        // Expected downward offset: 500 * 0.03 = 15 for levels 11 and 19, 520 * 0.03 = 15.6 for
        // 17.
        double drop;
    };
    const Row rows[] = {
        {11, [this] { return platform::Ref<SniperLevel>(loadStory<Level11>(11, false)); }, 500 * 0.03},
        {17, [this] { return platform::Ref<SniperLevel>(loadStory<Level17>(17, false)); }, 520 * 0.03},
        {19, [this] { return platform::Ref<SniperLevel>(loadStory<Level19>(19, false)); }, 500 * 0.03},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        SetUp();
        auto level = row.load();
        ASSERT_TRUE(level);
        EXPECT_EQ(level->record().windOff * level->record().windScale, 15) << "wind 10 at 1.5 px, stored";
        aimAt(*level->scope, *level->aimAnimMC, {200, 100});
        // Taking the difference cancels the scope's position, leaving only the displacement. The
        // stored wind is 15 too, so x must be checked apart from y.
        const platform::Point offset = level->shotPoint().subtract(level->aimPoint());
        EXPECT_NEAR(offset.x, 0, 1e-9);
        EXPECT_NEAR(offset.y, row.drop, 1e-9);
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
