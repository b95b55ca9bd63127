/*
 * Measures how far a car slides off its heading and turns that into a looped sound, with the
 * caller's flag keeping the swell from restarting each frame.
 */
#include "levels/skid_sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/trace.h"

namespace levels::skid {

double drift(double markerX, double markerY, double markerRotation, double carX, double carY) {
    const double motion = std::atan2(carY - markerY, carX - markerX) * 180 / std::numbers::pi;
    double difference = motion - markerRotation;
    // Takes the short way round: motion 170 against rotation -170 gives 340, then -20, a drift of
    // 2.
    if (difference > 180) {
        difference -= 360;
    } else if (difference < -180) {
        difference += 360;
    }
    return std::min(std::abs(difference) * 0.1, 3.0);
}

void play(FadingLoop& loop, bool& sounding, bool skidding, bool gasOn) {
    if (skidding) {
        if (gasOn && !sounding) {
            sounding = true;
            loop.fadeTo(0.4, 0.2);
            platform::trace("Zanos sound");
        }
        // Letting go of the gas in mid-skid leaves the loop as it is.
        return;
    }
    sounding = false;
    loop.fadeTo(0, 0.3);
}

}  // namespace levels::skid
