#include "platform/sound_synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

// A second-order filter (the usual audio biquad forms).
class Biquad {
public:
    Biquad(const Filter& filter, double sampleRate) {
        const double cutoff = std::min(filter.cutoff, sampleRate * 0.45);
        const double w = 2 * std::numbers::pi * cutoff / sampleRate;
        const double alpha = std::sin(w) / (2 * filter.q);
        const double cosw = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (filter.type) {
        case FilterType::Lowpass:
            b0 = b2 = (1 - cosw) / 2;
            b1 = 1 - cosw;
            break;
        case FilterType::Highpass:
            b0 = b2 = (1 + cosw) / 2;
            b1 = -(1 + cosw);
            break;
        case FilterType::Bandpass:
            b0 = alpha;
            b2 = -alpha;
            break;
        case FilterType::None:
            b0 = 1 + alpha;  // identity after normalisation below
            b1 = -2 * cosw;
            b2 = 1 - alpha;
            break;
        }
        const double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cosw / a0;
        a2_ = (1 - alpha) / a0;
    }
    void run(std::vector<float>& samples) {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& s : samples) {
            const double x = s;
            const double y = b0_ * x + b1_ * x1 + b2_ * x2 - a1_ * y1 - a2_ * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            s = static_cast<float>(y);
        }
    }

private:
    double b0_, b1_, b2_, a1_, a2_;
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

void renderNote(const RecipeLayer& layer, const RecipeNote& note, int sampleRate, NoiseSource& noise,
                std::vector<float>& out) {
    const auto total = static_cast<std::int64_t>(out.size());
    const auto first = static_cast<std::int64_t>(std::llround(note.start * sampleRate));
    const auto count = static_cast<std::int64_t>(std::llround(note.duration * sampleRate));
    if (count <= 0 || first >= total) return;
    const std::int64_t last = std::min(total, first + count);

    double frequency = note.frequency;
    // Exponential sweep: the same ratio every sample.
    const double sweep = note.frequencyEnd == note.frequency ? 1.0 : std::pow(note.frequencyEnd / note.frequency, 1.0 / count);
    double phase = 0;
    float held = noise.next();
    const double step = 1.0 / sampleRate;
    const double twoPi = 2 * std::numbers::pi;
    for (std::int64_t i = first; i < last; ++i) {
        const double t = (i - first) * step;
        double value = 0;
        switch (layer.wave) {
        case Waveform::Sine: value = std::sin(twoPi * phase); break;
        case Waveform::Square: value = phase < layer.duty ? 1 : -1; break;
        case Waveform::Saw: value = 2 * phase - 1; break;
        case Waveform::Triangle: value = 4 * std::abs(phase - 0.5) - 1; break;
        case Waveform::Noise: value = held; break;
        }
        out[i] += static_cast<float>(value * envelopeLevel(layer.envelope, t, note.duration));
        phase += frequency * step;
        if (phase >= 1) {
            phase -= std::floor(phase);
            // Noise holds each random value for one period: high frequencies hiss, low ones rumble.
            held = noise.next();
        }
        if (layer.wave == Waveform::Noise && frequency * step >= 1) held = noise.next();
        frequency *= sweep;
    }
}

}  // namespace

SoundData synthesise(const SoundRecipe& recipe) {
    SoundData data;
    const auto length = static_cast<std::size_t>(std::ceil(recipe.duration * data.sampleRate));
    data.samples.assign(length, 0.0f);
    NoiseSource noise(recipe.seed);
    std::vector<float> layerSamples;
    for (const RecipeLayer& layer : recipe.layers) {
        layerSamples.assign(length, 0.0f);
        for (const RecipeNote& note : layer.notes) renderNote(layer, note, data.sampleRate, noise, layerSamples);
        if (layer.filter.type != FilterType::None) Biquad(layer.filter, data.sampleRate).run(layerSamples);
        const auto gain = static_cast<float>(layer.volume * recipe.volume);
        for (std::size_t i = 0; i < length; ++i) data.samples[i] += layerSamples[i] * gain;
    }
    for (float& s : data.samples) s = std::clamp(s, -1.0f, 1.0f);
    return data;
}

}  // namespace platform
