#pragma once
// Sound: a playable sound of the content package, found by its class name (the game's sound
// classes, "clickSound", "level20Music", ...). Each play gets a channel of its own, so one Sound
// can sound several times at once.

#include <memory>
#include <string>

#include "platform/sound/sound_channel.h"

namespace platform {

class SoundAsset;

class Sound : public EventDispatcher {
public:
    // The largest loop count: plays until stopped.
    static constexpr int kLoopForever = 2147483647;

    // The content's sound of that class name. A name the content does not have gives a silent
    // sound of length 0 (with a trace line), so a missing asset never stops the game.
    explicit Sound(std::string soundClassName = "");
    ~Sound() override;

    // Plays from `startTime` ms, max(1, loops) times (kLoopForever: until stopped), with a copy
    // of `transform` (null: volume 1, pan 0). Returns null when every channel of the mixer is
    // in use (SoundMixer::kMaxChannels).
    Ref<SoundChannel> play(double startTime = 0, int loops = 0, const Ref<SoundTransform>& transform = nullptr);

    // Length in milliseconds.
    double length() const;
    const std::string& soundClassName() const { return name_; }

    std::string className() const override { return name_.empty() ? "Sound" : name_; }

private:
    std::string name_;
    std::shared_ptr<const SoundAsset> asset_;
};

}  // namespace platform
