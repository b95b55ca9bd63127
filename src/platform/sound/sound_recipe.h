#pragma once
// Sound recipes: how the content describes a sound for the synthesiser. One JSON file per sound
// class under content/sounds/ (<class name>.json); the format is documented in docs/services.md.
//
// An effect is a few layers, each one note of a tone or noise with a pitch sweep, an envelope and
// an optional filter. Music is a loop: layers that play a pattern of notes at a tempo.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { None, Lowpass, Highpass, Bandpass };

struct Envelope {
    double attack = 0.005;  // seconds from 0 to full level
    double decay = 0;       // seconds from full level down to sustain
    double sustain = 1;     // level held after the decay
    double release = 0.01;  // seconds down to 0 at the note's end
};

struct Filter {
    FilterType type = FilterType::None;
    double cutoff = 1000;  // Hz
    double q = 0.707;
};

// One sounding note of a layer, in seconds from the sound's start.
struct RecipeNote {
    double start = 0;
    double duration = 0;
    double frequency = 440;     // Hz at the start
    double frequencyEnd = 440;  // Hz at the end (exponential sweep)
};

struct RecipeLayer {
    Waveform wave = Waveform::Sine;
    double volume = 1;
    double duty = 0.5;  // square waves: the share of the period that is high
    Envelope envelope;
    Filter filter;
    std::vector<RecipeNote> notes;
};

struct SoundRecipe {
    enum class Kind { Effect, Music };

    Kind kind = Kind::Effect;
    double duration = 0;  // seconds; for music the length of one loop
    double volume = 1;
    std::uint32_t seed = 1;  // noise generator
    std::vector<RecipeLayer> layers;
};

// A problem found in a recipe: the file, the place in it (a JSON pointer such as
// "/layers/2/frequency", "" for the whole file) and what is wrong.
struct RecipeError {
    std::string file;
    std::string place;
    std::string message;

    std::string toString() const;  // "file: place: message"
};

struct RecipeParseResult {
    SoundRecipe recipe;
    std::vector<RecipeError> errors;
    bool ok() const { return errors.empty(); }
};

// Limits that keep a broken or hostile recipe from eating memory or time.
struct RecipeLimits {
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
    static constexpr double kMaxEffectSeconds = 30;
    static constexpr double kMaxMusicSeconds = 120;
    static constexpr std::size_t kMaxLayers = 16;
    static constexpr std::size_t kMaxPatternSteps = 1024;
};

// Parses a recipe from JSON; `file` only names it in errors.
RecipeParseResult parseRecipe(const nlohmann::json& document, const std::string& file);
// Reads and parses a recipe file: unreadable, too large or malformed JSON is an error too.
RecipeParseResult parseRecipeFile(const std::filesystem::path& path);
// The text of a recipe file; `file` only labels the errors.
RecipeParseResult parseRecipeText(std::string_view text, const std::string& file);
// Only the errors of a recipe file (the content validator's entry point).
std::vector<RecipeError> validateRecipeFile(const std::filesystem::path& path);

// Frequency of a note name: "A4" is 440 Hz; "C#5", "Bb3"; octaves 0 to 9. False when malformed.
bool noteFrequency(const std::string& name, double& frequency);

}  // namespace platform
