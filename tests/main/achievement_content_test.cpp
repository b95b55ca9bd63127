// The achievement artwork of the content package: the names the code looks up are there, and
// the texts the player reads are the achievement table's, word for word.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "main/ach.h"
#include "main/ach_info.h"
#include "main/ach_screen.h"
#include "platform/display/symbol.h"
#include "platform/display/text_field.h"
#include "support/game_content.h"

namespace {

// Works on the static table main::ach::db, which is filled once for the suite and which the tests
// afterwards only read. The expected texts and names come from that table, so the artwork is
// compared with the data and not with copies kept here.
class AchievementContentTest : public ::testing::Test {
protected:
    // The table is emptied before loading, so entries left by another suite in the same process
    // cannot add to the counts checked below.
    static void SetUpTestSuite() {
        test_support::gameContent();
        main::ach::db.clear();
        main::ach::loadAllAch();
    }
    // A fatal failure in SetUp keeps the test body from running, so a package that did not load is
    // reported with its own error and not as a missing symbol.
    void SetUp() override { ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error; }

    // The texts of the fields placed directly in a clip, in display order.
    static std::vector<std::string> texts(const platform::Ref<platform::DisplayObjectContainer>& clip) {
        std::vector<std::string> out;
        // Children that are not text fields fail the cast and are skipped. Fields nested in an
        // inner clip are not collected.
        for (int i = 0; i < clip->numChildren(); ++i)
            if (auto field = platform::as<platform::TextField>(clip->getChildAt(i))) out.push_back(field->text());
        return out;
    }

};

}  // namespace

TEST_F(AchievementContentTest, ValidatorFindsNothingWrongWithTheAchievementSymbols) {
    std::ostringstream report;
    // The report covers the whole package, so its lines are filtered for the letters "ach" and
    // problems elsewhere do not fail this test.
    content::validatePackage(MARKSMAN_SOURCE_DIR "/content", report);
    std::istringstream lines(report.str());
    for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.find("ach"), std::string::npos) << line;
}

TEST_F(AchievementContentTest, PopupPicturesAreLabelledWithEveryAchievement) {
    auto popup = platform::createSymbolAs<main::achInfo>("achInfo");
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->achObj);
    auto picture = popup->achObj->child<platform::MovieClip>("achPic");
    ASSERT_TRUE(picture);
    // Pictures are told apart by their texts. Two equal lists collapse into one set entry, so the
    // set reaches the table's size only if no two achievements share their texts.
    std::set<std::vector<std::string>> distinctPictures;
    for (const auto& [name, item] : main::ach::db) {
        // One popup serves the whole table, so each call has to move the picture away from the
        // frame the previous achievement left it on.
        popup->showAch(item);
        EXPECT_EQ(picture->currentFrameLabel(), name);
        EXPECT_FALSE(picture->isPlaying());
        distinctPictures.insert(texts(picture));
    }
    EXPECT_EQ(distinctPictures.size(), main::ach::db.size()) << "every achievement has a picture of its own";
    popup->removeTimer->stop();
}

TEST_F(AchievementContentTest, DescriptionFramesShowTheTableTextsVerbatim) {
    auto screen = platform::createSymbolAs<main::achScreen>("achScreen");
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->backButtonAch);
    // Frames count from 1 and the arrays from 0: for k = 3 the badge is achAch[2] and the
    // description is frame 3.
    for (int k = 1; k <= main::achScreen::kBadges; ++k) {
        ASSERT_TRUE(screen->achAch[k - 1]) << "ach" << k;
        EXPECT_GE(screen->achAch[k - 1]->totalFrames(), 2);
        screen->achDescrMC->gotoAndStop(k);
        const main::achItem& item = main::ach::db.at(main::achScreen::kBadgeAchievements[k - 1]);
        // Comparing whole lists also fixes the number and order of the fields: the title first,
        // then the description, and no third field.
        EXPECT_EQ(texts(screen->achDescrMC), (std::vector<std::string>{item.title, item.desc})) << "frame " << k;
    }
    EXPECT_EQ(screen->achDescrMC->totalFrames(), 15);
}
