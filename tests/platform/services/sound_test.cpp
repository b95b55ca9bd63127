/*
 * Plays sounds through the mixer on a virtual clock and reads back from a recorder what was
 * started, changed, stopped or completed. The fixture writes two recipes, points the library at
 * them and captures trace lines, so a test can also check what was reported. Library, clock and
 * mixer are shared by the whole process, which is why each test starts by resetting them. A test
 * moves time with advanceTo, which then updates the mixer so that channels due to end do so.
 */
#include "platform/sound/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/trace.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "support/trace_capture.h"
#include "temp_directory.h"

using namespace platform;
using services_test::TempDirectory;

namespace {

// 0.4 s and 1 s effects.
constexpr const char* kShortRecipe = R"({"duration": 0.4, "layers": [{"wave": "square", "frequency": 440}]})";
constexpr const char* kLongRecipe = R"({"duration": 1, "layers": [{"wave": "noise"}]})";

class SoundTest : public ::testing::Test {
protected:
    // The order matters: the recipes exist before the library is pointed at them, and the records
    // are cleared after the global transform is reset, because that reset is recorded too and
    // tests read the first GlobalTransform record as their own. Trace capture starts last, leaving
    // out lines from the setup.
    void SetUp() override {
        recipes.write("shortSound.json", kShortRecipe);
        recipes.write("longSound.json", kLongRecipe);
        SoundLibrary::instance().setDirectory(recipes.path());
        Clock::instance().setMode(Clock::Mode::Virtual);
        Clock::instance().reset();
        recorder = &SoundMixer::useRecorder();
        SoundMixer::setSoundTransform(make<SoundTransform>());
        recorder->clearRecords();
        trace.emplace();
    }
    // Channels still looping would otherwise keep their places in the shared mixer and reach the
    // next test. The library is turned away from this test's own directory before the fixture
    // goes.
    void TearDown() override {
        SoundMixer::stopAll();
        SoundMixer::setSoundTransform(make<SoundTransform>());
        trace.reset();
        SoundLibrary::instance().setDirectory("content/sounds");
    }
    // Takes an absolute time and advances by the difference: from 250, advanceTo(350) moves 100
    // ms. The time must not lie before now, or the step is negative.
    void advanceTo(double ms) {
        Clock::instance().advance(ms - Clock::instance().now());
        SoundMixer::update();
    }
    // Counts soundComplete on a channel.
    Listener counter(int& count) {
        // The listener holds a reference, so the count must outlive any update that can complete
        // the channel.
        return Listener([&count](Event&) { ++count; }, &count);
    }

    TempDirectory recipes;
    SoundRecorder* recorder = nullptr;
    // Optional so that capture begins and ends within SetUp and TearDown, not with the fixture
    // object's lifetime.
    std::optional<test_support::TraceCapture> trace;
};

TEST_F(SoundTest, PlaysEndWhenTheMixerRunsOutOfChannels) {
    auto sound = make<Sound>("longSound");
    std::vector<Ref<SoundChannel>> channels;
    for (int i = 0; i < SoundMixer::kMaxChannels; ++i) {
        channels.push_back(sound->play(0, Sound::kLoopForever));
        ASSERT_TRUE(channels.back()) << "channel " << i;
    }
    EXPECT_FALSE(sound->play()) << "no channel left: null";
    EXPECT_EQ(recorder->plays("longSound").size(), static_cast<std::size_t>(SoundMixer::kMaxChannels));
    // A channel from the middle, so a freed place must be found wherever it lies.
    channels[5]->stop();
    EXPECT_TRUE(sound->play()) << "a stopped channel frees its place";
}

TEST_F(SoundTest, TheRecorderSeesWhatIsHeardAfterClampingAndTheGlobalTransform) {
    struct Row {
        double volume, pan, globalVolume;
        double heardVolume, heardPan;
        const char* why;
    };
    // Heard volume is the asked volume, raised to 0 if below, times the global one: 0.6 * 0.5 =
    // 0.3. Pan is held within -1 to 1 and is kept even when the sound is muted.
    const Row rows[] = {
        {0.9, 0, 1, 0.9, 0, "plain"},
        {1.3, 0, 1, 1.3, 0, "above 1 amplifies"},
        {-0.05, 0, 1, 0, 0, "below 0 is silence"},
        {0.5, 2, 1, 0.5, 1, "pan clamped right"},
        {0.5, -1.5, 1, 0.5, -1, "pan clamped left"},
        {0.7, 0.25, 0, 0, 0.25, "muted globally"},
        {0.6, 0, 0.5, 0.3, 0, "global multiplier"},
        {std::nan(""), std::nan(""), 1, 0, 0, "NaN is silent and centred"},
    };
    auto sound = make<Sound>("shortSound");
    for (const Row& row : rows) {
        SoundMixer::setSoundTransform(make<SoundTransform>(row.globalVolume, 0));
        // Cleared for each row, so that at(0) below is this row's play and not the first row's.
        recorder->clearRecords();
        auto channel = sound->play(0, 0, make<SoundTransform>(row.volume, row.pan));
        ASSERT_TRUE(channel);
        const SoundRecord play = recorder->plays("shortSound").at(0);
        EXPECT_DOUBLE_EQ(play.heardVolume, row.heardVolume) << row.why;
        EXPECT_DOUBLE_EQ(play.heardPan, row.heardPan) << row.why;
        // NaN is unequal to itself, so the asked volume cannot be compared in that row.
        if (!std::isnan(row.volume)) {
            EXPECT_DOUBLE_EQ(play.volume, row.volume) << row.why << ": the asked volume is kept too";
        }
        channel->stop();
    }
}

TEST_F(SoundTest, AssigningATransformCopiesItAndIsRecorded) {
    auto transform = make<SoundTransform>(0, 0);
    auto channel = make<Sound>("longSound")->play(0, Sound::kLoopForever, transform);
    transform->setProperty("volume", Value(0.5));  // as a tween writes it
    EXPECT_EQ(channel->soundTransform()->volume(), 0) << "not heard until assigned";
    channel->setSoundTransform(transform);
    transform->setVolume(0.8);
    EXPECT_EQ(channel->soundTransform()->volume(), 0.5);
    const auto changes = recorder->recordsOf(SoundRecord::Kind::Transform, "longSound");
    // Only the assignment counts as a change. Starting the play and writing to the caller's
    // transform, before or after, add no Transform record.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].heardVolume, 0.5);
    EXPECT_EQ(changes[0].channel, channel->serial());
    EXPECT_THROW(channel->setSoundTransform(nullptr), TypeError);
}

TEST_F(SoundTest, TheGlobalTransformReachesEveryPlayingChannel) {
    auto channel = make<Sound>("longSound")->play(0, Sound::kLoopForever, make<SoundTransform>(0.7, 0));
    SoundMixer::setSoundTransform(make<SoundTransform>(0, 0));
    auto transforms = recorder->recordsOf(SoundRecord::Kind::Transform);
    // One global change gives one record for the one playing channel. Its own volume stays 0.7
    // while the heard volume is 0.7 * 0, which is how unmuting can restore 0.7 later.
    ASSERT_EQ(transforms.size(), 1u);
    EXPECT_EQ(transforms[0].heardVolume, 0);
    EXPECT_EQ(transforms[0].volume, 0.7);
    EXPECT_EQ(recorder->recordsOf(SoundRecord::Kind::GlobalTransform).at(0).volume, 0);
    EXPECT_EQ(SoundMixer::soundTransform()->volume(), 0);
    EXPECT_THROW(SoundMixer::setSoundTransform(nullptr), TypeError);
    SoundMixer::setSoundTransform(make<SoundTransform>(1, 0));
    const auto playing = recorder->playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].sound, "longSound");
    EXPECT_EQ(playing[0].channel, channel->serial());
    EXPECT_EQ(playing[0].heardVolume, 0.7) << "unmuted again";
}

TEST_F(SoundTest, SoundCompleteComesOnTheVirtualClockEvenForAChannelNobodyHolds) {
    int completions = 0;
    auto sound = make<Sound>("shortSound");
    EXPECT_DOUBLE_EQ(sound->length(), 400);
    {
        // Two plays of 400 ms end at 800 ms, so the channel must still be playing at 799.
        auto channel = sound->play(0, 2);
        channel->addEventListener(Event::SOUND_COMPLETE, counter(completions));
    }  // nobody holds the channel now
    advanceTo(799);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(SoundMixer::playingCount(), 1u);
    advanceTo(800);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
    EXPECT_EQ(recorder->recordsOf(SoundRecord::Kind::Complete, "shortSound").size(), 1u);
    EXPECT_TRUE(recorder->playing().empty());
    advanceTo(2000);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundTest, StoppedAndEndlessChannelsNeverComplete) {
    int completions = 0;
    auto sound = make<Sound>("shortSound");
    auto stopped = sound->play();
    auto endless = sound->play(0, Sound::kLoopForever);
    stopped->addEventListener(Event::SOUND_COMPLETE, counter(completions));
    endless->addEventListener(Event::SOUND_COMPLETE, counter(completions));
    advanceTo(100);
    stopped->stop();
    // The second stop does nothing: a single Stop record is expected below, counted before stopAll
    // ends the endless channel.
    stopped->stop();
    advanceTo(1000000);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(endless->playing());
    EXPECT_EQ(recorder->recordsOf(SoundRecord::Kind::Stop).size(), 1u);
    SoundMixer::stopAll();
    EXPECT_FALSE(endless->playing());
    EXPECT_EQ(SoundMixer::playingCount(), 0u);
}

TEST_F(SoundTest, PositionFollowsTheClockAndLoopsBackToTheStartTime) {
    auto sound = make<Sound>("shortSound");
    // Starting at 100 of 400 ms, each pass lasts 300 ms. At 250 the position is 100 + 250 = 350;
    // at 350 the second pass is 50 ms old, giving 150.
    auto channel = sound->play(100, 3);
    EXPECT_EQ(recorder->plays("shortSound").at(0).startTime, 100);
    EXPECT_EQ(recorder->plays("shortSound").at(0).loops, 3);
    advanceTo(250);
    EXPECT_DOUBLE_EQ(channel->position(), 350);
    advanceTo(350);
    EXPECT_DOUBLE_EQ(channel->position(), 150) << "the second play starts again at 100 ms";
    EXPECT_DOUBLE_EQ(channel->getProperty("position").toNumber(), 150);
    channel->stop();
    advanceTo(390);
    EXPECT_DOUBLE_EQ(channel->position(), 150) << "a stopped channel keeps its position";
}

TEST_F(SoundTest, ASoundWithoutARecipeIsSilentAndEndsAtOnce) {
    int completions = 0;
    auto sound = make<Sound>("noSuchSound");
    EXPECT_EQ(sound->length(), 0);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    channel->addEventListener(Event::SOUND_COMPLETE, counter(completions));
    // The clock has not moved: a sound of length 0 completes at the next update, not inside play,
    // which leaves time to add the listener.
    SoundMixer::update();
    EXPECT_EQ(completions, 1);
    const bool traced = trace->contains("noSuchSound");
    EXPECT_TRUE(traced);
}

// A recipe is read when the sound's length or samples are first needed, not when the sound is
// made; what it then gives (length, silence, trace lines) is what reading the file at once gives.
TEST_F(SoundTest, ARecipeReadOnFirstNeedGivesWhatReadingItAtOnceGives) {
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"sound", kShortRecipe},
        {"unknown key", R"({"duration": 0.4, "colour": 2, "layers": [{"wave": "square"}]})"},
        {"bad syntax", R"({"duration": 0.4, "layers": [)"},
        {"too long", R"({"duration": 3600, "layers": [{"wave": "sine"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recipes.write("lazySound.json", c.text);
        // The cases share one file name, so the directory is set again after each write to have
        // the new text read instead of the previous case's result.
        SoundLibrary::instance().setDirectory(recipes.path());
        const RecipeParseResult atOnce = parseRecipeFile(recipes.path() / "lazySound.json");
        // One line for each parse error in order, then a closing line if the recipe is broken. A
        // valid recipe leaves the list empty.
        std::vector<std::string> expectedTraces;
        for (const RecipeError& e : atOnce.errors) expectedTraces.push_back("[sound] " + e.toString());
        if (!atOnce.ok()) expectedTraces.push_back("[sound] sound \"lazySound\" is silent: its recipe is broken");

        trace->clear();
        auto sound = make<Sound>("lazySound");
        EXPECT_TRUE(trace->lines().empty()) << "made, not yet asked: nothing read";
        // Length is rounded up to a whole number of samples before it becomes milliseconds, so it
        // may slightly exceed the recipe's duration.
        const double expectedLength =
            atOnce.ok() ? std::ceil(atOnce.recipe.duration * SoundData::kSampleRate) * 1000.0 / SoundData::kSampleRate : 0;
        EXPECT_DOUBLE_EQ(sound->length(), expectedLength);
        EXPECT_EQ(trace->lines(), expectedTraces);
        EXPECT_EQ(SoundLibrary::instance().find("lazySound")->silent(), !atOnce.ok());
        sound->play();
        EXPECT_EQ(trace->lines(), expectedTraces) << "read once";
    }
}

// A recipe that opens but cannot be read (an I/O error) makes its sound silent with a line naming
// the file: playing it, as a button's click does, goes on.
TEST_F(SoundTest, ASoundWhoseRecipeCannotBeReadPlaysSilently) {
    std::filesystem::create_symlink("/proc/self/mem", recipes.path() / "unreadableSound.json");
    SoundLibrary::instance().setDirectory(recipes.path());
    auto sound = make<Sound>("unreadableSound");
    Ref<SoundChannel> channel;
    ASSERT_NO_THROW(channel = sound->play());
    EXPECT_EQ(sound->length(), 0);
    // Only the start of the line is compared, leaving room for the system's reason after it.
    const std::string expected = "[sound] " + (recipes.path() / "unreadableSound.json").string() + ": (file): cannot read";
    bool named = false;
    for (const auto& line : trace->lines()) named = named || line.starts_with(expected);
    EXPECT_TRUE(named) << expected;
}

TEST_F(SoundTest, VolumeAndPanAreNamedPropertiesForTweens) {
    auto transform = make<SoundTransform>();
    // Two ways of writing by name, a resolved property and setProperty, must reach the same values
    // the getters read. Both numbers are exact in binary, so plain equality holds.
    ResolvedProperty volume(*transform, "volume");
    ASSERT_TRUE(volume.declared());
    volume.setNumber(*transform, 0.25);
    transform->setProperty("pan", Value(-0.5));
    EXPECT_EQ(transform->volume(), 0.25);
    EXPECT_EQ(transform->getProperty("pan").toNumber(), -0.5);
}

}  // namespace
