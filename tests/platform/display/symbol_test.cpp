// Building objects from symbols: registered classes, first-frame children bound by name,
// children that stay, appear and disappear at keyframes, motion tweens, and keyframes that
// yield to transforms set by code.

#include <cmath>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "platform/core/class_registry.h"
#include "platform/core/content_failure.h"
#include "platform/display/pointer_input.h"
#include "platform/display/shape.h"
#include "platform/display/simple_button.h"
#include "platform/display/text_field.h"
#include "support/trace_capture.h"

namespace display_test {
namespace {

class SymbolTest : public DisplayTest {};

// A class with code: its constructor reads its first frame's children, as rig classes do.
struct Rig : MovieClip {
    Ref<MovieClip> headSeen;
    bool hadStage = false;
    Rig() {
        headSeen = child<MovieClip>("head");
        if (headSeen) headSeen->setProperty("weight", 3);
    }
};
const RegisterClass<Rig> registerRig("SymbolTestRig");

// Records whether it had a stage in its constructor, and its stage events.
struct Part : MovieClip {
    bool stageInConstructor = false;
    std::vector<std::string> events;
    Part() {
        stageInConstructor = stage() != nullptr;
        addEventListener(Event::ADDED_TO_STAGE, listener(this, &Part::onAdded));
    }
    void onAdded() { events.push_back("addedToStage"); }
};
const RegisterClass<Part> registerPart("SymbolTestPart");

TEST_F(SymbolTest, RegisteredClassFindsItsFirstFrameChildrenInItsConstructor) {
    addEmptyClip("Head", 1);
    SymbolDefinition d;
    d.className = "SymbolTestRig";
    d.layers.push_back(Layer{"body", {Keyframe{1, {placed("Head", "head", 10, 20)}}}});
    SymbolLibrary::instance().add(d);

    auto rig = createSymbolAs<Rig>("SymbolTestRig");
    ASSERT_TRUE(rig);
    ASSERT_TRUE(rig->headSeen);
    EXPECT_EQ(rig->headSeen->x(), 10);
    EXPECT_EQ(rig->headSeen->getProperty("weight").toNumber(), 3);
    // Reachable by name, typed, and as a property of the dynamic clip.
    EXPECT_EQ(rig->getChildByName("head"), rig->headSeen);
    EXPECT_EQ(rig->getProperty("head").as<MovieClip>(), rig->headSeen);
    EXPECT_FALSE(rig->getChildByName("Head"));  // names are case-sensitive
}

TEST_F(SymbolTest, SymbolWithoutCodeIsBuiltAsItsBaseClassAndCodeClassWithoutSymbolIsEmpty) {
    SymbolDefinition d;
    d.className = "Panel";
    d.baseClassName = "Sprite";
    d.layers.push_back(Layer{"art", {Keyframe{1, {box(0, 0, 10, 10)}}}});
    SymbolLibrary::instance().add(d);
    auto panel = createSymbol("Panel");
    EXPECT_TRUE(is<Sprite>(panel));
    EXPECT_FALSE(is<MovieClip>(panel));
    EXPECT_EQ(as<Sprite>(panel)->numChildren(), 1);
    EXPECT_TRUE(is<Shape>(as<Sprite>(panel)->getChildAt(0)));

    auto bare = make<Rig>();
    EXPECT_EQ(bare->numChildren(), 0);
    EXPECT_EQ(bare->totalFrames(), 1);
    EXPECT_THROW(createSymbol("NoSuchSymbol"), ReferenceError);
}

TEST_F(SymbolTest, ChildBuiltUnderAParentOnTheStageSeesTheStageInItsConstructor) {
    SymbolDefinition part;
    part.className = "SymbolTestPart";
    SymbolLibrary::instance().add(part);
    SymbolDefinition host;
    host.className = "Host";
    host.totalFrames = 2;
    host.layers.push_back(Layer{"l", {Keyframe{2, {placed("SymbolTestPart", "part")}}}});
    SymbolLibrary::instance().add(host);

    auto clip = createSymbolAs<MovieClip>("Host");
    stage->addChild(clip);
    clip->gotoAndStop(2);
    auto built = clip->child<Part>("part");
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->stageInConstructor);
    EXPECT_EQ(built->events, (std::vector<std::string>{"addedToStage"}));

    // Built off the stage: no stage in the constructor.
    auto offStage = createSymbolAs<Part>("SymbolTestPart");
    EXPECT_FALSE(offStage->stageInConstructor);
}

// Layer "a": keyframes 1 and 5 place "walker" (same child), keyframe 8 is empty.
// Layer "b": frame 3 places "flag".
void addWalkTimeline() {
    addEmptyClip("Man", 1);
    addEmptyClip("Flag", 1);
    SymbolDefinition d;
    d.className = "Walk";
    d.totalFrames = 10;
    d.layers.push_back(Layer{"a", {Keyframe{1, {placed("Man", "walker", 0, 0)}}, Keyframe{5, {placed("Man", "walker", 40, 8)}},
                                   Keyframe{8, {}}}});
    d.layers.push_back(Layer{"b", {Keyframe{3, {placed("Flag", "flag")}}}});
    SymbolLibrary::instance().add(d);
}

TEST_F(SymbolTest, SameInstanceStaysAcrossKeyframesAndChildrenComeAndGoAtKeyframes) {
    addWalkTimeline();
    auto clip = createSymbolAs<MovieClip>("Walk");
    stage->addChild(clip);
    Ref<DisplayObject> walker = clip->getChildByName("walker");
    ASSERT_TRUE(walker);

    struct Row {
        int frame;
        bool walker;
        bool flag;
        double walkerX;
    };
    for (const Row& row : std::vector<Row>{{2, true, false, 0}, {3, true, true, 0}, {5, true, true, 40},
                                           {8, false, true, 0}, {4, true, true, 0}}) {
        // The last row comes back to frame 4 after the walker's run ended at frame 8.
        clip->gotoAndStop(row.frame);
        EXPECT_EQ(static_cast<bool>(clip->getChildByName("walker")), row.walker) << "frame " << row.frame;
        EXPECT_EQ(static_cast<bool>(clip->getChildByName("flag")), row.flag) << "frame " << row.frame;
        if (row.walker && row.frame <= 5 && row.frame != 4) {
            EXPECT_EQ(clip->getChildByName("walker"), walker) << "frame " << row.frame << ": the same object";
            EXPECT_EQ(clip->getChildByName("walker")->x(), row.walkerX) << "frame " << row.frame;
        }
    }
    // Back after its run ended: a new object.
    EXPECT_NE(clip->getChildByName("walker"), walker);
    // The upper layer draws above the lower one.
    EXPECT_LT(clip->getChildIndex(clip->getChildByName("walker")), clip->getChildIndex(clip->getChildByName("flag")));
}

TEST_F(SymbolTest, ChildrenLeavingAtAKeyframeGetTheirStageEvents) {
    addWalkTimeline();
    auto clip = createSymbolAs<MovieClip>("Walk");
    stage->addChild(clip);
    Ref<DisplayObject> walker = clip->getChildByName("walker");
    std::vector<std::string> log;
    walker->addEventListener(Event::REMOVED_FROM_STAGE, Listener([&](Event&) { log.push_back("removedFromStage"); }, &log));
    clip->gotoAndStop(8);
    EXPECT_EQ(log, (std::vector<std::string>{"removedFromStage"}));
    EXPECT_FALSE(walker->parent());
    EXPECT_TRUE(clip->getProperty("walker").isUndefined());
}

TEST_F(SymbolTest, MotionTweenInterpolatesWithEase) {
    addEmptyClip("Ball", 1);
    struct Row {
        double ease;
        int frame;
        double expectedX;
        int endFrame = 11;
    };
    // From x 0 at frame 1 to x 100 at frame 11: t = 0.5 at frame 6. A long tween is worked out
    // alike far into it.
    for (const Row& row : std::vector<Row>{{0, 1001, 50, 2001}, {0, 1501, 75, 2001}, {100, 1501, 93.75, 2001},
                                           {0, 6, 50}, {0, 11, 100}, {100, 6, 75}, {-100, 6, 25}, {0, 1, 0}}) {
        SymbolDefinition d;
        d.className = "Throw";
        d.totalFrames = row.endFrame + 1;
        Placement start = placed("Ball", "ball", 0, 0);
        start.tween = true;
        start.ease = row.ease;
        start.transform.rotation = 170;
        Placement end = placed("Ball", "ball", 100, 0);
        end.transform.rotation = -170;
        d.layers.push_back(Layer{"l", {Keyframe{1, {start}}, Keyframe{row.endFrame, {end}}}});
        SymbolLibrary::instance().add(d);
        auto clip = createSymbolAs<MovieClip>("Throw");
        clip->gotoAndStop(row.frame);
        auto ball = clip->getChildByName("ball");
        EXPECT_DOUBLE_EQ(ball->x(), row.expectedX) << "ease " << row.ease << " frame " << row.frame;
    }
    // Rotation goes the shorter way: 170 -> -170 passes 180, not 0.
    auto clip = createSymbolAs<MovieClip>("Throw");
    clip->gotoAndStop(6);
    EXPECT_NEAR(std::abs(clip->getChildByName("ball")->rotation()), 180, 1e-9);
}

TEST_F(SymbolTest, KeyframesYieldToPropertiesWrittenByCode) {
    addWalkTimeline();
    auto clip = createSymbolAs<MovieClip>("Walk");
    stage->addChild(clip);
    auto walker = clip->getChildByName("walker");
    walker->setX(300);  // the physics toolkit moves a body clip
    clip->gotoAndStop(5);
    EXPECT_EQ(walker->x(), 300);  // x is code's now
    EXPECT_EQ(walker->y(), 8);    // y still follows the keyframes
}

TEST_F(SymbolTest, PlacedTextAndUnknownSymbols) {
    SymbolDefinition d;
    d.className = "Read";
    Placement text;
    text.kind = Placement::Kind::Text;
    text.instanceName = "distanceTxt";
    text.text.text = "120 m";
    text.text.width = 60;
    text.text.format.size = 14;
    Placement broken = placed("MissingSymbol", "ghost");
    d.layers.push_back(Layer{"l", {Keyframe{1, {text, broken}}}});
    SymbolLibrary::instance().add(d);
    test_support::TraceCapture quiet{test_support::TraceCapture::discard};
    auto clip = createSymbolAs<MovieClip>("Read");
    quiet.restore();
    auto field = clip->child<TextField>("distanceTxt");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "120 m");
    EXPECT_EQ(field->width(), 60);
    EXPECT_FALSE(clip->getChildByName("ghost"));
}

TEST_F(SymbolTest, UnnamedTextThatChangesAtAKeyframeShowsTheNewText) {
    // A description clip: one unnamed text per frame, as static text on consecutive keyframes.
    SymbolDefinition d;
    d.className = "Descriptions";
    d.totalFrames = 3;
    auto textOf = [](const std::string& words) {
        Placement p;
        p.kind = Placement::Kind::Text;
        p.text.text = words;
        return p;
    };
    d.layers.push_back(Layer{"text", {Keyframe{1, {textOf("First")}}, Keyframe{2, {textOf("Second")}},
                                      Keyframe{3, {textOf("Second")}}}});
    SymbolLibrary::instance().add(d);
    auto clip = createSymbolAs<MovieClip>("Descriptions");
    auto shownText = [&] {
        std::string shown;
        for (int i = 0; i < clip->numChildren(); ++i)
            if (auto field = as<TextField>(clip->getChildAt(i))) shown += field->text();
        return shown;
    };
    EXPECT_EQ(shownText(), "First");
    clip->gotoAndStop(2);
    EXPECT_EQ(shownText(), "Second");
    auto kept = clip->getChildAt(0);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildAt(0), kept) << "unchanged text on the next keyframe is the same child";
}

TEST_F(SymbolTest, BrokenDefinitionsAreRepairedOrRefused) {
    SymbolDefinition unsorted;
    unsorted.className = "Unsorted";
    unsorted.totalFrames = 2;  // shorter than its last keyframe
    unsorted.layers.push_back(Layer{"l", {Keyframe{9, {}}, Keyframe{1, {}}}});
    SymbolLibrary::instance().add(unsorted);
    auto fixed = SymbolLibrary::instance().find("Unsorted");
    EXPECT_EQ(fixed->totalFrames, 9);
    EXPECT_EQ(fixed->layers[0].keyframes.front().frame, 1);

    SymbolDefinition nameless;
    EXPECT_THROW(SymbolLibrary::instance().add(nameless), ArgumentError);
    SymbolDefinition beforeStart;
    beforeStart.className = "BeforeStart";
    beforeStart.layers.push_back(Layer{"l", {Keyframe{0, {}}}});
    EXPECT_THROW(SymbolLibrary::instance().add(beforeStart), ArgumentError);
}

}  // namespace
}  // namespace display_test

namespace display_test {
namespace {

TEST_F(SymbolTest, ButtonSymbolGetsItsStatesAndHitArea) {
    SymbolDefinition d;
    d.className = "KillButton";
    d.baseClassName = "SimpleButton";
    d.upState = {box(0, 0, 40, 20)};
    d.downState = {box(0, 2, 40, 20)};
    d.hitState = {box(-10, -10, 60, 40)};  // larger than the art
    SymbolLibrary::instance().add(d);
    auto button = createSymbolAs<SimpleButton>("KillButton");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->upState());
    EXPECT_FALSE(button->overState());
    EXPECT_TRUE(button->hitTestState());
    stage->addChild(button);
    EXPECT_TRUE(button->hitTestPoint(-5, -5, true)) << "the hit state decides";
    EXPECT_EQ(stage->pointerInput().findTarget(-5, -5), button);
    EXPECT_EQ(button->width(), 40) << "bounds are those of the state shown";
}

TEST_F(SymbolTest, BuildingHoldsToTheSymbolBudget) {
    // chain N: SymbolBudgetChain0 places SymbolBudgetChain1 ... places SymbolBudgetChain(N-1).
    auto chain = [](const std::string& prefix, int length, int copies) {
        for (int i = 0; i < length; ++i) {
            SymbolDefinition d;
            d.className = prefix + std::to_string(i);
            std::vector<Placement> children;
            if (i + 1 < length)
                for (int c = 0; c < copies; ++c) children.push_back(placed(prefix + std::to_string(i + 1), ""));
            d.layers.push_back(Layer{"l", {Keyframe{1, children}}});
            SymbolLibrary::instance().add(d);
        }
    };
    struct Case {
        const char* why;
        std::string prefix;
        int length, copies;
        bool builds;
    } cases[] = {
        {"as deep as allowed", "SymbolBudgetDeepest", SymbolBudget::kMaxPlacementDepth, 1, true},
        {"one deeper: refused, not a stack overflow", "SymbolBudgetTooDeep", SymbolBudget::kMaxPlacementDepth + 1, 1,
         false},
        {"a deep hostile chain", "SymbolBudgetHostile", 9000, 1, false},
        {"each placing the next twice: 2^22 objects", "SymbolBudgetDoubling", 22, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        chain(c.prefix, c.length, c.copies);
        clearContentFailures();
        if (c.builds) {
            EXPECT_TRUE(createSymbol(c.prefix + "0"));
        } else {
            EXPECT_THROW(createSymbol(c.prefix + "0"), RangeError);
        }
        // A build past the budget is noted as the content's failure, whoever catches it.
        EXPECT_EQ(firstContentFailure() != nullptr, !c.builds);
        clearContentFailures();
        // The budget is per outermost build: a refusal leaves nothing behind for the next one.
        EXPECT_TRUE(createSymbol("SymbolBudgetDeepest" + std::to_string(SymbolBudget::kMaxPlacementDepth - 1)));
    }
}

// The error itself is a value like any other: made (a test, a handler passing one on), it notes
// nothing; only a build that goes beyond the budget does.
TEST_F(SymbolTest, ABudgetErrorMadeOutsideABuildNotesNoFailure) {
    clearContentFailures();
    const SymbolBudgetExceeded made("Symbol S: building it takes more than 100000 objects.");
    EXPECT_EQ(firstContentFailure(), nullptr) << made.what();
}

// The table of what a timeline shows (frames where a keyframe begins, times layers) is bounded
// as the validator bounds it: a staircase of layers, each with one keyframe a frame after the last.
TEST_F(SymbolTest, ATimelineTableBeyondTheBudgetIsRefused) {
    struct Case {
        int layers;
        bool builds;
    } cases[] = {{1999, true}, {2001, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers);
        SymbolDefinition d;
        d.className = "SymbolBudgetStaircase" + std::to_string(c.layers);
        d.totalFrames = c.layers;
        for (int l = 0; l < c.layers; ++l) d.layers.push_back(Layer{"l", {Keyframe{l + 1, {}}}});
        SymbolLibrary::instance().add(d);
        if (c.builds) {
            EXPECT_TRUE(createSymbol(d.className));
        } else {
            EXPECT_THROW(createSymbol(d.className), SymbolBudgetExceeded);
        }
    }
}

// Children built in a later keyframe between children that stay take their place in drawing
// order, among many unnamed children of one symbol.
TEST_F(SymbolTest, ChildrenAddedAtAKeyframeTakeTheirPlaceInDrawingOrder) {
    SymbolDefinition d;
    d.className = "SymbolTestCrowd";
    d.totalFrames = 2;
    const auto art = std::make_shared<GraphicsCommands>();
    auto shape = [&](double x) {
        Placement p;
        p.kind = Placement::Kind::Shape;
        p.graphics = art;
        p.transform.x = x;
        return p;
    };
    Keyframe first{1, {}}, second{2, {}};
    for (int i = 0; i < 6; ++i) first.elements.push_back(shape(i * 10));
    // Frame 2 keeps the six (the same art, the same places among unnamed shapes) and adds a
    // text between each pair.
    for (int i = 0; i < 6; ++i) {
        second.elements.push_back(shape(i * 10));
        Placement text;
        text.kind = Placement::Kind::Text;
        text.text.text = "t" + std::to_string(i);
        text.transform.x = i * 10 + 5;
        second.elements.push_back(text);
    }
    d.layers.push_back(Layer{"l", {first, second}});
    SymbolLibrary::instance().add(d);
    auto clip = as<MovieClip>(createSymbol("SymbolTestCrowd"));
    ASSERT_TRUE(clip);
    const DisplayObject* kept = clip->getChildAt(3).get();
    clip->gotoAndStop(2);
    ASSERT_EQ(clip->numChildren(), 12);
    std::string xs;
    for (int i = 0; i < clip->numChildren(); ++i) xs += std::to_string(int(clip->getChildAt(i)->x())) + " ";
    EXPECT_EQ(xs, "0 5 10 15 20 25 30 35 40 45 50 55 ");
    EXPECT_EQ(clip->getChildAt(6).get(), kept) << "the shapes stay";
}

}  // namespace
}  // namespace display_test
