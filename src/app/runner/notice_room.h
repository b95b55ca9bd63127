#pragma once
// Where the player's notice may stand on the game's stage, found from the stage alone as it is this
// frame (nothing is read from the package): inside the part of the stage the shell's frame leaves
// in view, clear of what a player reads or taps there, its own text aside. What counts:
//   - a button (SimpleButton), and any other object that answers the pointer (a listener for a
//     press, a release, a click or a tap): the controls, the rifle's scope the player drags;
//   - a text field that shows text, and a text panel (a clip that draws a plate and holds a text);
// each whole, and only while it shows (visible up its chain, not faded out, no mask). An object
// as large as half the view or more is no piece (a screen, a catcher of taps over the scene):
// what it holds is looked at instead; but a text panel its parent's symbol places is one however
// large (a flash over the view with its words: the notice waits while it shows).
// The checks may use this to see what the notice keeps clear of; it uses none of theirs.

#include <vector>

#include "platform/core/rectangle.h"
#include "platform/display/player_notice.h"

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace app {

// The boxes (stage coordinates) of what a player reads or taps on `stage` now, what lies in
// `aside` (the notice) left out.
std::vector<platform::Rectangle> shownPieces(const platform::Stage& stage, const platform::DisplayObject* aside);

// The part of the stage the shell's frame leaves in view: the stage less the opaque strips the
// frame draws along its edges (the whole stage without a frame).
platform::Rectangle viewArea(const platform::Stage& stage);

// The places of notices: home at the top right, below the row of controls the levels keep along
// the top, and the room of shownPieces in viewArea.
platform::NoticePlaces noticePlaces();

}  // namespace app
