/*
 * Plays each voice on the SDL2_mixer channel of the same number. Starting a voice fetches or
 * builds its chunk, attaches the gain effect and plays it. The shared voice table carries the
 * gains to the audio thread and the finished flag back, which the caller polls and then clears.
 * The opener prepares the device before a backend exists, and the backend's destructor closes it.
 */
#include "platform/sound/sdl_sound_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "platform/core/trace.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"

namespace platform {

namespace {

constexpr int kVoices = SoundMixer::kMaxChannels;

// Shared with the audio thread: the mixer's callbacks carry no user pointer for "finished".
struct VoiceShared {
    std::atomic<bool> finished{false};
    std::atomic<float> left{1};
    std::atomic<float> right{1};
};
std::array<VoiceShared, kVoices> voiceShared;
int outputChannels = 2;

void onChannelFinished(int channel) {
    if (channel >= 0 && channel < kVoices) voiceShared[channel].finished.store(true);
}

// Applies the voice's gain to its samples before mixing (16-bit output, as opened).
void applyGain(int, void* stream, int length, void* userData) {
    auto* voice = static_cast<VoiceShared*>(userData);
    // `length` is in bytes and is turned into a sample count: 4096 bytes are 2048 samples, or 1024
    // stereo frames.
    applySoundGain(static_cast<std::int16_t*>(stream), length / static_cast<int>(sizeof(std::int16_t)), outputChannels,
                   voice->left.load(std::memory_order_relaxed), voice->right.load(std::memory_order_relaxed));
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    // Lowest byte first whatever the host's byte order: 44100 (0xAC44) in 4 bytes becomes 44 AC 00
    // 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 16-bit mono WAV image of the samples; SDL2_mixer converts it to the device's format.
std::vector<std::uint8_t> wavImage(const SoundData& data) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(data.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so the 44 header bytes count as 36.
    putLittleEndian(out, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, static_cast<std::uint32_t>(data.sampleRate), 4);
    putLittleEndian(out, static_cast<std::uint32_t>(data.sampleRate * 2), 4);
    putLittleEndian(out, 2, 2);
    putLittleEndian(out, 16, 2);
    tag("data");
    putLittleEndian(out, dataBytes, 4);
    for (std::int16_t s : data.samples) putLittleEndian(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

class SdlSoundBackend : public SoundBackend {
public:
    SdlSoundBackend(int frequency, int channels) : frequency_(frequency) { outputChannels = channels; }

    ~SdlSoundBackend() override {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) return;  // SDL was shut down first (program exit)
        // Playback stops and the callback is removed before chunks are freed. Offset chunks go
        // before the whole chunks whose samples they point into, and the device closes after both.
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        for (Mix_Chunk*& chunk : offsetChunks_) freeChunk(chunk);
        for (auto& [asset, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void start(int voice, const VoicePlay& play) override {
        VoiceShared& shared = voiceShared[voice];
        shared.finished.store(false);
        setGain(voice, play.volume, play.pan, play.gain);
        freeChunk(offsetChunks_[voice]);
        Mix_Chunk* chunk = chunkFor(*play.asset);
        // Storing the chunk in offsetChunks_ makes the voice its owner, so the next start or the
        // destructor frees it. A start time at or past the end gives null and takes the finished
        // path below.
        if (chunk && play.startTime > 0) chunk = offsetChunks_[voice] = offsetChunk(chunk, play.startTime);
        if (!chunk) {
            shared.finished.store(true);  // nothing to hear: completes at the next update
            return;
        }
        // Registering adds to the channel's list of effects, so the list is emptied first to have
        // the gain applied just once.
        Mix_UnregisterAllEffects(voice);
        Mix_RegisterEffect(voice, applyGain, nullptr, &shared);
        // The mixer's own volume stays at its maximum, because applyGain does all the scaling.
        Mix_Volume(voice, MIX_MAX_VOLUME);
        // The mixer counts repeats after the first pass: 3 plays become 2 extra loops, and -1
        // repeats until halted.
        const int extraLoops = play.forever ? -1 : play.plays - 1;
        if (Mix_PlayChannel(voice, chunk, extraLoops) < 0) {
            trace("sound", std::string("cannot play ") + play.soundName + ": " + Mix_GetError());
            shared.finished.store(true);
        }
    }

    void stop(int voice) override {
        // Halting fires onChannelFinished, which sets the flag. Clearing it afterwards keeps a
        // stopped voice from looking as if it had played out.
        Mix_HaltChannel(voice);
        voiceShared[voice].finished.store(false);
    }

    // Volume and pan are ignored here; the left and right factors come from `gain` alone.
    void setGain(int voice, double, double, SoundGain gain) override {
        voiceShared[voice].left.store(static_cast<float>(gain.left()));
        voiceShared[voice].right.store(static_cast<float>(gain.right()));
    }

    bool finished(int voice, double) override { return voiceShared[voice].finished.load(); }

    void completed(int voice, double) override { voiceShared[voice].finished.store(false); }

private:
    Mix_Chunk* chunkFor(const SoundAsset& asset) {
        auto found = chunks_.find(&asset);
        if (found != chunks_.end()) return found->second;
        Mix_Chunk* chunk = nullptr;
        const SoundData& data = asset.data();
        if (!data.samples.empty()) {
            std::vector<std::uint8_t> image = wavImage(data);
            // The image may go away after this call, because the loader converts the samples into
            // memory of its own. The final 1 makes it close the SDL_RWops too.
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
            if (!chunk) trace("sound", "cannot load " + asset.name() + ": " + Mix_GetError());
        }
        // Null is stored as well, so an empty or unloadable sound is tried once and later plays
        // find the null at once.
        chunks_[&asset] = chunk;
        return chunk;
    }

    // A chunk that shares the samples of `whole` from `startMs` on.
    Mix_Chunk* offsetChunk(Mix_Chunk* whole, double startMs) {
        const int frameBytes = 2 * outputChannels;
        // Time is cut to whole frames before scaling to bytes, so a frame is not split: 500 ms at
        // 44100 Hz is 22050 frames, or 88200 bytes in stereo.
        const auto offset = static_cast<Uint32>(startMs * frequency_ / 1000.0) * frameBytes;
        if (offset >= whole->alen) return nullptr;
        return Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
    }

    static void freeChunk(Mix_Chunk*& chunk) {
        if (chunk) Mix_FreeChunk(chunk);  // a quick-loaded chunk does not own its samples
        chunk = nullptr;
    }

    int frequency_;
    // Keyed by the asset, which the library keeps for the whole run.
    std::map<const SoundAsset*, Mix_Chunk*> chunks_;
    std::array<Mix_Chunk*, kVoices> offsetChunks_{};
};

}  // namespace

void applySoundGain(std::int16_t* samples, int count, int channels, float left, float right) {
    auto scale = [](std::int16_t s, float g) {
        // Clamping happens in float, before narrowing: 30000 at gain 1.5 is 45000 and becomes
        // 32767 instead of wrapping.
        return static_cast<std::int16_t>(std::clamp(static_cast<float>(s) * g, -32768.0f, 32767.0f));
    };
    if (channels == 2) {
        // A last sample without a partner is left unchanged.
        for (int i = 0; i + 1 < count; i += 2) {
            samples[i] = scale(samples[i], left);
            samples[i + 1] = scale(samples[i + 1], right);
        }
        return;
    }
    const float both = (left + right) * 0.5f;
    for (int i = 0; i < count; ++i) samples[i] = scale(samples[i], both);
}

std::unique_ptr<SoundBackend> openSdlSoundBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open with other values than requested, so the real ones are read back;
    // offsetChunk() and applyGain() depend on them.
    Mix_QuerySpec(&frequency, &format, &channels);
    // applyGain() treats the stream as native 16-bit samples, so another format is refused and
    // both opening steps are undone.
    if (format != AUDIO_S16SYS) {
        error = "the audio device gave an unexpected sample format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kVoices);
    for (auto& voice : voiceShared) voice.finished.store(false);
    Mix_ChannelFinished(onChannelFinished);
    return std::make_unique<SdlSoundBackend>(frequency, channels);
}

}  // namespace platform
