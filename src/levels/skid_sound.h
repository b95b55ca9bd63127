#pragma once
// The skid of the top-down driving levels (the driving race, the town drag): the car's picture
// turned to its heading and moved to its body each frame; when the body moved off the picture's
// heading by a drift and fast enough, with the gas on, a looped skid swells, else it fades out.

#include "levels/fading_loop.h"

namespace levels::skid {

// The drift of a frame: how far, in tenths of degrees capped at 3, the motion from the picture
// at (markerX, markerY), turned `markerRotation` degrees, to the car at (carX, carY) turns off
// the picture's heading.
double drift(double markerX, double markerY, double markerRotation, double carX, double carY);
// A skid: the drift above 1.5 and the speed above 4.
inline bool skids(double drift, double speed) { return drift > 1.5 && speed > 4; }
// One frame of the skid sound: `sounding` is the level's flag; a skid with the gas on starts
// the swell once, a frame without a skid fades the loop out.
void play(FadingLoop& loop, bool& sounding, bool skidding, bool gasOn);

}  // namespace levels::skid
