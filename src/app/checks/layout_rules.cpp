#include "app/checks/layout_rules.h"

#include <algorithm>

#include "app/checks/settings.h"

namespace app {

std::optional<layout::Box> overlapOf(const layout::Piece& one, const layout::Piece& other) {
    const layout::Box both = one.box.meet(other.box);
    if (both.width() <= settings::kOverlapPoints || both.height() <= settings::kOverlapPoints) return std::nullopt;
    return both;
}

std::string overlapText(const layout::Piece& one, const layout::Piece& other, const layout::Box& both) {
    return one.what + " (" + one.path + ") and " + other.what + " (" + other.path + ") lie on each other at " +
           both.text();
}

DeclaredOverlapTable::DeclaredOverlapTable(const std::vector<DeclaredOverlap>& rows)
    : rows_(rows), used_(rows.size(), false) {}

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
                break;
            }
    return out;
}

}  // namespace app
