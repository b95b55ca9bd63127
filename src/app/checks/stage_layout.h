#pragma once
// Where the readable pieces of a screen lie on the stage: the buttons, text panels and texts a
// symbol places (through its children, at any depth), with the boxes they cover, measured from the
// package's records alone. The layout checks of the validator read the stage through this.

#include <cairo.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/package_reader.h"

namespace app::layout {

std::string formatNumber(double value);
std::string quoted(const std::string& text);

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix of(const content::ElementRecord& element);
    static Matrix at(double x, double y) { return {1, 0, 0, 1, x, y}; }
    Matrix then(const Matrix& outer) const;
    std::array<double, 2> apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
};

struct Box {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    bool empty() const { return !(left <= right && top <= bottom); }
    void add(double x, double y);
    void add(const Box& other);
    Box transformed(const Matrix& m) const;
    // The box both cover ("empty" when they do not meet).
    Box meet(const Box& other) const;
    double width() const { return empty() ? 0 : right - left; }
    double height() const { return empty() ? 0 : bottom - top; }
    bool contains(const Box& other) const {
        return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
    }
    std::string text() const;  // "x 10..20, y 5..15"
};

Box artBounds(const std::vector<content::ArtPrimitive>& art);

// The renderer's inset of text inside its box.
inline constexpr double kGutter = 2;

// Measures text as the renderer draws it: DejaVu through Cairo at the field's size and weight.
class TextMeter {
public:
    TextMeter();

    struct Layout {
        std::vector<std::string> lines;
        std::vector<double> widths;
        double lineHeight = 0, ascent = 0;
        double widest() const;
    };

    // `wordWrap`: the lines are broken to the box's width, as a field with word wrap draws them.
    Layout layout(const content::TextRecord& format, const std::string& text, bool wordWrap = false);
    // Where the lines of `text` are drawn inside the field's box, in the field's own space.
    Box ink(const content::TextRecord& format, const std::string& text);

private:
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
};

// Which keyframes of each timeline a walk reads: every one (all a symbol ever shows), each layer's
// first when it starts on frame 1 (the layout a screen opens with), or each layer's last (where a
// screen's animation comes to rest).
enum class Frames { All, First, Last };

template <class Visit>
void forEachElement(const content::SymbolRecord& symbol, Frames frames, Visit&& visit) {
    for (const auto& layer : symbol.layers) {
        if (layer.keyframes.empty()) continue;
        if (frames == Frames::All) {
            for (const auto& keyframe : layer.keyframes)
                for (const auto& element : keyframe.elements) visit(element);
            continue;
        }
        const auto& keyframe = frames == Frames::First ? layer.keyframes.front() : layer.keyframes.back();
        if (frames == Frames::First && keyframe.frame != 1) continue;
        for (const auto& element : keyframe.elements) visit(element);
    }
    if (!symbol.buttonStates) return;
    for (const auto& element : symbol.buttonStates->up) visit(element);
    if (frames == Frames::All)
        for (const auto* state : {&symbol.buttonStates->over, &symbol.buttonStates->down})
            for (const auto& element : *state) visit(element);
}

template <class Visit>
void forEachElement(const content::SymbolRecord& symbol, Visit&& visit) {
    forEachElement(symbol, Frames::All, visit);
}

// A button of the runtime, or a clip the code makes a button of (by the project's naming: its
// instance name `name` or its symbol's own name, "Tamsel2CS6_fla::buttonCut_798" read as
// "buttonCut"). The set-up check has no running game to ask what is wired for taps: the played
// check takes its controls from the listeners (tap_check.h), not from this.
bool isButton(const std::string& name, const content::SymbolRecord& symbol);
inline bool isButton(const content::ElementRecord& element, const content::SymbolRecord& symbol) {
    return isButton(element.name, symbol);
}
// A bubble, plate or card: a symbol that draws both its own art and a text.
bool isTextPanel(const content::SymbolRecord& symbol);

// One piece a player reads or taps, placed on the stage.
struct Piece {
    enum class Kind { Button, TextPanel, Text };
    Kind kind = Kind::Text;
    std::string what;  // "button Pin", "text panel Bubble", "text \"OK\""
    std::string name;  // its instance name ("" for anonymous)
    // What the declared overlaps call it: its instance name, else its symbol, else its text in quotes.
    std::string label;
    std::string file, place, path;
    Box box;  // on the stage
    // A text panel's parts on the stage (each drawing, text and clip it holds, each shape of a
    // drawing alone): two pieces lie on each other where their parts do. Empty: the box is its one part.
    struct Part {
        Box box;
        bool plate = false;  // plain art: what is drawn over it is written on the panel, hiding none of it
    };
    std::vector<Part> parts;
    int drawn = 0;  // where it is drawn among the pieces: a later piece lies over an earlier one
    // Which text panel holds it ("" none): pieces are compared with those of the same panel only,
    // the panel itself with the pieces round it.
    std::string panel;
    bool shown = true;  // neither it nor a clip holding it is hidden at set-up
    // It, or a clip holding it, is named as the failure text a level shows with its result screen.
    bool resultCaption = false;
    // Where it and each clip holding it were read, outermost first.
    std::vector<std::string> chain;
    const content::ElementRecord* element = nullptr;
    const content::SymbolRecord* symbol = nullptr;  // the placed symbol of a button or a text panel
    Matrix toStage;  // the element's own space to the stage
};

// Whether the rules compare two pieces: they stand in the same text panel, or both in none (the
// panel holding one of them is compared with the other instead).
inline bool comparable(const Piece& one, const Piece& other) { return one.panel == other.panel; }

// Whether two pieces take turns rather than show together: where their chains part, they stand on
// different keyframes of one layer (one frame's bubble, then the next's).
bool takeTurns(const Piece& one, const Piece& other);

// Whether an instance name marks a level's failure text ("txtL4", "txtL9H1").
bool namesResultCaption(const std::string& name);

class PieceWalk {
public:
    explicit PieceWalk(const content::PackageRecords& records) : records_(records) {}

    // What a symbol placed under the instance name `name` is to a player: a button (a list or bar
    // of buttons is not one: its buttons are), a text panel, or neither (its children may be).
    std::optional<Piece::Kind> kindOf(const std::string& name, const content::SymbolRecord& symbol);
    // Whether a symbol holds (at any depth) a button or a text: only those are walked into.
    bool holdsReadable(const content::SymbolRecord& symbol, int depth = 0);

    // The pieces `root` shows when it is placed at `at`, read through `frames` of every timeline.
    std::vector<Piece> pieces(const content::SymbolRecord& root, const Matrix& at, Frames frames);

    // The bounds of what a symbol draws, in its own space (its up state, every frame at once).
    Box drawnBounds(const content::SymbolRecord& symbol, int depth = 0);
    TextMeter& meter() { return meter_; }

private:
    struct Visit {
        Matrix toStage;
        std::string path;
        std::vector<std::string> chain;
        bool shown, caption;
        int depth;
        std::string panel;
    };
    std::vector<Piece::Part> partsOf(const content::SymbolRecord& symbol, const Matrix& toStage, int depth);
    bool holdsButton(const content::SymbolRecord& symbol);
    void walk(const content::SymbolRecord& symbol, const Visit& at, Frames frames, std::vector<Piece>& out);

    const content::PackageRecords& records_;
    TextMeter meter_;
    std::map<std::string, Box> bounds_;
    std::map<std::string, bool> readable_;
};

// The symbols no other symbol places (a screen, a level, a panel), each with where it is shown: at
// the stage's origin, or where the code puts it.
std::vector<std::pair<const content::SymbolRecord*, Matrix>> roots(const content::PackageRecords& records);

}  // namespace app::layout
