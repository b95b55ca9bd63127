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

// A panel a screen places off stage and the code slides in (a stake panel, a warning): the
// set-up check reads it where it comes to rest, its own pieces against each other, against the
// screen's (but the panel it slides in for) and against the stage's edge. `x` or `y` is where the
// code moves the instance (NaN: where the content places it).
struct SlidInPanel {
    std::string screen;    // the root symbol placing it
    std::string instance;  // its instance name
    double x, y;
    std::string replaces = {};  // the screen's panel that slides away as it comes ("" none)
};

const std::vector<Overlay>& shellOverlays();
// Every panel the game's code slides in, at the places the code moves them to.
const std::vector<SlidInPanel>& slidInPanels();
// The one table of overlaps the content means, each with its reason.
const std::vector<DeclaredOverlap>& declaredOverlaps();

// A row of the table that lets no pair of its screen through, or that names "*", is a problem too.
std::vector<content::PackageProblem> checkOverlaps(const content::PackageRecords& records,
                                                   const std::vector<DeclaredOverlap>& declared = declaredOverlaps(),
                                                   const std::vector<Overlay>& overlays = shellOverlays(),
                                                   const std::vector<SlidInPanel>& slidIn = slidInPanels());

}  // namespace app
