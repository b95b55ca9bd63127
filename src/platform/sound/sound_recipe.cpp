/*
 * Turns recipe JSON into a SoundRecipe together with a list of everything wrong in it. A file goes
 * through a size-limited read, then a nesting-limited JSON parse, then readRecipe(), which walks
 * the root object and its layers. Wrong values are noted and replaced by a fallback so that
 * reading goes on and one run can report many problems. The recipe may therefore be partly filled
 * or hold fallbacks, and callers must look at the errors before using it.
 */
#include "platform/sound/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"
#include "platform/core/printable_text.h"
#include "platform/core/bounded_file.h"

namespace platform {

using nlohmann::json;

namespace {
// A recipe is an object of layers of small objects; anything deeper is not a recipe.
constexpr int kMaxRecipeNesting = 16;
}  // namespace

std::string RecipeError::toString() const {
    // An empty place stands for the document as a whole and prints as "(file)"; other places are
    // paths such as "/layers/0/wave".
    return printableText(file + ": " + (place.empty() ? "(file)" : place) + ": " + message);
}

// Accepts a capital letter, an optional # or b, and one octave digit, and leaves `frequency`
// untouched when it returns false. Semitones count from C and are then measured from A4. For
// "Bb2", B is 11, the flat makes it 10, and (2 - 4) * 12 + 10 - 9 = -23 semitones, about 116.5 Hz.
// "Cb4" gives -1 and so lands on the B below C4.
bool noteFrequency(const std::string& name, double& frequency) {
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3) return false;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitoneOfLetter[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // The length test comes first, so a name such as "C#" fails here before a digit is looked for
    // past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return false;
    const int octave = name[at] - '0';
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    frequency = 440.0 * std::pow(2.0, fromA4 / 12.0);
    return true;
}

namespace {

// Holds references only, to the caller's file name and error list, so both must outlive it and
// every reader that uses it.
struct Problems {
    const std::string& file;
    std::vector<RecipeError>& errors;
    void add(std::string place, std::string message) { errors.push_back({file, std::move(place), std::move(message)}); }
};

// Reads the fields of one JSON object, noting every problem with its place. Keys it was not
// asked about are reported when it goes, so a misspelt key never passes silently.
class ObjectReader {
public:
    ObjectReader(const json& object, std::string place, Problems& problems)
        : object_(object), place_(std::move(place)), problems_(problems) {
        if (!object_.is_object()) problems_.add(place_, "expected an object");
    }
    // Unknown keys are reported on destruction, so every key an object may have must be asked for
    // before its reader goes, even on paths that return early. A value that is not an object has
    // no keys to check and was already noted by the constructor.
    ~ObjectReader() {
        if (!valid()) return;
        for (const auto& item : object_.items()) {
            if (std::find(known_.begin(), known_.end(), item.key()) == known_.end()) problems_.add(at(item.key()), "unknown key");
        }
    }
    // A copy would report the same unknown keys a second time when it was destroyed.
    ObjectReader(const ObjectReader&) = delete;
    ObjectReader& operator=(const ObjectReader&) = delete;

    bool valid() const { return object_.is_object(); }
    bool has(const std::string& key) {
        // Noted even when the key is absent. Asking is what makes a key known, so number() and
        // string() need no step of their own for it.
        known_.push_back(key);
        return valid() && object_.contains(key);
    }
    std::string at(const std::string& key) const { return place_ + "/" + key; }
    // Call only after has() returned true for the key: the JSON library's at() throws when the key
    // is absent or the value is not an object.
    const json& get(const std::string& key) const { return object_.at(key); }
    Problems& problems() { return problems_; }

    // A number in [min, max], or the fallback when absent or wrong.
    double number(const std::string& key, double fallback, double min, double max) {
        if (!has(key)) return fallback;
        const json& v = object_.at(key);
        if (!v.is_number()) {
            problems_.add(at(key), "expected a number");
            return fallback;
        }
        const double d = v.get<double>();
        // Written as a negated range test so that NaN, which fails both comparisons, is rejected
        // too. The fallback is not checked against the range, which lets callers pass a value
        // outside it, such as a duration of 0.
        if (!(d >= min && d <= max)) {
            std::ostringstream message;
            message << "must be from " << min << " to " << max;
            problems_.add(at(key), message.str());
            return fallback;
        }
        return d;
    }
    // A string, or "" when absent or wrong.
    std::string string(const std::string& key) {
        if (!has(key)) return "";
        const json& v = object_.at(key);
        if (!v.is_string()) {
            problems_.add(at(key), "expected a string");
            return "";
        }
        return v.get<std::string>();
    }

private:
    const json& object_;
    std::string place_;
    Problems& problems_;
    std::vector<std::string> known_;
};

constexpr double kMinFrequency = 1;
constexpr double kMaxFrequency = 20000;

// Tones default to A4; noise to a new value nearly every sample (white noise).
double defaultFrequency(Waveform wave) { return wave == Waveform::Noise ? kMaxFrequency : 440; }

Waveform readWave(ObjectReader& layer) {
    // Asked separately because string() returns "" for an absent key as well as for one of the
    // wrong type, and only the absent one should be called missing.
    const bool present = layer.has("wave");
    const std::string wave = layer.string("wave");
    if (wave == "sine") return Waveform::Sine;
    if (wave == "square") return Waveform::Square;
    if (wave == "saw") return Waveform::Saw;
    if (wave == "triangle") return Waveform::Triangle;
    if (wave == "noise") return Waveform::Noise;
    if (!present) layer.problems().add(layer.at("wave"), "missing: sine, square, saw, triangle or noise");
    else if (!wave.empty()) layer.problems().add(layer.at("wave"), "unknown wave \"" + wave + "\"; expected sine, square, saw, triangle or noise");
    // Only lets the rest of the layer be read after a problem.
    return Waveform::Sine;
}

Envelope readEnvelope(ObjectReader& layer) {
    Envelope e;
    if (!layer.has("envelope")) return e;
    // The nested reader shares the layer's problem list and extends its place, giving for example
    // "/layers/0/envelope/attack". If the value is not an object, the constructor notes it once
    // and every field keeps its default.
    ObjectReader reader(layer.get("envelope"), layer.at("envelope"), layer.problems());
    e.attack = reader.number("attack", e.attack, 0, 60);
    e.decay = reader.number("decay", e.decay, 0, 60);
    e.sustain = reader.number("sustain", e.sustain, 0, 1);
    e.release = reader.number("release", e.release, 0, 60);
    return e;
}

Filter readFilter(ObjectReader& layer) {
    Filter f;
    if (!layer.has("filter")) return f;
    ObjectReader reader(layer.get("filter"), layer.at("filter"), layer.problems());
    const bool present = reader.has("type");
    const std::string type = reader.string("type");
    if (type == "lowpass") f.type = FilterType::Lowpass;
    else if (type == "highpass") f.type = FilterType::Highpass;
    else if (type == "bandpass") f.type = FilterType::Bandpass;
    else if (!present) layer.problems().add(reader.at("type"), "missing: lowpass, highpass or bandpass");
    else if (!type.empty()) layer.problems().add(reader.at("type"), "unknown filter \"" + type + "\"; expected lowpass, highpass or bandpass");
    // Read even when the type was wrong, so that faults in these fields show up in the same run
    // and the keys are not reported as unknown.
    f.cutoff = reader.number("cutoff", f.cutoff, 10, 10000);
    f.q = reader.number("q", f.q, 0.1, 20);
    return f;
}

// Effect layer: one note from `start` for `duration` seconds, sweeping its pitch.
void readEffectNote(ObjectReader& layer, RecipeLayer& out, double soundDuration) {
    RecipeNote note;
    note.frequency = layer.number("frequency", defaultFrequency(out.wave), kMinFrequency, kMaxFrequency);
    // Falls back to the starting frequency, so a layer without this key holds one pitch.
    note.frequencyEnd = layer.number("frequencyEnd", note.frequency, kMinFrequency, kMaxFrequency);
    note.start = layer.number("start", 0, 0, RecipeLimits::kMaxEffectSeconds);
    // By default the note fills what is left: in a 2 s sound, a start of 0.5 gives 1.5 s. The max
    // keeps a start beyond the end from giving a negative length.
    note.duration = layer.number("duration", std::max(0.0, soundDuration - note.start), 0.001, RecipeLimits::kMaxEffectSeconds);
    // The small allowance absorbs rounding: 0.1 + 0.2 comes out slightly above 0.3 in doubles and
    // would otherwise be refused.
    if (note.start + note.duration > soundDuration + 1e-9) {
        layer.problems().add(layer.at("duration"), "the layer ends after the sound's duration");
    }
    out.notes.push_back(note);
}

// Music layer: a pattern of steps separated by blanks: a note name ("C4", "F#3", "Bb2") starts a
// note, "x" starts one at the layer's frequency, "-" holds the note before, "." is a rest.
// Returns the number of steps.
std::size_t readPattern(ObjectReader& layer, RecipeLayer& out, double stepSeconds) {
    // This and the gate are read before the pattern is checked, so that the early return below
    // does not leave them to be reported as unknown keys.
    const double hitFrequency = layer.number("frequency", defaultFrequency(out.wave), kMinFrequency, kMaxFrequency);
    const double gate = layer.number("gate", 0.9, 0.05, 1);
    if (!layer.has("pattern")) {
        layer.problems().add(layer.at("pattern"), "missing: music layers play a pattern");
        return 0;
    }
    const std::string pattern = layer.string("pattern");
    std::istringstream tokens(pattern);
    std::string token;
    std::size_t step = 0;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // An index rather than a pointer, because push_back can move the notes.
    std::size_t open = kNone;  // the note a "-" extends
    while (tokens >> token) {
        if (step >= RecipeLimits::kMaxPatternSteps) {
            layer.problems().add(layer.at("pattern"), "more than " + std::to_string(RecipeLimits::kMaxPatternSteps) + " steps");
            return step;
        }
        if (token == ".") {
            // A rest closes the note, so a "-" straight after it extends nothing and passes as one
            // more silent step.
            open = kNone;
        } else if (token == "-") {
            // Adds a whole step, not a gated one, so the gap before the next note stays the same.
            // With 0.25 s steps and a gate of 0.9, "C4 -" sounds for 0.225 + 0.25 = 0.475 s.
            if (open != kNone) out.notes[open].duration += stepSeconds;
        } else {
            double frequency = hitFrequency;
            if (token != "x" && !noteFrequency(token, frequency)) {
                layer.problems().add(layer.at("pattern"), "step " + std::to_string(step + 1) + ": \"" + token +
                                                             "\" is not a note (C4, F#3, Bb2), x, - or .");
                open = kNone;
                // A bad token still takes up its step, so later notes keep their times and later
                // messages their step numbers.
                ++step;
                continue;
            }
            // The start comes from the step count, not from a running sum, so rounding does not
            // build up along the pattern. Start and end frequency are equal because pattern notes
            // do not sweep.
            out.notes.push_back({step * stepSeconds, stepSeconds * gate, frequency, frequency});
            open = out.notes.size() - 1;
        }
        ++step;
    }
    if (step == 0) layer.problems().add(layer.at("pattern"), "empty pattern");
    return step;
}

}  // namespace

namespace {

// The readers report unknown keys when they go, so they live in this scope only.
void readRecipe(const json& document, Problems& problems, SoundRecipe& recipe) {
    ObjectReader root(document, "", problems);
    if (!root.valid()) return;

    const bool kindPresent = root.has("kind");
    const std::string kind = root.string("kind");
    if (kind == "music") recipe.kind = SoundRecipe::Kind::Music;
    else if (kindPresent && kind != "effect" && !kind.empty()) problems.add("/kind", "unknown kind \"" + kind + "\"; expected effect or music");
    const bool music = recipe.kind == SoundRecipe::Kind::Music;

    recipe.volume = root.number("volume", 1, 0, 4);
    // The upper limit is the largest 32-bit unsigned value, so the cast cannot overflow; a
    // fraction is cut off, making 3.7 a seed of 3.
    recipe.seed = static_cast<std::uint32_t>(root.number("seed", 1, 0, 4294967295.0));
    double stepSeconds = 0;
    if (music) {
        if (!root.has("tempo")) problems.add("/tempo", "missing: music needs a tempo in beats per minute");
        const double tempo = root.number("tempo", 120, 20, 400);
        // The step is given in beats: 0.5 beats at 120 beats per minute is 0.5 * 60 / 120 = 0.25
        // s. The lower limit on the tempo keeps the divisor away from zero.
        stepSeconds = root.number("step", 0.5, 0.0625, 16) * 60.0 / tempo;
        // Asking for the key also marks it as known, so music with a duration gets this message
        // and not "unknown key" as well.
        if (root.has("duration")) problems.add("/duration", "music takes its length from its patterns");
    } else {
        if (!root.has("duration")) problems.add("/duration", "missing: an effect needs a duration in seconds");
        recipe.duration = root.number("duration", 0, 0.001, RecipeLimits::kMaxEffectSeconds);
    }

    // The order of the tests matters: get() may run only once has() has found the key.
    if (!root.has("layers") || !root.get("layers").is_array() || root.get("layers").empty()) {
        problems.add("/layers", "expected a list of one or more layers");
        return;
    }
    const json& layers = root.get("layers");
    // Checked before any layer is read, so an oversized list costs no further work and adds a
    // single error.
    if (layers.size() > RecipeLimits::kMaxLayers) {
        problems.add("/layers", "more than " + std::to_string(RecipeLimits::kMaxLayers) + " layers");
        return;
    }
    std::size_t longestPattern = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        ObjectReader layer(layers[i], "/layers/" + std::to_string(i), problems);
        // The reader has already noted the problem. Skipped layers leave no gap, so positions in
        // recipe.layers can differ from those in the document.
        if (!layer.valid()) continue;
        RecipeLayer out;
        out.wave = readWave(layer);
        out.volume = layer.number("volume", 1, 0, 4);
        out.duty = layer.number("duty", 0.5, 0.01, 0.99);
        out.envelope = readEnvelope(layer);
        out.filter = readFilter(layer);
        if (music) longestPattern = std::max(longestPattern, readPattern(layer, out, stepSeconds));
        else readEffectNote(layer, out, recipe.duration);
        recipe.layers.push_back(std::move(out));
    }
    if (music) {
        // The longest layer sets the length of the loop: patterns of 16 and 8 steps of 0.25 s give
        // 4 s. Trailing rests count, since steps are counted and not notes.
        recipe.duration = longestPattern * stepSeconds;
        if (recipe.duration > RecipeLimits::kMaxMusicSeconds) {
            problems.add("/layers", "the loop is longer than " + std::to_string(static_cast<int>(RecipeLimits::kMaxMusicSeconds)) + " seconds");
        }
    }
}

}  // namespace

// `problems` refers to the error list inside `result`, so everything noted during the read is
// already in the value returned.
RecipeParseResult parseRecipe(const json& document, const std::string& file) {
    RecipeParseResult result;
    Problems problems{file, result.errors};
    readRecipe(document, problems, result.recipe);
    return result;
}

RecipeParseResult parseRecipeFile(const std::filesystem::path& path) {
    const BoundedFileRead read = readBoundedFile(path, RecipeLimits::kMaxFileBytes);
    if (!read.ok()) {
        RecipeParseResult result;
        result.errors.push_back({path.string(), "", read.error});
        return result;
    }
    return parseRecipeText(read.text, path.string());
}

RecipeParseResult parseRecipeText(std::string_view text, const std::string& file) {
    RecipeParseResult result;
    // Repeated here because text can arrive without going through parseRecipeFile(); it is tested
    // before any parsing is done.
    if (text.size() > RecipeLimits::kMaxFileBytes) {
        result.errors.push_back({file, "", "larger than " + std::to_string(RecipeLimits::kMaxFileBytes) + " bytes"});
        return result;
    }
    json document;
    // Text that cannot be parsed, or nests too deeply, yields this one error and a default recipe,
    // as there is no document to read fields from.
    if (auto error = readJson(text, document, kMaxRecipeNesting)) {
        result.errors.push_back({file, error->place(), error->message});
        return result;
    }
    return parseRecipe(document, file);
}

// Does a full parse and drops the recipe, so it reports exactly what loading the file would; an
// empty list means no problem was found.
std::vector<RecipeError> validateRecipeFile(const std::filesystem::path& path) {
    return parseRecipeFile(path).errors;
}

}  // namespace platform
