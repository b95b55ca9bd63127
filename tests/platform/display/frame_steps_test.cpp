// The frame steps visit only the parts of the display list that hold playing timelines or
// pending scripts, and transforms and bounds are kept between frames: whatever moves, stops or
// changes must still be seen at once.

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"
#include "platform/events/event_dispatcher.h"
#include "support/trace_capture.h"

namespace display_test {
namespace {

class FrameStepsTest : public DisplayTest {};

TEST_F(FrameStepsTest, ClipsDeepInTheListAdvanceWhereverTheyAreMoved) {
    addEmptyClip("Anim", 10);
    auto outer = make<Sprite>();
    auto inner = make<Sprite>();
    auto other = make<Sprite>();
    auto clip = createSymbolAs<MovieClip>("Anim");
    inner->addChild(clip);
    outer->addChild(inner);
    stage->addChild(outer);
    stage->addChild(other);
    stage->runFrame();  // frame 1's script phase
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(stage->playingClipsInSubtree(), 1u);

    outer->removeChild(inner);  // off the stage: the clip waits
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(stage->playingClipsInSubtree(), 0u);

    other->addChild(inner);  // back under another branch
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 3);

    clip->stop();
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(stage->playingClipsInSubtree(), 0u);

    clip->play();
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    clip->gotoAndStop(8);
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 8);
    clip->gotoAndPlay(8);
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 9);
    EXPECT_EQ(stage->playingClipsInSubtree(), 1u);
}

TEST_F(FrameStepsTest, ClipBuiltOffTheStageGetsItsFirstScriptOnceItsBranchArrives) {
    addEmptyClip("Icon", 3);
    auto branch = make<Sprite>();
    auto holder = make<Sprite>();
    branch->addChild(holder);
    auto clip = createSymbolAs<MovieClip>("Icon");
    int runs = 0;
    clip->addFrameScript(0, [&runs, c = clip.get()] {
        ++runs;
        c->stop();
    });
    holder->addChild(clip);
    stage->runFrame();
    stage->runFrame();
    EXPECT_EQ(runs, 0);  // not on the stage yet
    EXPECT_EQ(stage->pendingScriptsInSubtree(), 0u);

    stage->addChild(branch);
    EXPECT_EQ(stage->pendingScriptsInSubtree(), 1u);
    stage->runFrame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(stage->pendingScriptsInSubtree(), 0u);
    for (int i = 0; i < 3; ++i) stage->runFrame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(clip->currentFrame(), 1);
}

TEST_F(FrameStepsTest, HeldKeyframesKeepTheirChildrenAndRetryOnesThatCouldNotBeBuilt) {
    addEmptyClip("Part", 1);
    SymbolDefinition walk;
    walk.className = "Walk";
    walk.totalFrames = 6;
    Layer layer{"l", {Keyframe{1, {placed("Part", "part", 5, 0)}}, Keyframe{4, {placed("Part", "part", 20, 0)}}}};
    walk.layers.push_back(layer);
    walk.layers.push_back(Layer{"late", {Keyframe{1, {placed("Later", "late")}}}});
    SymbolLibrary::instance().add(walk);
    test_support::TraceCapture quiet{test_support::TraceCapture::discard};
    auto clip = createSymbolAs<MovieClip>("Walk");
    stage->addChild(clip);
    auto part = clip->child<DisplayObject>("part");
    ASSERT_TRUE(part);
    part->setY(7);  // code's write stands through the timeline's frames
    EXPECT_FALSE(clip->getChildByName("late"));
    addEmptyClip("Later", 1);  // the missing symbol arrives: the next frame builds it
    stage->runFrame();
    stage->runFrame();
    quiet.restore();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(clip->getChildByName("late"));
    EXPECT_EQ(clip->child<DisplayObject>("part"), part);
    EXPECT_EQ(part->x(), 5);
    stage->runFrame();
    stage->runFrame();
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(part->x(), 20);
    EXPECT_EQ(part->y(), 7);
}

TEST_F(FrameStepsTest, MatrixFollowsEveryTransformWrite) {
    auto object = make<Sprite>();
    auto expected = [&] {
        double r = object->rotation() * std::numbers::pi / 180;
        double k = r + object->skew();
        return Matrix(object->scaleX() * std::cos(r), object->scaleX() * std::sin(r), -object->scaleY() * std::sin(k),
                      object->scaleY() * std::cos(k), object->x(), object->y());
    };
    struct Step {
        const char* what;
        std::function<void()> write;
    };
    DisplayObject::TimelineTransform keyframe;
    keyframe.x = 7;
    keyframe.rotation = 90;
    keyframe.scaleX = 0.5;
    const std::vector<Step> steps = {
        {"rotation", [&] { object->setRotation(30); }},
        {"x", [&] { object->setX(5); }},
        {"scaleX", [&] { object->setScaleX(2); }},
        {"scaleY", [&] { object->setScaleY(-1); }},
        {"y", [&] { object->setY(-3); }},
        {"whole matrix", [&] { object->setTransformMatrix(Matrix(1, 0.5, -0.25, 2, 10, 20)); }},
        {"rotation after a skewed matrix", [&] { object->setRotation(-45); }},
        {"width", [&] {
             object->graphics().beginFill(0);
             object->graphics().drawRect(0, 0, 10, 10);
             object->setWidth(30);
         }},
    };
    for (const Step& step : steps) {
        (void)object->transformMatrix();  // the matrix is read before each change
        step.write();
        Matrix m = object->transformMatrix();
        Matrix want = expected();
        EXPECT_DOUBLE_EQ(m.a, want.a) << step.what;
        EXPECT_DOUBLE_EQ(m.b, want.b) << step.what;
        EXPECT_DOUBLE_EQ(m.c, want.c) << step.what;
        EXPECT_DOUBLE_EQ(m.d, want.d) << step.what;
        EXPECT_DOUBLE_EQ(m.tx, want.tx) << step.what;
        EXPECT_DOUBLE_EQ(m.ty, want.ty) << step.what;
    }

    // Keyframes write the properties code has not written.
    auto child = make<Shape>();
    (void)child->transformMatrix();
    child->applyTimelineTransform(keyframe);
    Matrix m = child->transformMatrix();
    EXPECT_NEAR(m.a, 0, 1e-12);
    EXPECT_DOUBLE_EQ(m.b, 0.5);
    EXPECT_DOUBLE_EQ(m.c, -1);
    EXPECT_DOUBLE_EQ(m.tx, 7);
}

TEST_F(FrameStepsTest, BoundsFollowTheDrawingAfterEachChange) {
    auto shape = make<Shape>();
    EXPECT_TRUE(shape->getBounds(shape.get()).isEmpty());
    shape->graphics().lineStyle(4);
    shape->graphics().beginFill(0);
    shape->graphics().drawRect(0, 0, 10, 10);
    EXPECT_EQ(shape->getBounds(shape.get()), Rectangle(-2, -2, 14, 14));
    EXPECT_EQ(shape->getRect(shape.get()), Rectangle(0, 0, 10, 10));
    shape->graphics().drawRect(20, 0, 10, 10);
    EXPECT_EQ(shape->getRect(shape.get()), Rectangle(0, 0, 30, 10));
    shape->graphics().clear();
    EXPECT_TRUE(shape->getBounds(shape.get()).isEmpty());
    shape->graphics().beginFill(0);
    shape->graphics().drawCircle(0, 0, 5);
    EXPECT_EQ(shape->getBounds(shape.get()), Rectangle(-5, -5, 10, 10));
}

// The clips the frame steps visit are remembered between frames: every change of the order of
// the list, and a clip that starts again after it was moved while stopped, must still be seen.
TEST_F(FrameStepsTest, ScriptsRunInTheOrderOfTheListAfterEveryChange) {
    addEmptyClip("Loop", 2);
    std::vector<std::string> log;
    auto clip = [&](const std::string& name) {
        auto c = createSymbolAs<MovieClip>("Loop");
        const auto note = [&log, name] { log.push_back(name); };
        c->addFrameScript({{0, note}, {1, note}});
        return c;
    };
    auto first = make<Sprite>(), second = make<Sprite>();
    auto a = clip("a"), b = clip("b"), c = clip("c");
    first->addChild(a);
    second->addChild(b);
    stage->addChild(first);
    stage->addChild(second);
    stage->addChild(c);
    struct Step {
        std::string change;
        std::function<void()> apply;
        std::vector<std::string> order;
    };
    Ref<MovieClip> d;
    const std::vector<Step> steps{
        {"nothing", [] {}, {"a", "b", "c"}},
        {"branches swapped", [&] { stage->swapChildren(first, second); }, {"b", "a", "c"}},
        {"moved while stopped, then played",
         [&] {
             c->stop();
             stage->setChildIndex(c, 0);
             c->play();
         },
         {"c", "b", "a"}},
        {"a stopped", [&] { a->stop(); }, {"c", "b"}},
        {"a's branch moved under b's, a played", [&] {
             second->addChild(first);
             a->play();
         }, {"c", "b", "a"}},
        {"a clip added in front", [&] {
             d = clip("d");
             stage->addChildAt(d, 0);
         }, {"d", "c", "b", "a"}},
        {"b's branch removed", [&] { stage->removeChild(second); }, {"d", "c"}},
        {"b's branch back in front", [&] { stage->addChildAt(second, 0); }, {"b", "a", "d", "c"}},
    };
    stage->runFrame();  // every first script
    for (const Step& step : steps) {
        step.apply();
        log.clear();
        stage->runFrame();
        EXPECT_EQ(log, step.order) << step.change;
    }
}

// A clip that an earlier clip's frame takes off the stage is not advanced in that frame, nor
// are the clips under it; the others are.
TEST_F(FrameStepsTest, AClipRemovedByAnEarlierClipsFrameIsNotAdvanced) {
    addEmptyClip("Spinner", 4);
    SymbolDefinition holder;
    holder.className = "Holder";
    holder.totalFrames = 2;
    holder.layers.push_back(Layer{"l", {Keyframe{1, {placed("Spinner", "gone")}}, Keyframe{2, {}}}});
    SymbolLibrary::instance().add(holder);
    auto held = createSymbolAs<MovieClip>("Holder");
    auto kept = createSymbolAs<MovieClip>("Spinner");
    auto gone = held->child<MovieClip>("gone");
    ASSERT_TRUE(gone);
    auto inner = createSymbolAs<MovieClip>("Spinner");
    gone->addChild(inner);
    stage->addChild(held);
    stage->addChild(kept);
    stage->runFrame();  // first scripts
    stage->runFrame();  // the holder moves to frame 2 first (parents before children)
    EXPECT_EQ(held->currentFrame(), 2);
    EXPECT_FALSE(gone->stagePointer());
    EXPECT_EQ(gone->currentFrame(), 1);
    EXPECT_EQ(inner->currentFrame(), 1);
    EXPECT_EQ(kept->currentFrame(), 2);
}

// Whether a clip's frame has a script is asked at the clip's turn in the script phase: a script
// added at run time runs when its frame is entered (in this phase if the clip's turn is still to
// come), and a frame whose phase has passed does not run it until it is entered again.
TEST_F(FrameStepsTest, AScriptAddedAtRunTimeRunsWhenItsFrameIsEnteredAndOnlyThen) {
    addEmptyClip("Anim", 4);
    struct Clips {
        Ref<MovieClip> a, b, c;  // side by side on the stage, in this order
        std::function<void()> note;  // the added script: logs the stage frame it runs in
    };
    using Hook = std::function<void(Clips&)>;
    struct Row {
        const char* what;
        // In stage frame 2 (b on its frame 2): at enterFrame, in a's and c's scripts, at exitFrame.
        Hook enter, aScript, cScript, exit;
        std::vector<int> runs;  // the stage frames the added script runs in, of frames 1 to 7
    };
    const Hook none;
    const std::vector<Row> rows{
        {"at enterFrame, for the frame just entered", [](Clips& k) { k.b->addFrameScript(1, k.note); }, none, none,
         none, {2, 6}},
        {"at enterFrame, for the next frame", [](Clips& k) { k.b->addFrameScript(2, k.note); }, none, none, none,
         {3, 7}},
        {"at enterFrame, on a clip stopped there", [](Clips& k) {
             k.b->stop();
             k.b->addFrameScript(1, k.note);
         }, none, none, none, {2}},
        {"by an earlier clip's script, for the frame it is on", none,
         [](Clips& k) { k.b->addFrameScript(1, k.note); }, none, none, {2, 6}},
        {"by a later clip's script, for the frame it is on", none, none,
         [](Clips& k) { k.b->addFrameScript(1, k.note); }, none, {6}},
        {"at exitFrame, for the frame it is on", none, none, none, [](Clips& k) { k.b->addFrameScript(1, k.note); },
         {6}},
        {"at exitFrame, on a clip stopped there", none, none, none, [](Clips& k) {
             k.b->stop();
             k.b->addFrameScript(1, k.note);
         }, {}},
        {"at enterFrame, on a clip taken off before its turn and put back after it",
         [](Clips& k) { k.b->addFrameScript(1, k.note); }, [](Clips& k) { k.b->parent()->removeChild(k.b); },
         [](Clips& k) { k.c->parent()->addChildAt(k.b, 1); }, none, {2, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        stage->removeChildren();
        int frame = 0;
        std::vector<int> runs;
        Clips k{createSymbolAs<MovieClip>("Anim"), createSymbolAs<MovieClip>("Anim"), createSymbolAs<MovieClip>("Anim"),
                [&] { runs.push_back(frame); }};
        auto at = [&](const Hook& hook) {
            if (hook && frame == 2) hook(k);
        };
        for (int i = 0; i < 4; ++i) {
            k.a->addFrameScript(i, [&] { at(row.aScript); });
            k.c->addFrameScript(i, [&] { at(row.cScript); });
        }
        stage->addChild(k.a);
        stage->addChild(k.b);
        stage->addChild(k.c);
        auto enter = make<Sprite>(), exit = make<Sprite>();
        enter->addEventListener(Event::ENTER_FRAME, Listener([&](Event&) { at(row.enter); }, &frame));
        exit->addEventListener(Event::EXIT_FRAME, Listener([&](Event&) { at(row.exit); }, &frame));
        for (frame = 1; frame <= 7; ++frame) stage->runFrame();
        EXPECT_EQ(runs, row.runs);
    }
}

}  // namespace
}  // namespace display_test
