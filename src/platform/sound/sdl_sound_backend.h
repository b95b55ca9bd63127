#pragma once
// The window-mode sound output through SDL2_mixer: one mixer channel per voice, the synthesised
// PCM loaded once per sound, and volume and pan applied by a per-channel effect (so a volume
// above 1 amplifies, with the samples clamped).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sound/sound_backend.h"

namespace platform {

// Scales interleaved 16-bit samples in place: left and right channels of stereo by their own
// factor, other layouts by the mean of the two; results are clamped to the 16-bit range.
void applySoundGain(std::int16_t* samples, int count, int channels, float left, float right);

// Opens the audio device; null with the reason in `error` when it cannot.
std::unique_ptr<SoundBackend> openSdlSoundBackend(std::string& error);

}  // namespace platform
