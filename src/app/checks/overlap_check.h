#pragma once
// Checks that the pieces a player reads or taps leave each other free: no button, HUD element, text
// panel or text of a screen or level covers another, but for the declared exceptions.

#include <string>
#include <vector>

#include "content/package_reader.h"

namespace app {

// A layer the shell lays over some screens (the HUD's pause button over every level).
struct Overlay {
    std::string symbol;
    std::string over;  // the screens it covers: every root symbol whose name starts with this
    std::vector<std::string> but = {};  // screens that hide it
};

// Two pieces of one screen meant to lie on each other. A piece is named by its instance name, or
// by its symbol when it has none, or by its text in quotes. A row names the screen (the root
// symbol the pieces are placed through) and both pieces: there is no wildcard.
struct DeclaredOverlap {
    std::string screen;
    std::string one, other;
    std::string reason;
    // The row names art that is no piece (drawn over a button), or a piece the code makes during
    // play: the set-up check cannot see it, so only the played runs match the row. Set where the
    // row is written.
    bool playedOnly = false;
};

const std::vector<Overlay>& shellOverlays();
// The one table of overlaps the content means, each with its reason.
const std::vector<DeclaredOverlap>& declaredOverlaps();

// A row of the table that lets no pair of its screen through, or that names "*", is a problem too.
std::vector<content::PackageProblem> checkOverlaps(const content::PackageRecords& records,
                                                   const std::vector<DeclaredOverlap>& declared = declaredOverlaps(),
                                                   const std::vector<Overlay>& overlays = shellOverlays());

}  // namespace app
