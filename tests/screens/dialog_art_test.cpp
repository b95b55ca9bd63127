// The dialogs' panels (the rate prompt, the new-game warning, the officer's case) are rounded
// boxes with a dark header band: the band follows the panel's rounded top corners and nothing of
// it shows outside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/display/sprite.h"
#include "render/renderer.h"
#include "screen_fixture.h"

namespace {

using screens::testing::ScreenTest;

// Within `tolerance` per channel of 0xRRGGBB.
bool near(std::uint32_t argb, std::uint32_t rgb, int tolerance = 10) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((argb >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

class DialogArtTest : public ScreenTest {};

TEST_F(DialogArtTest, TheHeaderBandKeepsInsideThePanelsRoundedCorners) {
    // The panel spans x 70..410 from y 60 with corners of radius 10; the header is 34 high. Over
    // white, the dialog's shade (black at 0.8) leaves #333333 where no panel is drawn.
    constexpr std::uint32_t kShadedBack = 0x333333, kHeader = 0x16202a;
    for (const char* name : {"rateScreen", "NewGameWarningScreenArt", "dlcScreen1", "dlcScreen2", "dlcScreen3"}) {
        SCOPED_TRACE(name);
        auto dialog = platform::createSymbolAs<platform::Sprite>(name);
        ASSERT_TRUE(dialog);
        shell->addChild(dialog);
        render::Renderer renderer{1};
        renderer.render(*stage, 0xFFFFFF);
        // Just inside the panel's bounding box at its top corners, outside the rounding.
        EXPECT_TRUE(near(renderer.pixel(71, 61), kShadedBack)) << std::hex << renderer.pixel(71, 61);
        EXPECT_TRUE(near(renderer.pixel(408, 61), kShadedBack)) << std::hex << renderer.pixel(408, 61);
        // The band itself still spans the panel's width, down to its square lower edge.
        EXPECT_TRUE(near(renderer.pixel(75, 90), kHeader)) << std::hex << renderer.pixel(75, 90);
        EXPECT_TRUE(near(renderer.pixel(404, 90), kHeader)) << std::hex << renderer.pixel(404, 90);
        EXPECT_TRUE(near(renderer.pixel(100, 64), kHeader)) << std::hex << renderer.pixel(100, 64);
        shell->removeChild(dialog);
    }
}

TEST_F(DialogArtTest, TheButtonRowStandsCentredInThePanel) {
    // The panel spans x 70..410: a row of buttons keeps the same margin to both of its sides.
    struct Dialog {
        const char* name;
        std::vector<const char*> buttons;
    };
    const Dialog dialogs[] = {
        {"rateScreen", {"yesRateB", "noRateB", "laterRateB"}},
        {"NewGameWarningScreenArt", {"resumeButton", "playAgainButton"}},
        {"dlcScreen1", {"resumeButton", "newButton"}},
        {"dlcScreen2", {"resumeButton", "playAgainButton"}},
        {"dlcScreen3", {"resumeButton"}},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        auto dialog = platform::createSymbolAs<platform::Sprite>(d.name);
        ASSERT_TRUE(dialog);
        double left = 1e9, right = -1e9;
        for (const char* button : d.buttons) {
            auto piece = dialog->getChildByName(button);
            ASSERT_TRUE(piece) << button;
            const platform::Rectangle box = piece->getBounds(dialog);
            left = std::min(left, box.x);
            right = std::max(right, box.right());
        }
        EXPECT_GE(left - 70, 10) << "left margin";
        EXPECT_GE(410 - right, 10) << "right margin";
        EXPECT_NEAR(left - 70, 410 - right, 1) << "row " << left << ".." << right;
    }
}

}  // namespace
