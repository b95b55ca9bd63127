/*
 * Turns volume and pan into the clamped gain used at the output, limiting the channel's and the
 * global values separately before merging them.
 */
#include "platform/sound/sound_transform.h"

#include <algorithm>
#include <cmath>

namespace platform {

const PropertyTable& SoundTransform::classProperties() {
    static const PropertyTable table(&Object::classProperties(), {
        numberProperty<SoundTransform, &SoundTransform::volume, &SoundTransform::setVolume>("volume"),
        numberProperty<SoundTransform, &SoundTransform::pan, &SoundTransform::setPan>("pan"),
    });
    return table;
}

SoundGain SoundGain::of(double volume, double pan) {
    SoundGain gain;
    // NaN needs its own test: its comparisons are all false, so a clamp cannot be relied on to
    // catch it.
    gain.volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, kMaxVolume);
    gain.pan = std::isnan(pan) ? 0 : std::clamp(pan, -1.0, 1.0);
    return gain;
}

SoundGain SoundGain::combined(const SoundTransform* channel, const SoundTransform* global) {
    double volume = channel ? channel->volume() : 1;
    double pan = channel ? channel->pan() : 0;
    SoundGain own = of(volume, pan);
    if (global) {
        // A negative global volume silences everything, like a negative channel volume.
        SoundGain all = of(global->volume(), global->pan());
        // Volumes multiply and pans add: volumes 8 and 4 give 32, cut to 16; pans 0.7 and 0.5 end
        // at 1.
        own.volume = std::min(own.volume * all.volume, kMaxVolume);
        own.pan = std::clamp(own.pan + all.pan, -1.0, 1.0);
    }
    return own;
}

}  // namespace platform
