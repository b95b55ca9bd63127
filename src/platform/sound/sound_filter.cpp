/*
 * Turns a filter description into normalised coefficients and adds the filtered, scaled input to a
 * mix buffer. The constructor also works out how many samples the filter needs to forget its
 * starting state. addTo() uses that number to choose between one plain pass and four quarters run
 * side by side. Filter state lives in locals, so every call starts from silence and a const filter
 * can be used again.
 */
#include "platform/sound/sound_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

SoundFilter::SoundFilter(const Filter& filter, int sampleRate) {
    // Keeps the cutoff below half the sample rate: at 44100 Hz the highest cutoff used is 19845
    // Hz.
    const double cutoff = std::min(filter.cutoff, sampleRate * 0.45);
    const double w = 2 * std::numbers::pi * cutoff / sampleRate;
    const double alpha = std::sin(w) / (2 * filter.q);
    const double cosw = std::cos(w);
    // These equal the feedback terms 1 + alpha, -2 cos w and 1 - alpha, so after the division the
    // output is the input.
    double b0 = 1 + alpha, b1 = -2 * cosw, b2 = 1 - alpha;  // FilterType::None: passes everything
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
        b1 = 0;
        b2 = -alpha;
        break;
    case FilterType::None: break;
    }
    const double a0 = 1 + alpha;
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2 * cosw / a0);
    a2_ = static_cast<float>((1 - alpha) / a0);
    // The poles' radius is about exp(-w / (2q)) per sample; settle to 1e-5 (11.5 = ln 1e5).
    const double decayPerSample = std::max(w / (2 * filter.q), 1e-6);
    // A cutoff of 1000 Hz at 44100 Hz with q 0.5 gives w = 0.1425 and a decay of 0.1425 per
    // sample, so 11.5 / 0.1425 rounds up to 81 samples.
    settling_ = static_cast<std::size_t>(std::ceil(11.5 / decayPerSample));
}

namespace {

// Coefficients and state in locals: the compiler cannot keep members in registers across
// writes to a float buffer that might alias them.
struct Lane {
    float z1 = 0;
    float z2 = 0;
};

}  // namespace

void SoundFilter::addToInOnePass(const float* in, float* mix, std::size_t count, float gain) const {
    const float b0 = b0_, b1 = b1_, b2 = b2_, a1 = a1_, a2 = a2_;
    float z1 = 0, z2 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float x = in[i];
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        mix[i] += gain * y;
    }
}

void SoundFilter::addTo(const float* in, float* mix, std::size_t count, float gain) const {
    constexpr std::size_t kParts = 4;
    const std::size_t part = count / kParts;
    // The second test also keeps k * part - settling_ from going below zero in the warm-up, since
    // these are unsigned.
    if (count < 4096 || settling_ > part) {
        addToInOnePass(in, mix, count, gain);
        return;
    }
    const float b0 = b0_, b1 = b1_, b2 = b2_, a1 = a1_, a2 = a2_;
    Lane lanes[kParts];
    auto step = [&](Lane& lane, float x) {
        const float y = b0 * x + lane.z1;
        lane.z1 = b1 * x - a1 * y + lane.z2;
        lane.z2 = b2 * x - a2 * y;
        return y;
    };
    // Each later quarter's filter settles on the samples before it.
    for (std::size_t j = 0; j < settling_; ++j) {
        // Outputs are dropped here; only the state matters. With part 1024 and settling_ 81, lane
        // 1 reads in[943] to in[1023]. Lane 0 is left out because it begins where the buffer
        // begins, with the zero state a single pass would have.
        for (std::size_t k = 1; k < kParts; ++k) step(lanes[k], in[k * part - settling_ + j]);
    }
    Lane l0 = lanes[0], l1 = lanes[1], l2 = lanes[2], l3 = lanes[3];
    const float* in0 = in;
    const float* in1 = in + part;
    const float* in2 = in + 2 * part;
    const float* in3 = in + 3 * part;
    float* out0 = mix;
    float* out1 = mix + part;
    float* out2 = mix + 2 * part;
    float* out3 = mix + 3 * part;
    for (std::size_t j = 0; j < part; ++j) {
        const float y0 = step(l0, in0[j]);
        const float y1 = step(l1, in1[j]);
        const float y2 = step(l2, in2[j]);
        const float y3 = step(l3, in3[j]);
        out0[j] += gain * y0;
        out1[j] += gain * y1;
        out2[j] += gain * y2;
        out3[j] += gain * y3;
    }
    // The last quarter takes the few samples the division left over.
    for (std::size_t i = kParts * part; i < count; ++i) mix[i] += gain * step(l3, in[i]);
}

}  // namespace platform
