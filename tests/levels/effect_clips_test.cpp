// The one-shot effects of the content package: each placed clip, played from frame 1, runs up to
// its stop frame and holds it. A clip whose art is shorter than its stop frame would wrap round
// and play again, and a symbol drawn under a class of its own would not stop at all.

#include <gtest/gtest.h>

#include <string>

#include "Tamsel2CS6_fla/timeline_clip.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "support/game_content.h"

namespace {

struct Effect {
    const char* symbol;
    int stopFrame;
};

const Effect kEffects[] = {
    {"autovosParticleAnim_35", 38}, {"billboardParticleAnim_59", 24}, {"birdDieAnimation_141", 16},
    {"bloodLev10Ground_804", 15},   {"bloodLev16_60", 17},            {"bloodLev1_19", 45},
    {"bloodLev2_23", 19},           {"bloodLev3_39", 17},             {"bloodLev5_49", 17},
    {"bloodLev6_27", 17},           {"bloodLev7_105", 17},            {"bloodLev7Ground_106", 17},
    {"bloodLev9_45", 19},           {"bloodLev9Ground_46", 21},       {"branchParticleAnim_24", 18},
    {"censAnimLev10_819", 17},      {"deathAnimLev2_695", 14},        {"explosAnimLev4_37", 50},
    {"glassBrokenL14_127", 15},     {"glassBrokenL16_61", 15},        {"phoneFallLev12_77", 28},
    {"phoneFallLev20_111", 44},     {"plankBrokeAnim_126", 50},       {"portHeroDieAnim_130", 63},
    {"sigaFallLev16_62", 22},       {"sigaFallLev1_683", 21},         {"sigaFallLev8_135", 19},
    {"smokeAnimLev1_21", 17},       {"smokeLev19_137", 25},           {"smokeStone_113", 13},
    {"sparksAnMC_31", 17},          {"sparksAnSim_17", 7},            {"splashAnim_131", 22},
    {"Symbol5_816", 22},            {"bloodFinalHome_1074", 1},
};

TEST(EffectClips, EachPlaysToItsStopFrameAndHoldsIt) {
    ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
    auto stage = platform::make<platform::Stage>();
    for (const Effect& effect : kEffects) {
        SCOPED_TRACE(effect.symbol);
        const std::string name = std::string(Tamsel2CS6_fla::kPackagePrefix) + effect.symbol;
        ASSERT_TRUE(platform::SymbolLibrary::instance().find(name)) << "the package draws it";
        auto clip = platform::createSymbolAs<platform::MovieClip>(name, stage.get());
        ASSERT_TRUE(platform::as<Tamsel2CS6_fla::TimelineClip>(clip)) << "bound to its row";
        stage->addChild(clip);
        stage->runFrame();  // its frame-1 script has nothing to do: it plays on
        clip->gotoAndPlay(1);
        for (int frame = 0; frame < effect.stopFrame + 4; ++frame) stage->runFrame();
        EXPECT_EQ(clip->currentFrame(), effect.stopFrame);
        stage->removeChild(clip);
    }
}

// The symbol a level's layout places under an instance name on its first frame, or "".
std::string placedSymbol(const std::string& level, const std::string& instance) {
    const auto definition = platform::SymbolLibrary::instance().find(level);
    if (!definition) return "";
    for (const platform::Layer& layer : definition->layers) {
        if (layer.keyframes.empty() || layer.keyframes.front().frame != 1) continue;
        for (const platform::Placement& element : layer.keyframes.front().elements) {
            if (element.instanceName == instance) return element.symbol;
        }
    }
    return "";
}

TEST(EffectClips, LevelsPlaceTheSharedEffectsUnderTheirNames) {
    ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
    struct Placed {
        const char* level;
        const char* instance;
        const char* symbol;
    };
    const Placed rows[] = {
        {"Level14", "sparkL14", "sparksAnMC_31"},      {"Level16", "sparkL16", "sparksAnMC_31"},
        {"Level16", "spark2L16", "sparksAnMC_31"},     {"Level17", "sparkL17MC", "sparksAnMC_31"},
        {"Level31", "sparkL31", "sparksAnMC_31"},
        {"Level33", "sparkL33", "sparksAnMC_31"},      {"Level34", "sparkL34", "sparksAnMC_31"},
    };
    for (const Placed& row : rows) {
        SCOPED_TRACE(std::string(row.level) + " " + row.instance);
        EXPECT_EQ(placedSymbol(row.level, row.instance), std::string(Tamsel2CS6_fla::kPackagePrefix) + row.symbol);
    }
}

// Level 17's chock, played by the shot, tips over once and rests on its last frame, however long
// the level runs on behind its result; the paint chips inside it burst once and rest on their
// frame 38, never reached by a name in code.
TEST(EffectClips, Level17sChockTipsOnceAndRestsHoldingTheBurst) {
    ASSERT_TRUE(test_support::gameContent().loaded) << test_support::gameContent().error;
    auto stage = platform::make<platform::Stage>();
    const std::string wallSymbol = placedSymbol("Level17", "autovosWallMC");
    ASSERT_FALSE(wallSymbol.empty());
    auto wall = platform::createSymbolAs<platform::MovieClip>(wallSymbol, stage.get());
    ASSERT_TRUE(wall);
    stage->addChild(wall);
    wall->stop();
    stage->runFrame();
    wall->play();
    stage->runFrame();
    auto chips = platform::as<platform::MovieClip>(wall->getChildByName("chips"));
    ASSERT_TRUE(chips) << "the burst is placed once the chock is played";
    EXPECT_TRUE(platform::as<Tamsel2CS6_fla::TimelineClip>(chips));
    int played = 1;
    for (const int frames : {60, 300, 600}) {
        for (; played < frames; ++played) stage->runFrame();
        SCOPED_TRACE(frames);
        EXPECT_EQ(wall->currentFrame(), wall->totalFrames()) << "tipped over and resting";
        EXPECT_EQ(wall->getChildByName("chips"), chips) << "the same burst, never placed again";
        EXPECT_EQ(chips->currentFrame(), 38);
    }
}

}  // namespace
