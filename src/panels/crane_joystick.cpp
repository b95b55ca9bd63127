/*
 * Turns one finger's drag of a knob into steering flags on the hosting level. Once on the stage, a
 * joystick creates its knob; a touch on it starts a drag bound to that touch's id, and the end of
 * the same touch starts the tween back to the centre. Apart from the touches, a frame listener
 * reads the knob's position and writes the flags, so the drag and the return tween steer through
 * the same path. The two axes share this code and differ in the drag bounds and the pair of flags.
 */
#include "panels/crane_joystick.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/input/multitouch.h"
#include "tween/easing/bounce.h"
#include "tween/easing/ease.h"
#include "tween/vars.h"

namespace panels {

namespace {

const platform::RegisterClass<craneJoystick> registerHorizontal(craneJoystick::kSymbol);
const platform::RegisterClass<craneJoystickVer> registerVertical(craneJoystickVer::kSymbol);
const platform::RegisterClass<craneJoystickKnob> registerKnob(craneJoystickKnob::kSymbol);

const content::RegisterRequirement knobNeeds(
    {.symbol = craneJoystickKnob::kSymbol, .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "panels::craneJoystick"});
const content::RegisterRequirement horizontalNeeds(
    {.symbol = craneJoystick::kSymbol, .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "panels::craneJoystick"});
const content::RegisterRequirement verticalNeeds(
    {.symbol = craneJoystickVer::kSymbol, .instances = {}, .labels = {}, .minimumFrames = 1, .declaredBy = "panels::craneJoystickVer"});

// One side beyond the dead zone raises its flag and drops the other, so a knob that crosses
// the centre between two frames steers the new way at once.
void steer(double offset, bool& positiveSide, bool& negativeSide) {
    // With a dead zone of 20, an offset of 35 raises the positive side and clears the other, -35
    // does the reverse, and 20 or -20 clears both.
    if (offset > CraneJoystickBase::kDeadZone) {
        positiveSide = true;
        negativeSide = false;
    } else if (offset < -CraneJoystickBase::kDeadZone) {
        negativeSide = true;
        positiveSide = false;
    } else {
        negativeSide = false;
        positiveSide = false;
    }
}

}  // namespace

CraneJoystickBase::CraneJoystickBase(Axis axis) : axis_(axis) {
    if (stage()) init();
    else addEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &CraneJoystickBase::handleAddedToStage));
    addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::listener(this, &CraneJoystickBase::handleRemovedFromStage));
}

void CraneJoystickBase::handleAddedToStage(platform::Event&) {
    // Dropped at the first arrival: a later return to the stage must not run init() again and add
    // a second knob.
    removeEventListener(platform::Event::ADDED_TO_STAGE, platform::listener(this, &CraneJoystickBase::handleAddedToStage));
    init();
}

void CraneJoystickBase::init(platform::Event*) {
    platform::Multitouch::setInputMode(platform::MultitouchInputMode::TOUCH_POINT);
    knob = platform::as<craneJoystickKnob>(platform::createSymbol(craneJoystickKnob::kSymbol, this));
    knob->setX(0);
    knob->setY(0);
    // The origin starts as NaN and is the target of mover(), so it has to be set before the first
    // release.
    knob->setOrigin_x(0);
    knob->setOrigin_y(0);
    addChild(knob);
    knob->addEventListener(platform::TouchEvent::TOUCH_BEGIN, platform::listener(this, &CraneJoystickBase::mouseDown));
    knob->addEventListener(platform::TouchEvent::TOUCH_OVER, platform::listener(this, &CraneJoystickBase::mouseDown));
    addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &CraneJoystickBase::knobMoved));
}

void CraneJoystickBase::mouseDown(platform::TouchEvent& touch) {
    if (touchMoveID != 0) return;
    auto onStage = stage();
    if (!onStage) return;
    touchMoveID = touch.touchPointID;
    // The return tween also writes x and y and would pull against the finger.
    if (knob_tween) knob_tween->kill();
    dragStage_ = onStage;
    // Listened for on the stage, since the finger may lift away from the knob.
    onStage->addEventListener(platform::TouchEvent::TOUCH_END, platform::listener(this, &CraneJoystickBase::onTouchEnd));
    // Bounds from the joystick's size at the grab, the knob included.
    platform::Rectangle bounds = axis_ == Axis::Horizontal ? platform::Rectangle(-width() / 2, 0, width(), 0)
                                                           : platform::Rectangle(0, -height() / 2, 0, height());
    // A joystick 200 wide lets x run from -100 to 100 and holds y at 0.
    knob->startTouchDrag(touchMoveID, false, bounds);
}

void CraneJoystickBase::onTouchEnd(platform::TouchEvent& touch) {
    if (touch.touchPointID != touchMoveID) return;
    releaseTouch();
    mover();
}

void CraneJoystickBase::releaseTouch() {
    // The id is kept in a local because the field is cleared first and stopTouchDrag still needs
    // it.
    int id = touchMoveID;
    touchMoveID = 0;
    if (auto onStage = dragStage_.lock())
        onStage->removeEventListener(platform::TouchEvent::TOUCH_END, platform::listener(this, &CraneJoystickBase::onTouchEnd));
    dragStage_ = nullptr;
    if (knob) knob->stopTouchDrag(id);
}

void CraneJoystickBase::handleRemovedFromStage(platform::Event& event) {
    if (event.target() != this || touchMoveID == 0) return;
    releaseTouch();
}

void CraneJoystickBase::mover() {
    knob_tween = tween::Tween::to(knob, 0.5,
                                  tween::vars({{"x", knob->origin_x()},
                                               {"y", knob->origin_y()},
                                               {"ease", tween::easing::ease(tween::easing::Bounce::easeOut)}}));
}

void CraneJoystickBase::knobMoved(platform::Event&) {
    auto host = levelParent.lock();
    auto* level = controls_.of(host.get());
    // A level that is gone, or that is not a CraneControls, leaves no flags to write.
    if (!level || !knob) return;
    if (axis_ == Axis::Horizontal) steer(knob->x(), level->BOOL_BUTT_LEFT, level->BOOL_BUTT_RIGHT);
    else steer(knob->y(), level->BOOL_BUTT_DOWN, level->BOOL_BUTT_UP);
}

}  // namespace panels
