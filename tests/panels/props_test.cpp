// The curtain's and the obstacle's library symbols, and the demo scene run headless.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/application.h"
#include "content/content.h"
#include "panels/verlet_props.h"
#include "platform/display/symbol.h"

namespace panels {
namespace {

// Loads the content package before each test, because the symbols and bitmaps looked up below come
// from it. A failed ASSERT_TRUE in SetUp also keeps the test body from running.
class PropsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error)) << error;
    }
};

TEST_F(PropsTest, TheObstacleBuildsOneBounceFreeDeflectorPerMarker) {
    auto obstacle = platform::createSymbolAs<ObstacleLev1>("ObstacleLev1");
    ASSERT_TRUE(obstacle);
    // The centres stand 50 apart and each radius is 20, so neighbours leave a gap of 10: the first
    // reaches x 30 and the second begins at 40.
    const double centres[] = {10, 60, 110, 160};
    const platform::Ref<dust::twoD::CircleDeflector> deflectors[] = {
        obstacle->circleDeflector, obstacle->circleDeflector2, obstacle->circleDeflector3, obstacle->circleDeflector4};
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(deflectors[k]) << k;
        EXPECT_DOUBLE_EQ(deflectors[k]->x, centres[k]);
        EXPECT_DOUBLE_EQ(deflectors[k]->y, 20);
        EXPECT_DOUBLE_EQ(deflectors[k]->radius, 20) << "half the marker's 40-pixel width";
        EXPECT_EQ(deflectors[k]->bounce, 0);
        EXPECT_TRUE(deflectors[k]->active);
    }
}

TEST_F(PropsTest, TheCurtainTextureIsAFreshCopyOfTheLibraryImage) {
    auto library = platform::BitmapLibrary::instance().find("curtainText");
    ASSERT_TRUE(library);
    auto texture = platform::make<curtainText>(0, 0);
    EXPECT_EQ(texture->width(), 571);
    EXPECT_EQ(texture->height(), 552);
    EXPECT_EQ(texture->pixels(), library->pixels());
    // The pixels are compared before this write, since the write makes the two images differ.
    // Reading the library afterwards shows that they do not share storage.
    texture->setPixel32(0, 0, 0xFF000000);
    EXPECT_NE(library->getPixel32(0, 0), 0xFF000000u) << "recolouring the copy leaves the library alone";
    auto blank = platform::make<curtainText>();
    EXPECT_EQ(blank->width(), 571);
    EXPECT_EQ(blank->getPixel32(10, 10), 0xFFFFFFFFu);
    auto peg = platform::createSymbolAs<platform::DisplayObject>("prishepka");
    EXPECT_GE(peg->width(), 30) << "wide enough to grab";
}

TEST(VerletDemoRun, TheSameSeedGivesTheSameFrames) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(::testing::TempDir()) / ("verlet_demo_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string script = (folder / "drag.txt").string();
    {
        std::ofstream out(script);
        // The press is at x 406 and ten moves of 22.6 follow: step 21 goes to 383.4 and step 30 to
        // 180, where the release also happens.
        out << "20 down 406 40\n";
        for (int k = 1; k <= 10; ++k) out << 20 + k << " move " << 406 - k * 22.6 << " 40\n";
        out << "32 up 180 40\n";
    }
    // A folder of its own: a run on the default save folder is refused while another copy uses it.
    const std::string saves = (folder / "saves").string();
    const auto run = [&](const std::string& name) {
        const std::string content = MARKSMAN_SOURCE_DIR "/content";
        const std::string snapshot = "40:" + (folder / name).string();
        // The array holds bare pointers into script, content, snapshot and saves, so those strings
        // must stay alive and unchanged until runApplication returns.
        std::vector<const char*> argv{"marksman", "--headless", "--scene", "VerletDemo", "--frames", "40", "--seed", "3",
                                      "--render-scale", "1", "--input", script.c_str(), "--snapshot", snapshot.c_str(),
                                      "--content", content.c_str(), "--save-dir", saves.c_str()};
        std::ostringstream output, failure;
        // EXPECT is used because the ASSERT macros return void, which a lambda returning a string
        // cannot do. After a failure the lambda still reads the file.
        EXPECT_EQ(app::runApplication(static_cast<int>(argv.size()), argv.data(), output, failure), 0) << failure.str();
        std::ifstream file(folder / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    };
    // Each run writes its own file, so the second cannot pick up the first one's picture. The
    // bytes are in memory before the folder goes, and the check for empty stops two missing
    // pictures from counting as equal.
    const std::string first = run("a.png"), second = run("b.png");
    fs::remove_all(folder);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace panels
