#pragma once
// SoundChannel: one playing sound. Made by Sound::play; stopped by stop() or by SoundMixer::stopAll.
// When a sound plays to its natural end the channel dispatches "soundComplete" (not after stop).
// The mixer holds every playing channel, so a channel nobody else holds still plays to its end.

#include <cstdint>
#include <string>

#include "platform/events/event_dispatcher.h"
#include "platform/sound/sound_transform.h"

namespace platform {

class SoundChannel : public EventDispatcher {
public:
    // Made by Sound::play only.
    // loops as passed to play: the sound plays max(1, loops) times, Sound::kLoopForever until stopped.
    SoundChannel(std::string soundName, double startTime, double segmentLength, int loops, Ref<SoundTransform> transform);

    // Stops playback; position keeps the point where it stopped. Stopping twice does nothing.
    void stop();
    // Milliseconds into the sound, from its start (not from the play's start time).
    double position() const;
    // A copy of the channel's transform.
    Ref<SoundTransform> soundTransform() const;
    // Copies the values: later changes of `transform` are not heard until it is assigned again.
    // A null transform throws TypeError, as the runtime did.
    void setSoundTransform(const Ref<SoundTransform>& transform);

    bool playing() const { return voice_ >= 0; }
    const std::string& soundName() const { return soundName_; }
    // A number unique to this play, the same the recorder writes down.
    std::uint64_t serial() const { return serial_; }
    // The channel's own transform values, without the mixer's global transform.
    const SoundTransform& transform() const { return *transform_; }

    std::string className() const override { return "SoundChannel"; }
    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

    // Mixer bookkeeping.
    int voice() const { return voice_; }
    void attach(int voice, double startedAt) { voice_ = voice; startedAt_ = startedAt; }
    void detach(bool completed);
    double startTime() const { return startTime_; }
    int loops() const { return loops_; }
    int plays() const { return plays_; }
    bool forever() const;
    // Total length of the play in ms (start time to the end, times the number of plays).
    double totalLength() const;

private:
    std::string soundName_;
    double startTime_;
    double segmentLength_;  // ms from the start time to the sound's end
    int loops_;
    int plays_;
    Ref<SoundTransform> transform_;
    std::uint64_t serial_;
    int voice_ = -1;
    double startedAt_ = 0;
    double stoppedPosition_ = 0;
};

}  // namespace platform
