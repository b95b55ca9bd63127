#pragma once
// EngineSound: a looped engine sound that fades in while the car is driven and out when it is
// not. The loop plays from the start, silent, for as long as the car lives; its volume moves
// only by tweens of the transform's "volume" whose updates assign the transform to the
// channel. A mixer without a free channel leaves the channel null: the car then drives
// silently, and every use of the channel is skipped.

#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/sound/sound_transform.h"

namespace objects {

class EngineSound : public platform::Object {
public:
    platform::Ref<platform::Sound> theDriveSound;
    platform::Ref<platform::SoundChannel> driveSoundChannel;
    platform::Ref<platform::SoundTransform> tran = platform::make<platform::SoundTransform>(0, 0);
    // The sound chosen for the channel: the engine (true) or none.
    bool currentSound = false;

    explicit EngineSound(platform::Ref<platform::Sound> sound) : theDriveSound(std::move(sound)) {}

    void start();
    // Fades to the engine when `engine`, else to silence, when the choice changed.
    void choose(bool engine);
    void fadeSound();
    void fadeSoundOut() {}
    void stop();

    std::string className() const override { return "objects.EngineSound"; }
};

}  // namespace objects
