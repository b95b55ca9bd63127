#pragma once
// The second-order filter of a synthesised layer (the usual audio biquad forms).
//
// A recursive filter is one long chain of dependent steps, which leaves the processor mostly
// waiting. Long buffers are therefore filtered as four interleaved quarters: each quarter's
// filter first runs over the samples just before it until what it started from has died away
// (below -100 dB), so the result matches one pass through the whole buffer to within that.

#include <cstddef>

#include "platform/sound/sound_recipe.h"

namespace platform {

class SoundFilter {
public:
    SoundFilter(const Filter& filter, int sampleRate);

    // mix[i] += gain * filtered(in)[i] for i < count.
    void addTo(const float* in, float* mix, std::size_t count, float gain) const;
    // The same in one pass (short buffers, and the reference for the interleaved form).
    void addToInOnePass(const float* in, float* mix, std::size_t count, float gain) const;

    // Samples after which the filter has forgotten its starting state.
    std::size_t settlingSamples() const { return settling_; }

private:
    float b0_, b1_, b2_, a1_, a2_;
    std::size_t settling_;
};

}  // namespace platform
