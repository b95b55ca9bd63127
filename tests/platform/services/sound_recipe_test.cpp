/*
 * Feeds recipes to the parser, the file validator and the synthesiser, and checks both the faults
 * they report and the sound they give. Inline recipes go through json::parse and then parseRecipe,
 * so they exercise the recipe rules on well-formed JSON, while the file tests call
 * validateRecipeFile, which also has to report reading and syntax faults. Accepted recipes go on
 * to synthesise, whose samples are measured for length, level and pitch.
 */
#include "platform/sound/sound_recipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/sound/sound_synthesiser.h"
#include "temp_directory.h"

using namespace platform;
using nlohmann::json;
using services_test::TempDirectory;

namespace {

// The place must match exactly but the message need only contain the fragment. Further errors are
// ignored, so a row still passes when its recipe breaks several rules.
bool hasError(const RecipeParseResult& result, const std::string& place, const std::string& fragment) {
    return std::any_of(result.errors.begin(), result.errors.end(), [&](const RecipeError& e) {
        return e.place == place && e.message.find(fragment) != std::string::npos;
    });
}

std::string describe(const RecipeParseResult& result) {
    std::string text;
    for (const RecipeError& e : result.errors) text += e.toString() + "\n";
    return text;
}

TEST(SoundRecipe, EachFaultIsReportedWithItsPlace) {
    struct Row {
        const char* recipe;
        const char* place;
        const char* fragment;
    };
    // Places are JSON pointers with layers counted from 0, and the empty place is the document
    // itself. A layer from 0.5 lasting 0.6 ends at 1.1, past the duration of 1. In "C4 H4 ." the
    // bad note is step 2, as steps count from 1.
    const Row rows[] = {
        {R"([])", "", "expected an object"},
        {R"({"layers": [{"wave": "sine"}]})", "/duration", "missing"},
        {R"({"duration": 0, "layers": [{"wave": "sine"}]})", "/duration", "must be from"},
        {R"({"duration": 1, "layers": []})", "/layers", "one or more"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "frequency": "high"}]})", "/layers/0/frequency", "expected a number"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "frequency": 30000}]})", "/layers/0/frequency", "must be from"},
        {R"({"duration": 1, "layers": [{"wave": "sine"}, {"wave": "organ"}]})", "/layers/1/wave", "unknown wave"},
        {R"({"duration": 1, "layers": [{"frequency": 300}]})", "/layers/0/wave", "missing"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "volum": 1}]})", "/layers/0/volum", "unknown key"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "start": 0.5, "duration": 0.6}]})", "/layers/0/duration", "ends after"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "envelope": {"sustain": 2}}]})", "/layers/0/envelope/sustain", "must be from"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "filter": {"type": "comb"}}]})", "/layers/0/filter/type", "unknown filter"},
        {R"({"duration": 1, "layers": [{"wave": "sine", "pattern": "C4"}]})", "/layers/0/pattern", "unknown key"},
        {R"({"kind": "song", "duration": 1, "layers": [{"wave": "sine"}]})", "/kind", "unknown kind"},
        {R"({"kind": "music", "layers": [{"wave": "sine", "pattern": "C4"}]})", "/tempo", "missing"},
        {R"({"kind": "music", "tempo": 120, "layers": [{"wave": "sine", "pattern": "C4 H4 ."}]})", "/layers/0/pattern", "step 2"},
        {R"({"kind": "music", "tempo": 120, "layers": [{"wave": "sine", "pattern": "  "}]})", "/layers/0/pattern", "empty"},
        {R"({"kind": "music", "tempo": 120, "layers": [{"wave": "sine"}]})", "/layers/0/pattern", "missing"},
        {R"({"kind": "music", "tempo": 120, "duration": 3, "layers": [{"wave": "sine", "pattern": "C4"}]})", "/duration", "patterns"},
    };
    for (const Row& row : rows) {
        const RecipeParseResult result = parseRecipe(json::parse(row.recipe), "x.json");
        EXPECT_TRUE(hasError(result, row.place, row.fragment)) << row.recipe << "\n got: " << describe(result);
        for (const RecipeError& e : result.errors) EXPECT_EQ(e.file, "x.json");
    }
}

TEST(SoundRecipe, AMusicPatternBecomesTimedNotes) {
    // 120 beats a minute, half a beat a step: 0.25 s a step.
    const auto result = parseRecipe(json::parse(R"({"kind": "music", "tempo": 120, "step": 0.5,
        "layers": [{"wave": "square", "gate": 0.5, "pattern": "A4 - . x C#5 Bb3"}]})"), "m.json");
    ASSERT_TRUE(result.ok()) << describe(result);
    EXPECT_DOUBLE_EQ(result.recipe.duration, 1.5);
    const auto& notes = result.recipe.layers.at(0).notes;
    // Six steps give four notes: A4, x, C#5 and Bb3 start one each, while - lengthens the note
    // before it and . is a rest. The steps still fill 6 * 0.25 = 1.5 s.
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_DOUBLE_EQ(notes[0].start, 0);
    EXPECT_DOUBLE_EQ(notes[0].duration, 0.125 + 0.25) << "gate of the first step, then held one step";
    EXPECT_DOUBLE_EQ(notes[0].frequency, 440);
    // The x is the fourth step, so it starts after 3 * 0.25 s, the rest included.
    EXPECT_DOUBLE_EQ(notes[1].start, 0.75);
    EXPECT_DOUBLE_EQ(notes[1].frequency, 440) << "x plays the layer's frequency";
    // Equal temperament from A4: C#5 is four semitones up, 440 * 2^(4/12), and Bb3 eleven down,
    // 440 * 2^(-11/12).
    EXPECT_NEAR(notes[2].frequency, 554.365, 0.001);
    EXPECT_NEAR(notes[3].frequency, 233.082, 0.001);
}

TEST(SoundRecipe, NoteNames) {
    struct Row {
        const char* name;
        bool ok;
        double hz;
    };
    // The accepted rows have a capital letter, an optional # or b and one octave digit. A44 has a
    // digit too many and C# has none. The hz of a rejected row is not compared.
    const Row rows[] = {{"A4", true, 440},    {"A0", true, 27.5},   {"C4", true, 261.626}, {"F#3", true, 184.997},
                        {"Bb2", true, 116.541}, {"H4", false, 0},   {"A", false, 0},       {"A44", false, 0},
                        {"a4", false, 0},     {"C#", false, 0}};
    for (const Row& row : rows) {
        double hz = 0;
        EXPECT_EQ(noteFrequency(row.name, hz), row.ok) << row.name;
        if (row.ok) {
            EXPECT_NEAR(hz, row.hz, 0.001) << row.name;
        }
    }
}

TEST(SoundRecipe, FileProblemsNameTheFile) {
    TempDirectory dir;
    // Lines and columns count from 1. An unexpected end is placed one past the last character, the
    // overflow at the number's last digit and a repeated key at its opening quote. In the nesting
    // case the object is level 1 and the brackets start at column 12, so level 17 is the sixteenth
    // bracket, at column 27. The escaped spelling counts as a repeat because keys are compared
    // after decoding.
    struct Case {
        const char* why;
        std::string text;
        std::string place;
        std::string message;
    } cases[] = {
        {"unexpected end", "{\"duration\": 1,\n \"layers\": [", "line 2, column 13",
         "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        {"a number beyond a double's range is an error, not an abort", "{\"duration\": 1e400}", "line 1, column 18",
         "number overflow parsing '1e400'"},
        {"invalid bytes are escaped, not echoed", "{\"duration\": \xff\x01}", "line 1, column 14",
         "syntax error while parsing value - invalid literal; last read: '\"duration\": \\xff'"},
        {"nesting far beyond a recipe", "{\"layers\": " + std::string(100000, '['), "line 1, column 27",
         "nested deeper than 16 levels"},
        // Either value could be the one meant: the file is refused, not read with one of them.
        {"a key given twice", "{\"volume\": 1, \"duration\": 1,\n \"volume\": 2, \"layers\": [{\"wave\": \"sine\"}]}",
         "line 2, column 2", "key \"volume\" given twice in one object"},
        {"a key given twice, spelt with an escape",
         "{\"duration\": 1, \"layers\": [{\"wave\": \"sine\", \"volume\": 1, \"vol\\u0075me\": 0}]}",
         "line 1, column 58", "key \"volume\" given twice in one object"},
    };
    for (const Case& c : cases) {
        dir.write("broken.json", c.text);
        auto errors = validateRecipeFile(dir.path() / "broken.json");
        // Each of these files must give a single error. ASSERT ends the test here on an empty
        // list, before errors[0] is touched.
        ASSERT_EQ(errors.size(), 1u) << c.why;
        EXPECT_EQ(errors[0].file, (dir.path() / "broken.json").string());
        EXPECT_EQ(errors[0].place, c.place) << c.why;
        EXPECT_EQ(errors[0].message, c.message) << c.why;
    }

    auto errors = validateRecipeFile(dir.path() / "missing.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("cannot read"), std::string::npos);

    // A file that opens but fails on reading (an I/O error) is refused like a bad one.
    std::filesystem::create_symlink("/proc/self/mem", dir.path() / "unreadable.json");
    // On Linux this file opens, but its first address is not mapped, so the read fails with EIO.
    // Assigning to the variable declared above keeps the result usable after the macro.
    ASSERT_NO_THROW(errors = validateRecipeFile(dir.path() / "unreadable.json"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, (dir.path() / "unreadable.json").string());
    EXPECT_EQ(errors[0].message, "cannot read: Input/output error");

    // One byte over the limit and nothing but spaces: the message must speak of size, though the
    // text would fail as JSON too.
    dir.write("huge.json", std::string(RecipeLimits::kMaxFileBytes + 1, ' '));
    errors = validateRecipeFile(dir.path() / "huge.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("larger than"), std::string::npos);
}

TEST(SoundRecipe, TheContentRecipesAreValid) {
    const std::filesystem::path folder = std::filesystem::path(MARKSMAN_SOURCE_DIR) / "content" / "sounds";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++checked;
        for (const RecipeError& e : validateRecipeFile(entry.path())) ADD_FAILURE() << e.toString();
    }
    // A folder without recipes would otherwise pass unnoticed. A missing folder throws when the
    // iterator is made.
    EXPECT_GT(checked, 0);
}

TEST(SoundSynthesiser, ASweptToneIsTheRightLengthBoundedAndRepeatable) {
    const auto result = parseRecipe(json::parse(R"({"duration": 0.5, "volume": 3, "layers": [
        {"wave": "saw", "frequency": 880, "frequencyEnd": 110, "start": 0.1, "duration": 0.2,
         "envelope": {"attack": 0.01, "release": 0.05}, "filter": {"type": "lowpass", "cutoff": 3000}},
        {"wave": "noise", "start": 0.3, "volume": 0.5}]})"), "t.json");
    ASSERT_TRUE(result.ok()) << describe(result);
    const SoundData first = synthesise(result.recipe);
    const SoundData again = synthesise(result.recipe);
    EXPECT_EQ(first.samples.size(), static_cast<std::size_t>(0.5 * SoundData::kSampleRate));
    // Noise has to repeat as well, so synthesis must not depend on state left over from the
    // previous call.
    EXPECT_EQ(first.samples, again.samples);
    // Samples are compared as int, so the magnitude of -32768 is 32768 without overflow and would
    // fail the limit below.
    const auto loudest = std::max_element(first.samples.begin(), first.samples.end(),
                                          [](int a, int b) { return std::abs(a) < std::abs(b); });
    EXPECT_LE(std::abs(*loudest), 32767) << "volume 3 is clamped at the output";
    // Above half of full scale, so the limit is not met merely by a faint or silent result.
    EXPECT_GT(std::abs(*loudest), 16384);
    // Silent before the first layer starts.
    const auto startOfTone = static_cast<std::size_t>(0.1 * SoundData::kSampleRate);
    EXPECT_TRUE(std::all_of(first.samples.begin(), first.samples.begin() + startOfTone, [](std::int16_t s) { return s == 0; }));
}

TEST(SoundSynthesiser, AToneHasItsPitch) {
    const auto result = parseRecipe(json::parse(R"({"duration": 1, "layers": [{"wave": "square", "frequency": 441,
        "envelope": {"attack": 0, "release": 0}}]})"), "p.json");
    ASSERT_TRUE(result.ok()) << describe(result);
    const SoundData data = synthesise(result.recipe);
    int risingEdges = 0;
    // One second of sound makes the count equal the pitch in hertz. The opening edge has no
    // negative sample before it and so may go uncounted, which the tolerance of 1 allows.
    for (std::size_t i = 1; i < data.samples.size(); ++i) risingEdges += data.samples[i - 1] < 0 && data.samples[i] > 0;
    EXPECT_NEAR(risingEdges, 441, 1);
}

}  // namespace
