#include "app/runner/overlap_check.h"

#include <algorithm>
#include <cctype>

#include "app/runner/stage_layout.h"

namespace app {

namespace {

using layout::Box;
using layout::Frames;
using layout::Piece;

std::string label(const Piece& piece) {
    if (!piece.name.empty()) return piece.name;
    if (piece.symbol) return piece.symbol->className;
    return piece.element ? layout::quoted(piece.element->text.text) : piece.what;
}

bool declared(const std::vector<DeclaredOverlap>& table, const std::string& screen, const Piece& one, const Piece& other) {
    const std::string a = label(one), b = label(other);
    auto is = [](const std::string& entry, const std::string& name) { return entry == "*" || entry == name; };
    return std::any_of(table.begin(), table.end(), [&](const DeclaredOverlap& entry) {
        return is(entry.screen, screen) && ((is(entry.one, a) && is(entry.other, b)) || (is(entry.one, b) && is(entry.other, a)));
    });
}

bool isRigFile(const std::string& file) { return file.rfind("rigs/", 0) == 0; }

// A level of the game: "Level" and its number.
bool startsWith(const std::string& name, const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0) return false;
    // "Level" covers "Level4" but not "LevelScreenArt": what follows a prefix ending in a letter is a digit.
    return name.size() == prefix.size() || !std::isalpha(static_cast<unsigned char>(prefix.back())) ||
           std::isdigit(static_cast<unsigned char>(name[prefix.size()]));
}

}  // namespace

const std::vector<Overlay>& shellOverlays() {
    static const std::vector<Overlay> table = {
        {"HUDArt", "Level", {"Level28"}},  // the pause button over every level but the hub, which hides it
        {"IntroContainerArt", "Intro"},     // SKIP over every cutscene
    };
    return table;
}

std::vector<content::PackageProblem> checkOverlaps(const content::PackageRecords& records,
                                                   const std::vector<DeclaredOverlap>& table,
                                                   const std::vector<Overlay>& overlays) {
    std::vector<content::PackageProblem> problems;
    layout::PieceWalk walk(records);
    for (const auto& [root, at] : layout::roots(records)) {
        if (isRigFile(root->file)) continue;
        const std::string& rootClass = root->className;
        const bool isOverlay = std::any_of(overlays.begin(), overlays.end(),
                                           [&](const Overlay& overlay) { return overlay.symbol == rootClass; });
        if (isOverlay) continue;
        std::vector<Piece> pieces;
        // What waits off stage (a list scrolled out of view) covers nothing a player sees.
        const Box stage = Box{0, 0, 480, 320};
        for (auto& piece : walk.pieces(*root, at, Frames::All))
            // A failure text shows over the ended level, under the result screen: it is checked there.
            if (piece.shown && !piece.resultCaption && !piece.box.meet(stage).empty()) pieces.push_back(std::move(piece));
        const std::size_t own = pieces.size();
        for (const auto& overlay : overlays) {
            const auto symbol = records.symbols.find(overlay.symbol);
            if (symbol == records.symbols.end() || !startsWith(root->className, overlay.over) ||
                std::find(overlay.but.begin(), overlay.but.end(), root->className) != overlay.but.end())
                continue;
            for (auto& piece : walk.pieces(symbol->second, layout::Matrix{}, Frames::First))
                if (piece.shown) pieces.push_back(std::move(piece));
        }
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& one = pieces[i];
                const Piece& other = pieces[j];
                if (j >= own && i >= own) continue;  // the overlays among themselves
                if (i < own && j < own && layout::takeTurns(one, other)) continue;
                const Box both = one.box.meet(other.box);
                if (both.width() <= 1 || both.height() <= 1) continue;
                if (declared(table, root->className, one, other)) continue;
                problems.push_back({one.file, one.place,
                                    root->className + ": " + one.what + " (" + one.path + ") and " + other.what + " (" +
                                        other.path + ") lie on each other at " + both.text()});
            }
    }
    return problems;
}

}  // namespace app
