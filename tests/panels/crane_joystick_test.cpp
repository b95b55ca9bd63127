// The crane joysticks driven by touches through the stage: flags from the knob's offset, one
// finger per joystick, the bounce back, and the reversal between two frames.

#include "panel_content_fixture.h"
#include "panels/crane_joystick.h"
#include "platform/core/clock.h"
#include "platform/display/sprite.h"
#include "platform/input/multitouch.h"
#include "tween/tween_plus.h"

using namespace panels;

namespace {

// One object is both the display parent of the joysticks and the holder of the four steering
// flags, so a test can read straight from it what a joystick wrote.
class Host : public platform::Sprite, public CraneControls {};

class CraneJoystickTest : public panels::testing::PanelContentTest {
protected:
    void SetUp() override {
        PanelContentTest::SetUp();
        // Tweens and time are process-wide, so both are reset before any clip exists; a tween left
        // by an earlier test would otherwise run on into this one.
        tween::resetEngine();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        platform::Clock::instance().reset();
        // The host goes on the stage first, so each joystick is on the stage as soon as joystick()
        // adds it.
        stage->addChild(host);
        // The tests press at these literal positions: a press at (100, 200) or (300, 200) takes
        // the knob at its centre, and the finger's later offset is then the knob's.
        horizontal = joystick<craneJoystick>(craneJoystick::kSymbol, 100, 200);
        vertical = joystick<craneJoystickVer>(craneJoystickVer::kSymbol, 300, 200);
    }
    void TearDown() override {
        tween::resetEngine();
        // Some tests end with a finger still down; the touch state is static and would carry that
        // finger into the next test.
        platform::Multitouch::reset();
    }
    template <class T>
    platform::Ref<T> joystick(const char* symbol, double x, double y) {
        auto clip = platform::createSymbolAs<T>(symbol, host.get());
        clip->setX(x);
        clip->setY(y);
        host->addChild(clip);
        // The level that receives the flags is set apart from the display parent, which lets tests
        // swap or clear it while the clip stays under the host.
        clip->setLevelParent(host);
        return clip;
    }
    // A finger down at a point, moved by (dx, dy), one frame each.
    void drag(int finger, double x, double y, double dx, double dy) {
        stage->queuePointerDown(finger, x, y);
        // The press gets its own frame before the move is queued, so the grab happens at (x, y)
        // and the knob sees the whole of (dx, dy) as its offset.
        frames(1);
        stage->queuePointerMove(finger, x + dx, y + dy);
        frames(1);
    }
    void move(int finger, double x, double y) {
        stage->queuePointerMove(finger, x, y);
        frames(1);
    }
    void lift(int finger, double x, double y) {
        stage->queuePointerUp(finger, x, y);
        frames(1);
    }

    platform::Ref<Host> host = platform::make<Host>();
    platform::Ref<craneJoystick> horizontal;
    platform::Ref<craneJoystickVer> vertical;
};

}  // namespace

TEST_F(CraneJoystickTest, TheKnobsOffsetBeyondTheDeadZoneRaisesItsSidesFlag) {
    struct Case {
        bool vertical;
        double offset;
        bool left, right, up, down;
        const char* why;
    };
    // Offsets of 30 lie outside the dead zone, while 20 itself still counts as the centre. On the
    // horizontal axis the flag names run against the push: right raises LEFT.
    const Case cases[] = {
        {false, 30, true, false, false, false, "pushed right steers with LEFT"},
        {false, -30, false, true, false, false, "pushed left steers with RIGHT"},
        {false, 20, false, false, false, false, "exactly 20 is the centre"},
        {false, -20, false, false, false, false, "exactly -20 is the centre"},
        {true, 30, false, false, false, true, "pushed down steers with DOWN"},
        {true, -30, false, false, true, false, "pushed up steers with UP"},
        {true, 20, false, false, false, false, "exactly 20 is the centre"},
    };
    for (const Case& c : cases) {
        double x = c.vertical ? 300 : 100;
        // Only the joystick's own axis moves: the row {true, -30} presses at (300, 200) and moves
        // to (300, 170).
        drag(1, x, 200, c.vertical ? 0 : c.offset, c.vertical ? c.offset : 0);
        // All four flags are compared in each row, so a flag raised by the other joystick or for
        // the opposite side shows up too.
        EXPECT_EQ(host->BOOL_BUTT_LEFT, c.left) << c.why;
        EXPECT_EQ(host->BOOL_BUTT_RIGHT, c.right) << c.why;
        EXPECT_EQ(host->BOOL_BUTT_UP, c.up) << c.why;
        EXPECT_EQ(host->BOOL_BUTT_DOWN, c.down) << c.why;
        lift(1, x, 200);
        // The rows share the same two joysticks, so the knob must be back in the centre before the
        // next press.
        frames(24);
        EXPECT_FALSE(host->BOOL_BUTT_LEFT || host->BOOL_BUTT_RIGHT || host->BOOL_BUTT_UP || host->BOOL_BUTT_DOWN);
    }
}

TEST_F(CraneJoystickTest, AKnobSwungAcrossTheCentreBetweenTwoFramesSteersTheNewWay) {
    // The crane applies LEFT after RIGHT and UP after DOWN, so a flag left over from the old
    // side would drive it against the knob on the swings to the left and downwards.
    struct Case {
        const char* why;
        int finger;
        double x, from, to;  // the knob's offset on its axis before and after the swing
        // Pointers to members let one loop read a different pair of flags of the same host for
        // each row.
        bool CraneControls::*oldSide;
        bool CraneControls::*newSide;
    };
    const Case cases[] = {
        {"left to right", 1, 100, -40, 40, &CraneControls::BOOL_BUTT_RIGHT, &CraneControls::BOOL_BUTT_LEFT},
        {"right to left", 1, 100, 40, -40, &CraneControls::BOOL_BUTT_LEFT, &CraneControls::BOOL_BUTT_RIGHT},
        {"down to up", 2, 300, 40, -40, &CraneControls::BOOL_BUTT_DOWN, &CraneControls::BOOL_BUTT_UP},
        {"up to down", 2, 300, -40, 40, &CraneControls::BOOL_BUTT_UP, &CraneControls::BOOL_BUTT_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The finger number also selects the axis: finger 1 drags the horizontal joystick, finger
        // 2 the vertical one.
        const bool alongX = c.finger == 1;
        drag(c.finger, c.x, 200, alongX ? c.from : 0, alongX ? 0 : c.from);
        // Without the old flag really raised first, the check below that it is gone would hold for
        // nothing.
        ASSERT_TRUE((*host).*c.oldSide);
        // The knob jumps over the centre in one move: in the first row the finger goes from x = 60
        // straight to x = 140. No frame sees the knob in the dead zone, so the old flag cannot
        // rely on one to be cleared.
        move(c.finger, c.x + (alongX ? c.to : 0), 200 + (alongX ? 0 : c.to));
        EXPECT_TRUE((*host).*c.newSide);
        EXPECT_FALSE((*host).*c.oldSide) << "the old side must not keep steering";
        lift(c.finger, c.x + (alongX ? c.to : 0), 200 + (alongX ? 0 : c.to));
        frames(24);  // back in the centre
        ASSERT_FALSE((*host).*c.newSide);
    }
}

TEST_F(CraneJoystickTest, AfterReleaseTheKnobBouncesBackAndTheFlagHoldsUntilItIsWithinTheDeadZone) {
    drag(1, 100, 200, 50, 0);
    ASSERT_TRUE(host->BOOL_BUTT_LEFT);
    lift(1, 150, 200);
    // An ID of 0 means that no finger holds the knob; it is cleared on release, while the knob is
    // still away from the centre.
    EXPECT_EQ(horizontal->touchMoveID, 0);
    int framesWithFlag = 0;
    for (int i = 0; i < 14; ++i) {
        // The joystick reads the knob before the tween engine moves it in the same frame.
        bool inside = horizontal->knob->x() <= 20;
        // The position was read before this frame, so if the knob starts the frame at 25 and the
        // tween takes it to 15, the flag is still up and drops one frame later.
        frames(1);
        EXPECT_EQ(host->BOOL_BUTT_LEFT, !inside) << "frame " << i;
        framesWithFlag += host->BOOL_BUTT_LEFT;
    }
    // A knob that snapped back at once would satisfy the loop above as well; at least one frame
    // with the flag shows a gradual return.
    EXPECT_GT(framesWithFlag, 0);
    EXPECT_NEAR(horizontal->knob->x(), 0, 1e-9);
    move(1, 180, 200);
    EXPECT_NEAR(horizontal->knob->x(), 0, 1e-9) << "a lifted finger drags nothing";
}

TEST_F(CraneJoystickTest, TheKnobStaysOnItsAxisWithinHalfTheJoysticksSize) {
    // The limit checked below is half the size at the moment of the grab, so both sizes are read
    // before any knob has moved.
    double width = horizontal->width(), height = vertical->height();  // at the grab
    drag(1, 100, 200, 200, 35);
    EXPECT_NEAR(horizontal->knob->x(), width / 2, 1e-9);
    EXPECT_EQ(horizontal->knob->y(), 0);
    // Finger 1 is still down here, so both joysticks are held at once, each by its own finger.
    drag(2, 300, 200, -25, -300);
    EXPECT_EQ(vertical->knob->x(), 0);
    EXPECT_NEAR(vertical->knob->y(), -height / 2, 1e-9);
}

TEST_F(CraneJoystickTest, ASecondFingerNeitherTakesNorReleasesTheKnob) {
    drag(1, 100, 200, 30, 0);
    int id = horizontal->touchMoveID;
    // The second finger lands at x = 130, exactly where the first has dragged the knob, so it does
    // touch it.
    drag(2, 130, 200, 10, 0);
    EXPECT_EQ(horizontal->touchMoveID, id);
    lift(2, 140, 200);
    EXPECT_EQ(horizontal->touchMoveID, id);
    move(1, 100, 200);
    EXPECT_NEAR(horizontal->knob->x(), 0, 1e-9) << "the first finger still drags";
}

TEST_F(CraneJoystickTest, TouchingTheKnobOnItsWayBackStopsTheReturn) {
    drag(1, 100, 200, 55, 0);
    lift(1, 155, 200);
    frames(2);
    double x = horizontal->knob->x();
    // The knob must still be on its way back; once at rest, it would stay put without anything
    // having stopped the return.
    ASSERT_GT(x, 5);
    stage->queuePointerDown(3, 100 + x, 200);
    // The new finger does not move for three frames, so an unchanged position means that the press
    // ended the tween.
    frames(3);
    EXPECT_NEAR(horizontal->knob->x(), x, 1e-9);
    EXPECT_NE(horizontal->touchMoveID, 0);
}

TEST_F(CraneJoystickTest, AtRestTheJoysticksClearTheirFlagsEveryFrame) {
    // The flags are raised by hand, one for each joystick and without a touch: a joystick that
    // wrote only on a change of its knob would leave them up.
    host->BOOL_BUTT_LEFT = host->BOOL_BUTT_UP = true;
    frames(1);
    EXPECT_FALSE(host->BOOL_BUTT_LEFT || host->BOOL_BUTT_UP);
}

TEST_F(CraneJoystickTest, LeavingTheStageEndsTheDragAndItsStageListener) {
    drag(1, 100, 200, 30, 0);
    host->removeChild(horizontal);
    EXPECT_EQ(horizontal->touchMoveID, 0);
    EXPECT_FALSE(stage->hasEventListener(platform::TouchEvent::TOUCH_END));
    host->addChild(horizontal);
    // The finger was never lifted. Had the drag survived the removal, this move would put the knob
    // at -40 instead of leaving it at 30.
    move(1, 60, 200);
    EXPECT_NEAR(horizontal->knob->x(), 30, 1e-9) << "the finger no longer drags the knob";
}

TEST_F(CraneJoystickTest, AJoystickWithoutItsLevelWritesNothing) {
    horizontal->levelParent = nullptr;
    // A joystick with a level would lower RIGHT and raise LEFT during this drag, so both flags
    // must stay as they are now.
    host->BOOL_BUTT_RIGHT = true;
    drag(1, 100, 200, 30, 0);
    EXPECT_FALSE(host->BOOL_BUTT_LEFT);
    EXPECT_TRUE(host->BOOL_BUTT_RIGHT) << "nothing writes the horizontal flags";
}

TEST_F(CraneJoystickTest, AJoystickGivenAnotherHostWritesTheNewHostsFlagsOnly) {
    drag(1, 100, 200, 30, 0);
    ASSERT_TRUE(host->BOOL_BUTT_LEFT);
    auto next = platform::make<Host>();
    // The new host is neither on the stage nor the joystick's parent; being the level parent is
    // enough to receive the flags.
    horizontal->setLevelParent(next);
    frames(1);
    EXPECT_TRUE(next->BOOL_BUTT_LEFT) << "the knob, still right, steers the new host";
    // Lowered by hand while the knob is still pushed right, so a further write to the old host
    // would raise it again and be seen.
    host->BOOL_BUTT_LEFT = false;
    auto plain = platform::make<platform::Sprite>();
    horizontal->setLevelParent(plain);
    frames(1);
    EXPECT_FALSE(host->BOOL_BUTT_LEFT) << "a host without crane flags gets nothing, nor does the old one";
}
