/*
 * Compares the pieces of each root symbol two by two and gives back a problem for each overlapping
 * pair that no declared row lets through. Roots from rig files, and overlay symbols, are not read
 * on their own; an overlay's pieces are laid over the roots it belongs to. Panels that code slides
 * in are left out of the first comparison, then moved in a copied record and compared again where
 * they stop, and there the view's edge is checked too. The table of declared rows is shared by the
 * whole run: it is told what each root places before that root's pairs are judged, and asked for
 * bad or unmatched rows only after the last root.
 */
#include "app/checks/overlap_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "app/checks/layout_rules.h"
#include "app/checks/stage_layout.h"
#include "app/checks/text_fit_check.h"
#include "levels/level26.h"
#include "levels/shop_support.h"
#include "screens/bet_support.h"
#include "screens/casino_select_screen.h"
#include "screens/level_screen.h"
#include "screens/race_select_screen.h"

namespace app {

namespace {

using layout::Box;
using layout::Frames;
using layout::Piece;

bool isRigFile(const std::string& file) { return file.rfind("rigs/", 0) == 0; }

// A level of the game: "Level" and its number.
bool startsWith(const std::string& name, const std::string& prefix) {
    // The cast to unsigned char is needed because the cctype functions are undefined for negative
    // char values.
    if (name.rfind(prefix, 0) != 0) return false;
    // "Level" covers "Level4" but not "LevelScreenArt": what follows a prefix ending in a letter is a digit.
    return name.size() == prefix.size() || !std::isalpha(static_cast<unsigned char>(prefix.back())) ||
           std::isdigit(static_cast<unsigned char>(name[prefix.size()]));
}

// The root's record with each instance of `panel` moved to where the code slides it.
content::SymbolRecord atRest(const content::SymbolRecord& root, const SlidInPanel& panel,
                             std::set<std::string>& places) {
    // Works on a copy, so the package's record keeps its authored positions for the other passes.
    content::SymbolRecord moved = root;
    // NaN in the table means the axis stays as authored, and it has to be tested with isnan since
    // NaN equals nothing, itself included. The place is noted even when neither axis moves;
    // inPanel() relies on it.
    auto move = [&](content::ElementRecord& element) {
        if (element.name != panel.instance) return;
        if (!std::isnan(panel.x)) element.x = panel.x;
        if (!std::isnan(panel.y)) element.y = panel.y;
        places.insert(element.place);
    };
    // Each keyframe is moved, not just the first, because the caller walks the result with
    // Frames::All.
    for (auto& layer : moved.layers)
        for (auto& keyframe : layer.keyframes)
            for (auto& element : keyframe.elements) move(element);
    return moved;
}

// Tells by the first entry of the piece's chain, so `places` must come from atRest() on the same
// root. A piece with an empty chain is in no panel.
bool inPanel(const Piece& piece, const std::set<std::string>& places) {
    return !piece.chain.empty() && places.count(piece.chain.front()) > 0;
}

}  // namespace

const std::vector<SlidInPanel>& slidInPanels() {
    constexpr double kStays = NAN;
    static const std::vector<SlidInPanel> table = {
        {"RaceSelectScreenArt", "raceScr2", screens::RaceSelectScreen::kShownX, kStays, "raceScr1"},
        {"RaceSelectScreenArt", "raceScr3", screens::RaceSelectScreen::kShownX, kStays, "raceScr1"},
        {"RaceSelectScreenArt", "moneyWarning", kStays, screens::kWarningShownY},
        {"CasinoSelectScreenArt", "casinoScr2", screens::CasinoSelectScreen::kShownX, kStays, "casinoScr1"},
        {"CasinoSelectScreenArt", "casinoScr3", screens::CasinoSelectScreen::kShownX, kStays, "casinoScr1"},
        {"CasinoSelectScreenArt", "moneyWarning", kStays, screens::kWarningShownY},
        {"LevelScreenArt", "componentWarning", kStays, screens::LevelScreen::kWarningShownY},
        {"Level25", "moneyWarning", kStays, levels::kWarningShownY},
        {"Level26", "weaponWarning", kStays, levels::Level26::kWarningShownY},
    };
    return table;
}

const std::vector<Overlay>& shellOverlays() {
    static const std::vector<Overlay> table = {
        {"HUDArt", "Level", {"Level28"}},  // the pause button over every level but the hub, which hides it
        {"IntroContainerArt", "Intro"},     // SKIP over every cutscene
    };
    return table;
}

std::vector<content::PackageProblem> checkOverlaps(const content::PackageRecords& records,
                                                   const std::vector<DeclaredOverlap>& table,
                                                   const std::vector<Overlay>& overlays,
                                                   const std::vector<SlidInPanel>& slidIn) {
    std::vector<content::PackageProblem> problems;
    layout::PieceWalk walk(records);
    DeclaredOverlapTable declared(table);
    const Stage shown;
    const Box view = visibleArea(records, shown);
    for (const auto& [root, at] : layout::roots(records)) {
        if (isRigFile(root->file)) continue;
        const std::string& rootClass = root->className;
        const bool isOverlay = std::any_of(overlays.begin(), overlays.end(),
                                           [&](const Overlay& overlay) { return overlay.symbol == rootClass; });
        if (isOverlay) continue;
        // A panel the code slides in is read where it comes to rest, below.
        std::set<std::string> slidPlaces;
        // Called only for the places it collects; the moved copy is dropped here and built again
        // for each panel below.
        for (const SlidInPanel& panel : slidIn)
            if (panel.screen == rootClass) atRest(*root, panel, slidPlaces);
        // `placed` takes every piece walked, hidden and off-stage ones too, so a declared row can
        // match a piece that is not compared. The copy into it has to come before the piece is
        // moved into `pieces`.
        std::vector<Piece> pieces, placed;
        // What waits off stage (a list scrolled out of view) covers nothing a player sees.
        const Box stage = Box{0, 0, 480, 320};
        for (auto& piece : walk.pieces(*root, at, Frames::All)) {
            placed.push_back(piece);
            // A failure text shows over the ended level, under the result screen: it is checked there.
            if (piece.shown && !piece.resultCaption && !inPanel(piece, slidPlaces) && !piece.box.meet(stage).empty())
                pieces.push_back(std::move(piece));
        }
        // Marks the border in `pieces`: indexes below it are the root's own, those from it on
        // belong to overlays.
        const std::size_t own = pieces.size();
        for (const auto& overlay : overlays) {
            const auto symbol = records.symbols.find(overlay.symbol);
            // An overlay absent from the package is skipped silently, as is a root listed in
            // `but`: HUDArt goes over Level4 but not over Level28.
            if (symbol == records.symbols.end() || !startsWith(root->className, overlay.over) ||
                std::find(overlay.but.begin(), overlay.but.end(), root->className) != overlay.but.end())
                continue;
            for (auto& piece : walk.pieces(symbol->second, layout::Matrix{}, Frames::First)) {
                placed.push_back(piece);
                if (piece.shown) pieces.push_back(std::move(piece));
            }
        }
        declared.notePlaced(rootClass, placed);
        // The first `ownCount` entries of `among` are the group being judged. With 3 of 5 its own,
        // (0,1) and (1,4) are compared but (3,4) is not.
        const auto compare = [&](const std::vector<Piece>& among, std::size_t ownCount, const std::string& where) {
            for (std::size_t i = 0; i < among.size(); ++i)
                for (std::size_t j = i + 1; j < among.size(); ++j) {
                    const Piece& one = among[i];
                    const Piece& other = among[j];
                    if (j >= ownCount && i >= ownCount) continue;  // the overlays among themselves
                    // Taking turns excuses a pair only inside the own group; a piece of it and one
                    // from outside are compared regardless.
                    if (i < ownCount && j < ownCount && layout::takeTurns(one, other)) continue;
                    if (!layout::comparable(one, other)) continue;
                    const auto both = overlapOf(one, other);
                    // The declared rows are asked last, only for pairs that do overlap.
                    if (!both || declared.lets({rootClass}, one, other)) continue;
                    problems.push_back({one.file, one.place, rootClass + ": " + overlapText(one, other, *both) + where});
                }
        };
        compare(pieces, own, "");
        // Each panel the code slides in, where it comes to rest: its pieces against each other and
        // the edge of the view.
        for (const SlidInPanel& panel : slidIn) {
            if (panel.screen != rootClass) continue;
            std::set<std::string> places;
            const content::SymbolRecord moved = atRest(*root, panel, places);
            // The panel's pieces go in first, so their count can serve as `ownCount`.
            std::vector<Piece> rested;
            for (auto& piece : walk.pieces(moved, at, Frames::All))
                if (piece.shown && inPanel(piece, places)) rested.push_back(std::move(piece));
            const std::string where = " where " + panel.instance + " comes to rest";
            const std::size_t ownCount = rested.size();
            // Adds the rest of the screen, overlays included, but not what the panel replaces: for
            // raceScr2, pieces whose path runs through raceScr1 are left out. An empty `replaces`
            // keeps them all, as for moneyWarning.
            for (const Piece& piece : pieces)
                if (panel.replaces.empty() || piece.chain.empty() || piece.path.find(" > " + panel.replaces) == std::string::npos)
                    rested.push_back(piece);
            compare(rested, ownCount, where);
            // Cuts the list back to the panel's own pieces, so the edge is checked for these
            // alone. Pieces inside a text panel are not reported.
            rested.resize(ownCount);
            for (const Piece& piece : rested)
                if (std::string edge = offStage(piece, view, shown); piece.panel.empty() && !edge.empty())
                    problems.push_back({piece.file, piece.place, rootClass + ": " + edge + where});
        }
    }
    // Problems with the rows belong to no package file, so the file is left empty.
    for (const auto& row : declared.malformed())
        problems.push_back({"", "declared overlaps", row + ": a row names its screen and both pieces, never \"*\""});
    // Must follow the loop over the roots: before it ends, a row may still be waiting for its
    // screen.
    for (const auto& row : declared.unmatched())
        problems.push_back({"", "declared overlaps", row + ": the screen does not place both pieces"});
    return problems;
}

}  // namespace app
