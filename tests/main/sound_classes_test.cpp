/*
 * Holds the list of sound classes and the recipe files in content/sounds/game to each other. One
 * test goes from classes to files and another from files to classes, so that neither side has an
 * entry the other lacks. The rest check the recipes themselves: their kind, the length of effects
 * and how loud the rendered samples get. File checks read the folder directly, while sound checks
 * go through the shared SoundLibrary that the fixture points at the same folder.
 */
#include "main/sound_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_recipe.h"

namespace {

// Built from the source directory, so the tests do not depend on the folder they are started in.
const std::filesystem::path kSounds = std::filesystem::path(MARKSMAN_SOURCE_DIR) / "content" / "sounds";

// A file that cannot be opened gives an empty text, so callers check for the file first.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SoundClassesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SoundLibrary::instance().setDirectory(kSounds); }
    // The library is one shared instance; the directory is changed back so that later suites do
    // not keep this one's path.
    void TearDown() override { platform::SoundLibrary::instance().setDirectory("content/sounds"); }
};

}  // namespace

TEST_F(SoundClassesTest, EverySoundClassHasAValidRecipeOfItsOwn) {
    std::map<std::string, std::string> recipeOwner;
    for (const auto& info : main::soundClasses()) {
        std::filesystem::path file = kSounds / "game" / (std::string(info.name) + ".json");
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << "no recipe for " << info.name;
        for (const auto& error : platform::validateRecipeFile(file)) ADD_FAILURE() << error.toString();
        // Uses the whole recipe text as the key. When the text is already there, emplace leaves
        // the first entry alone and returns it, so the message can name the class that has the
        // same recipe.
        auto [other, fresh] = recipeOwner.emplace(readFile(file), std::string(info.name));
        EXPECT_TRUE(fresh) << info.name << " sounds exactly like " << other->second;

        // Looks the class up by name as well, since a valid file is of no use if the library
        // cannot find it and answers with a silent asset.
        auto asset = platform::SoundLibrary::instance().find(info.name);
        EXPECT_FALSE(asset->silent()) << info.name << " is not found through the library";
        EXPECT_GT(asset->lengthMs(), 0) << info.name;
    }
}

TEST_F(SoundClassesTest, EveryRecipeOfTheGameBelongsToASoundClass) {
    std::set<std::string> known;
    for (const auto& info : main::soundClasses()) known.emplace(info.name);
    // The file name without its extension must be a class name: carLoop.json belongs to carLoop.
    // This catches recipes left behind after a class is renamed or removed.
    for (const auto& entry : std::filesystem::directory_iterator(kSounds / "game"))
        EXPECT_TRUE(known.count(entry.path().stem().string())) << "stray recipe " << entry.path().filename();
}

TEST_F(SoundClassesTest, MusicLoopsAndEffectsAreShort) {
    for (const auto& info : main::soundClasses()) {
        auto parsed = platform::parseRecipeFile(kSounds / "game" / (std::string(info.name) + ".json"));
        ASSERT_TRUE(parsed.ok()) << info.name;
        bool music = parsed.recipe.kind == platform::SoundRecipe::Kind::Music;
        // Compares in both directions: a music recipe on an effect fails just as an effect recipe
        // on a music class does.
        EXPECT_EQ(music, info.use == main::SoundUse::Music) << info.name;
        if (!music) {
            EXPECT_LE(parsed.recipe.duration, 3.0) << info.name;
        }
    }
}

TEST_F(SoundClassesTest, EffectsAreAudible) {
    for (const auto& info : main::soundClasses()) {
        if (info.use == main::SoundUse::Music) continue;
        const platform::SoundData& data = platform::SoundLibrary::instance().find(info.name)->data();
        // Has to stop the test here, because max_element on an empty list returns the end, which
        // must not be read.
        ASSERT_FALSE(data.samples.empty()) << info.name;
        // Finds the sample farthest from zero, on either side. std::abs works on int here, so even
        // -32768 has a valid absolute value.
        auto loudest = std::max_element(data.samples.begin(), data.samples.end(),
                                        [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); });
        // The limit is roughly a tenth of the 16-bit full scale of 32767, and applies to the peak,
        // not the average.
        EXPECT_GT(std::abs(*loudest), 3000) << info.name << " is nearly silent";
    }
}

// Needs no sound folder, as it compares names alone.
TEST(SoundClasses, ClassesPlayTheirOwnRecipe) {
    main::carLoop loop;
    EXPECT_EQ(loop.soundClassName(), "carLoop");
    EXPECT_EQ(loop.className(), "carLoop");
    EXPECT_EQ(main::splashWaterLargeS().soundClassName(), "splashWaterLargeS");
}
