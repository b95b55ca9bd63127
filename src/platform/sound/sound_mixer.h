#pragma once
// SoundMixer: the runtime's global mixer. Holds every playing channel (at most kMaxChannels at
// once), applies the global transform to all of them, and drives one backend:
//   - the recorder (the default, and headless mode): mixes nothing, writes down every play,
//     stop and transform change, and ends sounds on the virtual clock;
//   - SDL2_mixer (window mode): real output.
//
// The frame loop calls SoundMixer::update() once per frame (after the timers): channels that
// reached their end leave the mixer there and dispatch "soundComplete".

#include <cstddef>
#include <memory>

#include "platform/sound/sound_channel.h"

namespace platform {

class SoundBackend;
class SoundRecorder;

class SoundMixer {
public:
    static constexpr int kMaxChannels = 32;

    // A copy of the global transform.
    static Ref<SoundTransform> soundTransform();
    // Copies the values and applies them to every playing channel at once. Null throws TypeError.
    static void setSoundTransform(const Ref<SoundTransform>& transform);
    // Stops every playing channel (no soundComplete).
    static void stopAll();

    // Per frame: ends the channels whose sound is over and dispatches their soundComplete.
    static void update();

    // Installs a fresh recorder (stopping whatever played) and returns it.
    static SoundRecorder& useRecorder();
    // Opens the audio device through SDL2_mixer. On failure traces why, keeps a recorder that
    // writes nothing down and returns false: the game runs silent.
    static bool useSdlMixer();
    // The recorder in use, or null with SDL2_mixer.
    static SoundRecorder* recorder();
    // Stops everything and closes the audio device (program exit).
    static void shutdown();

    static std::size_t playingCount();

    // Used by Sound and SoundChannel.
    static bool start(const Ref<SoundChannel>& channel, const std::shared_ptr<const class SoundAsset>& asset);
    static void stop(SoundChannel& channel);
    static void transformChanged(SoundChannel& channel);
};

}  // namespace platform
