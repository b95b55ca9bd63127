#pragma once
// What the mixer asks of an output: start a sound on a voice, stop it, change its gain, and say
// when it has finished. Voices are numbered 0 .. SoundMixer::kMaxChannels - 1; the mixer decides
// which voice a channel gets.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sound/sound_transform.h"

namespace platform {

class SoundAsset;

struct VoicePlay {
    std::uint64_t serial = 0;  // the channel's serial
    std::string soundName;
    std::shared_ptr<const SoundAsset> asset;
    double startTime = 0;      // ms into the sound
    int loops = 0;             // as passed to play
    int plays = 1;             // max(1, loops); ignored when forever
    bool forever = false;
    double totalLength = 0;    // ms, when not forever
    double startedAt = 0;      // clock time of the start, ms
    double volume = 1;         // the channel's own transform
    double pan = 0;
    SoundGain gain;            // what is heard: clamped and through the global transform
};

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void start(int voice, const VoicePlay& play) = 0;
    // Stopped by the game (channel.stop() or stopAll()).
    virtual void stop(int voice) = 0;
    // volume and pan are the channel's own transform, gain what is heard.
    virtual void setGain(int voice, double volume, double pan, SoundGain gain) = 0;
    // The mixer's global transform changed (before the voices get their new gains).
    virtual void globalTransformChanged(double volume, double pan) {}
    // True once the voice's sound has played to its end.
    virtual bool finished(int voice, double now) = 0;
    // The sound of a finished voice was noted by the mixer (its soundComplete follows).
    virtual void completed(int voice, double now) {}
};

}  // namespace platform
