#pragma once
// TextField: a box of text with one default format. Its width and height are the box size
// (setting them resizes the box, not the scale). Layout and drawing belong to the renderer, and so
// does the measure of the text (textWidth, textHeight, numLines, maxScrollH): the program installs
// the renderer's (setTextMeasure); until it does, an estimate stands in (0.6 em a character,
// 1.2 em a line, wrapped lines counted from the estimated width).

#include <cstdint>
#include <string>

#include "platform/display/interactive_object.h"

namespace platform {

struct TextFormat {
    std::string font = "DejaVu Sans";
    double size = 12;
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    std::string align = "left";  // "left", "center", "right", "justify"
    double leading = 0;
    double letterSpacing = 0;

    bool operator==(const TextFormat&) const = default;
};

class TextField;

// The text of a field as drawn: its lines, the widest of them and their height, the box's 2-point
// gutters left out.
struct TextExtent {
    int lines = 0;
    double width = 0;
    double height = 0;
};

class TextField : public InteractiveObject {
public:
    using TextMeasure = TextExtent (*)(const TextField&);

    TextField();

    // The one measure every field's text is taken with; null puts the estimate back.
    static void setTextMeasure(TextMeasure measure);
    // The text as the installed measure lays it out in this box (wrapped at the box's width less
    // its gutters when wordWrap is on). An empty text has no lines.
    TextExtent measureText() const;
    double textWidth() const { return measureText().width; }
    double textHeight() const { return measureText().height; }
    int numLines() const { return measureText().lines; }

    const std::string& text() const { return text_; }
    // Text set by code is never cut by maxChars (which limits typing only). "\n" and "\r" both
    // break lines; they are stored as "\r", as the runtime did.
    void setText(const std::string& text);
    void appendText(const std::string& text);
    // Characters (UTF-8 code points), as the runtime counted them.
    int length() const;
    const std::string& getRawText() const { return text_; }
    // Replaces characters [begin, end) (code points, clamped to the text).
    void replaceText(int beginIndex, int endIndex, const std::string& newText);

    std::uint32_t textColor() const { return format_.color; }
    void setTextColor(std::uint32_t color) { format_.color = color & 0xFFFFFF; }
    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormat& format) { format_ = format; }
    // Applies the format to the whole text (one format per field here).
    void setTextFormat(const TextFormat& format) { format_ = format; }
    const TextFormat& getTextFormat() const { return format_; }

    int maxChars() const { return maxChars_; }
    void setMaxChars(int v) { maxChars_ = v < 0 ? 0 : v; }
    int scrollH() const { return scrollH_; }
    void setScrollH(int v);
    int maxScrollH() const;
    bool multiline() const { return multiline_; }
    void setMultiline(bool v) { multiline_ = v; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v) { wordWrap_ = v; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) { embedFonts_ = v; }
    // "dynamic" or "input".
    const std::string& type() const { return type_; }
    void setType(std::string type) { type_ = std::move(type); }

    // The box.
    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBoxSize(double width, double height);
    void setWidth(double v) override;
    void setHeight(double v) override;

    bool localContentBounds(Rectangle& out, bool withStrokes) const override;
    bool hitTestOwnShape(double localX, double localY) const override;

    std::string className() const override { return "TextField"; }
    const PropertyTable& propertyTable() const override { return classProperties(); }
    static const PropertyTable& classProperties();

private:
    static TextExtent estimate(const TextField& field);

    std::string text_;
    TextFormat format_;
    int maxChars_ = 0;
    int scrollH_ = 0;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = true;
    bool embedFonts_ = false;
    std::string type_ = "dynamic";
    double boxWidth_ = 100;
    double boxHeight_ = 100;
};

}  // namespace platform
