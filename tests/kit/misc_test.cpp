/*
 * Drives the entity, path tree, input and camera helpers, mostly through a real stage, and checks
 * what one runFrame at a time does to them. Entities register their listeners as they reach the
 * stage and lose them as they leave it. Input keeps its state in statics that outlive a test, so
 * both fixtures reset it in SetUp. The camera tests read the camera's own x after a frame, which
 * shows the combined result of focus, shake and tween.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "misc/dictionary_tree.h"
#include "misc/entity.h"
#include "misc/input.h"
#include "misc/scroller.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard_event.h"

namespace misc {
namespace {

using platform::Event;
using platform::make;
using platform::Ref;
using platform::Value;

// An entity that counts its life cycle and listens to the stage while created.
struct Counting : Entity {
    int creates = 0;
    int destroys = 0;
    int frames = 0;
    void create() override {
        ++creates;
        listenWhileVisible(stagePointer(), Event::ENTER_FRAME, platform::listener(this, &Counting::onFrame));
    }
    // Removes no listener itself: what listenWhileVisible registered has to be gone from
    // listeningTo without help from the subclass.
    void destroy() override { ++destroys; }
    void onFrame(Event&) { ++frames; }
};

// The frame counter is the probe. It stays at 1 for the frame run while the clip is off the stage,
// and reaches 2, not 3, after the clip is put back, so the second create left a single
// registration.
TEST(Entity, CreatedOnTheStageDestroyedOffItWithItsListenersGone) {
    auto stage = make<platform::Stage>();
    auto clip = make<Counting>();
    stage->addChild(clip);
    EXPECT_EQ(clip->creates, 1);
    stage->runFrame();
    EXPECT_EQ(clip->frames, 1);
    stage->removeChild(clip);
    EXPECT_EQ(clip->destroys, 1);
    EXPECT_TRUE(clip->listeningTo->isEmpty());
    stage->runFrame();
    EXPECT_EQ(clip->frames, 1);
    stage->addChild(clip);  // back again: created again, listening again
    stage->runFrame();
    EXPECT_EQ(clip->creates, 2);
    EXPECT_EQ(clip->frames, 2);

    auto off = make<Counting>();
    // Set before addChild, because create runs as the clip reaches the stage. The sum of 0 covers
    // both halves: destroy is not called for a clip that was never created.
    off->disabled = true;
    stage->addChild(off);
    stage->removeChild(off);
    EXPECT_EQ(off->creates + off->destroys, 0);
}

TEST(Entity, ListeningTwiceIsOneRegistrationAndNTimesStopsItself) {
    auto stage = make<platform::Stage>();
    auto clip = make<Counting>();
    stage->addChild(clip);
    // A separate Listener object for the same clip and method must count as the one from create.
    // Otherwise the next frame would count 2, and stopListening would find nothing to remove.
    auto l = platform::listener(clip.get(), &Counting::onFrame);
    clip->listenWhileVisible(stage.get(), Event::ENTER_FRAME, l);  // same four path elements as in create
    stage->runFrame();
    EXPECT_EQ(clip->frames, 1);
    clip->stopListening(stage.get(), Event::ENTER_FRAME, l);
    stage->runFrame();
    EXPECT_EQ(clip->frames, 1);
    EXPECT_TRUE(clip->listeningTo->isEmpty());

    // Five events are sent for either limit: with 3 the last two go unheard, with 0 not even the
    // first is heard. The address of calls gives the lambda an identity.
    for (int n : {3, 0}) {
        int calls = 0;
        clip->listenNTimesWhileVisible(n, clip.get(), "ping", platform::Listener([&](Event&) { ++calls; }, &calls));
        for (int i = 0; i < 5; ++i) clip->dispatchEvent(make<Event>("ping"));
        EXPECT_EQ(calls, n);
    }
}

TEST(DictionaryTree, PathsStoreRetrieveAndPrune) {
    auto tree = make<DictionaryTree>();
    auto d = make<platform::EventDispatcher>();
    // The capture flag comes last, so the two stored paths share their first three parts and
    // differ in the leaf.
    auto path = [&](bool capture) { return TreePath{Value(d), Value("t"), Value(7), Value(capture)}; };
    TreePath p = path(false);
    tree->store(p, Value(1));
    p = path(true);
    tree->store(p, Value(2));
    p = path(false);
    EXPECT_TRUE(std::get<Value>(*tree->retrieve(p)).looseEquals(Value(1)));
    // Two parts end at an inner node, so retrieve gives the subtree instead of a Value. A path
    // that was never stored gives an empty optional.
    TreePath partial{Value(d), Value("t")};
    EXPECT_TRUE(std::holds_alternative<Ref<DictionaryTree>>(*tree->retrieve(partial)));
    TreePath missing{Value(d), Value("x"), Value(7), Value(false)};
    EXPECT_FALSE(tree->retrieve(missing).has_value());
    p = path(false);
    tree->remove(p);
    EXPECT_EQ(tree->values().size(), 1u);  // the capture record stays
    // A walk that removes what it is given leaves the tree empty.
    tree->forEach([&](const TreePath& full, const Value&) {
        EXPECT_EQ(full.size(), 4u);
        TreePath copy = full;
        tree->remove(copy);
    });
    EXPECT_TRUE(tree->isEmpty());
}

struct InputFixture : ::testing::Test {
    Ref<platform::Stage> stage = make<platform::Stage>();
    void SetUp() override {
        // The reset has to come before initialize, which ignores a call when Input is already
        // initialized and would not take this test's stage.
        Input::reset();
        Input::initialize(stage.get());
    }
    void TearDown() override { Input::reset(); }
};

TEST_F(InputFixture, KeysAreHeldPressedAndReleasedFrameByFrame) {
    EXPECT_EQ(Input::mousePos.x, -1000);
    EXPECT_FALSE(Input::mouseDetected);
    stage->queueKeyDown(65);
    stage->runFrame();
    EXPECT_TRUE(Input::kd({"a"}));
    EXPECT_TRUE(Input::kd({"A"}));
    // The repeat keeps the key held without being a new press, so kd stays true and kp is false.
    // One held key in the list is enough for kd.
    stage->queueKeyDown(65);  // a repeat
    stage->runFrame();
    EXPECT_TRUE(Input::kd({"LEFT", "A"}));
    EXPECT_FALSE(Input::kp({"A"}));
    stage->queueKeyUp(65);
    stage->runFrame();
    EXPECT_FALSE(Input::kd({"A"}));
    EXPECT_FALSE(Input::kd({"F10"}));
    EXPECT_FALSE(Input::kd({}));
    // Called directly with no frame after it, so ku is read before another runFrame.
    Input::handleKeyUp(65);
    EXPECT_TRUE(Input::ku({"a"}));
}

TEST_F(InputFixture, PointerPositionsAreKeptOnTheStageAndEveryLossEndsTheTouch) {
    int lost = 0;
    stage->addEventListener(Input::MOUSE_UP_OR_LOST, platform::Listener([&](Event&) { ++lost; }, &lost));
    // Outside the stage on both axes: -5 is raised to 0 and 600 lowered to 320.
    Input::handleMouseDown(-5, 600);
    EXPECT_EQ(Input::mousePos.x, 0);
    EXPECT_EQ(Input::mousePos.y, 320);
    EXPECT_TRUE(Input::mouseIsDown);
    stage->dispatchEvent(make<Event>(Event::DEACTIVATE));
    EXPECT_FALSE(Input::mouseIsDown);
    EXPECT_FALSE(Input::mouseTrackable);
    EXPECT_EQ(lost, 1);
    Input::initialize(nullptr, false);  // a second call changes nothing
    EXPECT_TRUE(Input::initialized);
}

struct CameraFixture : ::testing::Test {
    Ref<platform::Stage> stage = make<platform::Stage>();
    Ref<Scroller> camera = make<Scroller>();
    Ref<platform::Sprite> target = make<platform::Sprite>();
    void SetUp() override {
        Input::reset();
        camera->scrolling = true;
        camera->addChild(target);
        camera->focus = target;
        stage->addChild(camera);
    }
};

TEST_F(CameraFixture, TheFocusStaysAtTheCentreInTheSameFrame) {
    target->setX(300);
    target->setY(100);
    stage->runFrame();
    // The target is a child of the camera, so the camera moves against it: at -60, the target's
    // own 300 lands on stage x 240.
    EXPECT_DOUBLE_EQ(camera->x(), 240 - 300);
    target->setX(310);
    stage->runFrame();
    EXPECT_DOUBLE_EQ(camera->x(), 240 - 310);
}

TEST_F(CameraFixture, AShakeHalvesAndTurnsEachFrameUntilItIsGone) {
    stage->runFrame();
    // Taken after one frame, so the offsets are measured from where the focus alone puts the
    // camera.
    const double rest = camera->x();
    camera->shake = platform::Point(8, 0);
    std::vector<double> offsets;
    for (int i = 0; i < 5; ++i) {
        stage->runFrame();
        offsets.push_back(camera->x() - rest);
    }
    // The first frame shows the full 8, and the following ones the negated half. After -1 the next
    // would be 0.5, but the shake ends there and is cleared.
    EXPECT_EQ(offsets, (std::vector<double>{8, -4, 2, -1, 0}));
    EXPECT_FALSE(camera->shake.has_value());
}

TEST_F(CameraFixture, AFocusTweenGlidesAndASecondOneStartsWhereTheFirstIs) {
    auto other = make<platform::Sprite>();
    other->setX(300);
    camera->addChild(other);
    stage->runFrame();
    const double from = camera->x();
    camera->focus = other;
    // Called before a frame runs with the new focus, since without a tween the camera would be on
    // it within that frame.
    camera->startFocusTween(30);
    for (int i = 0; i < 15; ++i) stage->runFrame();
    EXPECT_NEAR(camera->x(), from - 150, 1e-9);  // halfway on frame 15
    // 150 is left to go, so the first of 10 frames covers 15 and the nine after it the remaining
    // 135.
    camera->startFocusTween(10);
    stage->runFrame();
    EXPECT_NEAR(camera->x(), from - 150 - 15, 1e-9);  // no jump: a tenth of the rest
    for (int i = 0; i < 9; ++i) stage->runFrame();
    EXPECT_NEAR(camera->x(), from - 300, 1e-9);
    EXPECT_EQ(camera->tFunc, nullptr);
}

TEST(Camera, TurnsTheShortWayDuringATween) {
    // From 170 straight to -170 is a turn of 340 degrees. Adding 360 gives 190, the same direction
    // but 20 degrees away.
    EXPECT_DOUBLE_EQ(Util::findBetterAngleTarget(170, -170), 190);
}

}  // namespace
}  // namespace misc
