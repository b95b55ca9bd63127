/*
 * Checks how text is cut into lines for a box of a given width, and what becomes of bytes that are
 * not valid UTF-8. The layout tests measure through one Cairo context with a monospaced font, so a
 * box width can be given as a number of characters. The byte tests work on plain strings and need
 * no context.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "render/text_painter.h"

namespace render {
namespace {

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
        cr = cairo_create(surface);
        cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 10);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, "M", &extents);
        // The advance is the step from one character to the next, not the width of the ink, so n
        // characters take n times this value.
        charWidth = extents.x_advance;
    }
    void TearDown() override {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    double charWidth = 0;
};

TEST_F(TextLayout, BreaksAtLineBreaksAndWrapsAtTheBoxWidth) {
    struct Case {
        std::string text;
        int columns;  // box width in characters of the monospaced font
        bool wrap;
        std::vector<std::string> lines;
        const char* why;
    };
    const Case cases[]{
        {"one\rtwo\nthree\r\nfour", 40, false, {"one", "two", "three", "four"}, "\\r, \\n and \\r\\n break once each"},
        {"a long line of words", 4, false, {"a long line of words"}, "no wrap without word wrap"},
        {"aaa bbb ccc", 7, true, {"aaa bbb", "ccc"}, "wrap between words"},
        {"abcdefghij", 4, true, {"abcd", "efgh", "ij"}, "a word longer than the line is cut"},
        {"", 4, true, {""}, "empty text is one empty line"},
        {"x\r\ry", 4, true, {"x", "", "y"}, "an empty paragraph stays"},
    };
    // The extra 0.5 keeps rounding from pushing out a character that just fits: "aaa bbb" is
    // exactly 7 columns and must stay on one line.
    for (const auto& c : cases)
        EXPECT_EQ(layoutLines(cr, c.text, c.columns * charWidth + 0.5, c.wrap), c.lines) << c.why;
}

TEST_F(TextLayout, StopsAtTheLinesThatCanShow) {
    const std::string longWord(20000, 'x');
    // Cut at ten characters, the word alone would fill 2000 lines; the limit of 3 ends the result
    // inside it, before " and more" and the next paragraph.
    const auto lines = layoutLines(cr, longWord + " and more\rnext", 10 * charWidth + 0.5, true, 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx"}));
}

TEST(TextUtf8, MalformedBytesAndControlsAreReplaced) {
    EXPECT_EQ(validUtf8("plain \xC3\xA9t\xC3\xA9"), "plain \xC3\xA9t\xC3\xA9");
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    EXPECT_EQ(validUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(validUtf8("\xC3"), "\xEF\xBF\xBD") << "a cut sequence";
    // These bytes would spell a slash in three bytes where one is enough. Each byte is replaced on
    // its own, hence three marks.
    EXPECT_EQ(validUtf8("\xE0\x80\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD") << "an overlong form";
    EXPECT_EQ(validUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD") << "a surrogate";
    // The control byte 1 becomes a space, while tab and carriage return pass through.
    EXPECT_EQ(validUtf8("a\x01\tb\rc"), "a \tb\rc");
}

}  // namespace
}  // namespace render
