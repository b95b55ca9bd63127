/*
 * Keeps the playing channels in a fixed table of voices and passes starts, stops and gain changes
 * to the one installed backend. A slot index is the voice number on both sides, and a filled slot
 * is what keeps an otherwise unheld channel alive. Sounds leave either through stop(), without an
 * event, or through update(), which asks the backend what has finished and then dispatches
 * soundComplete. Changing the backend first halts every voice, so no channel is carried over to
 * another output.
 */
#include "platform/sound/sound_mixer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/trace.h"
#include "platform/sound/sdl_sound_backend.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_recorder.h"

namespace platform {

namespace {

struct MixerState {
    std::unique_ptr<SoundBackend> backend = std::make_unique<SoundRecorder>();
    // A plain pointer into the object that backend owns, so the two must change together. It
    // relies on backend being declared first, as members are initialised in that order.
    SoundRecorder* recorder = static_cast<SoundRecorder*>(backend.get());
    std::array<Ref<SoundChannel>, SoundMixer::kMaxChannels> voices;
    Ref<SoundTransform> global = make<SoundTransform>();
};

MixerState& state() {
    static MixerState s;
    return s;
}

SoundGain gainOf(const SoundChannel& channel) {
    return SoundGain::combined(&channel.transform(), state().global.get());
}

// Clears the table without going through SoundChannel::stop(). It must run while the old backend
// is still installed, so that the stop calls reach the output that is playing the sounds.
void haltEverything() {
    MixerState& s = state();
    for (int voice = 0; voice < SoundMixer::kMaxChannels; ++voice) {
        if (Ref<SoundChannel> channel = std::move(s.voices[voice])) {
            s.backend->stop(voice);
            channel->detach(false);
        }
    }
}

}  // namespace

Ref<SoundTransform> SoundMixer::soundTransform() { return state().global->copy(); }

void SoundMixer::setSoundTransform(const Ref<SoundTransform>& transform) {
    if (!transform) throw TypeError("Parameter soundTransform must be non-null.");
    MixerState& s = state();
    s.global = transform->copy();
    s.backend->globalTransformChanged(s.global->volume(), s.global->pan());
    for (int voice = 0; voice < kMaxChannels; ++voice) {
        if (const Ref<SoundChannel>& channel = s.voices[voice]) {
            // The channel's own volume and pan have not changed; they are sent again because the
            // backend takes them along with the combined gain.
            s.backend->setGain(voice, channel->transform().volume(), channel->transform().pan(), gainOf(*channel));
        }
    }
}

void SoundMixer::stopAll() {
    MixerState& s = state();
    for (int voice = 0; voice < kMaxChannels; ++voice) {
        // Goes through the channel so that it stores its position first. That call comes back to
        // SoundMixer::stop(), which empties the slot.
        if (s.voices[voice]) s.voices[voice]->stop();
    }
}

bool SoundMixer::start(const Ref<SoundChannel>& channel, const std::shared_ptr<const SoundAsset>& asset) {
    MixerState& s = state();
    // The lowest empty slot wins. When all 32 are taken, the function returns before attach(), so
    // the channel keeps voice -1 and does not count as playing.
    auto free = std::find(s.voices.begin(), s.voices.end(), nullptr);
    if (free == s.voices.end()) {
        trace("sound", "no free channel for " + channel->soundName());
        return false;
    }
    const int voice = static_cast<int>(free - s.voices.begin());
    const double now = Clock::instance().now();
    // The same clock reading goes to the channel and to play.startedAt, so the channel's position
    // and the backend's idea of the start agree.
    channel->attach(voice, now);
    s.voices[voice] = channel;

    VoicePlay play;
    play.serial = channel->serial();
    play.soundName = channel->soundName();
    play.asset = asset;
    play.startTime = channel->startTime();
    play.plays = channel->plays();
    play.loops = channel->loops();
    play.forever = channel->forever();
    play.totalLength = channel->totalLength();
    play.startedAt = now;
    play.volume = channel->transform().volume();
    play.pan = channel->transform().pan();
    play.gain = gainOf(*channel);
    s.backend->start(voice, play);
    return true;
}

void SoundMixer::stop(SoundChannel& channel) {
    MixerState& s = state();
    const int voice = channel.voice();
    // The slot must still hold this very channel; otherwise a stale voice number would silence
    // another sound.
    if (voice < 0 || s.voices[voice].get() != &channel) return;
    Ref<SoundChannel> keep = std::move(s.voices[voice]);  // alive until detached
    s.backend->stop(voice);
    channel.detach(false);
}

void SoundMixer::transformChanged(SoundChannel& channel) {
    const int voice = channel.voice();
    if (voice < 0) return;
    state().backend->setGain(voice, channel.transform().volume(), channel.transform().pan(), gainOf(channel));
}

void SoundMixer::update() {
    MixerState& s = state();
    const double now = Clock::instance().now();
    // Finished channels are gathered first and told afterwards. Listeners may start or stop
    // sounds, and by then the loop over the voices is over and the finished slots are free. The
    // list also keeps each channel alive during its event.
    std::vector<Ref<SoundChannel>> completed;
    for (int voice = 0; voice < kMaxChannels; ++voice) {
        if (s.voices[voice] && s.backend->finished(voice, now)) {
            s.backend->completed(voice, now);
            Ref<SoundChannel> channel = std::move(s.voices[voice]);
            channel->detach(true);
            completed.push_back(std::move(channel));
        }
    }
    // Events follow the order of starting, not of voices: if voice 0 was reused by serial 9 and
    // voice 1 holds serial 4, serial 4 is told first.
    std::sort(completed.begin(), completed.end(),
              [](const Ref<SoundChannel>& a, const Ref<SoundChannel>& b) { return a->serial() < b->serial(); });
    for (const Ref<SoundChannel>& channel : completed) {
        runContained("soundComplete", [&] { channel->dispatchEvent(make<Event>(Event::SOUND_COMPLETE)); });
    }
}

SoundRecorder& SoundMixer::useRecorder() {
    MixerState& s = state();
    haltEverything();
    auto recorder = std::make_unique<SoundRecorder>();
    s.recorder = recorder.get();
    s.backend = std::move(recorder);
    return *s.recorder;
}

bool SoundMixer::useSdlMixer() {
    // Close whatever output there is first: the device is opened once at a time.
    useRecorder();
    MixerState& s = state();
    std::string error;
    std::unique_ptr<SoundBackend> backend = openSdlSoundBackend(error);
    if (!backend) {
        trace("sound", "no audio output (" + error + "); the game runs silent");
        // Nothing reads a silent game's records back; kept, they would grow with every play.
        s.recorder->keepRecords(false);
        return false;
    }
    s.backend = std::move(backend);
    // The move above destroyed the recorder that useRecorder() installed, so the pointer to it
    // must be cleared.
    s.recorder = nullptr;
    return true;
}

SoundRecorder* SoundMixer::recorder() { return state().recorder; }

void SoundMixer::shutdown() {
    haltEverything();
    useRecorder();
}

std::size_t SoundMixer::playingCount() {
    const MixerState& s = state();
    return static_cast<std::size_t>(std::count_if(s.voices.begin(), s.voices.end(), [](const auto& c) { return c != nullptr; }));
}

}  // namespace platform
