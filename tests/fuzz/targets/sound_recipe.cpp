// A sound recipe as the sound service reads it. A recipe that is accepted stays within the
// documented bounds, and a short one synthesises to as many samples as it lasts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sound/sound_recipe.h"
#include "platform/sound/sound_synthesiser.h"

namespace {

// Unlike assert, this still aborts when NDEBUG is defined, and the fuzzer records an abort as a
// failure.
void require(bool condition) {
    if (!condition) std::abort();
}

// Both ends are included. NaN fails every comparison, so it is rejected without a check of its
// own.
bool within(double value, double low, double high) { return value >= low && value <= high; }

void checkBounds(const platform::SoundRecipe& recipe) {
    using platform::RecipeLimits;
    const bool music = recipe.kind == platform::SoundRecipe::Kind::Music;
    // The longest duration allowed depends on whether the recipe is music or an effect.
    require(within(recipe.duration, 0.001, music ? RecipeLimits::kMaxMusicSeconds : RecipeLimits::kMaxEffectSeconds));
    require(within(recipe.volume, 0, 4));
    require(within(static_cast<double>(recipe.layers.size()), 1, RecipeLimits::kMaxLayers));
    for (const auto& layer : recipe.layers) {
        require(within(layer.volume, 0, 4));
        require(within(layer.duty, 0.01, 0.99));
        require(within(layer.envelope.attack, 0, 1e9) && within(layer.envelope.decay, 0, 1e9) &&
                within(layer.envelope.sustain, 0, 1) && within(layer.envelope.release, 0, 1e9));
        // Cutoff and q are checked only when the layer has a filter.
        if (layer.filter.type != platform::FilterType::None)
            require(within(layer.filter.cutoff, 10, 10000) && within(layer.filter.q, 0.1, 20));
        require(layer.notes.size() <= RecipeLimits::kMaxPatternSteps);
        for (const auto& note : layer.notes) {
            // The small tolerance covers rounding in the sum: 0.1 + 0.2 comes out slightly above
            // 0.3.
            require(note.start >= 0 && note.duration >= 0 && note.start + note.duration <= recipe.duration + 1e-9);
            // Noise layers are excused from the frequency range, but the next check still requires
            // finite values and an end frequency above zero.
            require(within(note.frequency, 1, 20000) || layer.wave == platform::Waveform::Noise);
            require(std::isfinite(note.frequency) && std::isfinite(note.frequencyEnd) && note.frequencyEnd > 0);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const platform::RecipeParseResult parsed = platform::parseRecipeText(text, "fuzz.json");
    // Runs before the early return, so a refused recipe must also explain each error.
    for (const auto& error : parsed.errors) require(!error.message.empty());
    if (!parsed.ok()) return 0;
    checkBounds(parsed.recipe);
    if (parsed.recipe.duration > 0.25) return 0;  // keep each input quick
    const platform::SoundData sound = platform::synthesise(parsed.recipe);
    // This is an upper bound only. At 8000 samples a second, 0.25 seconds would allow at most 2001
    // samples.
    require(sound.samples.size() <= static_cast<std::size_t>(std::ceil(parsed.recipe.duration * sound.sampleRate)) + 1);
    return 0;
}
