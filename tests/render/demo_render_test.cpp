// The content package's demo scene, loaded and run headless on a stage, then drawn: pixels at
// points whose colour the demo's own definition fixes (no reference images).

#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "render/renderer.h"

namespace render {
namespace {

using platform::Ref;

constexpr std::uint32_t kBackground = 0x1B2838;

int channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 4) {
    // Red, green and blue only: at() has already masked the alpha off, and the expected colours
    // carry none.
    for (int shift : {16, 8, 0})
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    return ::testing::AssertionSuccess();
}

class DemoScene : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the tests share one loaded package, while SetUp
    // gives each test a fresh stage with its own demo symbol.
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(content::loadPackage(std::string(MARKSMAN_SOURCE_DIR) + "/content", error)) << error;
    }
    void SetUp() override {
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        stage = platform::make<platform::Stage>(480, 320);
        stage->addChild(platform::createSymbol("Demo", stage.get()));
    }
    // Advances the stage by all the frames first and draws once at the end, so at() reads the
    // state after the last frame. Until this has been called there is no drawing of the scene to
    // read.
    void runFrames(int count) {
        for (int i = 0; i < count; ++i) stage->runFrame();
        renderer.render(*stage);
    }
    std::uint32_t at(double x, double y) const { return renderer.stagePixel(x, y) & 0xFFFFFF; }

    Ref<platform::Stage> stage;
    Renderer renderer{2};
};

TEST_F(DemoScene, FeaturesShowAtTheirPlaces) {
    runFrames(1);
    struct Point {
        double x, y;
        std::uint32_t colour;
        const char* why;
    };
    // The half transparent square shows how an expected colour follows: red is (0x1B + 0xFF) / 2 =
    // (27 + 255) / 2 = 141 = 0x8D, and green and blue likewise give 0x93 and 0x9B over the
    // background.
    const Point points[]{
        {30, 30, 0xFF0000, "vector rectangle"},
        {62, 12, 0xFFFFFF, "first checker cell of the bitmap"},
        {70, 12, 0x202020, "second checker cell"},
        {240, 40, 0x00C000, "masked square inside its circular mask"},
        {213, 13, kBackground, "masked square outside the mask; the mask itself is not drawn"},
        {30, 100, 0x00FFFF, "white circle without red by its colour transform"},
        {130, 100, kBackground, "hidden square"},
        {160, 100, 0x8D939B, "half transparent white square over the background"},
        {202, 100, 0x2A9D8F, "the button's up state"},
        {295, 115, 0x0000FF, "the signal before its second keyframe"},
        {300, 250, kBackground, "between the tiles"},
    };
    for (const auto& p : points) EXPECT_TRUE(near(at(p.x, p.y), p.colour)) << p.why;
}

TEST_F(DemoScene, TexturedTrianglesGlowShadowAndText) {
    runFrames(1);
    // Both points lie on one row, near opposite ends of the gradient. Only the order of red and
    // blue is compared, so the exact interpolation does not matter.
    const std::uint32_t left = at(162, 30), right = at(198, 30);
    EXPECT_GT(channel(left, 16), channel(left, 0)) << "the gradient starts red";
    EXPECT_GT(channel(right, 0), channel(right, 16)) << "and ends blue";
    const std::uint32_t glow = at(89, 94);  // two points above the flat top of the star's right arm
    // The background's red is 0x1B = 27 and its blue 0x38 = 56, so magenta has to lift them above
    // 67 and 96.
    EXPECT_GT(channel(glow, 16), channel(kBackground, 16) + 40) << "magenta glow around the star";
    EXPECT_GT(channel(glow, 0), channel(kBackground, 0) + 40);
    const std::uint32_t shadow = at(130, 143);  // below the ellipse, down and right
    EXPECT_LT(channel(shadow, 8), channel(kBackground, 8)) << "drop shadow darkens the background";
    bool titleInk = false;
    // Glyph positions depend on the font, so the title's area is searched for one pure white
    // point; both loops stop at the first hit.
    for (int x = 10; x < 150 && !titleInk; ++x)
        for (int y = 55; y < 79 && !titleInk; ++y) titleInk = at(x + 0.5, y + 0.5) == 0xFFFFFF;
    EXPECT_TRUE(titleInk) << "the white title text is drawn";
}

TEST_F(DemoScene, TimelineAdvancesWhatIsDrawn) {
    // The same point is blue after one frame in the first test, so yellow here shows that the
    // timeline moved on.
    runFrames(24);
    EXPECT_TRUE(near(at(295, 115), 0xFFFF00)) << "the signal's second keyframe";
    EXPECT_TRUE(near(at(30, 30), 0xFF0000)) << "what stays stays";
}

}  // namespace
}  // namespace render
