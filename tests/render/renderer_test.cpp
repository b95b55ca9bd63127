// The renderer draws display lists built in code; the checks read pixels at points whose colour
// follows from the drawing (no reference images).

#include "render/renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/display/bitmap.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/filters.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/text_field.h"
#include "render/text_painter.h"

namespace render {
namespace {

using platform::make;
using platform::Ref;

// Colours read back are 0xAARRGGBB, here with full alpha. White is also what a point shows where
// nothing was drawn, unless a test passes its own background.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// The colour is 0xRRGGBB without alpha, which goes in separately. The rectangle is part of the
// drawing itself, so the shape's own position stays at 0, 0 until a test moves it.
Ref<platform::Shape> rectangle(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1) {
    auto shape = make<platform::Shape>();
    shape->graphics().beginFill(rgb, alpha);
    shape->graphics().drawRect(x, y, w, h);
    shape->graphics().endFill();
    return shape;
}

int channel(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

// Colours after blending and anti-aliasing are compared within a tolerance per channel.
::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    // Alpha, at shift 24, is compared too, so a point that is not opaque fails against the
    // constants above. With the default tolerance 0xFFFF7F7F passes for 0xFFFF8080, since each
    // channel is off by at most 1.
    for (int shift : {24, 16, 8, 0})
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    return ::testing::AssertionSuccess();
}

// The test framework builds a new fixture for each test, so each starts with an empty root. Within
// one test the root keeps its children between draws, which is why the table-driven tests empty it
// for each case.
class RendererTest : public ::testing::Test {
protected:
    Ref<platform::Sprite> root = make<platform::Sprite>();
    Renderer renderer{2};
    std::uint32_t at(double stageX, double stageY) { return renderer.stagePixel(stageX, stageY); }
    void draw() { renderer.render(*root); }
};

TEST_F(RendererTest, ImageIsTheStageAtTheRenderScale) {
    EXPECT_EQ(renderer.width(), 960);
    EXPECT_EQ(renderer.height(), 640);
    // The stage is 480 x 320 points, so a scale of 0.5 gives 240 x 160 pixels where the fixture's
    // scale of 2 gives 960 x 640.
    Renderer small(0.5);
    EXPECT_EQ(small.width(), 240);
    EXPECT_EQ(small.height(), 160);
    root->addChild(rectangle(0, 0, 10, 10, 0xFF0000));
    small.render(*root, 0x00FF00);
    // pixel() counts image pixels, not stage points: at scale 0.5 the 10-point square covers
    // pixels 0 to 4, so 2 is inside it and 6 outside.
    EXPECT_TRUE(near(small.pixel(2, 2), kRed));
    EXPECT_TRUE(near(small.pixel(6, 6), 0xFF00FF00)) << "the background colour fills the rest";
}

TEST_F(RendererTest, TransformsPlaceTheDrawing) {
    struct Case {
        const char* why;
        double x, y, rotation, scaleX, scaleY;
        double insideX, insideY, outsideX, outsideY;
    };
    // The drawing is the rectangle (0, 0) .. (40, 10) of the shape's own space.
    const Case cases[]{
        {"translation", 100, 50, 0, 1, 1, 135, 55, 145, 55},
        {"rotation by 90 degrees turns x into y", 100, 50, 90, 1, 1, 95, 85, 120, 55},
        {"scale stretches", 100, 50, 0, 2, 3, 175, 75, 185, 55},
        {"negative scale mirrors", 100, 50, 0, -1, 1, 65, 55, 105, 55},
    };
    // Each outside point would be hit, or the inside one missed, if the transform were wrong.
    // Rotation sends (x, y) to (100 - y, 50 + x), so the rectangle covers x 90 to 100 and y 50 to
    // 90. Scaling by 2 and 3 makes it 80 x 30, from 100, 50 to 180, 80. Mirroring puts it at x 60
    // to 100, left of its origin.
    for (const auto& c : cases) {
        root->removeChildren();
        auto shape = rectangle(0, 0, 40, 10, 0xFF0000);
        shape->setX(c.x);
        shape->setY(c.y);
        shape->setRotation(c.rotation);
        shape->setScaleX(c.scaleX);
        shape->setScaleY(c.scaleY);
        root->addChild(shape);
        draw();
        EXPECT_TRUE(near(at(c.insideX, c.insideY), kRed)) << c.why;
        EXPECT_TRUE(near(at(c.outsideX, c.outsideY), kWhite)) << c.why;
    }
}

TEST_F(RendererTest, NestedTransformsCompose) {
    auto outer = make<platform::Sprite>();
    outer->setX(100);
    outer->setScaleX(2);
    auto inner = rectangle(0, 0, 10, 10, 0x0000FF);
    inner->setX(20);  // 40 stage points right of the outer sprite
    outer->addChild(inner);
    root->addChild(outer);
    draw();
    // The outer scale applies to the inner offset and width alike: the left edge is 100 + 20 * 2 =
    // 140 and the right edge 140 + 10 * 2 = 160. The three points lie just inside and just beyond
    // these edges.
    EXPECT_TRUE(near(at(145, 5), kBlue));
    EXPECT_TRUE(near(at(135, 5), kWhite));
    EXPECT_TRUE(near(at(162, 5), kWhite));
}

TEST_F(RendererTest, AlphaVisibilityAndColourTransforms) {
    struct Case {
        const char* why;
        std::function<void(platform::Shape&)> change;
        std::uint32_t expected;
    };
    // The expected values follow from a red square on white. At half alpha green and blue are 255
    // * 0.5 = 127.5, about 0x80. The multipliers 0, 1, 1 with a green offset of 255 turn (255, 0,
    // 0) into (0, 255, 0).
    const Case cases[]{
        {"half alpha blends with the white below", [](platform::Shape& s) { s.setAlpha(0.5); }, 0xFFFF8080},
        {"hidden objects are not drawn", [](platform::Shape& s) { s.setVisible(false); }, kWhite},
        {"zero scale has no area", [](platform::Shape& s) { s.setScaleX(0); }, kWhite},
        {"multipliers and offsets change the colour",
         [](platform::Shape& s) { s.setColorTransform(platform::ColorTransform(0, 1, 1, 1, 0, 255, 0, 0)); },
         0xFF00FF00},
        {"a tint replaces the colour",
         [](platform::Shape& s) {
             platform::ColorTransform tint;
             tint.setColor(0x0000FF);
             s.setColorTransform(tint);
         },
         kBlue},
    };
    for (const auto& c : cases) {
        root->removeChildren();
        auto shape = rectangle(10, 10, 50, 50, 0xFF0000);
        c.change(*shape);
        root->addChild(shape);
        draw();
        EXPECT_TRUE(near(at(30, 30), c.expected)) << c.why;
    }
}

TEST_F(RendererTest, ParentColourTransformAppliesToChildren) {
    auto parent = make<platform::Sprite>();
    platform::ColorTransform darken(0.5, 0.5, 0.5, 1);
    parent->setColorTransform(darken);
    parent->addChild(rectangle(0, 0, 20, 20, 0xFFFFFF));
    root->addChild(parent);
    draw();
    // Only the parent has a transform, so the white child comes out as 255 * 0.5 = 127.5 in each
    // colour channel, about 0x80, with alpha untouched.
    EXPECT_TRUE(near(at(10, 10), 0xFF808080));
}

TEST_F(RendererTest, HalfTransparentClipIsDrawnAsOneLayer) {
    auto clip = make<platform::Sprite>();
    clip->addChild(rectangle(0, 0, 60, 40, 0xFF0000));
    clip->addChild(rectangle(30, 0, 60, 40, 0xFF0000));  // overlaps the first from x 30 to 60
    // The alpha belongs to the clip, not to its children. Were each child blended separately,
    // green and blue in the overlap would fall from 255 to 128 and then to 64; as one layer they
    // stay at 128 everywhere.
    clip->setAlpha(0.5);
    root->addChild(clip);
    draw();
    EXPECT_TRUE(near(at(10, 20), 0xFFFF8080));
    EXPECT_TRUE(near(at(45, 20), 0xFFFF8080)) << "the overlap is no darker than the rest";
}

TEST_F(RendererTest, MaskClipsToItsFilledShapeAndIsNotDrawn) {
    auto masked = rectangle(0, 0, 200, 200, 0xFF0000);
    auto mask = make<platform::Shape>();
    mask->graphics().beginFill(0x00FF00);
    mask->graphics().drawCircle(0, 0, 30);
    mask->setX(100);
    mask->setY(100);
    root->addChild(masked);
    root->addChild(mask);
    // The mask is also a child of the root and filled green, so if it were drawn as an ordinary
    // object the centre would read green instead of red. Its circle spans x 70 to 130 on the
    // stage, which puts 125 inside and 140 outside.
    masked->setMask(mask);
    draw();
    EXPECT_TRUE(near(at(100, 100), kRed)) << "inside the circle";
    EXPECT_TRUE(near(at(125, 100), kRed));
    EXPECT_TRUE(near(at(140, 100), kWhite)) << "outside the circle";
    EXPECT_TRUE(near(at(20, 20), kWhite));
}

TEST_F(RendererTest, FillsAndLinesFollowTheDrawingModel) {
    auto shape = make<platform::Shape>();
    auto& g = shape->graphics();
    // One fill with a hole: nested rectangles under the even-odd rule.
    g.beginFill(0x0000FF);
    g.drawRect(0, 0, 100, 100);
    // The inner rectangle lies in the same fill as the outer one. A point in it is enclosed twice,
    // an even number, and so stays empty.
    g.drawRect(25, 25, 50, 50);
    g.endFill();
    // A stroked outline without a fill.
    g.lineStyle(6, 0xFF0000);
    g.moveTo(150, 0);
    g.lineTo(250, 0);
    g.lineTo(250, 100);
    // A fill drawn with lines closes back to its start.
    g.lineStyle();
    g.beginFill(0x00FF00);
    g.moveTo(300, 0);
    g.lineTo(400, 0);
    g.lineTo(400, 100);
    g.endFill();
    // A curve bulges towards its control point.
    g.beginFill(0x000000);
    g.moveTo(0, 200);
    g.curveTo(50, 100, 100, 200);
    g.endFill();
    // Moves everything down so that the whole width of the line at y 0 is on the stage: 6 thick,
    // it covers y 7 to 13. The points below are therefore 10 lower than the drawing's own
    // coordinates.
    shape->setY(10);
    root->addChild(shape);
    draw();
    EXPECT_TRUE(near(at(10, 20), kBlue));
    EXPECT_TRUE(near(at(50, 60), kWhite)) << "the hole";
    EXPECT_TRUE(near(at(200, 10), kRed)) << "on the line";
    EXPECT_TRUE(near(at(200, 50), kWhite)) << "an open path without a fill is not filled";
    // On the stage the closing edge runs from (400, 110) to (300, 10). At x 390 it is at y 100, so
    // 40 is above it and inside; at x 310 it is at y 20, so 90 is below it and outside.
    EXPECT_TRUE(near(at(390, 40), 0xFF00FF00)) << "inside the closed triangle";
    EXPECT_TRUE(near(at(310, 90), kWhite)) << "beyond its closing edge";
    // The curve does not reach its control point. Halfway along, its height is 200 / 4 + 100 / 2 +
    // 200 / 4 = 150, or 160 on the stage, so 170 is filled and 140 is not.
    EXPECT_TRUE(near(at(50, 170), 0xFF000000)) << "under the curve's bulge";
    EXPECT_TRUE(near(at(50, 140), kWhite)) << "above the bulge";
}

TEST_F(RendererTest, RoundedRectanglesAndEllipsesLeaveTheirCornersEmpty) {
    auto shape = make<platform::Shape>();
    shape->graphics().beginFill(0x0000FF);
    shape->graphics().drawRoundRect(0, 0, 100, 100, 60);
    shape->graphics().drawEllipse(200, 0, 100, 50);
    root->addChild(shape);
    draw();
    EXPECT_TRUE(near(at(50, 50), kBlue));
    EXPECT_TRUE(near(at(2, 2), kWhite)) << "rounded corner";
    EXPECT_TRUE(near(at(250, 25), kBlue));
    // The ellipse has its centre at (250, 25) and half axes of 50 and 25. Here (47 / 50)² + (22 /
    // 25)² is about 1.66, more than 1, so the point is outside although it is within the bounding
    // box.
    EXPECT_TRUE(near(at(203, 3), kWhite)) << "outside the ellipse";
}

// The four pixels differ, so a picture that is mirrored, turned or has its rows and columns
// exchanged gives a wrong colour at some checked point.
Ref<platform::BitmapData> quadrants() {
    // 2 x 2: red, green / blue, black.
    auto data = make<platform::BitmapData>(2, 2, true, 0);
    data->setPixel32(0, 0, 0xFFFF0000);
    data->setPixel32(1, 0, 0xFF00FF00);
    data->setPixel32(0, 1, 0xFF0000FF);
    data->setPixel32(1, 1, 0xFF000000);
    return data;
}

TEST_F(RendererTest, BitmapsShowTheirPixels) {
    auto bitmap = make<platform::Bitmap>(quadrants());
    // Each pixel becomes a block of 20 x 20 points, and the bitmap covers x 100 to 140. The checks
    // read the middle of the blocks, away from the borders where neighbouring pixels could mix.
    bitmap->setScaleX(20);
    bitmap->setScaleY(20);
    bitmap->setX(100);
    root->addChild(bitmap);
    draw();
    EXPECT_TRUE(near(at(110, 10), kRed));
    EXPECT_TRUE(near(at(130, 10), 0xFF00FF00));
    EXPECT_TRUE(near(at(110, 30), kBlue));
    EXPECT_TRUE(near(at(130, 30), 0xFF000000));
    EXPECT_TRUE(near(at(145, 10), kWhite)) << "nothing beyond the bitmap";
}

TEST_F(RendererTest, BitmapsTakeTheColourTransform) {
    auto bitmap = make<platform::Bitmap>(quadrants());
    bitmap->setScaleX(20);
    bitmap->setScaleY(20);
    bitmap->setColorTransform(platform::ColorTransform(0, 1, 1, 1, 0, 0, 255, 0));
    root->addChild(bitmap);
    draw();
    EXPECT_TRUE(near(at(10, 10), kBlue)) << "red without red, plus full blue";
    // The same bitmap is drawn again with the tint taken off, so an image kept from the first
    // drawing with its old colours would still show blue here.
    bitmap->setColorTransform(platform::ColorTransform());
    bitmap->setAlpha(0.5);
    draw();
    EXPECT_TRUE(near(at(10, 10), 0xFFFF8080));
}

TEST_F(RendererTest, TexturedTrianglesMapTheirUvs) {
    auto shape = make<platform::Shape>();
    // A 100 x 100 square showing the bitmap mirrored left to right (u runs from 1 to 0).
    shape->graphics().beginBitmapFill(quadrants(), platform::Matrix(), false, false);
    // The arguments are corner positions, corner indices and one u, v pair per corner. Triangles 0
    // 1 2 and 0 2 3 share the diagonal from (0, 0) to (100, 100). At (25, 25), on that diagonal, u
    // is 0.75 and v is 0.25, which is the bitmap's top right pixel, green.
    shape->graphics().drawTriangles({0, 0, 100, 0, 100, 100, 0, 100}, {0, 1, 2, 0, 2, 3}, {1, 0, 0, 0, 0, 1, 1, 1});
    shape->graphics().endFill();
    root->addChild(shape);
    draw();
    EXPECT_TRUE(near(at(30, 20), 0xFF00FF00)) << "top left shows the bitmap's top right";
    EXPECT_TRUE(near(at(20, 30), 0xFF00FF00)) << "in both triangles";
    EXPECT_TRUE(near(at(25, 25), 0xFF00FF00)) << "no seam on the shared edge";
    EXPECT_TRUE(near(at(75, 25), kRed));
    EXPECT_TRUE(near(at(25, 75), 0xFF000000));
    EXPECT_TRUE(near(at(75, 75), kBlue));
    EXPECT_TRUE(near(at(150, 50), kWhite));
}

TEST_F(RendererTest, SolidTrianglesWithoutUvs) {
    auto shape = make<platform::Shape>();
    shape->graphics().beginFill(0xFF0000);
    // Without indices each three corners in a row form a triangle. The two meet on the line x + y
    // = 100, and the checked points lie on either side of it.
    shape->graphics().drawTriangles({0, 0, 100, 0, 0, 100, 100, 0, 100, 100, 0, 100});
    root->addChild(shape);
    draw();
    EXPECT_TRUE(near(at(20, 20), kRed));
    EXPECT_TRUE(near(at(80, 80), kRed));
}

TEST_F(RendererTest, FiltersApproximated) {
    struct Case {
        const char* why;
        Ref<platform::BitmapFilter> filter;
        double x, y;
        std::function<bool(std::uint32_t)> check;
    };
    // A blur has no exact expected value, so the checks are ranges. On white, a red glow keeps red
    // high and lowers green; green above 0 and below 230 means that the glow is there but only
    // partly covers the white.
    const auto reddish = [](std::uint32_t p) { return channel(p, 16) > 200 && channel(p, 8) < 230 && channel(p, 8) > 0; };
    const auto white = [](std::uint32_t p) { return near(p, kWhite); };
    const auto shaded = [](std::uint32_t p) { return channel(p, 16) < 250; };
    const auto grey = [](std::uint32_t p) { return channel(p, 16) < 250 && channel(p, 16) > 5; };
    // Four rows of five numbers, for the resulting red, green, blue and alpha; each row weighs the
    // source's red, green, blue and alpha and ends with an offset. The first row takes the
    // source's blue and the third its red.
    std::vector<double> swapRedBlue{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    const Case cases[]{
        {"a glow colours the outside of the edge", make<platform::GlowFilter>(0xFF0000, 1, 10, 10, 2), 103, 50, reddish},
        {"a glow fades with distance", make<platform::GlowFilter>(0xFF0000, 1, 10, 10, 2), 140, 50, white},
        {"a drop shadow falls down and right", make<platform::DropShadowFilter>(8, 45, 0x000000, 1, 2, 2), 104, 104,
         shaded},
        {"and not up and left", make<platform::DropShadowFilter>(8, 45, 0x000000, 1, 2, 2), 47, 47, white},
        {"a blur softens the edge", make<platform::BlurFilter>(8, 8, 1), 101, 75, grey},
        {"a colour matrix swaps channels", make<platform::ColorMatrixFilter>(swapRedBlue), 75, 75,
         [](std::uint32_t p) { return near(p, 0xFF0000FF); }},
    };
    for (const auto& c : cases) {
        root->removeChildren();
        // The square covers 50 to 100 both ways. It is red for the colour matrix, because swapping
        // red and blue in black would change nothing. The shadow's distance of 8 at 45 degrees is
        // about 5.7 each way, so it reaches to about 105.7: (104, 104) is in it and (47, 47) is
        // not.
        auto square = rectangle(50, 50, 50, 50, c.filter->className() == "ColorMatrixFilter" ? 0xFF0000 : 0x000000);
        square->setFilters({c.filter});
        root->addChild(square);
        draw();
        EXPECT_TRUE(c.check(at(c.x, c.y))) << c.why << std::hex << ": 0x" << at(c.x, c.y);
    }
}

TEST_F(RendererTest, TextIsDrawnInsideItsBoxOnly) {
    auto field = make<platform::TextField>();
    platform::TextFormat format;
    format.size = 40;
    format.color = 0x0000FF;
    format.bold = true;
    field->setDefaultTextFormat(format);
    field->setText("MMMMMMMMMMMMMMMM");
    field->setBoxSize(100, 60);
    field->setX(50);
    field->setY(50);
    root->addChild(field);
    draw();
    bool inkInside = false, inkOutside = false;
    for (int x = 50; x < 300; ++x)
        for (int y = 50; y < 110; ++y) {
            // The text is blue on white, so ink shows as a drop in red, from 255 towards 0. The
            // box ends at x 50 + 100 = 150, and ink from there on counts as outside.
            const bool ink = channel(at(x + 0.5, y + 0.5), 16) < 128;
            (x < 150 ? inkInside : inkOutside) |= ink;
        }
    EXPECT_TRUE(inkInside);
    EXPECT_FALSE(inkOutside) << "text is clipped to its box";
}

// A line longer than its box, scrolled to its end, shows its end: here the blank after the letters.
TEST_F(RendererTest, AScrolledLineShowsFromWhereItIsScrolledTo) {
    // The measure is set on the class, not on one field, so it stays in force until the end of the
    // test sets it back to null.
    platform::TextField::setTextMeasure(measureTextField);
    auto field = make<platform::TextField>();
    platform::TextFormat format;
    format.size = 40;
    format.color = 0x0000FF;
    field->setDefaultTextFormat(format);
    field->setText("MMMMMMMMMM" + std::string(20, ' '));
    field->setBoxSize(100, 60);
    field->setX(50);
    field->setY(50);
    root->addChild(field);
    // Draws anew on each call, so the second call sees the scroll position set in between. It
    // returns at the first inked point.
    const auto inkInTheBox = [&] {
        draw();
        for (int x = 50; x < 150; ++x)
            for (int y = 50; y < 110; ++y)
                if (channel(at(x + 0.5, y + 0.5), 16) < 128) return true;
        return false;
    };
    EXPECT_TRUE(inkInTheBox()) << "unscrolled, the letters show";
    field->setScrollH(field->maxScrollH());
    // The scroll has to pass a whole box width, which confirms that the line is much longer than
    // its box before the blank is looked for.
    ASSERT_GT(field->scrollH(), 100);
    EXPECT_FALSE(inkInTheBox()) << "scrolled to the end, the blank after them shows";
    platform::TextField::setTextMeasure(nullptr);
}

TEST_F(RendererTest, MalformedTextDoesNotStopLaterDrawing) {
    auto field = make<platform::TextField>();
    // 0xC3 opens a two-byte sequence that 0x28 cannot continue, and 0xFF never occurs in UTF-8. A
    // cairo context that has met an error ignores further drawing, so the red square after the
    // field shows whether the error spread; the second draw checks that it does not last into the
    // next frame.
    field->setText(std::string("bad \xC3\x28 utf8 \xFF"));
    root->addChild(field);
    root->addChild(rectangle(200, 200, 50, 50, 0xFF0000));
    draw();
    draw();
    EXPECT_TRUE(near(at(220, 220), kRed));
}

TEST_F(RendererTest, BrokenNumbersAreSkipped) {
    auto shape = make<platform::Shape>();
    // NaN and infinity go in as a rectangle's corner, a radius, a line width and an object's
    // position. What is broken is green and the sound square red, so (5, 5) staying white shows
    // that the broken parts left no mark, and the red that drawing went on after them.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    shape->graphics().beginFill(0x00FF00);
    shape->graphics().drawRect(nan, 0, 10, 10);
    shape->graphics().drawCircle(0, 0, std::numeric_limits<double>::infinity());
    shape->graphics().lineStyle(nan);
    shape->graphics().endFill();
    root->addChild(shape);
    auto broken = rectangle(0, 0, 10, 10, 0x00FF00);
    broken->setX(nan);
    root->addChild(broken);
    root->addChild(rectangle(200, 200, 50, 50, 0xFF0000));
    draw();
    EXPECT_TRUE(near(at(220, 220), kRed));
    EXPECT_TRUE(near(at(5, 5), kWhite));
}

TEST_F(RendererTest, StageIsDrawnWithItsChildren) {
    auto stage = make<platform::Stage>(480, 320);
    stage->addChild(rectangle(400, 300, 80, 20, 0xFF0000));
    // Here the stage is the object rendered, in place of the fixture's root. Its rectangle fills
    // the bottom right corner of the 480 x 320 area.
    renderer.render(*stage);
    EXPECT_TRUE(near(at(470, 310), kRed));
    EXPECT_TRUE(near(at(10, 10), kWhite));
}

TEST(Snapshot, WritesAPngOfTheImageOrAClearError) {
    // At scale 1 an image pixel is a stage point, so the file's size and pixel positions can be
    // compared with stage numbers directly.
    Renderer renderer(1);
    auto root = make<platform::Sprite>();
    root->addChild(rectangle(0, 0, 10, 10, 0xFF0000));
    renderer.render(*root);
    const std::string path = ::testing::TempDir() + "snapshot_test.png";
    std::string error;
    ASSERT_TRUE(writePng(renderer, path, error)) << error;
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    // Cairo returns a surface in an error state, not null, when it cannot read the file, so the
    // status is checked before the surface is used.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 480);
    EXPECT_EQ(cairo_image_surface_get_height(image), 320);
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image));
    // Only the first row is read, so the row stride is not needed. Pixel 5 lies within the
    // 10-point square.
    EXPECT_EQ(row[5], 0xFFFF0000u);
    cairo_surface_destroy(image);
    std::remove(path.c_str());

    // The parent folder does not exist, so the file cannot be created; the message has to name the
    // path that failed.
    const std::string bad = "/nonexistent-folder/shot.png";
    EXPECT_FALSE(writePng(renderer, bad, error));
    EXPECT_NE(error.find("cannot write /nonexistent-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace render
