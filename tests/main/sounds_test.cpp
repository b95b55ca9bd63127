/*
 * Checks sound effects that are played by name and placed by where their source is on the stage.
 * PlaySnd looks the name up in the table snd, works out volume and pan when a source is given, and
 * starts the sound on the mixer, where the recorder notes it. The pure calculation, placementAt,
 * is tested by itself with numbers, then once more through a display object. Settings are static,
 * so the fixture sets the volume, the switch and the stage size before each test.
 */
#include "main/sounds.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/display/sprite.h"

using main::sounds;

namespace {

// Some tests switch effects off or turn the volume down without undoing it, so both are set again
// each time.
class SoundsTest : public main::testing::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        sounds::vol = 0.9;
        sounds::sndEnable = true;
        sounds::init(480, 320);
    }
};

}  // namespace

TEST_F(SoundsTest, InitSetsTheStageCentreAndHearingRange) {
    EXPECT_EQ(sounds::cenX, 240);
    EXPECT_EQ(sounds::cenY, 160);
    EXPECT_DOUBLE_EQ(sounds::stageRadius, 480 / 1.4);
}

// Volume falls evenly from 0.9 at the centre to 0 at the hearing range, and pan reaches full at
// half the range. For 100 points right, with a range of 342.857, volume is 0.9 * (1 - 0.29167) =
// 0.6375 and pan is 2 * 0.29167 = 0.5833.
TEST_F(SoundsTest, PlacementFollowsTheSource) {
    struct Row {
        const char* what;
        double x, y, rangeFactor;
        double volume, pan;
    };
    const double range = 480 / 1.4;
    // The far rows show the limits: 640 points to the left gives volume 0 and not a negative
    // value, and pan stops at -1. Doubling the range puts a source 342.857 below the centre at
    // half distance, hence 0.45, with no pan as it is not off to a side.
    const Row rows[] = {
        {"100 points right of the centre", 340, 160, 1, 0.6375, 0.5833333333},
        {"at the centre", 240, 160, 1, 0.9, 0},
        {"at the edge of hearing", 240 + range, 160, 1, 0, 1},
        {"far left off the stage", -400, 160, 1, 0, -1},
        {"range doubled", 240, 160 + range, 2, 0.45, 0},
        {"far right pans fully", 240 + range / 2, 160, 1, 0.45, 1},
    };
    for (const Row& row : rows) {
        sounds::Placement p = sounds::placementAt(row.x, row.y, row.rangeFactor);
        EXPECT_NEAR(p.volume, row.volume, 1e-9) << row.what;
        EXPECT_NEAR(p.pan, row.pan, 1e-9) << row.what;
    }
}

TEST_F(SoundsTest, EffectPlaysOnceAtFixedVolumeCentred) {
    sounds::PlaySnd("click1");
    sounds::PlaySnd("click2", 0.3);
    auto clicks = recorder->plays("clickSound");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_DOUBLE_EQ(clicks[0].volume, 0.9);
    EXPECT_EQ(clicks[0].pan, 0);
    EXPECT_EQ(clicks[0].loops, 0);
    auto bets = recorder->plays("clickBetSound");
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_DOUBLE_EQ(bets[0].volume, 0.9) << "without a source the range factor is not used";
}

TEST_F(SoundsTest, EffectNamesMapToTheirSoundClasses) {
    // The class names follow no single pattern, some adding "Sound" and others not, so the pairs
    // are written out.
    const std::pair<const char*, const char*> rows[] = {
        {"snd_ach", "snd_ach"},          {"shoot8BIT", "shoot8BITSound"}, {"buyErr", "buyErrorSound"},
        {"zanos", "Zanos"},              {"raceCarHit", "HitSound"},      {"raceEngineRev", "EngineRev"},
        {"carGas", "carGasDopros"},      {"carBodyExpl", "carBodyExplosion"},
        {"splashWater", "splashWaterLargeS"}, {"ropeCut", "ropeCutS"},
    };
    for (const auto& [effect, soundClass] : rows) {
        // Checked before the lookup because operator[] would add an empty entry for a missing
        // name, and the next line would then call through it.
        ASSERT_TRUE(sounds::snd.count(effect)) << effect;
        EXPECT_EQ(sounds::snd[effect]->soundClassName(), soundClass) << effect;
    }
}

TEST_F(SoundsTest, OverlappingPlaysGetChannelsOfTheirOwn) {
    sounds::PlaySnd("shoot");
    sounds::PlaySnd("shoot");
    auto shots = recorder->plays("shootSound");
    ASSERT_EQ(shots.size(), 2u);
    // Separate channels let a second shot sound without cutting off the first.
    EXPECT_NE(shots[0].channel, shots[1].channel);
}

TEST_F(SoundsTest, SwitchedOffOrNearSilentPlaysNothing) {
    sounds::sndEnable = false;
    sounds::PlaySnd("click1");
    // Switched on again so that the next play is held back by the volume alone. 0.0009 is not
    // zero, which shows that the cut-off lies somewhat above it.
    sounds::sndEnable = true;
    sounds::vol = 0.0009;
    sounds::PlaySnd("click1");
    EXPECT_TRUE(recorder->plays("clickSound").empty());
}

TEST_F(SoundsTest, UnknownEffectPlaysNothing) {
    sounds::PlaySnd("noSuchEffect");
    // Looks at plays of any sound, so a substitute played for the unknown name would fail too.
    EXPECT_TRUE(recorder->recordsOf(platform::SoundRecord::Kind::Play).empty());
}

TEST_F(SoundsTest, SourcePositionIsTakenInStageCoordinates) {
    // A clip at (100, 0) inside a container at the stage centre is 100 points right of it.
    auto container = platform::make<platform::Sprite>();
    container->setX(240);
    container->setY(160);
    auto source = platform::make<platform::Sprite>();
    source->setX(100);
    container->addChild(source);
    // Taken as a stage position, the clip's own (100, 0) would lie about 213 points from the
    // centre on the left, giving a volume near 0.34 and a negative pan. The expected values are
    // those of (340, 160).
    sounds::PlaySnd("carHit", 1, source);
    auto plays = recorder->plays("carHitSound");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NEAR(plays[0].volume, 0.6375, 1e-9);
    EXPECT_NEAR(plays[0].pan, 0.5833333333, 1e-9);

    auto loose = platform::make<platform::Sprite>();  // no parent: its own position is used
    loose->setX(240);
    loose->setY(160);
    sounds::PlaySnd("carHit", 1, loose);
    EXPECT_NEAR(recorder->plays("carHitSound").back().volume, 0.9, 1e-9);
}
