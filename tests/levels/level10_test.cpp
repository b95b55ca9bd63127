// The saw table played through the stage: the held direction buttons, the switch, the foot
// area, the logs, the three waits of the interrogation and the two endings of the cut.

#include "levels/level10.h"
#include "objects/saw_table_props.h"
#include "quest_level_fixture.h"

using levels::Level10;

namespace {

class Level10Test : public levels::testing::QuestLevelTest {
protected:
    void SetUp() override {
        QuestLevelTest::SetUp();
        level = load<Level10>(10);
        ASSERT_TRUE(level);
        panel = level->hSpeechMC;
        ASSERT_TRUE(panel);
    }

    platform::Ref<Level10> level;
    platform::Ref<panels::heroSpeechPanelLev10> panel;
};

}  // namespace

TEST_F(Level10Test, StartsWithTheHudTheSawOffAndTheGateSolid) {
    EXPECT_EQ(sent(), std::vector<std::string>{"showHUD"});
    EXPECT_FALSE(level->SAW_ON);
    EXPECT_FALSE(level->sensPassBody->isSensor());
}
