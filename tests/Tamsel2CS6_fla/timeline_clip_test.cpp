/*
 * Plays made-up clips and compares the frame they show after each stage frame with what their rows
 * of frame actions call for. The rows are registered when the program starts, and SetUp adds
 * symbols of the same names to the shared symbol library; a row takes effect only where its name,
 * after the Tamsel2CS6_fla:: prefix, equals a symbol's class name. Most checks then place a clip
 * on a stage and run it, and the last one reads the content requirements the rows declare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tamsel2CS6_fla/timeline_clip.h"
#include "content/requirement.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"

namespace {

using namespace platform;
using Tamsel2CS6_fla::ClipAction;

// Rows of made-up clips that cover every action; their symbols are built below.
const Tamsel2CS6_fla::RegisterClipRows testRows({
    {"testOneShot_1", {{5, ClipAction::stop()}}},
    {"testRestOnFirst_2", {{1, ClipAction::stop()}}},
    {"testLoop_3", {{12, ClipAction::stop()}, {8, ClipAction::playFrom(4)}}},
    {"testLabel_4", {{6, ClipAction::playFrom(std::string("panic"))}}},
    {"testChild_5", {{2, ClipAction::stopChild("inner")}, {3, ClipAction::stopChild("absent")}}, {"inner"}},
});

// The library outlives a single test and SetUp defines the same names before each one, so adding a
// name it already holds has to work.
void defineSymbol(const std::string& name, int frames, std::vector<FrameLabel> labels = {},
                  std::vector<Layer> layers = {}) {
    SymbolDefinition def;
    def.className = name;
    def.totalFrames = frames;
    def.labels = std::move(labels);
    def.layers = std::move(layers);
    SymbolLibrary::instance().add(std::move(def));
}

class TimelineClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        defineSymbol("testInner", 20);
        defineSymbol("Tamsel2CS6_fla::testOneShot_1", 10);
        defineSymbol("Tamsel2CS6_fla::testRestOnFirst_2", 4);
        defineSymbol("Tamsel2CS6_fla::testLoop_3", 14);
        defineSymbol("Tamsel2CS6_fla::testLabel_4", 12, {{9, "panic"}});
        Placement inner;
        inner.symbol = "testInner";
        inner.instanceName = "inner";
        // The inner clip has 20 frames, so it would still be playing after four stage frames if
        // nothing stopped it.
        defineSymbol("Tamsel2CS6_fla::testChild_5", 6, {}, {Layer{"l", {Keyframe{1, {inner}}}}});
    }

    Ref<MovieClip> place(const std::string& symbol) {
        auto clip = createSymbolAs<MovieClip>("Tamsel2CS6_fla::" + symbol, stage.get());
        stage->addChild(clip);
        return clip;
    }
    // The frame shown after each of n stage frames.
    std::vector<int> run(const Ref<MovieClip>& clip, int n) {
        // A newly placed clip shows frame 1 after its first stage frame, so the lists expected of
        // a new clip begin with 1, not 2.
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            stage->runFrame();
            shown.push_back(clip->currentFrame());
        }
        return shown;
    }

    Ref<Stage> stage = make<Stage>();
};

TEST_F(TimelineClipTest, RowsDriveThePlayhead) {
    struct Case {
        const char* symbol;
        int frames;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        // plays to its stop and holds it
        {"testOneShot_1", 7, {1, 2, 3, 4, 5, 5, 5}},
        // a stop on frame 1 rests there from the start
        {"testRestOnFirst_2", 3, {1, 1, 1}},
        // loops 4 .. 8 (8's script jumps back at once, so 8 is never shown)
        {"testLoop_3", 9, {1, 2, 3, 4, 5, 6, 7, 4, 5}},
        // frame 6 jumps to the label and plays on
        {"testLabel_4", 7, {1, 2, 3, 4, 5, 9, 10}},
    };
    for (const auto& c : cases) {
        auto clip = place(c.symbol);
        ASSERT_TRUE(clip) << c.symbol;
        EXPECT_EQ(clip->className(), std::string("Tamsel2CS6_fla::") + c.symbol);
        EXPECT_EQ(run(clip, c.frames), c.shown) << c.symbol;
        // The stage is shared by all cases, so a finished clip is taken off before the next is
        // placed.
        stage->removeChild(clip);
    }
}

TEST_F(TimelineClipTest, ADrivenClipRunsItsScriptsAgain) {
    auto oneShot = place("testOneShot_1");
    run(oneShot, 6);
    oneShot->gotoAndPlay(1);
    // gotoAndPlay has already moved the clip to frame 1, so the next stage frame shows 2, and the
    // stop on 5 takes hold a second time.
    EXPECT_EQ(run(oneShot, 5), (std::vector<int>{2, 3, 4, 5, 5}));
    // A jump onto the scripted frame runs its stop at once.
    oneShot->gotoAndStop(2);
    // The clip was resting on 5 already; moving it to 2 first makes this a real arrival on the
    // scripted frame. No stage frame runs before the check.
    oneShot->gotoAndPlay(5);
    EXPECT_FALSE(oneShot->isPlaying());

    // From outside past the loop, the clip plays to its last stop.
    auto loop = place("testLoop_3");
    run(loop, 5);
    // Frame 9 lies behind the jump on 8, so only the stop on 12 is still ahead.
    loop->gotoAndPlay(9);
    EXPECT_EQ(run(loop, 5), (std::vector<int>{10, 11, 12, 12, 12}));
}

TEST_F(TimelineClipTest, StopChildStopsOnlyTheChildAndIgnoresAnEmptyField) {
    auto clip = place("testChild_5");
    auto inner = clip->child<MovieClip>("inner");
    ASSERT_TRUE(inner);
    // Frame 2 stops the inner clip and frame 3 names a child that does not exist; reaching 4 while
    // still playing shows that neither touched the clip itself.
    run(clip, 4);
    EXPECT_FALSE(inner->isPlaying());
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 4);
}

TEST_F(TimelineClipTest, RowsDeclareWhatTheyNeedOfTheContent) {
    const content::Requirement* loop = nullptr;
    const content::Requirement* label = nullptr;
    const content::Requirement* child = nullptr;
    for (const auto& need : content::requirements()) {
        // The pointers are used after the loop, so requirements() has to hand out a container that
        // outlives it.
        if (need.symbol == "Tamsel2CS6_fla::testLoop_3") loop = &need;
        if (need.symbol == "Tamsel2CS6_fla::testLabel_4") label = &need;
        if (need.symbol == "Tamsel2CS6_fla::testChild_5") child = &need;
    }
    ASSERT_TRUE(loop && label && child);
    // 12 is the highest frame the row names (a stop on 12, a jump from 8 to 4), not the 14 frames
    // the symbol has.
    EXPECT_EQ(loop->minimumFrames, 12);
    EXPECT_EQ(label->labels, std::vector<std::string>{"panic"});
    // The row names inner twice, in an action and in its trailing list, yet it is expected only
    // once.
    EXPECT_EQ(child->instances, (std::vector<std::string>{"inner", "absent"}));
    EXPECT_TRUE(Tamsel2CS6_fla::findClipRow("Tamsel2CS6_fla::pauseButtonsList_1150"));
}

}  // namespace
