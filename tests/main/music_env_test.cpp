/*
 * Checks background music that changes tracks by fading: the old channel falls first, and the new
 * one starts to rise once the old is below half of the new target. The player is static state,
 * with curCh and curVol for the rising track, offCh and offVol for the falling one, and vol as the
 * target. A test calls fadeTo, sets vol, then moves the virtual clock on in 10 ms ticks that drive
 * the fade timer. The recorder shows which sounds were started and how.
 */
#include "main/music_env.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"

using main::musicEnv;

namespace {

// The player's state is static and outlives a test, so it is reset before and silenced after each
// one.
class MusicTest : public main::testing::AudioTest {
protected:
    void SetUp() override {
        // Comes first because it puts the virtual clock, the sound folder and the recorder in
        // place before the music starts using them.
        AudioTest::SetUp();
        musicEnv::curCh = nullptr;
        musicEnv::offCh = nullptr;
        musicEnv::curVol = 0;
        musicEnv::offVol = 0;
        musicEnv::isplayed = false;
        musicEnv::musEnable = true;
        musicEnv::curMusName.clear();
        musicEnv::vol = 0.9;
        // The fade step is assigned after init, so the 0.05 that the tick counts below rely on
        // holds whatever init sets.
        musicEnv::init();
        // The shell's start-up settings.
        musicEnv::volFadeSpeed = 0.05;
    }
    void TearDown() override { musicEnv::played(false); }

    // One timer tick of 10 ms.
    void tick() { advance(10); }

    // Starts a track and lets its fade run out, as the shell does with the menu track.
    void playSteady(const char* name, double volume) {
        musicEnv::fadeTo(name);
        // The order matters: fadeTo takes the current vol as the level the old track falls from,
        // so setting the new target earlier would make the old track start at the wrong volume.
        musicEnv::vol = volume;
        // The limit of 100 ticks keeps a fade that does not end from hanging the run. The
        // assertion after it leaves this helper, not the calling test.
        for (int i = 0; i < 100 && musicEnv::timerVolFader->running(); ++i) tick();
        ASSERT_FALSE(musicEnv::timerVolFader->running());
    }
};

}  // namespace

// With no old track to wait for, the new one gains its first step of 0.05 at once.
TEST_F(MusicTest, FirstTrackRisesFromTheFirstTick) {
    musicEnv::fadeTo("level20");
    musicEnv::vol = 0.7;
    auto plays = recorder->plays("level20Music");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].volume, 0) << "a new track starts silent";
    EXPECT_EQ(plays[0].loops, platform::Sound::kLoopForever);
    EXPECT_EQ(plays[0].startTime, 0);
    tick();
    EXPECT_DOUBLE_EQ(musicEnv::curVol, 0.05);
    EXPECT_DOUBLE_EQ(musicEnv::curCh->transform().volume(), 0.05);
    EXPECT_TRUE(musicEnv::isplayed);
}

// The old track falls from 0.7 by 0.05 a tick, reaching 0.35 after 7 ticks and just under 0.3,
// half of 0.6, on the 8th. The new one rises from that same tick and needs 12 steps to 0.6, so
// ticks 8 to 19 complete the fade.
TEST_F(MusicTest, CrossFadeFromPointSevenToPointSixTakesNineteenTicks) {
    playSteady("level20", 0.7);
    // Kept in a reference of its own, since curCh moves on to the new track and the old channel is
    // examined at the end.
    platform::Ref<platform::SoundChannel> oldChannel = musicEnv::curCh;

    musicEnv::fadeTo("map");
    musicEnv::vol = 0.6;
    EXPECT_EQ(musicEnv::offCh, oldChannel);
    for (int t = 1; t <= 7; ++t) {
        tick();
        EXPECT_EQ(musicEnv::curVol, 0) << "the old track falls alone, tick " << t;
    }
    EXPECT_NEAR(musicEnv::offVol, 0.35, 1e-9);
    tick();
    EXPECT_LT(musicEnv::offVol, 0.3) << "just under half of the new target";
    EXPECT_DOUBLE_EQ(musicEnv::curVol, 0.05) << "the new track starts rising on the 8th tick";
    for (int t = 9; t <= 18; ++t) tick();
    EXPECT_TRUE(musicEnv::timerVolFader->running()) << "not over after 18 ticks";
    EXPECT_TRUE(oldChannel->playing());
    tick();
    EXPECT_NEAR(musicEnv::curVol, 0.6, 1e-9);
    EXPECT_FALSE(musicEnv::timerVolFader->running()) << "over on the 19th tick";
    EXPECT_FALSE(oldChannel->playing()) << "the faded track is stopped at the end";
    EXPECT_EQ(musicEnv::offCh, oldChannel) << "and stays referenced";
    EXPECT_NEAR(musicEnv::curCh->transform().volume(), 0.6, 1e-9);
}

TEST_F(MusicTest, RiseIsNotClampedToTheTarget) {
    struct Row {
        double target;
        double endsAt;
    };
    // Ten steps of 0.05 add up to slightly less than 0.5 in floating point, so the fade takes an
    // eleventh and ends at 0.55. For 0.7 and 1.3 the sum gets there without an extra step.
    const Row rows[] = {{0.5, 0.55}, {0.7, 0.7}, {1.3, 1.3}};
    for (const Row& row : rows) {
        playSteady("casino", row.target);
        EXPECT_GE(musicEnv::curVol, row.target);
        EXPECT_NEAR(musicEnv::curVol, row.endsAt, 1e-9) << "target " << row.target;
        musicEnv::played(false);
    }
}

TEST_F(MusicTest, FadeDuringAFadeCutsTheOldestTrack) {
    playSteady("level20", 0.7);
    platform::Ref<platform::SoundChannel> first = musicEnv::curCh;
    musicEnv::fadeTo("map");
    musicEnv::vol = 0.6;
    // Nine ticks bring the second track in by two steps, to about 0.1, while the first is still
    // falling.
    for (int t = 0; t < 9; ++t) tick();
    platform::Ref<platform::SoundChannel> second = musicEnv::curCh;
    ASSERT_GT(musicEnv::curVol, 0);

    musicEnv::fadeTo("casino");
    musicEnv::vol = 0.5;
    EXPECT_FALSE(first->playing()) << "the track still fading out is cut off at once";
    EXPECT_EQ(musicEnv::offCh, second) << "the rising track now fades out";
    // The second track was heard at about 0.1 but begins its fall at its full target of 0.6.
    EXPECT_DOUBLE_EQ(musicEnv::offVol, 0.6) << "from the target, not from the volume it reached";
    EXPECT_EQ(musicEnv::curVol, 0);
    EXPECT_EQ(recorder->plays("casinoMusic").back().volume, 0);
}

// Asking for the track already playing is no special case: it cross-fades into a new start of
// itself.
TEST_F(MusicTest, SameTrackRestartsOnANewChannel) {
    playSteady("map", 0.6);
    platform::Ref<platform::SoundChannel> first = musicEnv::curCh;
    musicEnv::fadeTo("map");
    EXPECT_EQ(recorder->plays("mapMusic").size(), 2u);
    EXPECT_NE(musicEnv::curCh, first);
    EXPECT_EQ(musicEnv::offCh, first);
}

TEST_F(MusicTest, PausingStopsEverythingOnceAndTheNextTrackWaitsForTheFallingChannel) {
    playSteady("level20", 0.7);
    musicEnv::played(false);
    EXPECT_FALSE(musicEnv::isplayed);
    EXPECT_FALSE(musicEnv::curCh->playing());
    EXPECT_DOUBLE_EQ(musicEnv::curVol, 0.7);
    EXPECT_EQ(musicEnv::offVol, 0);
    // The number of records is kept so that a second pause can be shown to send nothing at all to
    // the output.
    std::size_t recordsAfterPause = recorder->records().size();
    musicEnv::played(false);
    EXPECT_EQ(recorder->records().size(), recordsAfterPause) << "a second pause changes nothing";

    musicEnv::fadeTo("level3");
    musicEnv::vol = 0.7;
    // The paused channel makes no sound, yet its volume is counted down from 0.7 as if it did,
    // which delays the new track.
    EXPECT_DOUBLE_EQ(musicEnv::offVol, 0.7);
    EXPECT_EQ(musicEnv::curVol, 0);
    // Silent exactly as long as the stopped channel's falling volume is at least half of 0.7.
    int ticks = 0;
    while (musicEnv::curVol == 0 && ticks < 50) {
        tick();
        ++ticks;
        if (musicEnv::curVol == 0) {
            EXPECT_GE(musicEnv::offVol, 0.35) << "tick " << ticks;
        }
    }
    EXPECT_LT(musicEnv::offVol, 0.35);
    // Seven steps of 0.05 from 0.7 land on 0.35, exactly half the target, so rounding decides
    // whether the 7th or the 8th tick falls below it. Both are accepted.
    EXPECT_GE(ticks, 7);
    EXPECT_LE(ticks, 8);
}

TEST_F(MusicTest, PlayedTrueRestartsTheCurrentTrack) {
    playSteady("weapon", 0.7);
    musicEnv::played(false);
    // Resuming starts the remembered track on a new play, which is why the recorder then holds
    // two.
    musicEnv::played(true);
    EXPECT_TRUE(musicEnv::isplayed);
    EXPECT_EQ(recorder->plays("weaponMusic").size(), 2u);
    musicEnv::played(true);
    EXPECT_EQ(recorder->plays("weaponMusic").size(), 2u) << "already playing: nothing happens";
}

// The name is stored although nothing is played and the fade timer stays off.
TEST_F(MusicTest, DisabledMusicOnlyRemembersTheName) {
    musicEnv::musEnable = false;
    musicEnv::fadeTo("race");
    EXPECT_EQ(musicEnv::curMusName, "race");
    EXPECT_TRUE(recorder->plays("racingMusic").empty());
    EXPECT_FALSE(musicEnv::timerVolFader->running());
}

TEST_F(MusicTest, UnknownTrackChangesNothing) {
    playSteady("map", 0.6);
    platform::Ref<platform::SoundChannel> playing = musicEnv::curCh;
    // No track goes by this name, so the call must leave the name, the channel and the sound as
    // they were.
    musicEnv::fadeTo("level8");
    EXPECT_EQ(musicEnv::curMusName, "map");
    EXPECT_EQ(musicEnv::curCh, playing);
    EXPECT_TRUE(playing->playing());
}

TEST_F(MusicTest, FadeKeepsTimeAtTheFrameRate) {
    // At 24 frames per second a 10 ms timer ticks about four times a frame, so the 19 ticks
    // of a fade from 0.7 to 0.6 end in the fifth frame (190 ms).
    playSteady("level20", 0.7);
    musicEnv::fadeTo("map");
    musicEnv::vol = 0.6;
    // Four frames are about 167 ms, or 16 ticks; the fifth reaches 208 ms, past the 19th. Ticks
    // that fell due within one frame must all be made up in it, or the fade would last 19 frames.
    for (int frame = 1; frame <= 4; ++frame) advance(1000.0 / 24);
    EXPECT_TRUE(musicEnv::timerVolFader->running());
    advance(1000.0 / 24);
    EXPECT_FALSE(musicEnv::timerVolFader->running());
    EXPECT_NEAR(musicEnv::curVol, 0.6, 1e-9);
}
