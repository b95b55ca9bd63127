#pragma once
// The rules both layout checks apply to the pieces a screen shows, whether read from the package
// at set-up or from the live display list of a played frame: which pairs lie on each other, which
// of those a declared overlap lets through, and how a problem reads.

#include <optional>
#include <string>
#include <vector>

#include "app/checks/overlap_check.h"
#include "app/checks/stage_layout.h"

namespace app {

// Where two pieces lie on each other: a box more than a point wide and high, or nothing.
std::optional<layout::Box> overlapOf(const layout::Piece& one, const layout::Piece& other);

// "button Pin (Level7 > onBut) and button Pin (Level7 > leftBut) lie on each other at x 50..60, y 260..300"
std::string overlapText(const layout::Piece& one, const layout::Piece& other, const layout::Box& both);

// The declared overlaps, and which of them let a pair through. A row lets a pair through on a
// screen it names: at set-up, the symbol the pair is read from; in a played frame, any symbol
// holding either piece (its display list ancestors).
class DeclaredOverlapTable {
public:
    explicit DeclaredOverlapTable(const std::vector<DeclaredOverlap>& rows);

    // Whether a row of a screen in `screens` names the two pieces (in either order).
    bool lets(const std::vector<std::string>& screens, const layout::Piece& one, const layout::Piece& other) const {
        return rowLetting(screens, one, other).has_value();
    }
    // The index of the first row that does, in the order of the rows given.
    std::optional<std::size_t> rowLetting(const std::vector<std::string>& screens, const layout::Piece& one,
                                          const layout::Piece& other) const;
    // The set-up check tells which pieces a screen places (shown or hidden, at any frame): a row
    // matches when its screen places both of its pieces.
    void notePlaced(const std::string& screen, const std::vector<layout::Piece>& pieces);
    // The rows that matched no screen's pieces, each as "Level12: phoneL12 and aimBut (the reason)".
    std::vector<std::string> unmatched() const;
    // Rows that name "*" or leave a name empty: a row names its screen and both pieces.
    std::vector<std::string> malformed() const;

private:
    std::vector<DeclaredOverlap> rows_;
    std::vector<bool> used_;
};

std::string describe(const DeclaredOverlap& row);

}  // namespace app
