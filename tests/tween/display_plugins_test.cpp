// Plug-ins of display objects: frames and labels, colour transforms and filters.
#include "tween_fixture.h"

#include <cmath>

#include "platform/core/color_transform.h"
#include "platform/display/filters.h"
#include "platform/display/movie_clip.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "platform/display/symbol.h"
#include "tween/plugins/color_matrix_filter_plugin.h"

namespace tween::test {
namespace {

using platform::ColorTransform;
using platform::make;
using platform::Ref;
using platform::Value;

// With linear progress the expected mid-values can be worked out by hand: b = 5, c = 15, d = 1 at
// t = 0.5 gives 12.5. Tests that check only the finished state leave the ease out.
double linear(double t, double b, double c, double d) { return c * t / d + b; }
Value linearEase() { return easing::ease(linear); }

// Each test runs against the extended tween, whose class set-up happens after the shared fixture's
// own. A test passes tween settings by key, moves time on with frameAfter in milliseconds, and
// then reads the target itself.
class DisplayPluginTest : public TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        TweenPlus::initClass();
    }
    // The symbol must be in the library before it is created, because creation finds it by class
    // name. Each call adds the same definition again, so callers share the name but get their own
    // clip.
    static Ref<platform::MovieClip> clipWithFrames() {
        platform::SymbolDefinition definition;
        definition.className = "TweenTestClip";
        definition.totalFrames = 30;
        definition.labels = {{3, "open"}, {12, "shut"}};
        platform::SymbolLibrary::instance().add(definition);
        return platform::createSymbolAs<platform::MovieClip>("TweenTestClip");
    }
};

TEST_F(DisplayPluginTest, FrameMovesThroughWholeFramesStoppedAtEach) {
    auto clip = clipWithFrames();
    clip->gotoAndStop(5);
    // From frame 5 to 20 is 15 frames, so half the time gives 5 + 7.5 = 12.5, shown as frame 13.
    // The clip must stay stopped, or its own playback would move the frame between renders.
    TweenPlus::to(clip, 1, vars({{"frame", 20}, {"ease", linearEase()}}));
    frameAfter(500);
    EXPECT_EQ(clip->currentFrame(), 13) << "12.5 rounds half away from zero";
    EXPECT_FALSE(clip->isPlaying());
    frameAfter(500);
    EXPECT_EQ(clip->currentFrame(), 20);

    // An object that is no movie clip can still have a property called frame. The plug-in has to
    // refuse it, so that the key falls back to an ordinary tween from 1 to 9.
    auto notAClip = make<platform::PlainObject>();
    notAClip->set("frame", 1);
    TweenPlus::to(notAClip, 1, vars({{"frame", 9}}));
    frameAfter(1000);
    EXPECT_EQ(notAClip->get("frame").toNumber(), 9) << "declined: a plain property";
}

TEST_F(DisplayPluginTest, FrameLabelEndsOnTheLabelsFrameOrStaysWhenTheSceneLacksIt) {
    auto clip = clipWithFrames();
    clip->gotoAndStop(1);
    TweenPlus::to(clip, 1, vars({{"frameLabel", "shut"}}));
    frameAfter(1000);
    EXPECT_EQ(clip->currentFrame(), 12);
    // An unknown label leaves the clip on frame 12, where the first tween put it. The tween still
    // counts as having a plug-in, so the key was not passed on as a plain property.
    auto tween = TweenPlus::to(clip, 1, vars({{"frameLabel", "missing"}}));
    frameAfter(1000);
    EXPECT_EQ(clip->currentFrame(), 12);
    EXPECT_TRUE(tween->_hasPlugins) << "the key is still taken";
}

TEST_F(DisplayPluginTest, TintAndRemoveTint) {
    // Each row gives the sprite's transform before the tween, the keys, and the transform after
    // one full second. The constructor takes four multipliers and then four offsets, in the order
    // red, green, blue, alpha. The brace lists live as long as this local array; a Case copied out
    // of a temporary list would point at a list that has gone.
    struct Case {
        const char* why;
        ColorTransform start;
        std::initializer_list<std::pair<std::string_view, Value>> settings;
        ColorTransform end;
    } cases[] = {
        {"tint to red keeps the alpha pair", ColorTransform(1, 1, 1, 0.5, 0, 0, 0, 10),
         {{"tint", 0xFF0000}}, ColorTransform(0, 0, 0, 0.5, 255, 0, 0, 10)},
        {"tint null returns to identity colours", ColorTransform(0, 0, 0, 0.5, 0, 255, 0, 0),
         {{"tint", Value::null()}}, ColorTransform(1, 1, 1, 0.5)},
        {"removeTint true does the same", ColorTransform(0, 0, 0, 1, 0, 255, 0, 0),
         {{"removeTint", true}}, ColorTransform()},
        {"removeTint false tints to black", ColorTransform(),
         {{"removeTint", false}}, ColorTransform(0, 0, 0, 1)},
        {"a tint with removeTint true keeps the identity end", ColorTransform(0, 0, 0, 1, 9, 9, 9, 0),
         {{"tint", 0xFF0000}, {"removeTint", true}}, ColorTransform()},
    };
    // Every row gets a new sprite, so no transform or running tween carries over from the row
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto sprite = make<platform::Sprite>();
        sprite->setColorTransform(c.start);
        auto settings = vars(c.settings);
        TweenPlus::to(sprite, 1, settings);
        frameAfter(1000);
        EXPECT_EQ(sprite->colorTransform(), c.end) << sprite->colorTransform().toString();
    }
}

TEST_F(DisplayPluginTest, ColorTransformKeys) {
    // The rows fix the arithmetic from an untouched sprite. Tint amount a gives multipliers 1 - a
    // and offsets a times the colour: 0.5 of red is 0.5 and 127.5. Exposure e adds 255 * (e - 1)
    // to each colour offset. Brightness 1.5 leaves multipliers of 1 - 0.5 and adds 0.5 * 255 =
    // 127.5, while brightness 0 gives no offset at all.
    struct Case {
        const char* why;
        std::initializer_list<std::pair<std::string_view, Value>> keys;
        ColorTransform end;
    } cases[] = {
        {"half a red tint", {{"tint", 0xFF0000}, {"tintAmount", 0.5}}, ColorTransform(0.5, 0.5, 0.5, 1, 127.5, 0, 0, 0)},
        {"exposure 2", {{"exposure", 2}}, ColorTransform(1, 1, 1, 1, 255, 255, 255, 0)},
        {"exposure 0", {{"exposure", 0}}, ColorTransform(1, 1, 1, 1, -255, -255, -255, 0)},
        {"brightness 0 is black", {{"brightness", 0}}, ColorTransform(0, 0, 0, 1, 0, 0, 0, 0)},
        {"brightness 2 is white", {{"brightness", 2}}, ColorTransform(0, 0, 0, 1, 255, 255, 255, 0)},
        {"brightness 1.5", {{"brightness", 1.5}}, ColorTransform(0.5, 0.5, 0.5, 1, 127.5, 127.5, 127.5, 0)},
        {"tint amount wins over exposure", {{"tint", 0x0000FF}, {"tintAmount", 1}, {"exposure", 2}},
         ColorTransform(0, 0, 0, 1, 0, 0, 255, 0)},
        {"fields by name, alpha only when asked", {{"alphaMultiplier", 0.25}, {"redOffset", 4}},
         ColorTransform(1, 1, 1, 0.25, 4, 0, 0, 0)},
        {"a tint amount with nothing to share keeps the offsets", {{"tintAmount", 0.5}},
         ColorTransform(0.5, 0.5, 0.5, 1, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto sprite = make<platform::Sprite>();
        // The keys form a settings object of their own, nested under the single colorTransform
        // key, so none of them is seen as a property of the sprite.
        TweenPlus::to(sprite, 1, vars({{"colorTransform", Value(vars(c.keys))}}));
        frameAfter(1000);
        EXPECT_EQ(sprite->colorTransform(), c.end) << sprite->colorTransform().toString();
    }
}

TEST_F(DisplayPluginTest, TintLeavesAnAlphaTweenOfTheSameObjectAlone) {
    auto sprite = make<platform::Sprite>();
    // Both keys change how the same sprite is coloured in one render. Halfway, alpha is 0.5 and
    // the green offset is 255 / 2 = 127.5; a tint that also wrote back the alpha from its start
    // would spoil the first value.
    TweenPlus::to(sprite, 1, vars({{"alpha", 0}, {"tint", 0x00FF00}, {"ease", linearEase()}}));
    frameAfter(500);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(sprite->colorTransform().greenOffset, 127.5);
}

TEST_F(DisplayPluginTest, ColourPluginsDeclineObjectsThatAreNotDisplayObjects) {
    auto object = make<platform::PlainObject>();
    object->set("tint", 0);
    // The number 10 is valid both as a colour and as a plain end value, so the result shows which
    // path ran: the property itself goes from 0 to 10.
    TweenPlus::to(object, 1, vars({{"tint", 10}}));
    frameAfter(1000);
    EXPECT_EQ(object->get("tint").toNumber(), 10);
}

TEST_F(DisplayPluginTest, GlowIsAddedAtOnceAndTurnsRedWhileItGrows) {
    auto sprite = make<platform::Sprite>();
    // The sprite starts with no filters, so the tween needs start values for a glow that does not
    // exist yet: white, alpha 0 and blur 0. Settings that are not numbers or colours, such as
    // inner, cannot be interpolated.
    TweenPlus::to(sprite, 1, vars({{"glowFilter", Value(vars({{"color", 0xFF0000}, {"alpha", 1}, {"blurX", 10}, {"inner", true}}))},
                                   {"ease", linearEase()}}));
    frameAfter(500);
    auto filters = sprite->filters();
    // The size is asserted, not just expected, because the next line indexes the list and an empty
    // one would be read out of range.
    ASSERT_EQ(filters.size(), 1u);
    auto glow = platform::as<platform::GlowFilter>(filters[0]);
    ASSERT_TRUE(glow);
    // Red stays at 255 while green and blue fall from 255 to 127.5, which is cut to 0x7F.
    EXPECT_EQ(glow->color, 0xFF7F7Fu) << "from white";
    EXPECT_DOUBLE_EQ(glow->alpha, 0.5) << "from 0";
    EXPECT_TRUE(glow->inner) << "set at once, never tweened";
    EXPECT_DOUBLE_EQ(glow->blurX, 5);
    frameAfter(500);
    // The list is read from the sprite again, so the checks see the filter that is set there after
    // the last render and not the one fetched halfway.
    glow = platform::as<platform::GlowFilter>(sprite->filters()[0]);
    EXPECT_EQ(glow->color, 0xFF0000u);
    EXPECT_EQ(glow->alpha, 1);
    // Neither blurY nor strength was given, so these are the values a filter made by the plug-in
    // ends with.
    EXPECT_EQ(glow->blurY, 0);
    EXPECT_EQ(glow->strength, 1);
    EXPECT_EQ(sprite->filters().size(), 1u) << "the list does not grow from render to render";
}

TEST_F(DisplayPluginTest, BlurTweensTheLastBlurOrAddsOneOnRequest) {
    auto sprite = make<platform::Sprite>();
    // Two blurs with different values show which one is picked: the first must keep blurX 1 while
    // the second goes from 2 to 20.
    sprite->setFilters({make<platform::BlurFilter>(1, 1, 1), make<platform::BlurFilter>(2, 2, 1)});
    TweenPlus::to(sprite, 1, vars({{"blurFilter", Value(vars({{"blurX", 20}, {"quality", 3}}))}, {"ease", linearEase()}}));
    frameAfter(100);
    auto filters = sprite->filters();
    EXPECT_EQ(platform::as<platform::BlurFilter>(filters[0])->blurX, 1);
    // A tweened quality would be 1.2 after a tenth of the time, so 3 shows that it is set whole.
    EXPECT_EQ(platform::as<platform::BlurFilter>(filters[1])->quality, 3) << "switched at the first render";
    frameAfter(900);
    EXPECT_EQ(platform::as<platform::BlurFilter>(sprite->filters()[1])->blurX, 20);

    // With addFilter the two existing blurs are passed over and a third is appended. Without it
    // this tween would change the second blur again.
    TweenPlus::to(sprite, 1, vars({{"blurFilter", Value(vars({{"blurY", 8}, {"addFilter", true}}))}}));
    frameAfter(1000);
    filters = sprite->filters();
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(platform::as<platform::BlurFilter>(filters[2])->blurY, 8);
    EXPECT_EQ(platform::as<platform::BlurFilter>(filters[2])->quality, 2) << "an added filter gets quality 2";
}

TEST_F(DisplayPluginTest, RemoveTakesTheFilterOffAtTheEndButNotWhenKilled) {
    auto sprite = make<platform::Sprite>();
    TweenPlus::to(sprite, 1, vars({{"blurFilter", Value(vars({{"blurX", 5}, {"remove", true}}))}}));
    frameAfter(500);
    EXPECT_EQ(sprite->filters().size(), 1u);
    frameAfter(500);
    EXPECT_TRUE(sprite->filters().empty());

    // The first tween has left the list empty, so the single filter counted at the end can only
    // come from this one. Removal belongs to reaching the end; a kill at the halfway point leaves
    // the filter on, however much time passes.
    auto killed = TweenPlus::to(sprite, 1, vars({{"blurFilter", Value(vars({{"blurX", 5}, {"remove", true}}))}}));
    frameAfter(500);
    killed->kill();
    frameAfter(1000);
    EXPECT_EQ(sprite->filters().size(), 1u);
}

TEST_F(DisplayPluginTest, IndexAtAFilterOfAnotherClassAddsOneWithoutGrowingTheList) {
    auto sprite = make<platform::Sprite>();
    sprite->setFilters({make<platform::GlowFilter>()});
    // Index 0 holds a glow, which a blur tween cannot use, so a blur is appended at position 1.
    TweenPlus::to(sprite, 1, vars({{"blurFilter", Value(vars({{"blurX", 5}, {"index", 0}}))}}));
    frameAfter(500);
    // A second render is needed here: it must find the blur that the first one added. Looking at
    // index 0 again would add another and make the list three long.
    frameAfter(500);
    auto filters = sprite->filters();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_TRUE(platform::as<platform::GlowFilter>(filters[0]));
    EXPECT_EQ(platform::as<platform::BlurFilter>(filters[1])->blurX, 5);
}

TEST_F(DisplayPluginTest, ColorMatrixMatrices) {
    using P = plugins::ColorMatrixFilterPlugin;
    // A matrix has four rows of five numbers, for red, green, blue and alpha; the fifth number in
    // a row is the offset, at indexes 4, 9, 14 and 19.
    const P::Matrix& id = P::_idMatrix;
    EXPECT_EQ(P::setHue(id, 0), id) << "hue 0 is the identity";
    auto m = P::setSaturation(P::setContrast(P::setBrightness(id, 1), 1), 1);
    // Passing 1 through all three steps does not give back the identity: the colour rows end with
    // a factor of 1.01 and an offset of -1. The alpha row is unchanged.
    P::Matrix expected = {1.01, 0, 0, 0, -1, 0, 1.01, 0, 0, -1, 0, 0, 1.01, 0, -1, 0, 0, 0, 1, 0};
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(m[i], expected[i], 1e-12) << i;
    // NaN for the amount means full strength here. Pure red has no green or blue part, so those
    // rows become zero and the red row holds the three luminance weights.
    auto red = P::colorize(id, 0xFF0000, std::nan(""));
    P::Matrix redRows = {P::_lumR, P::_lumG, P::_lumB, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(red[i], redRows[i], 1e-12) << i;
    // For brightness, NaN returns the matrix as it was, and exact equality shows that no
    // arithmetic touched it.
    EXPECT_EQ(P::setBrightness(id, std::nan("")), id);
}

TEST_F(DisplayPluginTest, ColorMatrixFilterTurnsGreyAndAGivenMatrixWins) {
    auto sprite = make<platform::Sprite>();
    TweenPlus::to(sprite, 1, vars({{"colorMatrixFilter", Value(vars({{"saturation", 0}}))}}));
    frameAfter(1000);
    auto filter = platform::as<platform::ColorMatrixFilter>(sprite->filters()[0]);
    ASSERT_TRUE(filter);
    // Indexes 0 and 5 are the share of red in the red and the green output. Both equal the red
    // luminance weight, as they must when the outputs are to be the same grey.
    EXPECT_NEAR(filter->matrix[0], plugins::ColorMatrixFilterPlugin::_lumR, 1e-12);
    EXPECT_NEAR(filter->matrix[5], plugins::ColorMatrixFilterPlugin::_lumR, 1e-12);

    auto other = make<platform::Sprite>();
    // The given matrix sets red to a constant 50 and leaves green, blue and alpha alone. Had
    // saturation 0 been applied as well, index 0 would hold the luminance weight and not 0.
    auto given = params({0, 0, 0, 0, 50, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0});
    TweenPlus::to(other, 1, vars({{"colorMatrixFilter", Value(vars({{"matrix", given}, {"saturation", 0}}))}}));
    frameAfter(1000);
    filter = platform::as<platform::ColorMatrixFilter>(other->filters()[0]);
    EXPECT_EQ(filter->matrix[0], 0);
    EXPECT_EQ(filter->matrix[4], 50);
    EXPECT_EQ(filter->matrix[6], 1);
}

TEST_F(DisplayPluginTest, KillChildTweensOfKillsTweensInsideTheContainerOnly) {
    auto container = make<platform::Sprite>();
    auto child = make<platform::Sprite>();
    auto grandchild = make<platform::Shape>();
    container->addChild(child);
    child->addChild(grandchild);
    auto outside = make<platform::Sprite>();
    auto own = TweenPlus::to(container, 1, vars({{"x", 10}}));
    auto inner = TweenPlus::to(grandchild, 1, vars({{"x", 10}}));
    auto other = TweenPlus::to(outside, 1, vars({{"x", 10}}));
    // The true argument completes the killed tweens, so the grandchild jumps to x = 10 although no
    // frame has passed. The grandchild sits two levels down, which checks that the search goes
    // below direct children; the container's own tween is not among them.
    TweenPlus::killChildTweensOf(container, true);
    EXPECT_TRUE(inner->gc);
    EXPECT_EQ(grandchild->x(), 10) << "completed";
    EXPECT_FALSE(own->gc);
    EXPECT_FALSE(other->gc);
}

}  // namespace
}  // namespace tween::test
