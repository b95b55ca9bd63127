// Text fields, bitmaps, filters and colour transforms.

#include <vector>

#include "display_fixture.h"
#include "platform/display/bitmap.h"
#include "platform/display/bitmap_data.h"
#include "platform/display/filters.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"

namespace display_test {
namespace {

class LeafObjectsTest : public DisplayTest {};

TEST_F(LeafObjectsTest, TextFieldEditing) {
    auto field = make<TextField>();
    field->setMaxChars(10);
    field->setText("distance: 1200 m, durable");  // code is never cut by maxChars
    EXPECT_EQ(field->length(), 25);
    struct Row {
        int begin, end;
        const char* insert;
        const char* expected;
    };
    for (const Row& row : std::vector<Row>{{0, 9, "range:", "range: 1200 m, durable"},
                                           {14, 100, "", "range: 1200 m,"},
                                           {-5, 0, ">", ">range: 1200 m,"},
                                           {3, 1, "", ">range: 1200 m,"}}) {
        field->replaceText(row.begin, row.end, row.insert);
        EXPECT_EQ(field->getRawText(), row.expected);
    }
    field->setText("a\nb\r\nc");
    EXPECT_EQ(field->text(), "a\rb\rc");
    field->setText("héllo");
    EXPECT_EQ(field->length(), 5);
}

TEST_F(LeafObjectsTest, TextFieldScrollIsBoundedByTheOverflow) {
    auto field = make<TextField>();
    field->setBoxSize(50, 20);
    field->setText("short");
    EXPECT_EQ(field->maxScrollH(), 0);
    field->setText("a much longer line than the box can show");
    EXPECT_GT(field->maxScrollH(), 0);
    field->setScrollH(100000);
    EXPECT_EQ(field->scrollH(), field->maxScrollH());
    field->setScrollH(-4);
    EXPECT_EQ(field->scrollH(), 0);
    field->setWidth(80);  // the box, not the scale
    EXPECT_EQ(field->scaleX(), 1);
    EXPECT_EQ(field->width(), 80);
}

namespace {
int measuresTaken = 0;
TextExtent countingMeasure(const TextField& field) {
    ++measuresTaken;
    TextExtent extent;
    extent.width = field.length() * 8.0;
    extent.height = 12;
    extent.lines = 1;
    return extent;
}
}  // namespace

// Measuring goes through the renderer's fonts: setting a text must not measure it unless the
// field is scrolled (start-up sets many texts and draws none of them yet).
TEST_F(LeafObjectsTest, SettingATextMeasuresItOnlyWhenTheFieldIsScrolled) {
    auto field = make<TextField>();
    field->setBoxSize(50, 20);
    measuresTaken = 0;
    TextField::setTextMeasure(countingMeasure);
    field->setText("a much longer line than the box can show");
    field->appendText(" and more");
    EXPECT_EQ(measuresTaken, 0);
    field->setScrollH(100000);
    const int scrolled = field->scrollH();
    EXPECT_GT(scrolled, 0);
    field->setText("short");  // a scrolled field is clamped to its new text
    EXPECT_EQ(field->scrollH(), 0);
    EXPECT_GT(measuresTaken, 0);
    TextField::setTextMeasure(nullptr);
}

TEST_F(LeafObjectsTest, BitmapDataPixelsAndColourMatrix) {
    auto image = make<BitmapData>(4, 2, true, 0xFF102030);
    image->setPixel32(10, 10, 0xFFFFFFFF);  // outside: ignored
    EXPECT_EQ(image->getPixel32(10, 10), 0u);
    // Greyscale by averaging into red; green and blue zeroed; alpha kept.
    ColorMatrixFilter grey({1.0 / 3, 1.0 / 3, 1.0 / 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
    image->applyFilter(*image, Rectangle(0, 0, 2, 2), Point(0, 0), grey);
    EXPECT_EQ(image->getPixel32(0, 0), 0xFF200000u);
    EXPECT_EQ(image->getPixel32(3, 0), 0xFF102030u);  // outside the source rectangle
    EXPECT_THROW(make<BitmapData>(0, 10), ArgumentError);
    EXPECT_THROW(make<BitmapData>(100000, 10), ArgumentError);

    auto opaque = make<BitmapData>(1, 1, false, 0x00123456);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF123456u);

    auto bitmap = make<Bitmap>(image);
    EXPECT_EQ(bitmap->width(), 4);
    stage->addChild(bitmap);
    EXPECT_TRUE(bitmap->hitTestPoint(3, 1, true));
}

TEST_F(LeafObjectsTest, FiltersAreCopiedInAndOut) {
    auto sprite = make<Sprite>();
    auto glow = make<GlowFilter>(0xFFFFFF, 1, 8, 8);
    sprite->setFilters({glow});
    glow->blurX = 40;  // changing the original does nothing until assigned again
    FilterList read = sprite->filters();
    ASSERT_EQ(read.size(), 1u);
    auto copy = as<GlowFilter>(read[0]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->blurX, 8);
    copy->setProperty("blurY", 3);  // tween plug-ins write filter fields by name
    EXPECT_EQ(copy->blurY, 3);
    EXPECT_EQ(as<GlowFilter>(sprite->filterList()[0])->blurY, 8);
}

TEST_F(LeafObjectsTest, AlphaIsTheColourTransformsMultiplier) {
    auto sprite = make<Sprite>();
    sprite->setAlpha(0.25);
    EXPECT_EQ(sprite->colorTransform().alphaMultiplier, 0.25);
    ColorTransform tint;
    tint.setColor(0xFF8000);
    tint.alphaMultiplier = 0.5;
    sprite->setColorTransform(tint);
    EXPECT_EQ(sprite->alpha(), 0.5);
    EXPECT_EQ(sprite->colorTransform().color(), 0xFF8000u);
    EXPECT_EQ(tint.apply(0xFF000000u), 0x7FFF8000u);
    EXPECT_EQ(sprite->getProperty("alpha").toNumber(), 0.5);
}

}  // namespace
}  // namespace display_test
