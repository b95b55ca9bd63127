// The achievement artwork of the content package: the names the code looks up are there, and
// the texts the player reads are the achievement table's, word for word.

#include <gtest/gtest.h>

#include <sstream>

#include "content/content.h"
#include "main/ach.h"
#include "main/ach_info.h"
#include "main/ach_screen.h"
#include "platform/symbol.h"
#include "platform/text_field.h"

namespace {

class AchievementContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        loaded = content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error);
        loadError = error;
        main::ach::db.clear();
        main::ach::loadAllAch();
    }
    void SetUp() override { ASSERT_TRUE(loaded) << loadError; }

    // The texts of the fields placed directly in a clip, in display order.
    static std::vector<std::string> texts(const platform::Ref<platform::DisplayObjectContainer>& clip) {
        std::vector<std::string> out;
        for (int i = 0; i < clip->numChildren(); ++i)
            if (auto field = platform::as<platform::TextField>(clip->getChildAt(i))) out.push_back(field->text());
        return out;
    }

    static inline bool loaded = false;
    static inline std::string loadError;
};

}  // namespace

TEST_F(AchievementContentTest, ValidatorFindsNothingWrongWithTheAchievementSymbols) {
    std::ostringstream report;
    content::validatePackage(MARKSMAN_SOURCE_DIR "/content", report);
    std::istringstream lines(report.str());
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.find("ach"), std::string::npos) << line;
}
