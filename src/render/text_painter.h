#pragma once
// Draws a text field: its text in DejaVu at the format's size, colour, weight and alignment,
// inside its box with the runtime's 2-point gutter, wrapped at the box width when word wrap is
// on, and clipped to the box.

#include <cairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/color_transform.h"
#include "platform/display/text_field.h"

namespace render {

void paintTextField(cairo_t* cr, const platform::TextField& field, const platform::ColorTransform& transform);

// The text of `field` laid out as paintTextField draws it, every line counted (the box's height
// cuts nothing): the measure the program installs for every TextField (TextField::setTextMeasure).
platform::TextExtent measureTextField(const platform::TextField& field);

// The lines of `text` as laid out in a box `width` wide (line breaks at "\r" and "\n"; with
// wordWrap, at spaces, or inside a word longer than the line), measured with the context's
// current font. At most `maxLines` lines are made.
std::vector<std::string> layoutLines(cairo_t* cr, const std::string& text, double width, bool wordWrap,
                                     std::size_t maxLines = static_cast<std::size_t>(-1));

// The text with malformed UTF-8 replaced by U+FFFD and control characters other than line
// breaks and tabs by spaces.
std::string validUtf8(const std::string& text);

// The font family drawn for a format's font name: the DejaVu family it names, else DejaVu Sans.
const char* fontFamilyFor(const std::string& font);

}  // namespace render
