#include "app/checks/result_caption_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/checks/contrast.h"
#include "app/checks/stage_layout.h"

namespace app {

namespace {

using layout::Box;
using layout::Frames;
using layout::Matrix;
using layout::Piece;

struct Shade {
    Rgb color;
    double alpha = 0;
};

// The art a result screen lays over the whole stage where it comes to rest (its shade).
std::optional<Shade> findShade(const content::PackageRecords& records, const content::SymbolRecord& symbol,
                               const Matrix& toStage, int depth) {
    if (depth > 16) return std::nullopt;
    std::optional<Shade> found;
    layout::forEachElement(symbol, Frames::Last, [&](const content::ElementRecord& element) {
        if (found) return;
        const Matrix m = Matrix::of(element).then(toStage);
        if (element.kind == content::ElementRecord::Kind::Art) {
            for (const auto& primitive : element.art) {
                const Box box = layout::artBounds({primitive}).transformed(m);
                if (primitive.fill.solid && box.left <= 0 && box.top <= 0 && box.right >= 480 && box.bottom >= 320)
                    found = Shade{Rgb::of(primitive.fill.color.rgb), element.alpha * primitive.fill.color.alpha};
            }
        }
        if (element.kind == content::ElementRecord::Kind::Symbol)
            if (auto child = records.symbols.find(element.symbol); child != records.symbols.end())
                found = findShade(records, child->second, m, depth + 1);
    });
    return found;
}

// The plate a panel draws behind its first text (the topmost filled art that covers the text's
// letters), and that text's format.
struct Plate {
    Rgb fill;
    double alpha = 1;
    content::TextRecord text;
};

std::optional<Plate> plateBehindText(layout::PieceWalk& walk, const content::SymbolRecord& panel) {
    std::vector<std::pair<Box, Plate>> fills;  // in drawing order
    std::optional<Plate> plate;
    layout::forEachElement(panel, Frames::All, [&](const content::ElementRecord& element) {
        if (plate) return;
        const Matrix m = Matrix::of(element);
        if (element.kind == content::ElementRecord::Kind::Art)
            for (const auto& primitive : element.art)
                if (primitive.fill.solid)
                    fills.push_back({layout::artBounds({primitive}).transformed(m),
                                     {Rgb::of(primitive.fill.color.rgb), primitive.fill.color.alpha * element.alpha, {}}});
        if (element.kind != content::ElementRecord::Kind::Text || element.text.text.empty()) return;
        const Box ink = walk.meter().ink(element.text, element.text.text).transformed(m);
        for (auto fill = fills.rbegin(); fill != fills.rend(); ++fill)
            if (fill->first.contains(ink)) {
                plate = fill->second;
                plate->text = element.text;
                return;
            }
    });
    return plate;
}

std::string shadedName(const Rgb& color) {
    char text[8];
    auto byte = [](double c) { return static_cast<int>(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

std::string percent(double fraction) { return std::to_string(std::lround(fraction * 100)) + "%"; }

// Where an element stands in its symbol's drawing order, read from its place
// ("symbols.S.layers[2].keyframes[1].elements[4]": layer 2, element 4; a symbol without layers
// draws its elements in one).
std::pair<int, int> drawOrder(const std::string& place) {
    auto number = [&](const char* part) {
        const std::size_t at = place.rfind(part);
        return at == std::string::npos ? 0 : std::atoi(place.c_str() + at + std::strlen(part));
    };
    return {number(".layers["), number(".elements[")};
}

// What a level draws over its failure texts: each element of a later layer (or later in the
// same one), its failure texts left aside (they may share the top layer), with the box it draws
// on the stage. A layer placed above the texts covers one only where its drawing meets it.
struct DrawnOver {
    const content::ElementRecord* element = nullptr;
    Box box;
};

std::vector<DrawnOver> drawnOverCaptions(layout::PieceWalk& walk, const content::PackageRecords& records,
                                         const content::SymbolRecord& root, const Matrix& at) {
    std::vector<DrawnOver> out;
    layout::forEachElement(root, Frames::All, [&](const content::ElementRecord& element) {
        if (layout::namesResultCaption(element.name) || element.alpha <= 0) return;
        const Matrix m = Matrix::of(element).then(at);
        Box box;
        switch (element.kind) {
            case content::ElementRecord::Kind::Art: box = layout::artBounds(element.art).transformed(m); break;
            case content::ElementRecord::Kind::Text: box = walk.meter().ink(element.text, element.text.text).transformed(m); break;
            case content::ElementRecord::Kind::Symbol:
                if (auto symbol = records.symbols.find(element.symbol); symbol != records.symbols.end())
                    box = walk.drawnBounds(symbol->second).transformed(m);
                break;
            case content::ElementRecord::Kind::Bitmap: break;  // a level's bitmaps are its backdrop
        }
        if (!box.empty()) out.push_back({&element, box});
    });
    return out;
}

// What the problem calls an element drawn over a failure text: its instance name, its symbol or
// its kind, and where it was read.
std::string elementName(const content::ElementRecord& element) {
    std::string name = !element.name.empty()                                ? element.name
                       : element.kind == content::ElementRecord::Kind::Symbol ? element.symbol
                       : element.kind == content::ElementRecord::Kind::Text   ? "text " + layout::quoted(element.text.text)
                                                                              : std::string("art");
    return name + " (" + element.place + ")";
}

}  // namespace

std::vector<content::PackageProblem> checkResultCaptions(const content::PackageRecords& records,
                                                         const ResultScreens& screens) {
    std::vector<content::PackageProblem> problems;
    layout::PieceWalk walk(records);
    std::vector<Piece> resultPieces;
    Shade shade;
    for (const auto& name : screens.symbols) {
        const auto screen = records.symbols.find(name);
        if (screen == records.symbols.end()) continue;
        // A panel's own pieces lie inside it: the panel is what a caption must stay clear of.
        for (auto& piece : walk.pieces(screen->second, Matrix{}, Frames::Last))
            if (piece.panel.empty()) resultPieces.push_back(std::move(piece));
        if (auto found = findShade(records, screen->second, Matrix{}, 0); found && found->alpha > shade.alpha)
            shade = *found;
    }
    if (resultPieces.empty()) return problems;  // a package without result screens
    for (const auto& [root, at] : layout::roots(records)) {
        if (std::find(screens.symbols.begin(), screens.symbols.end(), root->className) != screens.symbols.end())
            continue;
        const std::vector<DrawnOver> over = drawnOverCaptions(walk, records, *root, at);
        for (const auto& caption : walk.pieces(*root, at, Frames::All)) {
            if (!caption.resultCaption || !caption.panel.empty()) continue;
            const std::string what = "failure " + caption.what + " (shown through " + caption.path + ")";
            // Each element drawn over the text whose drawing meets its box, by more than a point both ways.
            for (const DrawnOver& drawn : over) {
                if (caption.chain.empty() || drawOrder(drawn.element->place) <= drawOrder(caption.chain.front())) continue;
                const Box both = caption.box.meet(drawn.box);
                if (both.width() > settings::kOverlapPoints && both.height() > settings::kOverlapPoints)
                    problems.push_back({caption.file, caption.place,
                                        what + " is drawn under " + elementName(*drawn.element) + ", which covers it at " +
                                            both.text()});
            }
            for (const auto& piece : resultPieces) {
                const Box both = caption.box.meet(piece.box);
                if (both.width() > 0.5 && both.height() > 0.5) {
                    problems.push_back({caption.file, caption.place,
                                        what + " lies under the result screen's " + piece.what + " at " + both.text()});
                    break;  // the next screen's banner stands in the same place
                }
            }
            if (caption.kind != Piece::Kind::TextPanel || !caption.symbol) {
                problems.push_back({caption.file, caption.place,
                                    what + " has no plate of its own: over the shaded scene it reads only where the "
                                           "scene behind it happens to differ from it"});
                continue;
            }
            const auto plate = plateBehindText(walk, *caption.symbol);
            if (!plate) {
                problems.push_back({caption.file, caption.place, what + " has no plate behind its letters"});
                continue;
            }
            // A see-through plate lets the scene through: it is measured over black and over white.
            const Rgb text = Rgb::of(plate->text.color.rgb).under(shade.color, shade.alpha);
            double worst = 21;
            Rgb worstFill;
            for (const Rgb& scene : {Rgb{0, 0, 0}, Rgb{1, 1, 1}}) {
                const Rgb fill = scene.under(plate->fill, plate->alpha).under(shade.color, shade.alpha);
                if (const double ratio = contrast(text, fill); ratio < worst) worst = ratio, worstFill = fill;
            }
            if (worst < screens.minContrast)
                problems.push_back({caption.file, caption.place,
                                    what + ": under the result screen's shade its text " + shadedName(text) +
                                        " on its plate " + shadedName(worstFill) + " has contrast " +
                                        layout::formatNumber(worst) + ", below " +
                                        layout::formatNumber(screens.minContrast)});
            else if (plate->alpha < screens.minPlateOpacity)
                problems.push_back({caption.file, caption.place,
                                    what + ": its plate's opacity " + percent(plate->alpha) +
                                        " lets the scene show through, below " + percent(screens.minPlateOpacity)});
        }
    }
    return problems;
}

}  // namespace app
