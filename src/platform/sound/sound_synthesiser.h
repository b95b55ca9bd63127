#pragma once
// Turns a recipe into mono PCM: deterministic (noise comes from the recipe's own seed, never the
// game's random generator), so the same recipe always gives the same samples.

#include <cstdint>
#include <vector>

#include "platform/sound/sound_recipe.h"

namespace platform {

struct SoundData {
    static constexpr int kSampleRate = 22050;

    int sampleRate = kSampleRate;
    std::vector<std::int16_t> samples;  // mono

    double lengthMs() const { return samples.size() * 1000.0 / sampleRate; }
};

SoundData synthesise(const SoundRecipe& recipe);

}  // namespace platform
