/*
 * Loads the content folder of the source tree and checks the display objects that the runtime
 * builds from it, at the first frame and after moves along the timeline. loadPackage fills the
 * shared SymbolLibrary and BitmapLibrary, and createSymbolAs then makes instances by symbol name,
 * so loading has to come first. The expected names, counts and positions mirror that content:
 * editing the demo or the rig there means editing the numbers here. The last test checks that a
 * refused package leaves the libraries as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/content.h"
#include "platform/core/trace.h"
#include "platform/display/bitmap.h"
#include "platform/display/movie_clip.h"
#include "platform/display/shape.h"
#include "platform/display/simple_button.h"
#include "platform/display/symbol.h"
#include "platform/display/text_field.h"
#include "support/trace_capture.h"

namespace {

using namespace platform;

const std::string kContent = std::string(MARKSMAN_SOURCE_DIR) + "/content";

class LoadedDemo : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use demo_ without
    // checking it again.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(content::loadPackage(kContent, error)) << error;
        demo_ = createSymbolAs<MovieClip>("Demo");
        ASSERT_TRUE(demo_);
    }
    // ASSERT_TRUE cannot stand in a function that returns a value, so a missing child is recorded
    // with EXPECT_TRUE and null goes back to the caller. A test that goes on to use the child ends
    // itself with its own ASSERT_TRUE.
    template <class T>
    Ref<T> child(const char* name) const {
        auto found = demo_->child<T>(name);
        EXPECT_TRUE(found) << name;
        return found;
    }
    Ref<MovieClip> demo_;
};

TEST_F(LoadedDemo, FirstFrameBuildsEveryChildByInstanceName) {
    EXPECT_EQ(demo_->totalFrames(), 60);
    EXPECT_EQ(demo_->currentLabels().size(), 3u);
    // background, 30 tiles, 20 labels, 12 features, the orbit and the signal
    EXPECT_EQ(demo_->numChildren(), 1 + 30 + 20 + 12 + 1 + 1);

    auto tile = child<Sprite>("tile30");
    ASSERT_TRUE(tile);
    // The last tile lies five steps of 79 right and four steps of 32 down from (4, 156), that is
    // at (399, 284).
    EXPECT_DOUBLE_EQ(tile->x(), 4 + 5 * 79);
    EXPECT_DOUBLE_EQ(tile->y(), 156 + 4 * 32);
    ASSERT_EQ(tile->numChildren(), 1);
    auto art = as<Shape>(tile->getChildAt(0));
    ASSERT_TRUE(art);
    EXPECT_FALSE(art->graphics().commands().empty());

    auto label = child<TextField>("label20");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Label 20");
    EXPECT_EQ(child<TextField>("title")->text(), "Content demo");

    auto checker = child<Bitmap>("checker");
    ASSERT_TRUE(checker && checker->bitmapData());
    EXPECT_EQ(checker->bitmapData()->width(), 32);
    // Pixels read as alpha, red, green, blue. Eight pixels to the right the colour changes from
    // white to dark grey, and eight further down it is white again, as on a checkerboard.
    EXPECT_EQ(checker->bitmapData()->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(checker->bitmapData()->getPixel32(8, 0), 0xFF202020u);
    EXPECT_EQ(checker->bitmapData()->getPixel32(8, 8), 0xFFFFFFFFu);

    EXPECT_EQ(child<DisplayObject>("tinted")->colorTransform().redMultiplier, 0);
    EXPECT_EQ(child<DisplayObject>("tinted")->colorTransform().greenMultiplier, 1);
    auto filters = child<DisplayObject>("glowingStar")->filterList();
    ASSERT_EQ(filters.size(), 1u);
    auto glow = as<GlowFilter>(filters[0]);
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->color, 0xFF00FFu);
    EXPECT_EQ(glow->strength, 2);
    // Compares the object pointers: the mask must be the placed porthole itself, not a second
    // instance built from the same symbol.
    EXPECT_EQ(child<DisplayObject>("maskedSquare")->mask().get(), child<DisplayObject>("porthole").get());
    EXPECT_FALSE(child<DisplayObject>("hiddenSquare")->visible());
    EXPECT_DOUBLE_EQ(child<DisplayObject>("halfSquare")->alpha(), 0.5);
    EXPECT_TRUE(child<SimpleButton>("pressButton"));

    auto orbit = child<MovieClip>("orbit");
    ASSERT_TRUE(orbit);
    auto spinner = orbit->child<MovieClip>("spinner");
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->child<Shape>("blade"));
}

TEST_F(LoadedDemo, LaterFramesTweenAndReplaceChildren) {
    EXPECT_TRUE(demo_->getChildByName("signal"));
    EXPECT_FALSE(demo_->getChildByName("signalLit"));
    // The position expected below puts this label on frame 24: 23 of the 47 steps from frame 1 to
    // 48 are done, so x is 170 + 80 * 23 / 47, about 209.149. The factor is written 80.0 because
    // integer division would give 209.
    demo_->gotoAndStop("middle");
    EXPECT_FALSE(demo_->getChildByName("signal"));
    EXPECT_TRUE(demo_->getChildByName("signalLit"));
    // The orbit tweens linearly from x 170 on frame 1 to 250 on frame 48.
    EXPECT_NEAR(child<MovieClip>("orbit")->x(), 170 + 80.0 * 23 / 47, 1e-9);
    demo_->gotoAndStop(48);
    EXPECT_NEAR(child<MovieClip>("orbit")->x(), 250, 1e-9);
    EXPECT_NEAR(child<MovieClip>("orbit")->rotation(), 90, 1e-9);
}

// The level 1 rig as the runtime plays it: the cigarette and the head's hit area, keyframed on
// the rig's timeline, stay on the hand and the head that mainAnim draws, frame by frame.
TEST(LoadedRig, FollowersStayOnTheDrawnFigureAsTheTimelinesPlay) {
    std::string error;
    ASSERT_TRUE(content::loadPackage(kContent, error)) << error;
    test_support::TraceCapture quiet{test_support::TraceCapture::discard};  // body and joint classes are not linked here
    auto rig = createSymbolAs<MovieClip>("Tamsel2CS6_fla::miss02_681");
    quiet.restore();
    ASSERT_TRUE(rig);
    auto drawing = rig->child<MovieClip>("mainAnim");
    ASSERT_TRUE(drawing);
    auto siga = rig->getChildByName("siga");
    auto headArea = rig->getChildByName("headArea");
    ASSERT_TRUE(siga && headArea);
    EXPECT_FALSE(rig->getChildByName("lev1RunAnimation")->visible());
    const double forearm = 20;  // armT2's length in the rig's source
    // mainAnim has a timeline of its own, so both clips are sent to the same frame. The arm and
    // the head are looked up anew on each frame, while siga and headArea are taken once before the
    // loop and must remain the same instances throughout.
    for (int frame : {1, 35, 56, 58, 64, 70, 76, 80, 86, 95, 104, 116}) {
        rig->gotoAndStop(frame);
        drawing->gotoAndStop(frame);
        auto arm = drawing->getChildByName("armT2");
        auto head = drawing->getChildByName("headLev0");
        ASSERT_TRUE(arm && head);
        // Rotation is in degrees, but cos and sin take radians. The cigarette belongs at the far
        // end of the forearm: at rotation 0 that is (x + 20, y), at 90 it is (x, y + 20).
        // Coordinates inside mainAnim are compared directly with coordinates in the rig, which
        // works only while mainAnim lies unscaled and unrotated at the rig's origin.
        double radians = arm->rotation() * 3.141592653589793 / 180;
        EXPECT_NEAR(siga->x(), arm->x() + forearm * std::cos(radians), 0.5) << frame;
        EXPECT_NEAR(siga->y(), arm->y() + forearm * std::sin(radians), 0.5) << frame;
        EXPECT_NEAR(headArea->x(), head->x(), 0.5) << frame;
        EXPECT_NEAR(headArea->y(), head->y(), 0.5) << frame;
    }
}

TEST(PackageLoading, AFailedLoadKeepsWhatWasLoaded) {
    std::string error;
    ASSERT_TRUE(content::loadPackage(kContent, error)) << error;
    auto broken = std::filesystem::temp_directory_path() / "content-test-broken-package";
    std::filesystem::create_directories(broken);
    std::ofstream(broken / "no-manifest.txt") << "a test's own package\n";
    // The broken package defines a Demo too, with no frame count of its own, so the 60 frames
    // checked at the end show that the first Demo was not replaced. The temporary stream closes at
    // the end of the statement, so the file is complete before it is loaded.
    std::ofstream(broken / "demo.json") << R"({"symbols": {"Demo": {"elements": [{"art": [{"triangles":
        {"bitmap": "absent", "vertices": [0,0, 1,0, 0,1], "uvs": [0,0, 1,0, 0,1], "indices": [0, 1, 2]}}]}]}}})";
    EXPECT_FALSE(content::loadPackage(broken.string(), error));
    EXPECT_EQ(error, "demo.json: symbols.Demo.elements[0]: unknown bitmap \"absent\"");
    // Removed before the next ASSERT, which could leave the test early.
    std::filesystem::remove_all(broken);
    auto definition = SymbolLibrary::instance().find("Demo");
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->totalFrames, 60);
    EXPECT_TRUE(BitmapLibrary::instance().find("demoChecker"));
}

}  // namespace
