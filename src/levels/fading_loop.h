#pragma once
// The levels' faded looping sounds (engines, ropes, skids): a loop that runs silently from the
// level's set-up to its end, its volume faded through its own transform.

#include <vector>

#include "platform/core/object.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_channel.h"
#include "platform/sound/sound_transform.h"
#include "tween/easing/ease.h"
#include "tween/tween_plus.h"

namespace levels {

// A loop played from 0 with 2147483647 loops through its own transform, whose volume is faded.
// With every mixer channel busy there is no channel: the fades then change only the transform.
//
// The levels ask for a fade on every frame an input holds, and each fade takes the volume over
// from the ones before it, as a tween engine's volume tween made anew on every frame would. The
// loop runs those fades itself, with the engine's clock, ease and overwrite rule, on one ticker
// in the engine's frame timeline instead of a new tween per request: the volumes and the frames they fall on are those of
// the tweens. The channel gets the volume an update ends on, once, where each tween's step would
// have written it in turn (nothing reads the channel between the steps of one update).
class FadingLoop : public platform::Object {
public:
    explicit FadingLoop(platform::Ref<platform::Sound> sound);

    void start();
    // Fades the transform's volume to `volume` over `seconds`; a newer fade takes the volume
    // over from older ones. A fade to where the volume already rests changes nothing.
    void fadeTo(double volume, double seconds);
    // The transform goes to the channel (once an update, after the fades' steps).
    void apply();
    // Stops the channel and lets the sound go.
    void stop();

    platform::Ref<platform::Sound> sound;
    platform::Ref<platform::SoundTransform> tran = platform::make<platform::SoundTransform>(0, 0);
    platform::Ref<platform::SoundChannel> channel;

    std::string className() const override { return "FadingLoop"; }

private:
    // One fade as the engine's tween of the volume would run: it starts at the engine's time
    // when asked for, reads its start volume at its first step and ends after its duration.
    struct Fade {
        double startTime;
        double duration;
        double target;
        tween::easing::EaseFunction ease;
        double from = 0, change = 0;
        double time = 0;  // the fade's own time at its last step
        double rawPrevTime = -1;
        bool initted = false, active = false, dead = false;
    };

    class Ticker;

    void startTicker();
    // Each live fade's step at the engine's time (the ticker's update).
    void stepFades();
    // Steps one fade; true when it wrote the transform's volume.
    bool stepFade(std::size_t index, double time, bool force);
    void takeOver(std::size_t index);

    double target_ = 0;  // the volume of the last fade
    std::vector<Fade> fades_;
    platform::WeakRef<tween::core::TweenCore> ticker_;
    const void* tickerRoot_ = nullptr;  // the engine's timeline the fades' times belong to
};

}  // namespace levels
