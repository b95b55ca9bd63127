#pragma once
// Where the player's notice may stand on the game's stage: inside the part of the stage the shell's
// frame leaves in view, clear of every piece a player reads or taps there this frame (the buttons,
// text panels and texts, found by the layout check's own rules), its own text aside. The package's
// records are read when a notice first needs them, not at start-up.

#include <memory>
#include <string>

#include "platform/display/player_notice.h"

namespace app {

// The places of notices for the package in `contentDir`: home at the top right, below the row of
// controls the levels keep along the top.
platform::NoticePlaces noticePlaces(const std::string& contentDir);

}  // namespace app
