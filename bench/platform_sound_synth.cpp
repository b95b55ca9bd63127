// Synthesis cost of a full set of game sounds: 100 recipes shaped like the game's (29 music loops
// of 8 s with three layers, 71 effects of 0.1 to 1.5 s with two or three filtered layers).
// Goal: under 100 ms for all 100. BM_SynthesiseContentRecipes measures the recipes of the content
// package itself (run from the source folder, or set MARKSMAN_SOUNDS to the recipe folder).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sound/sound_recipe.h"
#include "platform/sound/sound_synthesiser.h"

namespace {

using nlohmann::json;

// Builds one looped tune as JSON. The three patterns must keep the same number of steps, 16 a bar,
// so that the layers stay aligned; the index changes only the seed, so every tune costs about the
// same to synthesise.
json musicRecipe(int i) {
    const std::string bass = "A2 - A2 . C3 - E2 - A2 - A2 . G2 - E2 - ";
    const std::string lead = "E4 . A4 . C5 . B4 A4 E4 . G4 . B4 . A4 . ";
    const std::string drums = "x . x . x . x . x . x . x . x x ";
    std::string bassLine, leadLine, drumLine;
    // Each bar string ends in a space, which keeps its last step apart from the first step of the
    // next bar.
    for (int bar = 0; bar < 2; ++bar) {
        bassLine += bass;
        leadLine += lead;
        drumLine += drums;
    }
    // Two bars give 32 steps of 0.5 beat, so 16 beats, which at tempo 120 last 8 s.
    return json{{"kind", "music"}, {"tempo", 120}, {"step", 0.5}, {"seed", i + 1},
                {"layers", json::array({
                    {{"wave", "triangle"}, {"volume", 0.5}, {"pattern", bassLine},
                     {"envelope", {{"attack", 0.01}, {"decay", 0.2}, {"sustain", 0.6}, {"release", 0.05}}}},
                    {{"wave", "square"}, {"volume", 0.15}, {"duty", 0.25}, {"pattern", leadLine},
                     {"filter", {{"type", "lowpass"}, {"cutoff", 2200}}}},
                    {{"wave", "noise"}, {"volume", 0.2}, {"frequency", 8000}, {"gate", 0.2}, {"pattern", drumLine},
                     {"filter", {{"type", "highpass"}, {"cutoff", 5000}}}},
                })}};
}

// Varies length, pitch and filter cutoff with the index, so the effects differ in cost. The later
// layers last a half and a quarter of the whole duration.
json effectRecipe(int i) {
    // The remainder gives eight lengths: index 32 gives 0.1 s and index 39 gives 1.5 s.
    const double duration = 0.1 + (i % 8) * 0.2;
    return json{{"duration", duration}, {"seed", i + 1},
                {"layers", json::array({
                    {{"wave", "noise"}, {"volume", 0.8},
                     {"envelope", {{"attack", 0.002}, {"decay", 0.1}, {"sustain", 0.3}, {"release", duration / 2}}},
                     {"filter", {{"type", "lowpass"}, {"cutoff", 1500 + 50 * i}}}},
                    {{"wave", i % 2 ? "sine" : "saw"}, {"frequency", 200 + 10 * i}, {"frequencyEnd", 60}, {"volume", 0.7},
                     {"duration", duration / 2}},
                    {{"wave", "square"}, {"frequency", 900}, {"volume", 0.2}, {"duration", duration / 4},
                     {"filter", {{"type", "bandpass"}, {"cutoff", 1200}}}},
                })}};
}

// Indices 0 to 28 become music and 29 to 99 effects. A recipe that fails to parse throws, since a
// shorter set would make the timing look better than it is.
std::vector<platform::SoundRecipe> gameSizedRecipes() {
    std::vector<platform::SoundRecipe> recipes;
    for (int i = 0; i < 100; ++i) {
        auto parsed = platform::parseRecipe(i < 29 ? musicRecipe(i) : effectRecipe(i), "bench");
        if (!parsed.ok()) throw std::runtime_error(parsed.errors.front().toString());
        recipes.push_back(std::move(parsed.recipe));
    }
    return recipes;
}

// Parsing happens before the timed loop, so only synthesis and the freeing of each sound's samples
// are measured.
void BM_Synthesise100GameSounds(benchmark::State& state) {
    const auto recipes = gameSizedRecipes();
    std::size_t samples = 0;
    for (auto _ : state) {
        for (const auto& recipe : recipes) {
            platform::SoundData data = platform::synthesise(recipe);
            samples += data.samples.size();
            benchmark::DoNotOptimize(data.samples.data());
        }
    }
    // The total grows over all iterations, so it is divided by their number to give the samples of
    // one full set.
    state.counters["samples/iteration"] = static_cast<double>(samples) / state.iterations();
}
BENCHMARK(BM_Synthesise100GameSounds)->Unit(benchmark::kMillisecond);

void BM_SynthesiseOneClick(benchmark::State& state) {
    // Index 30 gives a 1.3 s effect with a saw layer starting at 500 and a noise cutoff of 3000.
    auto parsed = platform::parseRecipe(effectRecipe(30), "bench");
    for (auto _ : state) benchmark::DoNotOptimize(platform::synthesise(parsed.recipe).samples.data());
}
BENCHMARK(BM_SynthesiseOneClick)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseContentRecipes(benchmark::State& state) {
    const char* configured = std::getenv("MARKSMAN_SOUNDS");
    // The default is a relative path, so it depends on the working directory.
    const std::filesystem::path folder = configured ? configured : "content/sounds";
    std::vector<platform::SoundRecipe> recipes;
    std::error_code error;
    // With the error code, a missing folder yields an empty walk instead of an exception, and the
    // empty check below then reports it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") continue;
        auto parsed = platform::parseRecipeFile(entry.path());
        // Files that fail to parse are left out, so the "sounds" counter tells how many recipes
        // the time covers.
        if (parsed.ok()) recipes.push_back(std::move(parsed.recipe));
    }
    if (recipes.empty()) {
        state.SkipWithError("no recipes found; run from the source folder or set MARKSMAN_SOUNDS");
        return;
    }
    for (auto _ : state) {
        for (const auto& recipe : recipes) benchmark::DoNotOptimize(platform::synthesise(recipe).samples.data());
    }
    state.counters["sounds"] = static_cast<double>(recipes.size());
}
BENCHMARK(BM_SynthesiseContentRecipes)->Unit(benchmark::kMillisecond);

}  // namespace
