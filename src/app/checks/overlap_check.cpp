#include "app/checks/overlap_check.h"

#include <algorithm>
#include <cctype>

#include "app/checks/layout_rules.h"
#include "app/checks/stage_layout.h"

namespace app {

namespace {

using layout::Box;
using layout::Frames;
using layout::Piece;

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
    DeclaredOverlapTable declared(table);
    for (const auto& [root, at] : layout::roots(records)) {
        if (isRigFile(root->file)) continue;
        const std::string& rootClass = root->className;
        const bool isOverlay = std::any_of(overlays.begin(), overlays.end(),
                                           [&](const Overlay& overlay) { return overlay.symbol == rootClass; });
        if (isOverlay) continue;
        std::vector<Piece> pieces, placed;
        // What waits off stage (a list scrolled out of view) covers nothing a player sees.
        const Box stage = Box{0, 0, 480, 320};
        for (auto& piece : walk.pieces(*root, at, Frames::All)) {
            placed.push_back(piece);
            // A failure text shows over the ended level, under the result screen: it is checked there.
            if (piece.shown && !piece.resultCaption && !piece.box.meet(stage).empty()) pieces.push_back(std::move(piece));
        }
        const std::size_t own = pieces.size();
        for (const auto& overlay : overlays) {
            const auto symbol = records.symbols.find(overlay.symbol);
            if (symbol == records.symbols.end() || !startsWith(root->className, overlay.over) ||
                std::find(overlay.but.begin(), overlay.but.end(), root->className) != overlay.but.end())
                continue;
            for (auto& piece : walk.pieces(symbol->second, layout::Matrix{}, Frames::First)) {
                placed.push_back(piece);
                if (piece.shown) pieces.push_back(std::move(piece));
            }
        }
        declared.notePlaced(rootClass, placed);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& one = pieces[i];
                const Piece& other = pieces[j];
                if (j >= own && i >= own) continue;  // the overlays among themselves
                if (i < own && j < own && layout::takeTurns(one, other)) continue;
                if (!layout::comparable(one, other)) continue;
                const auto both = overlapOf(one, other);
                if (!both || declared.lets({rootClass}, one, other)) continue;
                problems.push_back({one.file, one.place, rootClass + ": " + overlapText(one, other, *both)});
            }
    }
    for (const auto& row : declared.malformed())
        problems.push_back({"", "declared overlaps", row + ": a row names its screen and both pieces, never \"*\""});
    for (const auto& row : declared.unmatched())
        problems.push_back({"", "declared overlaps", row + ": the screen does not place both pieces"});
    return problems;
}

}  // namespace app
