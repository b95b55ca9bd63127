#include "platform/sound/sound_synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/core/assert.h"
#include "platform/sound/sound_filter.h"

namespace platform {

namespace {

// xorshift32: small, fast and the same everywhere.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// The envelope's level `t` seconds into a note of `length` seconds.
double envelopeLevel(const Envelope& e, double t, double length) {
    double level;
    if (t < e.attack) level = t / e.attack;
    else if (t < e.attack + e.decay) level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else level = e.sustain;
    const double untilEnd = length - t;
    if (e.release > 0 && untilEnd < e.release) level *= std::max(0.0, untilEnd / e.release);
    return level;
}

// One period of a sine, looked up with linear interpolation: far cheaper than std::sin per
// sample and well below what 16-bit output can tell apart.
// Phase is a 32-bit fixed-point fraction of a period: it wraps by itself, and adding to it is
// the only step that depends on the sample before.
constexpr double kPhaseOne = 4294967296.0;

// One period of a sine, looked up with linear interpolation: far cheaper than std::sin per
// sample and well below what 16-bit output can tell apart.
class SineTable {
public:
    static constexpr int kBits = 12;
    static constexpr int kSize = 1 << kBits;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) values_[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSize));
    }
    float at(std::uint32_t phase) const {
        const std::uint32_t index = phase >> (32 - kBits);
        MARKSMAN_ASSERT(index < kSize);  // values_[index + 1] is the table's last
        const float fraction = static_cast<float>(phase & ((1u << (32 - kBits)) - 1)) * (1.0f / (1u << (32 - kBits)));
        return values_[index] + (values_[index + 1] - values_[index]) * fraction;
    }

private:
    std::array<float, kSize + 1> values_;
};

const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

// Envelope and pitch are evaluated at the ends of short blocks and interpolated between them.
constexpr int kBlock = 32;

std::uint32_t phaseIncrement(double frequency, int sampleRate) {
    // At or above the sample rate (noise that changes every sample) the phase wraps every sample.
    return static_cast<std::uint32_t>(std::min(frequency / sampleRate * kPhaseOne, kPhaseOne - 1));
}

template <Waveform Wave>
void renderSamples(const RecipeLayer& layer, const RecipeNote& note, int sampleRate, NoiseSource& noise, float gain,
                   float* out, std::int64_t count) {
    const SineTable& sine = sineTable();
    const double step = 1.0 / sampleRate;
    const auto duty = static_cast<std::uint32_t>(layer.duty * kPhaseOne);
    const bool sweeping = note.frequencyEnd != note.frequency;
    // Exponential sweep from frequency to frequencyEnd over the note.
    const double sweepPerSample = sweeping ? std::pow(note.frequencyEnd / note.frequency, 1.0 / count) : 1.0;
    std::uint32_t phase = 0;
    float held = noise.next();
    for (std::int64_t blockStart = 0; blockStart < count; blockStart += kBlock) {
        const std::int64_t blockEnd = std::min(count, blockStart + kBlock);
        const auto blockLength = static_cast<float>(blockEnd - blockStart);
        const auto levelStart = static_cast<float>(gain * envelopeLevel(layer.envelope, blockStart * step, note.duration));
        const auto levelEnd = static_cast<float>(gain * envelopeLevel(layer.envelope, blockEnd * step, note.duration));
        const float levelStep = (levelEnd - levelStart) / blockLength;
        std::uint32_t increment = phaseIncrement(note.frequency, sampleRate);
        if (sweeping) increment = phaseIncrement(note.frequency * std::pow(sweepPerSample, static_cast<double>(blockStart)), sampleRate);
        for (std::int64_t i = blockStart; i < blockEnd; ++i) {
            float value;
            if constexpr (Wave == Waveform::Sine) value = sine.at(phase);
            else if constexpr (Wave == Waveform::Square) value = phase < duty ? 1.0f : -1.0f;
            else if constexpr (Wave == Waveform::Saw) value = static_cast<float>(phase) * (2.0f / 4294967296.0f) - 1.0f;
            else if constexpr (Wave == Waveform::Triangle) value = std::abs(static_cast<float>(phase) * (4.0f / 4294967296.0f) - 2.0f) - 1.0f;
            else value = held;
            out[i] += value * (levelStart + levelStep * static_cast<float>(i - blockStart));
            const std::uint32_t next = phase + increment;
            // Noise holds each random value for one period: high frequencies hiss, low ones rumble.
            if constexpr (Wave == Waveform::Noise) {
                if (next < phase) held = noise.next();
            }
            phase = next;
        }
    }
}

// Adds the note, times `gain`, to `out`.
void renderNote(const RecipeLayer& layer, const RecipeNote& note, int sampleRate, NoiseSource& noise, float gain,
                std::vector<float>& out) {
    const auto total = static_cast<std::int64_t>(out.size());
    const auto first = static_cast<std::int64_t>(std::llround(note.start * sampleRate));
    const auto count = static_cast<std::int64_t>(std::llround(note.duration * sampleRate));
    if (count <= 0 || first >= total) return;
    const std::int64_t length = std::min(total - first, count);
    float* start = out.data() + first;
    switch (layer.wave) {
    case Waveform::Sine: renderSamples<Waveform::Sine>(layer, note, sampleRate, noise, gain, start, length); break;
    case Waveform::Square: renderSamples<Waveform::Square>(layer, note, sampleRate, noise, gain, start, length); break;
    case Waveform::Saw: renderSamples<Waveform::Saw>(layer, note, sampleRate, noise, gain, start, length); break;
    case Waveform::Triangle: renderSamples<Waveform::Triangle>(layer, note, sampleRate, noise, gain, start, length); break;
    case Waveform::Noise: renderSamples<Waveform::Noise>(layer, note, sampleRate, noise, gain, start, length); break;
    }
}

}  // namespace

SoundData synthesise(const SoundRecipe& recipe) {
    SoundData data;
    const auto length = static_cast<std::size_t>(std::ceil(recipe.duration * data.sampleRate));
    // Working buffers are kept between calls: fresh memory for every sound costs more than the
    // synthesis itself.
    thread_local std::vector<float> mix;
    thread_local std::vector<float> layerSamples;
    mix.assign(length, 0.0f);
    NoiseSource noise(recipe.seed);
    for (const RecipeLayer& layer : recipe.layers) {
        const auto gain = static_cast<float>(layer.volume * recipe.volume);
        if (layer.filter.type == FilterType::None) {
            for (const RecipeNote& note : layer.notes) renderNote(layer, note, data.sampleRate, noise, gain, mix);
            continue;
        }
        // A filter runs over the whole layer, so it rings on past the end of a note.
        layerSamples.assign(length, 0.0f);
        for (const RecipeNote& note : layer.notes) renderNote(layer, note, data.sampleRate, noise, 1.0f, layerSamples);
        SoundFilter(layer.filter, data.sampleRate).addTo(layerSamples.data(), mix.data(), length, gain);
    }
    data.samples.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        const float v = std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f;
        data.samples[i] = static_cast<std::int16_t>(v >= 0 ? v + 0.5f : v - 0.5f);
    }
    return data;
}

}  // namespace platform
