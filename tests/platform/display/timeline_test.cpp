// The timeline rules the missions rely on: scripts on entering frames, jumps, wrapping, labels,
// and the deferral of a new clip's first script.

#include <string>
#include <vector>

#include "display_fixture.h"
#include "platform/events/event_dispatcher.h"
#include "support/trace_capture.h"

namespace display_test {
namespace {

// A clip that logs "f<N>" when the script of frame N runs.
struct Logged {
    Ref<MovieClip> clip;
    std::vector<std::string> log;
};

// Frame numbers here are 1-based. A null stage leaves the clip off the stage, so the caller has to
// add it before runFrame can reach it.
Logged loggedClip(const std::string& symbol, std::vector<int> scriptedFrames, Ref<Stage> stage) {
    Logged l;
    l.clip = createSymbolAs<MovieClip>(symbol);
    // addFrameScript takes a 0-based index, so the script of frame 3 is registered at index 2 and
    // logs "f3".
    for (int frame : scriptedFrames)
        l.clip->addFrameScript(frame - 1, [&log = l.log, frame] { log.push_back("f" + std::to_string(frame)); });
    if (stage) stage->addChild(l.clip);
    return l;
}

class TimelineTest : public DisplayTest {};

TEST_F(TimelineTest, NewClipStaysOnFrameOneUntilItsFirstScriptHasRun) {
    addEmptyClip("Anim", 5);
    Logged a = loggedClip("Anim", {1, 2}, stage);
    EXPECT_EQ(a.clip->currentFrame(), 1);
    stage->runFrame();  // first script phase: frame 1's script, no advance yet
    EXPECT_EQ(a.clip->currentFrame(), 1);
    EXPECT_EQ(a.log, (std::vector<std::string>{"f1"}));
    // The first script has run, so this call advances to frame 2 and runs its script within the
    // same frame.
    stage->runFrame();
    EXPECT_EQ(a.clip->currentFrame(), 2);
    EXPECT_EQ(a.log, (std::vector<std::string>{"f1", "f2"}));
}

TEST_F(TimelineTest, StopOnFrameOneHoldsFrameOne) {
    addEmptyClip("Icon", 3);
    auto clip = createSymbolAs<MovieClip>("Icon");
    // The script captures the raw pointer, so the clip does not hold a Ref to itself through its
    // own script.
    clip->addFrameScript(0, [c = clip.get()] { c->stop(); });
    stage->addChild(clip);
    // Five runs are enough to tell: a three-frame clip that kept playing would show 1, 2, 3, 1, 2
    // and end on frame 2.
    for (int i = 0; i < 5; ++i) stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(TimelineTest, PlayingClipWrapsToFrameOneAndRunsItsScript) {
    addEmptyClip("Loop", 3);
    Logged a = loggedClip("Loop", {1, 3}, stage);
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        stage->runFrame();
        frames.push_back(a.clip->currentFrame());
    }
    // The first run stays on 1 for the first script, the next two reach 3, and the fourth wraps.
    // Frame 1's script runs again on the wrap, hence the second "f1" in the log.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(a.log, (std::vector<std::string>{"f1", "f3", "f1"}));
}

TEST_F(TimelineTest, OneFrameClipRunsItsScriptOnce) {
    addEmptyClip("Still", 1);
    Logged a = loggedClip("Still", {1}, stage);
    // With a single frame there is nowhere to advance to, and staying on frame 1 does not count as
    // entering it again, so three further runs add nothing to the log.
    for (int i = 0; i < 4; ++i) stage->runFrame();
    EXPECT_EQ(a.log, (std::vector<std::string>{"f1"}));
}

TEST_F(TimelineTest, GotoRunsTheDestinationScriptBeforeReturning) {
    // A one-shot effect: stop on its last frame; gotoAndPlay there holds it at once.
    addEmptyClip("Blood", 45);
    auto clip = createSymbolAs<MovieClip>("Blood");
    clip->addFrameScript(44, [c = clip.get()] { c->stop(); });
    stage->addChild(clip);
    stage->runFrame();
    // The jump sets the clip playing, then frame 45's script stops it inside the call, so
    // isPlaying() is already false before another runFrame.
    clip->gotoAndPlay(45);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 45);
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 45);
    // Played again from frame 1 it plays up to 45 and holds.
    clip->gotoAndPlay(1);
    // Frame 45 is 44 advances from frame 1. The spare runs would carry a clip that did not stop
    // past the end and back to the start.
    for (int i = 0; i < 60; ++i) stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 45);
}

TEST_F(TimelineTest, SkippedFramesRunNothingAndAJumpInAScriptRunsTheNextScriptToo) {
    addEmptyClip("Walk", 10);
    Logged a = loggedClip("Walk", {2, 3, 5, 8}, stage);
    // Index 4 is frame 5 again: this replaces the script loggedClip put there, which is why "f5"
    // is logged once and not twice.
    a.clip->addFrameScript(4, [&a] {
        a.log.push_back("f5");
        a.clip->gotoAndPlay(8);
    });
    stage->runFrame();
    // Going from 1 to 5 passes over the scripts of 2 and 3. Frame 5's script jumps on to 8, whose
    // script also runs before this call returns. The inner gotoAndPlay has the last word, so the
    // clip ends up playing although the outer call asked for a stop.
    a.clip->gotoAndStop(5);
    EXPECT_EQ(a.log, (std::vector<std::string>{"f5", "f8"}));
    EXPECT_EQ(a.clip->currentFrame(), 8);
    EXPECT_TRUE(a.clip->isPlaying());
}

TEST_F(TimelineTest, ScriptLoopingBackPlaysTheLoopUntilMovedOut) {
    // Frames 81..121 loop; from 122 on the clip plays to 132 and stops.
    addEmptyClip("Urine", 132);
    auto clip = createSymbolAs<MovieClip>("Urine");
    // Indices 120 and 131 are frames 121 and 132.
    clip->addFrameScript({{120, [c = clip.get()] { c->gotoAndPlay(81); }}, {131, [c = clip.get()] { c->stop(); }}});
    stage->addChild(clip);
    // The first run holds frame 1, so the 121st reaches frame 121 and jumps back to 81. The other
    // 79 stay in the loop, and the checks accept any frame of it.
    for (int i = 0; i < 200; ++i) stage->runFrame();
    EXPECT_GE(clip->currentFrame(), 81);
    EXPECT_LE(clip->currentFrame(), 121);
    // Landing on 122 steps over the looping script on 121. Ten advances reach 132, and the runs
    // left over show that the clip holds there.
    clip->gotoAndPlay(122);
    for (int i = 0; i < 20; ++i) stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 132);
}

TEST_F(TimelineTest, JumpInEnterFrameCancelsThePendingScriptOfTheFrameItLeft) {
    addEmptyClip("Anim", 10);
    Logged a = loggedClip("Anim", {2, 6}, stage);
    stage->runFrame();  // frame 1 script phase
    struct Handler : EventDispatcher {
        MovieClip* clip = nullptr;
        void onFrame() { clip->gotoAndStop(6); }
    };
    auto handler = make<Handler>();
    handler->clip = a.clip.get();
    // Added after the first run, so the handler's first call comes when the clip has just entered
    // frame 2.
    handler->addEventListener(Event::ENTER_FRAME, listener(handler.get(), &Handler::onFrame));
    stage->runFrame();  // enters frame 2 (script pending), the handler jumps to 6
    // No "f2": leaving frame 2 drops its waiting script, while frame 6's script runs inside the
    // handler's gotoAndStop.
    EXPECT_EQ(a.log, (std::vector<std::string>{"f6"}));
    EXPECT_EQ(a.clip->currentFrame(), 6);
}

TEST_F(TimelineTest, EnterFrameSeesTheNewFrameBeforeItsScript) {
    addEmptyClip("Anim", 4);
    Logged a = loggedClip("Anim", {3}, stage);
    struct Handler : EventDispatcher {
        Logged* watched = nullptr;
        std::vector<std::string> seen;
        void onFrame() {
            // Each entry pairs the current frame with the number of scripts logged so far, so
            // "3:0" means frame 3 is entered but its script has not run.
            seen.push_back(std::to_string(watched->clip->currentFrame()) + ":" + std::to_string(watched->log.size()));
        }
    };
    auto handler = make<Handler>();
    handler->watched = &a;
    handler->addEventListener(Event::ENTER_FRAME, listener(handler.get(), &Handler::onFrame));
    for (int i = 0; i < 3; ++i) stage->runFrame();
    EXPECT_EQ(handler->seen, (std::vector<std::string>{"1:0", "2:0", "3:0"}));
    // The script of frame 3 did run in that third frame, after the handler had looked.
    EXPECT_EQ(a.log.size(), 1u);
}

TEST_F(TimelineTest, LabelQueries) {
    addEmptyClip("Scope", 20, {{1, "stand1"}, {5, "shoot"}, {12, "reload"}});
    auto clip = createSymbolAs<MovieClip>("Scope");
    struct Row {
        int frame;
        std::string currentLabel;
        std::string currentFrameLabel;
    };
    // currentLabel keeps the latest label at or before the frame, while currentFrameLabel is empty
    // unless a label starts on that very frame: frame 4 gives "stand1" and "".
    for (const Row& row : std::vector<Row>{{1, "stand1", "stand1"}, {4, "stand1", ""}, {5, "shoot", "shoot"},
                                           {11, "shoot", ""}, {12, "reload", "reload"}, {20, "reload", ""}}) {
        clip->gotoAndStop(row.frame);
        EXPECT_EQ(clip->currentLabel(), row.currentLabel) << "frame " << row.frame;
        EXPECT_EQ(clip->currentFrameLabel(), row.currentFrameLabel) << "frame " << row.frame;
    }
    clip->gotoAndPlay("reload");
    EXPECT_EQ(clip->currentFrame(), 12);
    // An unknown label throws before anything changes: the clip is still on 12 and still playing
    // from the jump to "reload".
    EXPECT_THROW(clip->gotoAndStop("panic"), ArgumentError);
    EXPECT_EQ(clip->currentFrame(), 12);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(TimelineTest, FrameNumbersBeyondTheEndsAreClamped) {
    addEmptyClip("Anim", 10);
    auto clip = createSymbolAs<MovieClip>("Anim");
    struct Row {
        Value frame;
        int expected;
    };
    // Numbers below 1 go to the first frame and 11 goes to the last, 10. A numeric string is taken
    // as a frame number, and 7.9 drops its fraction to give 7.
    for (const Row& row : std::vector<Row>{{Value(0), 1}, {Value(-3), 1}, {Value(11), 10}, {Value("4"), 4}, {Value(7.9), 7}}) {
        clip->gotoAndStop(row.frame);
        EXPECT_EQ(clip->currentFrame(), row.expected) << row.frame.toString();
    }
}

TEST_F(TimelineTest, NestedClipsRunOnWhenTheParentStops) {
    addEmptyClip("Inner", 5);
    SymbolDefinition outer;
    outer.className = "Outer";
    outer.totalFrames = 3;
    outer.layers.push_back(Layer{"l", {Keyframe{1, {placed("Inner", "inner")}}}});
    SymbolLibrary::instance().add(outer);
    auto parent = createSymbolAs<MovieClip>("Outer");
    parent->addFrameScript(0, [p = parent.get()] { p->stop(); });
    stage->addChild(parent);
    auto inner = parent->child<MovieClip>("inner");
    ASSERT_TRUE(inner);
    for (int i = 0; i < 3; ++i) stage->runFrame();
    EXPECT_EQ(parent->currentFrame(), 1);
    // The inner clip spends the first run on its own frame 1, then advances twice while the parent
    // is held on 1.
    EXPECT_EQ(inner->currentFrame(), 3);
}

TEST_F(TimelineTest, ClipCreatedInAHandlerKeepsFrameOneUntilItsScriptRan) {
    // A level rebuilt inside a tap handler: its stop-on-frame-1 icons stay on frame 1.
    addEmptyClip("Icon", 4);
    struct Builder : EventDispatcher {
        Ref<Stage> stage;
        Ref<MovieClip> made;
        void onFrame() {
            // ENTER_FRAME comes on every run, so this guard keeps the handler from building a
            // second clip.
            if (made) return;
            made = createSymbolAs<MovieClip>("Icon");
            made->addFrameScript(0, [c = made.get()] { c->stop(); });
            stage->addChild(made);
        }
    };
    auto builder = make<Builder>();
    builder->stage = stage;
    builder->addEventListener(Event::ENTER_FRAME, listener(builder.get(), &Builder::onFrame));
    // The clip is made during the first run. Were it playing, the three runs after that would be
    // enough to take it off frame 1.
    for (int i = 0; i < 4; ++i) stage->runFrame();
    ASSERT_TRUE(builder->made);
    EXPECT_EQ(builder->made->currentFrame(), 1);
    EXPECT_FALSE(builder->made->isPlaying());
}

TEST_F(TimelineTest, ClipCreatedInAFrameScriptGetsItsFirstScriptInTheSamePhase) {
    // A one-frame host runs its script once, so just one piece is built over the two runs.
    addEmptyClip("Host", 1);
    addEmptyClip("Piece", 3);
    auto host = createSymbolAs<MovieClip>("Host");
    std::vector<std::string> log;
    Ref<MovieClip> piece;
    host->addFrameScript(0, [&] {
        log.push_back("host");
        piece = createSymbolAs<MovieClip>("Piece");
        piece->addFrameScript(0, [&] { log.push_back("piece"); });
        host->addChild(piece);
    });
    stage->addChild(host);
    stage->runFrame();
    // The piece is added while the host's script is running, yet its own first script still runs
    // in that runFrame, after the host's. It does not advance until the next run.
    EXPECT_EQ(log, (std::vector<std::string>{"host", "piece"}));
    EXPECT_EQ(piece->currentFrame(), 1);
    stage->runFrame();
    EXPECT_EQ(piece->currentFrame(), 2);
}

TEST_F(TimelineTest, ScriptsThatJumpInACircleAreCutNotOverflowed) {
    addEmptyClip("Ping", 3);
    auto clip = createSymbolAs<MovieClip>("Ping");
    int runs = 0;
    // Frame 2 jumps to 3 and frame 3 back to 2. Each jump runs the destination's script before
    // returning, so without a limit the calls would nest until the stack ran out.
    clip->addFrameScript({{1, [&] { ++runs; clip->gotoAndPlay(3); }}, {2, [&] { ++runs; clip->gotoAndPlay(2); }}});
    test_support::TraceCapture quiet{test_support::TraceCapture::discard};
    clip->gotoAndPlay(2);
    quiet.restore();
    EXPECT_GT(runs, 1);
    // The bound is loose on purpose: the test asks that the chain is followed and then cut, not at
    // which exact count.
    EXPECT_LE(runs, 100);
}

TEST_F(TimelineTest, AFailingScriptEndsAloneAndTheFrameGoesOn) {
    addEmptyClip("Anim", 3);
    auto clip = createSymbolAs<MovieClip>("Anim");
    Ref<MovieClip> missing;
    bool after = false;
    // The Ref is never assigned, so calling stop() through it is what makes the script fail.
    clip->addFrameScript(0, [&] { missing->stop(); });
    stage->addChild(clip);
    struct Late : EventDispatcher {
        bool* flag = nullptr;
        void onExit() { *flag = true; }
    };
    auto late = make<Late>();
    late->flag = &after;
    // EXIT_FRAME comes after the frame scripts, so the flag shows that the rest of the frame went
    // on past the failure.
    late->addEventListener(Event::EXIT_FRAME, listener(late.get(), &Late::onExit));
    test_support::TraceCapture quiet{test_support::TraceCapture::discard};
    stage->runFrame();
    quiet.restore();
    EXPECT_TRUE(after);
    stage->runFrame();
    // A first script that failed still counts as run: the clip is not held on frame 1 and advances
    // as usual.
    EXPECT_EQ(clip->currentFrame(), 2);
}

}  // namespace
}  // namespace display_test
