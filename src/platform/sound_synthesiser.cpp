/*
 * Renders a recipe into 16-bit mono samples. synthesise() goes through the layers in order;
 * renderNote() places each note in a buffer and picks the renderSamples() instance for its wave,
 * which adds to what is already there. Layers without a filter go straight into the mix, the
 * others pass through a buffer of their own and a Biquad first. One NoiseSource serves the whole
 * recipe, so reordering or removing notes can change the noise in later ones.
 */
#include "platform/sound_synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// xorshift32: small, fast and the same everywhere.
class NoiseSource {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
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
        // Keeps the cutoff below half the sample rate, where the filter forms stop working: at
        // 22050 Hz the cap is 9922.5 Hz.
        const double cutoff = std::min(filter.cutoff, sampleRate * 0.45);
        const double w = 2 * std::numbers::pi * cutoff / sampleRate;
        // q is a divisor here and must not be zero; a larger q gives a narrower, sharper response.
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
            // b1 stays 0, and the gain at the cutoff itself is 1.
            b0 = alpha;
            b2 = -alpha;
            break;
        case FilterType::None:
            b0 = 1 + alpha;  // identity after normalisation below
            b1 = -2 * cosw;
            b2 = 1 - alpha;
            break;
        }
        // Dividing everything by a0 makes the leading feedback coefficient 1, so run() needs no
        // division per sample.
        const double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cosw / a0;
        a2_ = (1 - alpha) / a0;
    }
    // Transposed direct form II: two state values, short dependency chains.
    void run(std::vector<float>& samples) const {
        const auto b0 = static_cast<float>(b0_), b1 = static_cast<float>(b1_), b2 = static_cast<float>(b2_);
        const auto a1 = static_cast<float>(a1_), a2 = static_cast<float>(a2_);
        // The state is local and starts at zero, so each call begins from silence and nothing
        // carries over between layers.
        float z1 = 0, z2 = 0;
        for (float& s : samples) {
            const float x = s;
            const float y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            s = y;
        }
    }

private:
    double b0_, b1_, b2_, a1_, a2_;
};

// The envelope's level `t` seconds into a note of `length` seconds.
double envelopeLevel(const Envelope& e, double t, double length) {
    double level;
    // With an attack of 0 this test fails for any t from 0 up, so the division is never reached; a
    // decay of 0 is skipped the same way.
    if (t < e.attack) level = t / e.attack;
    else if (t < e.attack + e.decay) level = 1 - (1 - e.sustain) * (t - e.attack) / e.decay;
    else level = e.sustain;
    const double untilEnd = length - t;
    // The release scales whatever level was reached, even mid-attack. With a release of 0.01, a
    // point 0.005 s before the end gets half the level. The max covers a t slightly past the end,
    // which rounding to whole samples can produce.
    if (e.release > 0 && untilEnd < e.release) level *= std::max(0.0, untilEnd / e.release);
    return level;
}

// One period of a sine, looked up with linear interpolation: far cheaper than std::sin per
// sample and well below what 16-bit output can tell apart.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        // Fills one entry beyond the period, because at() reads index + 1 and index can be 4095.
        for (int i = 0; i <= kSize; ++i) values_[i] = static_cast<float>(std::sin(2 * std::numbers::pi * i / kSize));
    }
    // Needs a phase from 0 up to but not including 1; renderSamples() wraps it to keep that. Phase
    // 0.0001 becomes position 0.4096, so the result lies 0.4096 of the way from entry 0 to entry
    // 1.
    float at(double phase) const {
        const double position = phase * kSize;
        const int index = static_cast<int>(position);
        const float fraction = static_cast<float>(position - index);
        return values_[index] + (values_[index + 1] - values_[index]) * fraction;
    }

private:
    std::array<float, kSize + 1> values_;
};

const SineTable& sineTable() {
    // Built on first use, and the language guarantees a single initialisation even with several
    // threads.
    static const SineTable table;
    return table;
}

// The envelope is evaluated at the ends of short blocks and interpolated between them.
constexpr int kEnvelopeBlock = 32;

// The wave is a template parameter so that the choice between shapes costs nothing inside the
// sample loop.
template <Waveform Wave>
void renderSamples(const RecipeLayer& layer, const RecipeNote& note, int sampleRate, NoiseSource& noise, float gain,
                   float* out, std::int64_t count) {
    const SineTable& sine = sineTable();
    const double step = 1.0 / sampleRate;
    // At 440 Hz and 22050 samples per second this is about 0.02, or some 50 samples per period.
    double increment = note.frequency * step;  // phase per sample
    // Exponential sweep: the same ratio every sample.
    const double sweep = note.frequencyEnd == note.frequency ? 1.0 : std::pow(note.frequencyEnd / note.frequency, 1.0 / count);
    const double duty = layer.duty;
    double phase = 0;
    // Drawn for every wave, not just noise, so each rendered tone also moves the shared generator
    // on by one value.
    float held = noise.next();
    for (std::int64_t blockStart = 0; blockStart < count; blockStart += kEnvelopeBlock) {
        // The last block may be shorter: 100 samples split into 32, 32, 32 and 4, which is why the
        // level step divides by the real length.
        const std::int64_t blockEnd = std::min(count, blockStart + kEnvelopeBlock);
        const double levelStart = gain * envelopeLevel(layer.envelope, blockStart * step, note.duration);
        const double levelEnd = gain * envelopeLevel(layer.envelope, blockEnd * step, note.duration);
        const double levelStep = (levelEnd - levelStart) / static_cast<double>(blockEnd - blockStart);
        double level = levelStart;
        for (std::int64_t i = blockStart; i < blockEnd; ++i) {
            float value;
            // The phase runs from 0 to 1 over a period. A duty of 0.25 keeps a square high for the
            // first quarter; a triangle starts at 1, reaches -1 at 0.5 and climbs back.
            if constexpr (Wave == Waveform::Sine) value = sine.at(phase);
            else if constexpr (Wave == Waveform::Square) value = phase < duty ? 1.0f : -1.0f;
            else if constexpr (Wave == Waveform::Saw) value = static_cast<float>(2 * phase - 1);
            else if constexpr (Wave == Waveform::Triangle) value = static_cast<float>(4 * std::abs(phase - 0.5) - 1);
            else value = held;
            out[i] += static_cast<float>(value * level);
            level += levelStep;
            phase += increment;
            if (phase >= 1) {
                // Drops the whole part rather than subtracting 1, since a frequency above the
                // sample rate can advance several periods at once: 2.3 becomes 0.3.
                phase -= static_cast<double>(static_cast<std::int64_t>(phase));
                // Noise holds each random value for one period: high frequencies hiss, low ones rumble.
                if constexpr (Wave == Waveform::Noise) held = noise.next();
            }
            // Multiplying by a constant ratio gives equal musical steps in equal times: a sweep
            // from 440 to 880 Hz passes about 622 Hz halfway.
            increment *= sweep;
        }
    }
}

// Adds the note, times `gain`, to `out`.
void renderNote(const RecipeLayer& layer, const RecipeNote& note, int sampleRate, NoiseSource& noise, float gain,
                std::vector<float>& out) {
    const auto total = static_cast<std::int64_t>(out.size());
    const auto first = static_cast<std::int64_t>(std::llround(note.start * sampleRate));
    const auto count = static_cast<std::int64_t>(std::llround(note.duration * sampleRate));
    // A note skipped here draws nothing from the noise generator.
    if (count <= 0 || first >= total) return;
    // Cuts the note at the end of the buffer, so renderSamples() can write without bounds checks.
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
    // Rounds up so that a fraction of a sample still gets a place: 0.1001 s is 2207.2 samples and
    // becomes 2208.
    const auto length = static_cast<std::size_t>(std::ceil(recipe.duration * data.sampleRate));
    // Working buffers are kept between calls: fresh memory for every sound costs more than the
    // synthesis itself.
    thread_local std::vector<float> mix;
    thread_local std::vector<float> layerSamples;
    // The buffer still holds the previous sound of this thread, and notes are added to it, so it
    // must be zeroed as well as resized.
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
        // Rendered at gain 1, because the layer's gain is applied when the filtered samples join
        // the mix; passing it here too would apply it twice.
        for (const RecipeNote& note : layer.notes) renderNote(layer, note, data.sampleRate, noise, 1.0f, layerSamples);
        Biquad(layer.filter, data.sampleRate).run(layerSamples);
        for (std::size_t i = 0; i < length; ++i) mix[i] += layerSamples[i] * gain;
    }
    data.samples.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        const float v = std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f;
        // The cast cuts towards zero, so adding half with the sign of v rounds to nearest: 100.6
        // gives 101 and -100.6 gives -101. Full level becomes 32767.5 and is cut to 32767, which
        // still fits.
        data.samples[i] = static_cast<std::int16_t>(v >= 0 ? v + 0.5f : v - 0.5f);
    }
    return data;
}

}  // namespace platform
