/*
 * Finds where two pieces of a screen lie on each other and tracks which declared overlaps account
 * for such pairs. overlapOf compares the whole boxes first, then the parts of panels. The table
 * answers lookups through rowLetting, which marks nothing; only notePlaced marks rows as used. It
 * therefore has to run for the screens before unmatched is asked, or their rows are reported.
 */
#include "app/checks/layout_rules.h"

#include <algorithm>

#include "app/checks/settings.h"

namespace app {

namespace {

// Strict in both directions: a long strip exactly kOverlapPoints high does not count.
bool covers(const layout::Box& both) {
    return both.width() > settings::kOverlapPoints && both.height() > settings::kOverlapPoints;
}

}  // namespace

std::optional<layout::Box> overlapOf(const layout::Piece& one, const layout::Piece& other) {
    const layout::Box both = one.box.meet(other.box);
    // Each part is clipped to this box below, so if it is too small no pair of parts can count
    // either.
    if (!covers(both)) return std::nullopt;
    if (one.parts.empty() && other.parts.empty()) return both;
    // A panel's parts may stand apart (a plate here, its markers there): what lies between them
    // lies on nothing of it. Inside a panel, what its maker drew over a smaller panel of it, inside
    // that one (the time on a phone's display), is written on its plate: only its texts and clips
    // can be hidden.
    auto partsOf = [](const layout::Piece& piece, const layout::Piece& over) {
        std::vector<layout::Box> boxes;
        if (piece.parts.empty()) boxes.push_back(piece.box);
        layout::Box room = piece.box;
        room.left -= settings::kOverlapPoints, room.top -= settings::kOverlapPoints;
        room.right += settings::kOverlapPoints, room.bottom += settings::kOverlapPoints;
        // The other piece must be drawn later and fit this panel's box widened by the tolerance on
        // each side. The panel's plates then drop out, and a panel made only of plates yields no
        // boxes, hence no overlap.
        const bool writtenOn = !piece.panel.empty() && piece.drawn < over.drawn && room.contains(over.box);
        for (const auto& part : piece.parts)
            if (!(part.plate && writtenOn)) boxes.push_back(part.box);
        return boxes;
    };
    // Pairs of parts are tested one by one, so several slivers, each too thin, do not add up to an
    // overlap.
    layout::Box met;
    for (const auto& a : partsOf(one, other))
        for (const auto& b : partsOf(other, one))
            if (const layout::Box part = a.meet(b).meet(both); covers(part)) met.add(part);
    if (met.empty()) return std::nullopt;
    return met;
}

std::string overlapText(const layout::Piece& one, const layout::Piece& other, const layout::Box& both) {
    return one.what + " (" + one.path + ") and " + other.what + " (" + other.path + ") lie on each other at " +
           both.text();
}

// The rows are copied, and used_ runs parallel to them by index.
DeclaredOverlapTable::DeclaredOverlapTable(const std::vector<DeclaredOverlap>& rows)
    : rows_(rows), used_(rows.size(), false) {}

// Labels are compared exactly and in either order. On Level28, arrowButAchMC with arrowBut1MC
// finds the row at index 2 of the declared table.
std::optional<std::size_t> DeclaredOverlapTable::rowLetting(const std::vector<std::string>& screens,
                                                            const layout::Piece& one, const layout::Piece& other) const {
    const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const DeclaredOverlap& row) {
        const bool pair = (row.one == one.label && row.other == other.label) ||
                          (row.one == other.label && row.other == one.label);
        return pair && std::find(screens.begin(), screens.end(), row.screen) != screens.end();
    });
    if (row == rows_.end()) return std::nullopt;
    return static_cast<std::size_t>(row - rows_.begin());
}

void DeclaredOverlapTable::notePlaced(const std::string& screen, const std::vector<layout::Piece>& pieces) {
    auto placed = [&](const std::string& label) {
        return std::any_of(pieces.begin(), pieces.end(), [&](const layout::Piece& piece) { return piece.label == label; });
    };
    // Both labels must come in the same call; a mark, once set, stays for later screens.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].screen == screen && placed(rows_[i].one) && placed(rows_[i].other)) used_[i] = true;
}

std::string describe(const DeclaredOverlap& row) {
    return row.screen + ": " + row.one + " and " + row.other + " (" + row.reason + ")";
}

std::vector<std::string> DeclaredOverlapTable::unmatched() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (!used_[i] && !rows_[i].playedOnly) out.push_back(describe(rows_[i]));
    return out;
}

std::vector<std::string> DeclaredOverlapTable::malformed() const {
    std::vector<std::string> out;
    for (const auto& row : rows_)
        for (const std::string* name : {&row.screen, &row.one, &row.other})
            if (name->empty() || *name == "*") {
                out.push_back(describe(row));
                // Lists a row once, even when several of its names are bad.
                break;
            }
    return out;
}

}  // namespace app
