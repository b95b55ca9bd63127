#pragma once
// The window-mode sound output through SDL2_mixer: one mixer channel per voice, the synthesised
// PCM loaded once per sound, and volume and pan applied by a per-channel effect (so a volume
// above 1 amplifies, with the samples clamped).

#include <memory>
#include <string>

#include "platform/sound_backend.h"

namespace platform {

// Opens the audio device; null with the reason in `error` when it cannot.
std::unique_ptr<SoundBackend> openSdlSoundBackend(std::string& error);

}  // namespace platform
