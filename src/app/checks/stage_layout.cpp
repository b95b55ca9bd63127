/*
 * Measures where a package's art, texts and symbols fall on the stage, and lists the pieces a
 * player reads or taps so that checks can compare their boxes. roots() gives the symbols to start
 * from, each with its matrix; PieceWalk::pieces() goes down from one of them, handing matrix, path
 * and chain of places from level to level in a Visit. On the way kindOf() settles whether a symbol
 * is a button, a text panel or a container to look through, while drawnBounds(), artBounds() and
 * TextMeter supply the boxes. A PieceWalk remembers bounds and readability by class name across
 * calls, so its records must not change while it is in use.
 */
#include "app/checks/stage_layout.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "game/main.h"
#include "render/text_painter.h"

namespace app::layout {

namespace {
// Bounds the recursion through nested symbols. walk() keeps no record of the symbols it is inside,
// so for it this limit is what ends a symbol that places itself.
constexpr int kMaxDepth = 48;
}

std::string formatNumber(double value) {
    std::ostringstream out;
    out << std::round(value * 10) / 10;
    return out.str();
}

// A line break becomes the two characters \n, so a problem stays on one line. walk() uses the same
// form as the label of an unnamed text.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

// Scales first, then rotates, then moves. With rotation 90 and scaleX 2, a is 0 and b is 2, so the
// point (1, 0) lands 2 below the element's own x, y.
Matrix Matrix::of(const content::ElementRecord& element) {
    const double radians = element.rotation * M_PI / 180;
    const double cosine = std::cos(radians), sine = std::sin(radians);
    return {cosine * element.scaleX, sine * element.scaleX, -sine * element.scaleY, cosine * element.scaleY,
            element.x, element.y};
}

// This matrix acts first and the outer one second, so a child's matrix goes on the left:
// element.then(parent). A child at x 10 in a parent scaled by 2 and placed at x 5 ends at 2 * 10 +
// 5 = 25.
Matrix Matrix::then(const Matrix& outer) const {
    return {outer.a * a + outer.c * b,         outer.b * a + outer.d * b,         outer.a * c + outer.c * d,
            outer.b * c + outer.d * d,         outer.a * tx + outer.c * ty + outer.tx,
            outer.b * tx + outer.d * ty + outer.ty};
}

void Box::add(double x, double y) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
}

void Box::add(const Box& other) {
    // An empty box has no corners worth adding; its edges would stretch this one.
    if (other.empty()) return;
    add(other.left, other.top), add(other.right, other.bottom);
}

Box Box::transformed(const Matrix& m) const {
    Box out;
    if (empty()) return out;
    // All four corners are needed, since a rotation can make any of them the outermost. The result
    // is upright again and so may grow: a 10 x 10 box turned by 45 degrees becomes about 14.1
    // wide.
    for (auto [x, y] : {std::array<double, 2>{left, top}, {right, top}, {left, bottom}, {right, bottom}}) {
        auto [px, py] = m.apply(x, y);
        out.add(px, py);
    }
    return out;
}

// Boxes that lie apart give crossed edges instead of a special value: 0..10 and 15..20 meet as
// left 15, right 10. Callers therefore test width and height before using the result.
Box Box::meet(const Box& other) const {
    Box out;
    out.left = std::max(left, other.left), out.right = std::min(right, other.right);
    out.top = std::max(top, other.top), out.bottom = std::min(bottom, other.bottom);
    return out;
}

std::string Box::text() const {
    return "x " + formatNumber(left) + ".." + formatNumber(right) + ", y " + formatNumber(top) + ".." +
           formatNumber(bottom);
}

// Bounds in the art's own coordinates. A primitive with too few numbers for its kind adds nothing.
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
            // The numbers are x, y, width, height, for an ellipse too; a circle below has its
            // centre and radius instead.
            if (n.size() >= 4) shape.add(n[0], n[1]), shape.add(n[0] + n[2], n[1] + n[3]);
            break;
        case Kind::Circle:
            if (n.size() >= 3) shape.add(n[0] - n[2], n[1] - n[2]), shape.add(n[0] + n[2], n[1] + n[2]);
            break;
        case Kind::Polygon:
            for (std::size_t i = 0; i + 1 < n.size(); i += 2) shape.add(n[i], n[i + 1]);
            break;
        case Kind::Path:
            for (const auto& command : primitive.path) {
                if (command.op == content::PathCommand::Op::Close) continue;
                shape.add(command.args[0], command.args[1]);
                // Both points of a curve count, so the box may reach past the drawn line where a
                // control point lies outside it.
                if (command.op == content::PathCommand::Op::CurveTo) shape.add(command.args[2], command.args[3]);
            }
            break;
        case Kind::Triangles:
            for (std::size_t i = 0; i + 1 < primitive.vertices.size(); i += 2)
                shape.add(primitive.vertices[i], primitive.vertices[i + 1]);
            break;
        }
        if (!shape.empty() && primitive.stroke.width > 0) {
            // A stroke straddles its outline, half on each side: a rectangle from 10 to 30 with a
            // stroke of 4 covers 8 to 32.
            const double half = primitive.stroke.width / 2;
            shape.left -= half, shape.top -= half, shape.right += half, shape.bottom += half;
        }
        box.add(shape);
    }
    return box;
}

// The surface is one pixel because the context is used for measuring and nothing is painted. The
// context is made from surface_, so surface_ must stay declared before cr_.
TextMeter::TextMeter()
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy),
      cr_(cairo_create(surface_.get()), cairo_destroy) {}

// Without lines there is no largest element to dereference, hence the 0.
double TextMeter::Layout::widest() const { return widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end()); }

// Breaks the text into lines as the painter's layoutLines does and measures each. The context is
// shared by all calls, so face and size are set anew every time.
TextMeter::Layout TextMeter::layout(const content::TextRecord& format, const std::string& text, bool wordWrap) {
    cairo_t* cr = cr_.get();
    cairo_select_font_face(cr, render::fontFamilyFor(""), CAIRO_FONT_SLANT_NORMAL,
                           format.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // The clamp keeps a zero, negative or huge size from reaching cairo.
    cairo_set_font_size(cr, std::clamp(format.size, 1.0, 1000.0));
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    Layout result;
    result.lineHeight = font.ascent + font.descent;
    result.ascent = font.ascent;
    // Cairo puts a context into a lasting error state on malformed UTF-8, which would spoil later
    // measurements too, so the text is made valid first. The gutter comes off both sides of the
    // width.
    result.lines = render::layoutLines(cr, render::validUtf8(text), format.width - 2 * kGutter, wordWrap);
    for (const auto& line : result.lines) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, line.c_str(), &extents);
        // The advance, not the inked width, so spaces at a line's ends count.
        result.widths.push_back(extents.x_advance);
    }
    return result;
}

// The box around the lines as they stand in the field, cut to its width and height, in the field's
// own coordinates.
Box TextMeter::ink(const content::TextRecord& format, const std::string& text) {
    Box box;
    if (text.empty()) return box;
    const Layout lines = layout(format, text);
    const double room = format.width - 2 * kGutter;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        const double top = kGutter + i * lines.lineHeight;
        // Lines starting below the field are not shown, nor are those after them.
        if (top > format.height) break;
        const double width = std::min(lines.widths[i], room);
        // A blank line adds no box but still takes up its height, as the next top is reckoned from
        // the line's index.
        if (width <= 0) continue;
        double left = kGutter;
        if (format.align == "center") left += (room - width) / 2;
        if (format.align == "right") left += room - width;
        box.add(left, top);
        box.add(left + width, std::min(top + lines.lineHeight, format.height));
    }
    return box;
}

namespace {

// Whether a name says "button": "But", "Button" or "Btn" as a word of it (followed by its end, a
// digit or a capital: "MenuBut", "arrowBut1MC", "arrowButAchMC"), or at its start ("butCall").
bool namesAButton(const std::string& name) {
    if (name.rfind("but", 0) == 0) return true;
    for (const char* word : {"But", "Btn"}) {
        // The search goes on after a miss, since a later occurrence in the same name may still
        // qualify.
        for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + 1)) {
            std::size_t after = at + 3;
            // Steps over the rest of "Button" so that the letter after the whole word is judged:
            // "Button2" passes, "Buttons" does not. The position is at most the name's length,
            // which compare() accepts.
            if (name.compare(after, 3, "ton") == 0) after += 3;
            // The end is tested first, so the character is read only when there is one.
            if (after == name.size() || std::isdigit(static_cast<unsigned char>(name[after])) ||
                std::isupper(static_cast<unsigned char>(name[after])))
                return true;
        }
    }
    return false;
}

// A symbol's own name, without the library's folder and the number it was saved under
// ("Tamsel2CS6_fla::buttonCut_798": "buttonCut").
std::string ownSymbolName(const std::string& className) {
    std::string name = className;
    if (const std::size_t folder = name.rfind("::"); folder != std::string::npos) name = name.substr(folder + 2);
    // Digits go only together with an underscore before them: "box2" keeps its number, and a name
    // of digits alone is left whole.
    const std::size_t cut = name.find_last_not_of("0123456789");
    if (cut != std::string::npos && cut + 1 < name.size() && name[cut] == '_') name.resize(cut);
    return name;
}

}  // namespace

// The order decides: a SimpleButton base wins over everything, then a class name of a physics body
// rules the symbol out, and only then do the instance name and the symbol's own name count.
bool isButton(const std::string& name, const content::SymbolRecord& symbol) {
    if (symbol.base == "SimpleButton") return true;
    // Stand-ins of physics bodies are never buttons, whatever they are called ("groundForBut").
    for (const char* body : {"box", "circle", "poly"})
        if (symbol.className.rfind(body, 0) == 0) return false;
    return namesAButton(name) || namesAButton(ownSymbolName(symbol.className));
}

// Looks at the symbol's own elements, not into nested symbols: a text inside a child clip does not
// make its parent a panel. An empty text field does not count.
bool isTextPanel(const content::SymbolRecord& symbol) {
    bool art = false, text = false;
    forEachElement(symbol, [&](const content::ElementRecord& element) {
        art = art || element.kind == content::ElementRecord::Kind::Art;
        text = text || (element.kind == content::ElementRecord::Kind::Text && !element.text.text.empty());
    });
    return art && text;
}

// Tells whether two pieces stand in different keyframes of one layer and so are never on stage
// together. It compares the first step at which their chains part.
bool takeTurns(const Piece& one, const Piece& other) {
    std::size_t i = 0;
    while (i < one.chain.size() && i < other.chain.size() && one.chain[i] == other.chain[i]) ++i;
    // One chain is the start of the other: the pieces are the same or one holds the other, so they
    // show together.
    if (i == one.chain.size() || i == other.chain.size()) return false;
    // "symbols.S.layers[2].keyframes[1].elements[0]": the layer, then the keyframe.
    auto cut = [](const std::string& place, const char* part) {
        const std::size_t at = place.find(part);
        return at == std::string::npos ? place : place.substr(0, at);
    };
    const std::string& a = one.chain[i];
    const std::string& b = other.chain[i];
    // Same layer but another keyframe: layers[2].keyframes[1] against layers[2].keyframes[3] gives
    // true, while two elements of keyframes[1], or elements of two layers, give false.
    return a.find(".keyframes[") != std::string::npos && cut(a, ".keyframes[") == cut(b, ".keyframes[") &&
           cut(a, ".elements[") != cut(b, ".elements[");
}

bool namesResultCaption(const std::string& name) {
    // The length test guards name[4]. "txtL12" passes; "txtLabel" fails on its "a".
    return name.size() > 4 && name.rfind("txtL", 0) == 0 && std::isdigit(static_cast<unsigned char>(name[4]));
}

// The box is in the symbol's own coordinates, so one stored result serves every placement once the
// caller transforms it.
Box PieceWalk::drawnBounds(const content::SymbolRecord& symbol, int depth) {
    if (auto found = bounds_.find(symbol.className); found != bounds_.end()) return found->second;
    Box box;
    bounds_[symbol.className] = box;  // a cycle (reported elsewhere) adds nothing
    if (depth > kMaxDepth) return box;
    auto add = [&](const content::ElementRecord& element) {
        const Matrix m = Matrix::of(element);
        if (element.kind == content::ElementRecord::Kind::Art) box.add(artBounds(element.art).transformed(m));
        if (element.kind == content::ElementRecord::Kind::Text) box.add(meter_.ink(element.text, element.text.text).transformed(m));
        if (element.kind == content::ElementRecord::Kind::Symbol)
            if (auto child = records_.symbols.find(element.symbol); child != records_.symbols.end())
                box.add(drawnBounds(child->second, depth + 1).transformed(m));
    };
    // A button is measured by its up state alone; its other states do not widen it.
    if (symbol.buttonStates)
        for (const auto& element : symbol.buttonStates->up) add(element);
    else
        forEachElement(symbol, add);
    bounds_[symbol.className] = box;
    return box;
}

// A list or bar of buttons is walked into: its buttons are the pieces.
bool PieceWalk::holdsButton(const content::SymbolRecord& symbol) {
    bool result = false;
    forEachElement(symbol, [&](const content::ElementRecord& element) {
        if (element.kind != content::ElementRecord::Kind::Symbol) return;
        if (auto child = records_.symbols.find(element.symbol); child != records_.symbols.end())
            result = result || isButton(element, child->second);
    });
    return result;
}

// Button comes before panel, since a button with a background and a label would pass as a panel
// too. A symbol named like a button that holds buttons falls through to the panel test, and with
// no kind walk() treats it as a container.
std::optional<Piece::Kind> PieceWalk::kindOf(const std::string& name, const content::SymbolRecord& symbol) {
    if (isButton(name, symbol) && !holdsButton(symbol)) return Piece::Kind::Button;
    if (isTextPanel(symbol)) return Piece::Kind::TextPanel;
    return std::nullopt;
}

bool PieceWalk::holdsReadable(const content::SymbolRecord& symbol, int depth) {
    if (auto found = readable_.find(symbol.className); found != readable_.end()) return found->second;
    // Set before going down, so a symbol met again inside itself answers false and the recursion
    // ends.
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

// The root itself is no piece; its class name begins every path, and its matrix is the one all
// placements build on.
std::vector<Piece> PieceWalk::pieces(const content::SymbolRecord& root, const Matrix& at, Frames frames) {
    std::vector<Piece> out;
    walk(root, {at, root.className, {}, true, false, 0, ""}, frames, out);
    return out;
}

// Splits a panel one level deep: each art primitive is a part marked as plate, each text a part,
// and each nested symbol one part with its whole bounds.
std::vector<Piece::Part> PieceWalk::partsOf(const content::SymbolRecord& symbol, const Matrix& toStage, int depth) {
    std::vector<Piece::Part> parts;
    auto add = [&](const Box& box, bool plate = false) {
        if (!box.empty()) parts.push_back({box, plate});
    };
    forEachElement(symbol, [&](const content::ElementRecord& element) {
        const Matrix m = Matrix::of(element).then(toStage);
        if (element.kind == content::ElementRecord::Kind::Art)
            for (const auto& primitive : element.art) add(artBounds({primitive}).transformed(m), true);
        if (element.kind == content::ElementRecord::Kind::Text) add(meter_.ink(element.text, element.text.text).transformed(m));
        if (element.kind == content::ElementRecord::Kind::Symbol)
            if (auto child = records_.symbols.find(element.symbol); child != records_.symbols.end())
                add(drawnBounds(child->second, depth + 1).transformed(m));
    });
    return parts;
}

void PieceWalk::walk(const content::SymbolRecord& symbol, const Visit& at, Frames frames, std::vector<Piece>& out) {
    if (at.depth > kMaxDepth) return;
    forEachElement(symbol, frames, [&](const content::ElementRecord& element) {
        Piece piece;
        piece.toStage = Matrix::of(element).then(at.toStage);
        // Hiding is inherited, as is being a result caption: one hidden clip hides all it holds,
        // and the pieces inside a "txtL1" clip count as captions too.
        piece.shown = at.shown && element.visible;
        piece.resultCaption = at.caption || namesResultCaption(element.name);
        piece.name = element.name;
        piece.file = symbol.file;
        piece.place = element.place;
        piece.element = &element;
        piece.chain = at.chain;
        // The chain runs from the root's own element down to this one, so its front is the placing
        // in the root, and takeTurns() can find where two pieces part.
        piece.chain.push_back(element.place);
        if (element.kind == content::ElementRecord::Kind::Text && !element.text.text.empty()) {
            piece.panel = at.panel;
            piece.what = "text " + quoted(element.text.text);
            piece.label = element.name.empty() ? quoted(element.text.text) : element.name;
            piece.path = at.path;
            piece.box = meter_.ink(element.text, element.text.text).transformed(piece.toStage);
            // The index in the list, read before the push, serves as the piece's rank in the order
            // of the walk.
            piece.drawn = static_cast<int>(out.size());
            out.push_back(std::move(piece));
            return;
        }
        if (element.kind != content::ElementRecord::Kind::Symbol) return;
        auto child = records_.symbols.find(element.symbol);
        if (child == records_.symbols.end()) return;
        piece.path = at.path + " > " + (element.name.empty() ? element.symbol : element.name);
        // Points into the records, which must therefore outlive the pieces.
        piece.symbol = &child->second;
        piece.label = element.name.empty() ? element.symbol : element.name;
        piece.panel = at.panel;
        if (const auto kind = kindOf(element.name, child->second)) {
            const bool button = *kind == Piece::Kind::Button;
            piece.kind = *kind;
            piece.what = (button ? "button " : "text panel ") + element.symbol;
            // Bounds come in the child's coordinates, while toStage already holds this placement
            // and all those above it.
            piece.box = drawnBounds(child->second, at.depth + 1).transformed(piece.toStage);
            if (button) {
                piece.drawn = static_cast<int>(out.size());
                out.push_back(std::move(piece));
                return;
            }
            // A panel is read whole against what lies round it, and its own buttons and texts
            // against each other.
            piece.parts = partsOf(child->second, piece.toStage, at.depth + 1);
            // The panel enters the list before its contents, so it ranks below them.
            piece.drawn = static_cast<int>(out.size());
            // Copies path and chain, so it has to be built before the piece is moved into the
            // list.
            Visit inside{piece.toStage, piece.path, piece.chain, piece.shown, piece.resultCaption, at.depth + 1, ""};
            // The key joins every place from the root down, so two placements of one symbol remain
            // two panels. It replaces the outer panel's key: pieces inside carry the innermost
            // panel, and an empty key means a piece in no panel.
            for (const auto& step : piece.chain) inside.panel += step + '|';
            out.push_back(std::move(piece));
            walk(child->second, inside, frames, out);
            return;
        }
        // A plain container yields no piece, and its contents keep the panel key they came with.
        // One without text or a SimpleButton is not entered at all.
        if (holdsReadable(child->second, at.depth + 1))
            walk(child->second,
                 {piece.toStage, piece.path, piece.chain, piece.shown, piece.resultCaption, at.depth + 1, at.panel}, frames,
                 out);
    });
}

// A root is a symbol that no symbol of the package places, so one that places itself is none.
std::vector<std::pair<const content::SymbolRecord*, Matrix>> roots(const content::PackageRecords& records) {
    // The achievement pop-up stands where the game's main clip puts it.
    static const std::map<std::string, Matrix> codePlacements = {
        {"achInfo", Matrix::at(game::Main::kAchievementPopupX, game::Main::kAchievementPopupY)},
        {"Tamsel2CS6_fla::ach_1275", Matrix::at(game::Main::kAchievementPopupX, game::Main::kAchievementPopupY)},
    };
    std::set<std::string> placed;
    for (const auto& [name, symbol] : records.symbols)
        forEachElement(symbol, [&](const content::ElementRecord& element) {
            if (element.kind == content::ElementRecord::Kind::Symbol) placed.insert(element.symbol);
        });
    std::vector<std::pair<const content::SymbolRecord*, Matrix>> out;
    for (const auto& [name, symbol] : records.symbols) {
        if (placed.count(name)) continue;
        const auto at = codePlacements.find(name);
        // Without an entry in the table the root's own coordinates are taken as the stage's. The
        // pointer leads into the records and is good only as long as they are.
        out.emplace_back(&symbol, at == codePlacements.end() ? Matrix{} : at->second);
    }
    return out;
}

}  // namespace app::layout
