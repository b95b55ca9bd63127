/*
 * Tracks one play of a sound from the moment a mixer voice takes it until it is stopped or ends.
 * While voice_ is 0 or more, the position is worked out from the clock and startedAt_; after
 * detach() it is the stored stoppedPosition_. Transforms given to the constructor or the setter
 * are copied, so the caller's object is never shared with the channel.
 */
#include "platform/sound/sound_channel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/clock.h"
#include "platform/sound/sound.h"
#include "platform/sound/sound_mixer.h"

namespace platform {

namespace {
std::uint64_t nextSerial = 1;

Ref<SoundTransform> soundTransformOf(const Value& value) { return value.as<SoundTransform>(); }
}

SoundChannel::SoundChannel(std::string soundName, double startTime, double segmentLength, int loops,
                           Ref<SoundTransform> transform)
    : soundName_(std::move(soundName)),
      startTime_(startTime),
      segmentLength_(segmentLength),
      loops_(loops),
      plays_(loops == Sound::kLoopForever ? loops : std::max(1, loops)),
      transform_(transform ? transform->copy() : make<SoundTransform>()),
      serial_(nextSerial++),
      stoppedPosition_(startTime) {}

const PropertyTable& SoundChannel::classProperties() {
    static const PropertyTable table(&EventDispatcher::classProperties(), {
        readOnlyNumberProperty<SoundChannel, &SoundChannel::position>("position"),
        valueProperty<SoundChannel, &SoundChannel::soundTransform, &SoundChannel::setSoundTransform, &soundTransformOf>(
            "soundTransform"),
    });
    return table;
}

bool SoundChannel::forever() const { return plays_ == Sound::kLoopForever; }

double SoundChannel::totalLength() const {
    return segmentLength_ > 0 ? segmentLength_ * plays_ : 0;
}

void SoundChannel::stop() {
    if (voice_ < 0) return;
    // Must come before the mixer detaches the channel, because position() no longer follows the
    // clock once voice_ is -1.
    stoppedPosition_ = position();
    SoundMixer::stop(*this);
}

void SoundChannel::detach(bool completed) {
    if (voice_ < 0) return;
    if (completed) stoppedPosition_ = startTime_ + (segmentLength_ > 0 ? segmentLength_ : 0);
    voice_ = -1;
}

double SoundChannel::position() const {
    if (voice_ < 0 || segmentLength_ <= 0) return stoppedPosition_;
    double elapsed = Clock::instance().now() - startedAt_;
    if (elapsed < 0) elapsed = 0;
    if (!forever() && elapsed >= totalLength()) return startTime_ + segmentLength_;
    // Each repeat begins at the start time, not at 0. With a start time of 200, a segment of 800
    // and two plays, 1000 ms elapsed gives 200 + 200 = 400.
    return startTime_ + std::fmod(elapsed, segmentLength_);
}

Ref<SoundTransform> SoundChannel::soundTransform() const { return transform_->copy(); }

void SoundChannel::setSoundTransform(const Ref<SoundTransform>& transform) {
    if (!transform) throw TypeError("Parameter soundTransform must be non-null.");
    transform_ = transform->copy();
    if (voice_ >= 0) SoundMixer::transformChanged(*this);
}

}  // namespace platform
