#pragma once
// The controls of the player's cars seen from above: the keys (arrows or WASD, space for the
// handbrake) combined with the level's touch flags, and the pressed look of the button art.

#include <initializer_list>
#include <string_view>

#include "objects/race_host.h"
#include "objects/top_down_drive.h"

namespace objects {

// Whether any of the named keys is held (the input's kd); while no key at all is held, as in
// a race driven by touch, no name is looked up.
bool anyKeyDown(std::initializer_list<std::string_view> names);

// Gas needs no handbrake; left wins over right and gas over brake in the models that read it.
DriveInput readDriveInput(const DrivingHost& level);
// A pressed button shows frame 2; its partner keeps its frame; none pressed shows both at 1.
void showDriveButtons(DrivingHost& level, const DriveInput& in);

}  // namespace objects
