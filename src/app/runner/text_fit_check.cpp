/*
 * Measures the texts of a content package with Cairo and reports those that overflow their field,
 * then looks for texts, buttons and text panels cut by the edge of the visible stage.
 * validateTextAndStage reads the package once and hands the same records to checkTextFit and
 * checkStageBounds. The first goes through the symbols one by one; the second starts at symbols
 * that no other symbol places and follows their children, composing a matrix on the way down. Both
 * measure through TextMeter, so wrapping and line heights agree between them.
 */
#include "app/runner/text_fit_check.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>

#include "main/ach.h"
#include "render/text_painter.h"

namespace app {

std::vector<WrittenTexts> writtenTexts() {
    // The phone's display shows seven characters of a dialled number before it scrolls.
    std::vector<WrittenTexts> table = {
        {"cellphone", "phoneString", {"*#00000", "8888888"}},
        {"cellphone", "timeString", {"88:88"}},
        {"achInfoPanel", "titleTxt", {}},
        {"achInfoPanel", "descTxt", {}},
    };
    // The achievement pop-up shows the title and description of each achievement.
    main::ach::loadAllAch();
    // Rows 2 and 3 are titleTxt and descTxt in the table above. They are reached by index, so a
    // row inserted before them would send the titles and descriptions to the wrong fields.
    for (const auto& [name, item] : main::ach::db) {
        table[2].texts.push_back(item.title);
        table[3].texts.push_back(item.desc);
    }
    return table;
}

namespace {

constexpr double kGutter = 2;  // the renderer's inset of text inside its box
// Bounds the recursion through nested symbols. StageWalk::walk keeps no record of the symbols it
// has entered, so this limit is what ends it when symbols contain each other.
constexpr int kMaxDepth = 48;

// Rounds to one decimal for messages: 12.34 becomes 123.4, then 123, and prints as 12.3, while a
// whole number prints without a decimal point.
std::string formatNumber(double value) {
    std::ostringstream out;
    out << std::round(value * 10) / 10;
    return out.str();
}

// Measures text as the renderer draws it: DejaVu through Cairo at the field's size and weight.
class TextMeter {
public:
    // Nothing is painted, but a Cairo context needs a surface to exist, so one pixel is enough for
    // measuring.
    TextMeter()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy),
          cr_(cairo_create(surface_.get()), cairo_destroy) {}

    // lines and widths run in parallel, one width for each line; lineHeight and ascent come from
    // the font and are the same for all lines.
    struct Layout {
        std::vector<std::string> lines;
        std::vector<double> widths;
        double lineHeight = 0, ascent = 0;
        // The empty case is needed because max_element would return the end iterator, which must
        // not be dereferenced.
        double widest() const { return widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end()); }
    };

    // Sets face, weight and size on the shared context at each call, so a result does not depend
    // on the field measured before it. Lines are broken at the field's width less a gutter on both
    // sides: a width of 100 leaves 96.
    Layout layout(const content::TextRecord& format, const std::string& text) {
        cairo_t* cr = cr_.get();
        cairo_select_font_face(cr, render::fontFamilyFor(""), CAIRO_FONT_SLANT_NORMAL,
                               format.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, std::clamp(format.size, 1.0, 1000.0));
        cairo_font_extents_t font;
        cairo_font_extents(cr, &font);
        Layout result;
        result.lineHeight = font.ascent + font.descent;
        result.ascent = font.ascent;
        result.lines = render::layoutLines(cr, render::validUtf8(text), format.width - 2 * kGutter, false);
        for (const auto& line : result.lines) {
            cairo_text_extents_t extents;
            cairo_text_extents(cr, line.c_str(), &extents);
            // The advance, unlike the ink width, includes spaces at the end of a line.
            result.widths.push_back(extents.x_advance);
        }
        return result;
    }

private:
    // Declared before cr_ because members are built in this order: the context is created on the
    // surface, and is destroyed before it.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_;
};

// Writes a line break as \n so that each problem stays on one line of the report.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

// The problem with `text` in a field of `format`'s box and font, or "" when it fits.
std::string misfit(TextMeter& meter, const content::TextRecord& format, const std::string& text) {
    if (text.empty()) return "";
    const TextMeter::Layout layout = meter.layout(format, text);
    const double room = format.width - 2 * kGutter;
    const std::string font = formatNumber(format.size) + " pt" + (format.bold ? " bold" : "");
    // Width is tested before height, so a text that fails both gets the width message alone. The
    // 0.01 absorbs rounding in the sums.
    if (layout.widest() > room + 0.01)
        return "text " + quoted(text) + " is " + formatNumber(layout.widest()) + " pt wide at " + font +
               "; its field (width " + formatNumber(format.width) + ") holds " + formatNumber(room);
    // The last line's letters stand inside the box (its descenders may touch the edge).
    const double lastBaseline = kGutter + (layout.lines.size() - 1) * layout.lineHeight + layout.ascent;
    // With an ascent of 11 and a line height of 14, three lines put the last baseline at 2 + 28 +
    // 11 = 41. A height of 41 passes; a height of 40 fails and is said to show (40 - 2 - 11) / 14,
    // cut to 1, plus 1 = 2 lines.
    if (lastBaseline > format.height + 0.01)
        return "text " + quoted(text) + " needs " + std::to_string(layout.lines.size()) + " line(s) of " +
               formatNumber(layout.lineHeight) + " pt at " + font + "; its field (height " +
               formatNumber(format.height) + ") shows " +
               std::to_string(static_cast<int>(std::max(0.0, (format.height - kGutter - layout.ascent) /
                                                                     layout.lineHeight)) + 1);
    return "";
}

// Visits the symbol's own elements only; going into child symbols is left to the visitor. An
// element present in several keyframes is visited once for each, and a return inside the visitor
// skips just that element, not the rest of the loop.
template <class Visit>
void forEachElement(const content::SymbolRecord& symbol, Visit&& visit) {
    for (const auto& layer : symbol.layers)
        for (const auto& keyframe : layer.keyframes)
            for (const auto& element : keyframe.elements) visit(element);
    // Pointers to the state lists are looped over because a braced list of the vectors themselves
    // would copy them.
    if (symbol.buttonStates)
        for (const auto* state : {&symbol.buttonStates->up, &symbol.buttonStates->over, &symbol.buttonStates->down})
            for (const auto& element : *state) visit(element);
}

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves. With scaleX 2, a rotation of 90 degrees and a
    // position of (10, 5), the point (1, 0) becomes (2, 0), then (0, 2), then (10, 7).
    static Matrix of(const content::ElementRecord& element) {
        const double radians = element.rotation * M_PI / 180;
        const double cosine = std::cos(radians), sine = std::sin(radians);
        return {cosine * element.scaleX, sine * element.scaleX, -sine * element.scaleY, cosine * element.scaleY,
                element.x, element.y};
    }
    // Applies this matrix first and outer second, so a child's matrix is the receiver and its
    // parent's the argument. A child moved by 10 inside a parent scaled by 2 and moved by 5 ends
    // at 2 * 10 + 5 = 25.
    Matrix then(const Matrix& outer) const {
        return {outer.a * a + outer.c * b,         outer.b * a + outer.d * b,         outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,         outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
    std::array<double, 2> apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
};

struct Box {
    // The sides start inverted, so the first point added sets all four. Until then empty() holds;
    // a box of a single point is not empty.
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    bool empty() const { return !(left <= right && top <= bottom); }
    void add(double x, double y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    void add(const Box& other) {
        // Adding an empty box's infinite corners would stretch this box without limit.
        if (other.empty()) return;
        add(other.left, other.top), add(other.right, other.bottom);
    }
    // All four corners are mapped because a rotation can make any of them the extreme. A box 2
    // wide and 1 high at the origin, turned by 90 degrees, covers x -1..0 and y 0..2. The result
    // is upright, so it can be larger than the turned shape.
    Box transformed(const Matrix& m) const {
        Box out;
        if (empty()) return out;
        for (auto [x, y] : {std::array<double, 2>{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
            auto [px, py] = m.apply(x, y);
            out.add(px, py);
        }
        return out;
    }
};

// Joins the bounds of the primitives, each widened by its own stroke. A primitive with too few
// numbers leaves its shape empty and adds nothing.
Box artBounds(const std::vector<content::ArtPrimitive>& art) {
    using Kind = content::ArtPrimitive::Kind;
    Box box;
    for (const auto& primitive : art) {
        Box shape;
        const auto& n = primitive.numbers;
        switch (primitive.kind) {
        case Kind::Rect:
        case Kind::RoundRect:
        case Kind::Ellipse:
            if (n.size() >= 4) shape.add(n[0], n[1]), shape.add(n[0] + n[2], n[1] + n[3]);
            break;
        case Kind::Circle:
            // The numbers are centre and radius: 50, 40, 10 gives x 40..60 and y 30..50.
            if (n.size() >= 3) shape.add(n[0] - n[2], n[1] - n[2]), shape.add(n[0] + n[2], n[1] + n[2]);
            break;
        case Kind::Polygon:
            for (std::size_t i = 0; i + 1 < n.size(); i += 2) shape.add(n[i], n[i + 1]);
            break;
        case Kind::Path:
            // Close carries no point of its own. Both points of a CurveTo are counted, so the box
            // may reach beyond the curve itself.
            for (const auto& command : primitive.path) {
                if (command.op == content::PathCommand::Op::Close) continue;
                shape.add(command.args[0], command.args[1]);
                if (command.op == content::PathCommand::Op::CurveTo) shape.add(command.args[2], command.args[3]);
            }
            break;
        case Kind::Triangles:
            for (std::size_t i = 0; i + 1 < primitive.vertices.size(); i += 2)
                shape.add(primitive.vertices[i], primitive.vertices[i + 1]);
            break;
        }
        // A stroke lies half on each side of the outline: a width of 4 moves each side out by 2.
        if (!shape.empty() && primitive.stroke.width > 0) {
            const double half = primitive.stroke.width / 2;
            shape.left -= half, shape.top -= half, shape.right += half, shape.bottom += half;
        }
        box.add(shape);
    }
    return box;
}

// Whether a name says "button": "But", "Button" or "Btn" as a word of it (followed by its end, a
// digit or a capital: "MenuBut", "arrowBut1MC", "arrowButAchMC"), or at its start ("butCall").
bool namesAButton(const std::string& name) {
    if (name.rfind("but", 0) == 0) return true;
    for (const char* word : {"But", "Btn"}) {
        // Tries every occurrence, since an early one may fail: in "ButterBut" the first "But" is
        // followed by a small letter, the second by the end of the name. after is at most the
        // name's size, where compare still accepts it, and the size is tested before name[after]
        // is read.
        for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + 1)) {
            std::size_t after = at + 3;
            if (name.compare(after, 3, "ton") == 0) after += 3;
            if (after == name.size() || std::isdigit(static_cast<unsigned char>(name[after])) ||
                std::isupper(static_cast<unsigned char>(name[after])))
                return true;
        }
    }
    return false;
}

// A button of the runtime, or a clip the code makes a button of (by the project's naming).
bool isButton(const content::ElementRecord& element, const content::SymbolRecord& symbol) {
    // Tested before the names, so a SimpleButton stays a button even if its class name starts like
    // one of the bodies below.
    if (symbol.base == "SimpleButton") return true;
    // Stand-ins of physics bodies are never buttons, whatever they are called ("groundForBut").
    for (const char* body : {"box", "circle", "poly"})
        if (symbol.className.rfind(body, 0) == 0) return false;
    return namesAButton(element.name) || namesAButton(symbol.className);
}

// A bubble, plate or card: a symbol that draws both its own art and a text. Read as one piece, it
// is whole on the stage or not at all.
bool isTextPanel(const content::SymbolRecord& symbol) {
    // Looks at direct elements alone, so art or text inside a child symbol does not count. The two
    // may stand in different layers or keyframes.
    bool art = false, text = false;
    forEachElement(symbol, [&](const content::ElementRecord& element) {
        art = art || element.kind == content::ElementRecord::Kind::Art;
        text = text || (element.kind == content::ElementRecord::Kind::Text && !element.text.text.empty());
    });
    return art && text;
}

// The part of the stage left in view by the frame symbol's opaque strips, each running the full
// length of one side. A package without the frame shows the whole stage.
Box visibleArea(const content::PackageRecords& records, const Stage& stage) {
    Box view;
    view.add(0, 0), view.add(stage.width, stage.height);
    const auto frame = records.symbols.find(stage.frameSymbol);
    if (frame == records.symbols.end()) return view;
    forEachElement(frame->second, [&](const content::ElementRecord& element) {
        // Hidden or partly transparent art does not hide what lies under it, so it cannot narrow
        // the view.
        if (element.kind != content::ElementRecord::Kind::Art || !element.visible || element.alpha < 1) return;
        for (const auto& primitive : element.art) {
            if (primitive.kind != content::ArtPrimitive::Kind::Rect || !primitive.fill.solid ||
                primitive.fill.color.alpha < 1)
                continue;
            // On a 480 x 320 stage a strip over x -20..10 and y 0..320 spans the full height and
            // touches the left side, so view.left becomes 10. Where several strips lie on one
            // side, max and min keep the innermost edge.
            const Box strip = artBounds({primitive}).transformed(Matrix::of(element));
            const bool fullHeight = strip.top <= 0 && strip.bottom >= stage.height;
            const bool fullWidth = strip.left <= 0 && strip.right >= stage.width;
            if (fullHeight && strip.left <= 0) view.left = std::max(view.left, strip.right);
            if (fullHeight && strip.right >= stage.width) view.right = std::min(view.right, strip.left);
            if (fullWidth && strip.top <= 0) view.top = std::max(view.top, strip.bottom);
            if (fullWidth && strip.bottom >= stage.height) view.bottom = std::min(view.bottom, strip.top);
        }
    });
    return view;
}

// Follows symbols down from a root and reports each readable piece that the edge of the view cuts.
// One object serves all the roots of a package, so they share the measured bounds and the set of
// elements already reported. It keeps references to the records and the problem list, and both
// must outlive it.
class StageWalk {
public:
    StageWalk(const content::PackageRecords& records, Stage stage, std::vector<content::PackageProblem>& problems)
        : records_(records), stage_(stage), view_(visibleArea(records, stage)), problems_(problems) {}

    void walkRoot(const content::SymbolRecord& root, std::array<double, 2> at) {
        walk(root, Matrix{1, 0, 0, 1, at[0], at[1]}, root.className, 0);
    }

private:
    // The bounds of what a symbol draws, in its own space (every frame and state at once).
    Box drawnBounds(const content::SymbolRecord& symbol, int depth) {
        // Bounds are kept in the symbol's own space, so one measurement serves every placement,
        // each caller applying its own matrix.
        if (auto found = bounds_.find(symbol.className); found != bounds_.end()) return found->second;
        Box box;
        bounds_[symbol.className] = box;  // a cycle (reported elsewhere) adds nothing
        if (depth > kMaxDepth) return box;
        auto add = [&](const content::ElementRecord& element) {
            const Matrix m = Matrix::of(element);
            if (element.kind == content::ElementRecord::Kind::Art) box.add(artBounds(element.art).transformed(m));
            if (element.kind == content::ElementRecord::Kind::Text) box.add(textInk(element).transformed(m));
            if (element.kind == content::ElementRecord::Kind::Symbol)
                if (auto child = records_.symbols.find(element.symbol); child != records_.symbols.end())
                    box.add(drawnBounds(child->second, depth + 1).transformed(m));
        };
        // A button is measured by its up state alone, so larger over or down art does not widen
        // it. Other symbols take all their keyframes together.
        if (symbol.buttonStates)
            for (const auto& element : symbol.buttonStates->up) add(element);
        else
            forEachElement(symbol, add);
        bounds_[symbol.className] = box;
        return box;
    }

    // Where a text element's lines are drawn inside its box, in its own space.
    Box textInk(const content::ElementRecord& element) {
        Box box;
        const content::TextRecord& format = element.text;
        if (format.text.empty()) return box;
        const TextMeter::Layout layout = meter_.layout(format, format.text);
        const double room = format.width - 2 * kGutter;
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const double top = kGutter + i * layout.lineHeight;
            if (top > format.height) break;
            // An overlong line is cut to the room, as its overflow is checkTextFit's concern. In a
            // centred field of width 100 the room is 96, so a line of 40 starts at 2 + 28 = 30 and
            // ends at 70; aligned right it covers 58..98.
            const double width = std::min(layout.widths[i], room);
            if (width <= 0) continue;
            double left = kGutter;
            if (format.align == "center") left += (room - width) / 2;
            if (format.align == "right") left += room - width;
            box.add(left, top);
            box.add(left + width, std::min(top + layout.lineHeight, format.height));
        }
        return box;
    }

    // A list or bar of buttons is walked into: its buttons are the pieces.
    bool holdsButton(const content::SymbolRecord& symbol) {
        // Asks direct children only: a button deeper down does not stop the outer one from being
        // taken as a single piece.
        bool result = false;
        forEachElement(symbol, [&](const content::ElementRecord& element) {
            if (element.kind != content::ElementRecord::Kind::Symbol) return;
            if (auto child = records_.symbols.find(element.symbol); child != records_.symbols.end())
                result = result || isButton(element, child->second);
        });
        return result;
    }

    // Whether a symbol holds (at any depth) a button or a text: only those are walked into.
    bool holdsReadable(const content::SymbolRecord& symbol, int depth) {
        if (auto found = readable_.find(symbol.className); found != readable_.end()) return found->second;
        // Entered before the children are visited, so a symbol that contains itself finds an
        // answer here and the recursion ends.
        readable_[symbol.className] = false;
        bool result = symbol.base == "SimpleButton";
        if (depth <= kMaxDepth)
            forEachElement(symbol, [&](const content::ElementRecord& element) {
                if (element.kind == content::ElementRecord::Kind::Text && !element.text.text.empty()) result = true;
                if (element.kind == content::ElementRecord::Kind::Symbol)
                    if (auto child = records_.symbols.find(element.symbol); child != records_.symbols.end())
                        result = result || holdsReadable(child->second, depth + 1);
            });
        readable_[symbol.className] = result;
        return result;
    }

    void report(const content::ElementRecord& element, const std::string& file, const std::string& path,
                const std::string& what, const Box& box) {
        constexpr double kSlack = 0.01;
        // An empty box passes as inside, its left being plus infinity and its right minus
        // infinity, so a piece that draws nothing is not reported.
        const bool inside = box.left >= view_.left - kSlack && box.top >= view_.top - kSlack &&
                            box.right <= view_.right + kSlack && box.bottom <= view_.bottom + kSlack;
        // Waiting off stage: nothing, or only an edge of a few points, shows.
        constexpr double kEdge = 4;
        // With the view starting at x 0, a piece over x -50..3 counts as waiting off stage, while
        // one over -50..20 goes on to be reported.
        const bool outside = box.right <= view_.left + kEdge || box.bottom <= view_.top + kEdge ||
                             box.left >= view_.right - kEdge || box.top >= view_.bottom - kEdge;
        // A strip across the whole view (a banner, a bar) is meant to run past both sides.
        const bool strip = (box.left <= view_.left && box.right >= view_.right) ||
                           (box.top <= view_.top && box.bottom >= view_.bottom);
        if (inside || outside || strip) return;
        // An element shown through several parents is reported once, with the first path on which
        // it was cut. The key is stored only after the tests above, so a placement that fits does
        // not silence a later one that does not.
        const std::string key = file + element.place;
        if (!reported_.insert(key).second) return;
        const bool framed = view_.left > 0 || view_.top > 0 || view_.right < stage_.width || view_.bottom < stage_.height;
        problems_.push_back({file, element.place,
                             what + " lies partly outside the " + formatNumber(stage_.width) + " x " +
                                 formatNumber(stage_.height) + " stage" +
                                 (framed ? " as its frame leaves it in view (x " + formatNumber(view_.left) + ".." +
                                               formatNumber(view_.right) + ", y " + formatNumber(view_.top) + ".." +
                                               formatNumber(view_.bottom) + ")"
                                         : std::string()) +
                                 ", at x " + formatNumber(box.left) + ".." + formatNumber(box.right) + ", y " +
                                 formatNumber(box.top) + ".." + formatNumber(box.bottom) + " (shown through " + path +
                                 ")"});
    }

    void walk(const content::SymbolRecord& symbol, const Matrix& toStage, const std::string& path, int depth) {
        if (depth > kMaxDepth) return;
        forEachElement(symbol, [&](const content::ElementRecord& element) {
            // The element's own matrix comes first, then its parent's, giving stage coordinates at
            // any depth.
            const Matrix m = Matrix::of(element).then(toStage);
            if (element.kind == content::ElementRecord::Kind::Text && !element.text.text.empty()) {
                report(element, symbol.file, path, "text " + quoted(element.text.text), textInk(element).transformed(m));
                return;
            }
            if (element.kind != content::ElementRecord::Kind::Symbol) return;
            auto child = records_.symbols.find(element.symbol);
            if (child == records_.symbols.end()) return;
            const std::string childPath = path + " > " + (element.name.empty() ? element.symbol : element.name);
            // The order of the tests decides what counts as one piece. A button is reported whole
            // unless it directly holds another button; then it may still be taken as a text panel,
            // and failing that it is walked into if it holds something readable.
            if (isButton(element, child->second) && !holdsButton(child->second)) {
                report(element, symbol.file, childPath, "button " + element.symbol,
                       drawnBounds(child->second, depth + 1).transformed(m));
                return;
            }
            if (isTextPanel(child->second)) {
                report(element, symbol.file, childPath, "text panel " + element.symbol,
                       drawnBounds(child->second, depth + 1).transformed(m));
                return;
            }
            if (holdsReadable(child->second, depth + 1)) walk(child->second, m, childPath, depth + 1);
        });
    }

    const content::PackageRecords& records_;
    Stage stage_;
    Box view_;
    std::vector<content::PackageProblem>& problems_;
    TextMeter meter_;
    std::map<std::string, Box> bounds_;
    std::map<std::string, bool> readable_;
    std::set<std::string> reported_;
};

// Searching backwards from position 0 can match only at the start, so a "rigs/" further along the
// path does not count.
bool isRigFile(const std::string& file) { return file.rfind("rigs/", 0) == 0; }

}  // namespace

std::vector<content::PackageProblem> checkTextFit(const content::PackageRecords& records,
                                                  const std::vector<WrittenTexts>& written) {
    std::vector<content::PackageProblem> problems;
    TextMeter meter;
    // No descent is needed here: child symbols have their own entries in the records, so each text
    // is measured where it is defined.
    for (const auto& entry : records.symbols) {
        const auto& symbol = entry.second;
        forEachElement(symbol, [&](const content::ElementRecord& element) {
            if (element.kind != content::ElementRecord::Kind::Text) return;
            if (std::string problem = misfit(meter, element.text, element.text.text); !problem.empty())
                problems.push_back({symbol.file, element.place, problem});
        });
    }
    for (const auto& entry : written) {
        auto symbol = records.symbols.find(entry.symbol);
        if (symbol == records.symbols.end()) continue;  // a package without that panel
        // Stays false if no keyframe or button state has a text of that name, which gives one
        // problem for the symbol. A field present in several keyframes is measured in each, since
        // box and font may differ.
        bool found = false;
        forEachElement(symbol->second, [&](const content::ElementRecord& element) {
            if (element.kind != content::ElementRecord::Kind::Text || element.name != entry.field) return;
            found = true;
            for (const auto& text : entry.texts)
                if (std::string problem = misfit(meter, element.text, text); !problem.empty())
                    problems.push_back({symbol->second.file, element.place,
                                        "field " + entry.field + " of " + entry.symbol + ": written " + problem});
        });
        if (!found)
            problems.push_back({symbol->second.file, "symbols." + entry.symbol,
                                "the code writes into a text field " + entry.field + " that the symbol does not have"});
    }
    return problems;
}

// Gives the stage position of a root symbol's origin; checkStageBounds puts roots not listed here
// at (0, 0). The table is built at the first call and returned by reference.
const std::map<std::string, std::array<double, 2>>& codePlacements() {
    // The achievement pop-up stands where the game's main clip puts it.
    static const std::map<std::string, std::array<double, 2>> table = {
        {"achInfo", {148, 7}},
        {"Tamsel2CS6_fla::ach_1275", {148, 7}},
    };
    return table;
}

std::vector<content::PackageProblem> checkStageBounds(const content::PackageRecords& records, Stage stage) {
    // Collects every symbol that some element places; the others are the roots. This pass must
    // finish before the walk starts, as the map is ordered by name and a parent may come after its
    // child. Symbols that only place each other have no root and are not walked.
    std::set<std::string> placed;
    for (const auto& [name, symbol] : records.symbols)
        forEachElement(symbol, [&](const content::ElementRecord& element) {
            if (element.kind == content::ElementRecord::Kind::Symbol) placed.insert(element.symbol);
        });
    std::vector<content::PackageProblem> problems;
    StageWalk walk(records, stage, problems);
    for (const auto& [name, symbol] : records.symbols)
        if (!placed.count(name) && !isRigFile(symbol.file)) {
            const auto at = codePlacements().find(name);
            walk.walkRoot(symbol, at == codePlacements().end() ? std::array<double, 2>{0, 0} : at->second);
        }
    return problems;
}

// Writes one line per problem, text fit first and stage bounds after, and returns their number, so
// 0 means that neither check found anything.
int validateTextAndStage(const std::string& directory, std::ostream& report) {
    const content::PackageReading reading = content::readPackage(directory);
    std::vector<content::PackageProblem> problems = checkTextFit(reading.records, writtenTexts());
    for (auto& problem : checkStageBounds(reading.records)) problems.push_back(std::move(problem));
    for (const auto& problem : problems) report << problem.text() << '\n';
    return static_cast<int>(problems.size());
}

}  // namespace app
