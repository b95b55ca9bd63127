#include "render/text_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/assert.h"
#include "render/paint_color.h"

namespace render {
namespace {

constexpr double kGutter = 2;

double textWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// The longest prefix of `text` (at a UTF-8 boundary) no wider than `width`; at least one
// character, so every line makes progress.
std::size_t fittingPrefix(cairo_t* cr, const std::string& text, double width) {
    MARKSMAN_ASSERT(!text.empty());
    // No line of a text field holds more characters than this, which bounds the measuring.
    constexpr std::size_t kMaxLineCharacters = 2048;
    std::vector<std::size_t> boundaries;
    for (std::size_t i = 0; i < text.size() && boundaries.size() < kMaxLineCharacters;
         i += utf8Length(static_cast<unsigned char>(text[i])))
        boundaries.push_back(std::min(text.size(), i + utf8Length(static_cast<unsigned char>(text[i]))));
    // Binary search: widths grow with the prefix.
    std::size_t low = 0, high = boundaries.size();
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (textWidth(cr, text.substr(0, boundaries[middle - 1])) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return low == 0 ? boundaries.front() : boundaries[low - 1];
}

// Breaks one paragraph into lines no wider than `width`, stopping at `maxLines`.
void wrapParagraph(cairo_t* cr, const std::string& paragraph, double width, std::vector<std::string>& lines,
                   std::size_t maxLines) {
    std::string line;
    std::size_t position = 0;
    while (position < paragraph.size() && lines.size() < maxLines) {
        // The next word with the spaces before it.
        std::size_t wordStart = position;
        while (wordStart < paragraph.size() && paragraph[wordStart] == ' ') ++wordStart;
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        const std::string candidate = line + paragraph.substr(position, wordEnd - position);
        if (line.empty() || textWidth(cr, candidate) <= width) {
            line = candidate;
        } else {
            lines.push_back(line);
            line = paragraph.substr(wordStart, wordEnd - wordStart);
        }
        // A word wider than the line is broken between characters.
        while (!line.empty() && lines.size() < maxLines && textWidth(cr, line) > width) {
            const std::size_t fit = fittingPrefix(cr, line, width);
            lines.push_back(line.substr(0, fit));
            line.erase(0, fit);
        }
        position = wordEnd;
    }
    if (lines.size() < maxLines) lines.push_back(line);
}

// Selects the field's face and size on `cr`; the font's extents come back.
cairo_font_extents_t selectFont(cairo_t* cr, const platform::TextFormat& format) {
    const double size = std::clamp(std::isfinite(format.size) ? format.size : 12.0, 1.0, 1000.0);
    cairo_select_font_face(cr, fontFamilyFor(format.font),
                           format.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           format.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    return font;
}

}  // namespace

std::string validUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = utf8Length(lead);
        bool valid = lead < 0x80 || (length > 1 && lead >= 0xC2 && lead <= 0xF4 && i + length <= text.size());
        std::uint32_t codePoint = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        if (valid && length > 1)
            valid = !(length == 3 && codePoint < 0x800) && !(length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) &&
                    !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
        if (valid && (lead >= 0x20 || lead == '\t' || lead == '\r' || lead == '\n')) {
            out.append(text, i, length);
            i += length;
        } else {
            out += valid ? " " : "\xEF\xBF\xBD";  // control characters as spaces, bad bytes as U+FFFD
            i += valid ? length : 1;
        }
    }
    return out;
}

const char* fontFamilyFor(const std::string& font) {
    if (font.find("Serif") != std::string::npos || font == "_serif" || font == "Times New Roman") return "DejaVu Serif";
    if (font.find("Mono") != std::string::npos || font == "_typewriter" || font == "Courier New")
        return "DejaVu Sans Mono";
    return "DejaVu Sans";
}

std::vector<std::string> layoutLines(cairo_t* cr, const std::string& text, double width, bool wordWrap,
                                     std::size_t maxLines) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (lines.size() < maxLines) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (wordWrap && width > 0)
            wrapParagraph(cr, paragraph, width, lines, maxLines);
        else
            lines.push_back(paragraph);
        if (end == std::string::npos) break;
        // "\r\n" is one break.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

void paintTextField(cairo_t* cr, const platform::TextField& field, const platform::ColorTransform& transform) {
    if (field.text().empty()) return;
    // Cairo refuses malformed UTF-8 and stays in error afterwards: never hand it any.
    const std::string text = validUtf8(field.text());
    const platform::TextFormat& format = field.getTextFormat();
    const PaintColor color = transformColor(format.color, 1.0, transform);
    if (color.alpha <= 0) return;
    const double boxWidth = field.boxWidth(), boxHeight = field.boxHeight();
    if (!(boxWidth > 0) || !(boxHeight > 0)) return;

    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, boxWidth, boxHeight);
    cairo_clip(cr);
    const cairo_font_extents_t font = selectFont(cr, format);
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    const double lineWidth = boxWidth - 2 * kGutter;
    const double leading = std::isfinite(format.leading) ? format.leading : 0;
    double baseline = kGutter + font.ascent;
    // Only the lines that start inside the box are laid out: a long text costs what shows.
    const double lineHeight = font.ascent + font.descent + leading;
    const std::size_t visibleLines =
        lineHeight > 0 ? static_cast<std::size_t>(std::min(boxHeight / lineHeight + 2, 100000.0)) : 1;
    // A line scrolled sideways (a dialled number longer than its display) shows from scrollH on.
    const double scrolled = field.wordWrap() ? 0 : field.scrollH();
    for (const std::string& line : layoutLines(cr, text, lineWidth, field.wordWrap(), visibleLines)) {
        if (baseline - font.ascent > boxHeight) break;
        double x = kGutter - scrolled;
        if (format.align == "center" || format.align == "right") {
            const double free = lineWidth - textWidth(cr, line);
            x += format.align == "center" ? free / 2 : free;
        }
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, line.c_str());
        baseline += font.ascent + font.descent + leading;
    }
    cairo_restore(cr);
}

platform::TextExtent measureTextField(const platform::TextField& field) {
    platform::TextExtent extent;
    if (field.text().empty()) return extent;
    // Text is measured on a surface of its own: measuring draws nothing.
    thread_local std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface{
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy};
    thread_local std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context{cairo_create(surface.get()), cairo_destroy};
    cairo_t* cr = context.get();
    const platform::TextFormat& format = field.getTextFormat();
    const cairo_font_extents_t font = selectFont(cr, format);
    const double leading = std::isfinite(format.leading) ? format.leading : 0;
    constexpr std::size_t kMaxLines = 100000;
    const auto lines = layoutLines(cr, validUtf8(field.text()), field.boxWidth() - 2 * kGutter, field.wordWrap(), kMaxLines);
    for (const std::string& line : lines) extent.width = std::max(extent.width, textWidth(cr, line));
    extent.lines = static_cast<int>(lines.size());
    extent.height = extent.lines * (font.ascent + font.descent) + (extent.lines - 1) * leading;
    return extent;
}

}  // namespace render
