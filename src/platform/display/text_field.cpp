/*
 * Keeps a field's text in one normal form, UTF-8 with "\r" as the line break, and answers
 * questions about its size and scroll range. Text lengths and replacement ranges count code
 * points, which are turned into byte offsets before the string is cut. Width, height, line count
 * and scroll limit all come from a measure taken afresh on each request, through one function
 * pointer shared by every field or the built-in estimate. Bounds and hit tests use the box alone,
 * whatever the text's extent.
 */
#include "platform/display/text_field.h"

#include <algorithm>
#include <cmath>

#include "platform/core/properties.h"

namespace platform {

namespace {

// Byte offset of the code point `index` (clamped to the end).
std::size_t byteOffset(const std::string& s, int index) {
    std::size_t i = 0;
    int count = 0;
    while (i < s.size() && count < index) {
        // The lead byte gives the sequence length: 0x41 steps 1 byte, 0xC3 steps 2, 0xE2 steps 3,
        // 0xF0 steps 4.
        unsigned char c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++count;
    }
    // A sequence cut short at the end would step past it, and substr throws for a start beyond the
    // size.
    return std::min(i, s.size());
}

std::string normalizeBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // \r\n is one break
        out.push_back(text[i] == '\n' ? '\r' : text[i]);
    }
    return out;
}

}  // namespace

TextField::TextField() = default;

void TextField::setText(const std::string& text) {
    text_ = normalizeBreaks(text);
    // Only a scrolled field can need clamping; measuring every text set would load the fonts at
    // start-up, before anything is drawn.
    if (scrollH_ > 0) scrollH_ = std::min(scrollH_, maxScrollH());
}

void TextField::appendText(const std::string& text) { setText(text_ + text); }

int TextField::length() const {
    int count = 0;
    for (unsigned char c : text_)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

void TextField::replaceText(int beginIndex, int endIndex, const std::string& newText) {
    int len = length();
    beginIndex = std::clamp(beginIndex, 0, len);
    // Clamping from beginIndex turns a reversed range into an insertion: 3, 1 in a five-character
    // text inserts at 3.
    endIndex = std::clamp(endIndex, beginIndex, len);
    std::size_t from = byteOffset(text_, beginIndex), to = byteOffset(text_, endIndex);
    text_ = text_.substr(0, from) + normalizeBreaks(newText) + text_.substr(to);
}

namespace {
TextField::TextMeasure& installedMeasure() {
    static TextField::TextMeasure measure = nullptr;
    return measure;
}
}  // namespace

void TextField::setTextMeasure(TextMeasure measure) { installedMeasure() = measure; }

TextExtent TextField::measureText() const {
    // The estimate would count one line here, since it closes a last line even without characters.
    if (text_.empty()) return {};
    const TextMeasure measure = installedMeasure();
    return measure ? measure(*this) : estimate(*this);
}

TextExtent TextField::estimate(const TextField& field) {
    const TextFormat& format = field.format_;
    const double room = field.boxWidth_ - 4;  // 2 px gutters on each side
    TextExtent extent;
    double line = 0;
    const auto endLine = [&] {
        // A box 4 wide or less never wraps, which also avoids dividing by zero. With room 96, a
        // line of 216 counts as ceil(2.25) = 3 lines, 96 wide.
        const bool wraps = field.wordWrap_ && room > 0 && line > room;
        extent.lines += wraps ? static_cast<int>(std::ceil(line / room)) : 1;
        extent.width = std::max(extent.width, wraps ? room : line);
        line = 0;
    };
    for (unsigned char c : field.text_) {
        if (c == '\r')
            endLine();
        else if ((c & 0xC0) != 0x80)
            line += format.size * 0.6 + format.letterSpacing;
    }
    // The last line has no break after it; "a\r" therefore counts two lines.
    endLine();
    extent.height = extent.lines * (format.size * 1.2 + format.leading);
    return extent;
}

int TextField::maxScrollH() const {
    if (wordWrap_) return 0;
    double overflow = textWidth() + 4 - boxWidth_;  // 2 px gutters on each side
    // Rounded up so the end of the text can be reached: an overflow of 54.5 allows 55.
    return overflow > 0 ? static_cast<int>(std::ceil(overflow)) : 0;
}

void TextField::setScrollH(int v) { scrollH_ = std::clamp(v, 0, maxScrollH()); }

void TextField::setBoxSize(double width, double height) {
    // NaN or infinity leaves that side unchanged, and a negative size becomes 0.
    if (std::isfinite(width)) boxWidth_ = std::max(0.0, width);
    if (std::isfinite(height)) boxHeight_ = std::max(0.0, height);
}

void TextField::setWidth(double v) { setBoxSize(v, boxHeight_); }
void TextField::setHeight(double v) { setBoxSize(boxWidth_, v); }

bool TextField::localContentBounds(Rectangle& out, bool) const {
    out = Rectangle(0, 0, boxWidth_, boxHeight_);
    return true;
}

bool TextField::hitTestOwnShape(double localX, double localY) const {
    return Rectangle(0, 0, boxWidth_, boxHeight_).contains(localX, localY);
}

const PropertyTable& TextField::classProperties() {
    static const PropertyTable table(&InteractiveObject::classProperties(), {
        stringProperty<TextField, &TextField::text, &TextField::setText>("text"),
        readOnlyNumberProperty<TextField, &TextField::length>("length"),
        numberProperty<TextField, &TextField::textColor, &TextField::setTextColor>("textColor"),
        numberProperty<TextField, &TextField::maxChars, &TextField::setMaxChars>("maxChars"),
        numberProperty<TextField, &TextField::scrollH, &TextField::setScrollH>("scrollH"),
        readOnlyNumberProperty<TextField, &TextField::maxScrollH>("maxScrollH"),
    });
    return table;
}

}  // namespace platform
