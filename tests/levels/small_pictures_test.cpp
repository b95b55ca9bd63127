// Small pictures of the levels, drawn and read back: one-shot effects that play out to nothing,
// an effect that stays with the body part it came from, the carried phone while it slides, the
// arm that holds the dice cup, the casino's lamps beside its money plate.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "levels/effect_on_body_part.h"
#include "panels/aim_clips.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "stage_pixels.h"
#include "support/game_content.h"
#include "support/headless_run.h"

namespace levels::testing {
namespace {

using platform::Point;

class SmallPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::startHeadlessRun();
        ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
        stage = platform::make<platform::Stage>(480, 320);
    }
    void TearDown() override { tween::resetEngine(); }

    platform::Ref<platform::MovieClip> place(const std::string& symbol, double x, double y) {
        auto clip = platform::createSymbolAs<platform::MovieClip>(symbol);
        EXPECT_TRUE(clip) << symbol;
        if (!clip) return clip;
        clip->setX(x);
        clip->setY(y);
        stage->addChild(clip);
        return clip;
    }
    int inked() const {
        return StagePixels(*stage).count(0, 0, 480, 320, [](Rgb c) { return c.r < 250 || c.g < 250 || c.b < 250; });
    }

    platform::Ref<platform::Stage> stage;
};

// A puff or gush played from its start (or its label) runs to its stop frame and leaves nothing
// drawn there.
TEST_F(SmallPicturesTest, OneShotEffectsPlayOutToNothing) {
    struct Row {
        const char* symbol;
        const char* label;  // null: from frame 1
        bool everyFrame;    // nothing drawn on any frame, not only at the end
    };
    const Row rows[] = {
        {"Tamsel2CS6_fla::bloodLev1_19", nullptr, false},        // Levels 1 and 15
        {"Tamsel2CS6_fla::bloodExtraSplash_1086", nullptr, false},  // the extra missions
        {"Tamsel2CS6_fla::footSaw_805", "dead", false},           // Level 10's first cut
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.symbol);
        SetUp();
        auto clip = place(row.symbol, 240, 160);
        ASSERT_TRUE(clip);
        if (row.label != nullptr) {
            clip->gotoAndPlay(row.label);
        } else {
            clip->gotoAndPlay(1);
        }
        int frames = 0;
        for (; frames < 120 && (row.everyFrame ? frames < clip->totalFrames() : clip->isPlaying()); ++frames) {
            if (row.everyFrame) {
                EXPECT_EQ(inked(), 0) << "frame " << clip->currentFrame();
            }
            test_support::runFrames(*stage, 1);
        }
        ASSERT_LT(frames, 120) << "it never stops";
        EXPECT_EQ(inked(), 0) << "left on frame " << clip->currentFrame();
        TearDown();
    }
}

// The read-out holder's opening, on either side, shows something from frame 20 (where the holder
// puts it on its side) to the box, and all of it lies inside the box that then opens there; before
// frame 20 nothing is drawn at all: no mark beside the target.
TEST_F(SmallPicturesTest, TheReadOutsOpeningDrawsInsideTheBoxItOpens) {
    for (const bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "not mirrored");
        SetUp();
        auto holder = platform::as<panels::aimInfoAnimMC>(place("aimInfoAnimMC", 240, 160));
        ASSERT_TRUE(holder);
        holder->MIRROR = mirror;
        holder->gotoAndPlay(1);
        test_support::runFrames(*stage, 120);
        ASSERT_TRUE(holder->VIS) << "it opened";
        const platform::Rectangle box = holder->aimInfo()->getBounds(stage.get());
        const int x0 = static_cast<int>(std::floor(box.x)), y0 = static_cast<int>(std::floor(box.y));
        const int x1 = static_cast<int>(std::ceil(box.x + box.width)), y1 = static_cast<int>(std::ceil(box.y + box.height));

        // Closed and played again, as a level does when the cross-hair comes back to a target.
        holder->gotoAndStop(1);
        holder->play();
        for (int frame = 1; frame <= 93; ++frame) {
            if (frame % 6 == 1 || frame == 20 || frame == 93) {
                SCOPED_TRACE(frame);
                ASSERT_EQ(holder->currentFrame(), frame);
                const StagePixels pixels(*stage);
                const auto ink = [](Rgb c) { return c.r < 250 || c.g < 250 || c.b < 250; };
                const int inside = pixels.count(x0, y0, x1, y1, ink);
                if (frame >= 20) {
                    EXPECT_GT(inside, 40) << "something is drawn where the box opens";
                }
                EXPECT_EQ(pixels.count(0, 0, 480, 320, ink), inside) << "nothing outside the box";
            }
            test_support::runFrames(*stage, 1);
        }
        TearDown();
    }
}

// The shared follower: a puff burst on a part keeps to the part as it moves and turns, one that
// follows from where it stands keeps that place on the part, and both go once they have played.
TEST_F(SmallPicturesTest, AnEffectStaysWithItsBodyPartUntilItHasPlayed) {
    auto body = platform::make<platform::Sprite>();
    auto head = platform::make<platform::Sprite>();
    head->setY(-110);
    body->addChild(head);
    body->setX(300);
    body->setY(262);
    stage->addChild(body);
    auto puff = place("Tamsel2CS6_fla::bloodLev1_19", 0, 0);
    auto gush = place("Tamsel2CS6_fla::bloodLev1_19", 310, 262);
    gush->gotoAndPlay(1);

    auto onHead = platform::make<EffectOnBodyPart>();
    auto onBody = platform::make<EffectOnBodyPart>();
    onHead->burstAt(puff, head);
    onBody->follow(gush, body);
    EXPECT_TRUE(puff->visible());
    EXPECT_DOUBLE_EQ(puff->x(), 300);
    EXPECT_DOUBLE_EQ(puff->y(), 152);

    body->setRotation(90);  // he falls over to the right, about his feet
    body->setX(280);
    test_support::runFrames(*stage, 1);  // the frame's end moves them
    EXPECT_NEAR(puff->x(), 390, 1e-9);
    EXPECT_NEAR(puff->y(), 262, 1e-9);
    EXPECT_NEAR(gush->x(), 280, 1e-9);
    EXPECT_NEAR(gush->y(), 272, 1e-9);

    for (int i = 0; i < 60 && onHead->following(); ++i) test_support::runFrames(*stage, 1);
    EXPECT_FALSE(onHead->following());
    EXPECT_FALSE(onBody->following());
    EXPECT_FALSE(puff->visible());
    body->setX(100);
    test_support::runFrames(*stage, 1);
    EXPECT_NEAR(puff->x(), 390, 1e-9) << "a played-out puff stays put";
}

// The phone in the hand shows the keypad's face (screen and keys) while it is raised and lowered,
// when the working keypad is hidden: not a blank slab.
TEST_F(SmallPicturesTest, TheCarriedPhoneShowsItsFaceWhileItSlides) {
    for (int frame : {14, 28, 40}) {
        SCOPED_TRACE(frame);
        SetUp();
        auto slide = place("Tamsel2CS6_fla::cellphoneGraphicMC_730", 290, 0);
        ASSERT_TRUE(slide);
        slide->gotoAndStop(frame);
        const StagePixels picture(*stage);
        const int screen = picture.count(290, 0, 480, 320, [](Rgb c) { return c.near(0xa9d4a4); });
        const int keys = picture.count(290, 0, 480, 320, [](Rgb c) { return c.near(0xe6e8ec, 6); });
        const int call = picture.count(290, 0, 480, 320, [](Rgb c) { return c.near(0x2b8a3e); });
        EXPECT_GT(screen, 1500) << "its screen";
        EXPECT_GT(keys, 1500) << "its keys";
        EXPECT_GT(call, 200) << "its call key";
        TearDown();
    }
}

// The dice cup's arm at every frame of its clip (the shake, the throw and after it): fingers over
// the cup's right wall, the hand and wrist in skin, a cuff, and a sleeve reaching off the stage's
// right edge, so the cup never hangs free of the hand.
TEST_F(SmallPicturesTest, TheDiceCupIsHeldByAHandOnItsWall) {
    auto arm = place("Tamsel2CS6_fla::armCasinoAnim_992", 315, 66);  // the cup at (260, 86), its wall x 312..320
    ASSERT_TRUE(arm);
    const auto skin = [](Rgb c) { return c.near(0xe8b48f, 16) || c.near(0xb98262, 16); };
    const auto sleeve = [](Rgb c) { return c.near(0x34495e); };
    for (int frame = 1; frame <= arm->totalFrames(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        arm->gotoAndStop(frame);
        const StagePixels picture(*stage);
        EXPECT_GT(picture.count(306, 56, 312, 78, skin), 20) << "fingers curled over the wall";
        EXPECT_GT(picture.count(320, 54, 340, 80, skin), 200) << "the back of the hand";
        EXPECT_GT(picture.count(377, 52, 387, 80, [](Rgb c) { return c.near(0xf1f1e6); }), 40) << "the cuff";
        EXPECT_GT(picture.count(470, 44, 480, 88, sleeve), 100) << "the sleeve leaves the stage";
    }
}

// The casino's menu: the lamps hang from the ceiling left of the money plate (x 290..480, down to
// y 32), so no bulb shows half cut under the plate's lower edge.
TEST_F(SmallPicturesTest, TheCasinoLampsHangClearOfTheMoneyPlate) {
    auto screen = place("CasinoSelectScreenArt", 0, 0);
    ASSERT_TRUE(screen);
    const StagePixels picture(*stage);
    const auto bulb = [](Rgb c) { return c.near(0xf2d36b, 16); };
    EXPECT_EQ(picture.count(286, 32, 480, 40, bulb), 0) << "a bulb under the plate";
    EXPECT_GT(picture.count(0, 20, 286, 40, bulb), 200) << "the lamps left of it";
}

}  // namespace
}  // namespace levels::testing
