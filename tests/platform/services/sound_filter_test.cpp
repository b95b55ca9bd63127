/*
 * Sends the same noise through SoundFilter by addTo and by addToInOnePass and demands nearly equal
 * results for quick and slow-settling filters. Both add to buffers prefilled with 0.5, so the
 * filter's own contribution is the difference from 0.5.
 */
#include "platform/sound/sound_filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace platform;

namespace {

std::vector<float> whiteNoise(std::size_t count) {
    std::vector<float> samples(count);
    std::uint32_t state = 12345;
    for (float& s : samples) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits convert to float exactly and land in [-1, 1): a shifted state of 0 gives
        // -1 and 8388608 gives 0.
        s = static_cast<float>(state >> 8) / static_cast<float>(1 << 24) * 2 - 1;
    }
    return samples;
}

TEST(SoundFilter, InterleavedQuartersMatchOnePassThroughTheWholeBuffer) {
    struct Row {
        Filter filter;
        const char* why;
    };
    const Row rows[] = {
        {{FilterType::Lowpass, 2500, 0.9}, "a typical effect filter"},
        {{FilterType::Highpass, 5000, 0.707}, "hi-hat"},
        {{FilterType::Bandpass, 1200, 5}, "ringing band"},
        {{FilterType::Lowpass, 30, 0.707}, "slow to settle: a long run-in"},
        {{FilterType::Lowpass, 10, 20}, "too slow to settle in a quarter: one pass"},
    };
    const std::vector<float> input = whiteNoise(40003);  // not divisible by four
    for (const Row& row : rows) {
        const SoundFilter filter(row.filter, 22050);
        std::vector<float> interleaved(input.size(), 0.5f);
        std::vector<float> reference(input.size(), 0.5f);
        filter.addTo(input.data(), interleaved.data(), input.size(), 0.8f);
        filter.addToInOnePass(input.data(), reference.data(), input.size(), 0.8f);
        float loudest = 0;
        float worst = 0;
        for (std::size_t i = 0; i < input.size(); ++i) {
            loudest = std::max(loudest, std::abs(reference[i] - 0.5f));
            worst = std::max(worst, std::abs(interleaved[i] - reference[i]));
        }
        // Without a floor on loudness, two silent outputs would agree and pass. The error allowed
        // below scales with this peak.
        EXPECT_GT(loudest, 0.001f) << row.why;
        EXPECT_LE(worst, loudest * 1e-4f) << row.why;
    }
}

}  // namespace
