#pragma once
// Turns a recipe into mono PCM: deterministic (noise comes from the recipe's own seed, never the
// game's random generator), so the same recipe always gives the same samples.

#include <vector>

#include "platform/sound_recipe.h"

namespace platform {

struct SoundData {
    static constexpr int kSampleRate = 22050;

    int sampleRate = kSampleRate;
    std::vector<float> samples;  // mono, -1 .. 1

    double lengthMs() const { return samples.size() * 1000.0 / sampleRate; }
};

SoundData synthesise(const SoundRecipe& recipe);

}  // namespace platform
