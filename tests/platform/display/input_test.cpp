// Pointer input: how the target is found, the events a press produces, touch points, and
// dragging within bounds.

#include <string>
#include <vector>

#include "display_fixture.h"
#include "platform/display/pointer_input.h"
#include "platform/display/shape.h"
#include "platform/display/simple_button.h"
#include "platform/display/sprite.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"
#include "platform/input/touch_event.h"

namespace display_test {
namespace {

class InputTest : public DisplayTest {
protected:
    // Entries read "type@target name", in the order the listeners ran.
    std::vector<std::string> log;

    // The square is drawn at (x, y) in the sprite's own coordinates while the sprite stays at the
    // origin, so a later setX adds to x rather than replacing it.
    static Ref<Sprite> box(const std::string& name, double x, double y, double size) {
        auto s = make<Sprite>();
        s->setName(name);
        s->graphics().beginFill(0x00FF00);
        s->graphics().drawRect(x, y, size, size);
        s->graphics().endFill();
        return s;
    }

    // Logs the event's target, not the object listened on, so a listener on the stage names the
    // child that an event bubbled up from.
    void record(const Ref<EventDispatcher>& on, const std::vector<const char*>& types) {
        for (const char* type : types)
            on->addEventListener(type, Listener([this, on = on.get()](Event& e) {
                auto* target = dynamic_cast<DisplayObject*>(e.target());
                std::string where = target ? target->name() : "?";
                log.push_back(std::string(e.type()) + "@" + where);
            }, this));
    }

    // Takes stage coordinates. The stage is recognised by identity and given a fixed word, so the
    // expectations do not depend on its own name.
    std::string targetAt(double x, double y) {
        auto t = stage->pointerInput().findTarget(x, y);
        return t.get() == stage.get() ? "stage" : t->name();
    }
};

TEST_F(InputTest, HowTheTargetIsFound) {
    // panel (a container with its own art) holding a button sprite and a bare shape;
    // a disabled overlay on top; a hidden sprite on top of all.
    auto panel = box("panel", 0, 0, 100);
    auto button = box("button", 10, 10, 20);
    auto art = make<Shape>();
    art->setName("art");
    art->graphics().beginFill(0);
    art->graphics().drawRect(50, 50, 20, 20);
    panel->addChild(button);
    panel->addChild(art);
    // Covers the button at 10 to 30, so a hit at (15, 15) must pass through this drawing to reach
    // it.
    auto overlay = box("overlay", 0, 0, 40);
    overlay->setMouseEnabled(false);
    auto overlayChild = box("overlayChild", 35, 35, 5);
    overlay->addChild(overlayChild);
    // Added last and large enough to cover every point tested, so if visibility were ignored each
    // row would find this sprite.
    auto hidden = box("hidden", 0, 0, 200);
    hidden->setVisible(false);
    stage->addChild(panel);
    stage->addChild(overlay);
    stage->addChild(hidden);

    struct Row {
        double x, y;
        const char* expected;
        const char* why;
    };
    for (const Row& row : std::vector<Row>{
             {15, 15, "button", "the disabled overlay's drawing lets the hit through"},
             {37, 37, "overlayChild", "children of a disabled container stay targets"},
             {55, 55, "panel", "a bare shape targets its nearest interactive ancestor"},
             {90, 90, "panel", "the container's own drawing"},
             {150, 150, "stage", "only the hidden sprite is there"},
         })
        EXPECT_EQ(targetAt(row.x, row.y), row.expected) << row.why;

    panel->setMouseChildren(false);
    EXPECT_EQ(targetAt(15, 15), "panel") << "mouseChildren false makes the container the target";
    // mouseChildren is still false from the step above, so neither the panel nor its button can be
    // found and the hit falls to the stage.
    panel->setMouseEnabled(false);
    EXPECT_EQ(targetAt(15, 15), "stage") << "and with mouseEnabled false nothing in it is";
}

TEST_F(InputTest, PressAndReleaseGiveDownUpClickWithCoordinates) {
    auto b = box("b", 0, 0, 50);
    // The sprite starts at stage x 100, so a press at 110 is 10 in its own coordinates.
    b->setX(100);
    stage->addChild(b);
    // Starts at a value no press here gives, so a listener that never runs fails the check.
    double localX = -1;
    b->addEventListener(MouseEvent::MOUSE_DOWN, Listener([&](Event& e) { localX = static_cast<MouseEvent&>(e).localX; }, &localX));
    // Listening on the stage catches the sprite's events as they bubble, along with the release
    // that lands on the stage itself.
    record(stage, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    // Queued input is dispatched, in order, when the frame runs. The first release is 2 points
    // away from its press but still on the sprite, so it makes a click.
    stage->queuePointerDown(0, 110, 10);
    stage->queuePointerUp(0, 112, 12);
    stage->queuePointerDown(0, 110, 10);
    stage->queuePointerUp(0, 300, 300);  // released elsewhere: no click
    stage->runFrame();
    EXPECT_EQ(localX, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown@b", "mouseUp@b", "click@b", "mouseDown@b",
                                             "mouseUp@" + stage->name()}));
}

TEST_F(InputTest, OverAndOutAreTestedOnEveryMove) {
    auto a = box("a", 0, 0, 50);
    auto b = box("b", 100, 0, 50);
    stage->addChild(a);
    stage->addChild(b);
    record(a, {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    record(b, {MouseEvent::ROLL_OVER, MouseEvent::ROLL_OUT});
    stage->queuePointerMove(0, 10, 10);
    // Still inside a, so this move must add nothing to the log.
    stage->queuePointerMove(0, 20, 10);
    stage->queuePointerMove(0, 110, 10);
    // All three moves are handled in this one frame. If only the last position were tested, a
    // would never be rolled over or out.
    stage->runFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"rollOver@a", "rollOut@a", "rollOver@b"}));
}

TEST_F(InputTest, TouchPointsCountFromOneAndTheFirstIsAlsoTheMouse) {
    Multitouch::setInputMode(MultitouchInputMode::TOUCH_POINT);
    auto scope = box("scope", 0, 0, 100);
    auto fire = box("fire", 300, 200, 50);
    stage->addChild(scope);
    stage->addChild(fire);
    std::vector<std::string> seen;
    // Touch events are logged with their point number, and "p" for the primary one; mouse events
    // by type alone.
    auto capture = [&](Event& e) {
        if (auto* t = dynamic_cast<TouchEvent*>(&e))
            seen.push_back(e.type() + "#" + std::to_string(t->touchPointID) + (t->isPrimaryTouchPoint ? "p" : ""));
        else
            seen.push_back(e.type());
    };
    for (const char* type : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_END, TouchEvent::TOUCH_TAP,
                             MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
        stage->addEventListener(type, Listener(capture, &seen));
    // Points are numbered in the order the fingers go down, not by the pointer ids queued: 7
    // becomes 1 and 9 becomes 2.
    stage->queuePointerDown(7, 50, 50);    // the finger on the scope
    stage->queuePointerDown(9, 310, 210);  // a second finger taps fire
    stage->queuePointerUp(9, 310, 210);
    stage->queuePointerUp(7, 50, 50);
    stage->runFrame();
    // For the first finger each touch event comes just before its mouse counterpart, with tap and
    // click after both releases. The second finger gives touch events only.
    EXPECT_EQ(seen, (std::vector<std::string>{"touchBegin#1p", "mouseDown", "touchBegin#2", "touchEnd#2", "touchTap#2",
                                              "touchEnd#1p", "mouseUp", "touchTap#1p", "click"}));
}

TEST_F(InputTest, WithoutTouchModeOnlyTheMouseEventsCome) {
    Multitouch::setInputMode(MultitouchInputMode::NONE);
    int touches = 0, mice = 0;
    stage->addEventListener(TouchEvent::TOUCH_BEGIN, Listener([&](Event&) { ++touches; }, &touches));
    stage->addEventListener(MouseEvent::MOUSE_DOWN, Listener([&](Event&) { ++mice; }, &mice));
    stage->queuePointerDown(1, 5, 5);
    stage->runFrame();
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(mice, 1);
}

TEST_F(InputTest, DragKeepsTheGrabOffsetAndStaysInsideItsBounds) {
    // The level's offset makes stage and parent coordinates differ: the scope at (100, 100) inside
    // it stands at (140, 100) on the stage.
    auto level = make<Sprite>();
    level->setX(40);  // bounds are in the parent's coordinates
    auto scope = box("scope", -10, -10, 20);
    scope->setX(100);
    scope->setY(100);
    level->addChild(scope);
    stage->addChild(level);
    // The negative size runs back from 150, so the bounds span 50 to 150 both ways. The drag
    // starts while the press is being handled, so the move queued behind it in the same frame
    // already drags.
    scope->addEventListener(MouseEvent::MOUSE_DOWN,
                            Listener([&](Event&) { scope->startDrag(false, Rectangle(150, 150, -100, -100)); }, &scope));
    stage->queuePointerDown(0, 145, 105);  // 5 right and 5 below the registration point
    // Stage (125, 85) is (85, 85) in the level; less the grab offset of 5 it gives (80, 80).
    stage->queuePointerMove(0, 125, 85);
    stage->runFrame();
    EXPECT_EQ(scope->x(), 80);
    EXPECT_EQ(scope->y(), 80);
    struct Row {
        double pointerX, pointerY, x, y;
    };
    // Each pointer is taken less 40 across and less 5 both ways, then clamped. (300, 300) gives
    // (255, 295), held to (150, 150); (0, 0) gives (-45, -5), held to (50, 50); (145, 45) gives
    // (100, 40), and only y is held, to 50.
    for (const Row& row : std::vector<Row>{{300, 300, 150, 150}, {0, 0, 50, 50}, {145, 45, 100, 50}}) {
        stage->queuePointerMove(0, row.pointerX, row.pointerY);
        stage->runFrame();
        EXPECT_EQ(scope->x(), row.x) << row.pointerX << "," << row.pointerY;
        EXPECT_EQ(scope->y(), row.y) << row.pointerX << "," << row.pointerY;
    }
    scope->stopDrag();
    // Were the drag still on, this move would put x at 100 - 40 - 5 = 55, inside the bounds;
    // staying at 100 proves it ended.
    stage->queuePointerMove(0, 100, 100);
    stage->runFrame();
    EXPECT_EQ(scope->x(), 100);
}

TEST_F(InputTest, TouchDragFollowsItsOwnFinger) {
    Multitouch::setInputMode(MultitouchInputMode::TOUCH_POINT);
    auto knob = box("knob", 0, 0, 10);
    stage->addChild(knob);
    // Takes touch point 1, which makes the finger on the knob point 2, the number startTouchDrag
    // is given below.
    stage->queuePointerDown(1, 300, 300);  // first finger elsewhere
    stage->queuePointerDown(2, 5, 5);
    stage->runFrame();
    // With true the registration point jumps to the finger. Keeping the grab offset of 5 would end
    // at (45, 55) instead of (50, 60).
    knob->startTouchDrag(2, true);
    stage->queuePointerMove(2, 50, 60);
    // The other finger moves last, so a drag that followed whichever pointer moved most recently
    // would end at (200, 200).
    stage->queuePointerMove(1, 200, 200);
    stage->runFrame();
    EXPECT_EQ(knob->x(), 50);
    EXPECT_EQ(knob->y(), 60);
}

TEST_F(InputTest, ButtonStatesAndKeys) {
    auto up = box("up", 0, 0, 30);
    auto down = box("down", 0, 0, 30);
    // The up art serves as the hit area too, and there is no over art.
    auto button = make<SimpleButton>(up, nullptr, down, up);
    button->setName("button");
    stage->addChild(button);
    stage->queuePointerDown(0, 5, 5);
    stage->runFrame();
    EXPECT_EQ(button->state(), SimpleButton::State::Down);
    EXPECT_EQ(button->currentStateObject(), down);
    stage->queuePointerUp(0, 5, 5);
    stage->runFrame();
    // The pointer still rests on the button after the release, so the test asks only that it is no
    // longer down.
    EXPECT_NE(button->state(), SimpleButton::State::Down);

    std::vector<std::uint32_t> keys;
    stage->addEventListener(KeyboardEvent::KEY_DOWN,
                            Listener([&](Event& e) { keys.push_back(static_cast<KeyboardEvent&>(e).keyCode); }, &keys));
    // Both keys go down before one frame; each must arrive with its code unchanged and in the
    // order queued.
    stage->queueKeyDown(87);
    stage->queueKeyDown(38);
    stage->runFrame();
    EXPECT_EQ(keys, (std::vector<std::uint32_t>{87, 38}));
}

TEST_F(InputTest, PointerLeavingGivesMouseLeaveOnTheStage) {
    int leaves = 0;
    stage->addEventListener(Event::MOUSE_LEAVE, Listener([&](Event&) { ++leaves; }, &leaves));
    // The press, the leaving and the late release all run in one frame, so their queued order
    // decides the result.
    stage->queuePointerDown(0, 5, 5);
    stage->queuePointerLeave();
    stage->queuePointerUp(0, 5, 5);  // an up after leaving is dropped
    stage->runFrame();
    EXPECT_EQ(leaves, 1);
}

}  // namespace
}  // namespace display_test
