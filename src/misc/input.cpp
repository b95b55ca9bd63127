/*
 * Turns the stage's keyboard and mouse events into static state that game code can poll.
 * initialize hooks one InputListeners object to the stage, and its methods forward to the handle
 * functions, which update the key sets, the button flag and the pointer position. kd, kp and ku
 * then look up key names through KeyCodes and test the matching set. keysDown lasts until the key
 * is released, while keysPressed and keysUp last until clear, which runs on each ENTER_FRAME if
 * autoClear was chosen. reset undoes all of it.
 */
#include "misc/input.h"

#include <algorithm>
#include <cmath>

#include "misc/key_codes.h"
#include "platform/display/display_object.h"
#include "platform/display/stage.h"
#include "platform/input/keyboard_event.h"
#include "platform/input/mouse_event.h"

namespace misc {

using platform::Event;
using platform::Ref;

// Stays off the stage until the first mouse event with usable coordinates; positions stored after
// that are clamped to the stage.
platform::Point Input::mousePos(-1000, -1000);
bool Input::mouseTrackable = false;
bool Input::mouseDetected = false;
bool Input::mouseIsDown = false;
std::set<std::int32_t> Input::keysDown;
std::set<std::int32_t> Input::keysPressed;
std::set<std::int32_t> Input::keysUp;
bool Input::initialized = false;

namespace {

platform::WeakRef<platform::Stage> theStage;

// The stage's listeners need an owner object; Input itself is static.
class InputListeners : public platform::Object {
public:
    void enterFrame(Event&) { Input::clear(); }
    void keyDown(platform::KeyboardEvent& e) { Input::handleKeyDown(static_cast<std::int32_t>(e.keyCode)); }
    void keyUp(platform::KeyboardEvent& e) { Input::handleKeyUp(static_cast<std::int32_t>(e.keyCode)); }
    void mouseDown(platform::MouseEvent& e) { Input::handleMouseDown(e.stageX, e.stageY); }
    void mouseUp(platform::MouseEvent& e) { Input::handleMouseUp(e.stageX, e.stageY); }
    void mouseMove(platform::MouseEvent& e) { Input::handleMouseMove(e.stageX, e.stageY); }
    void mouseLeave(Event&) { Input::handleMouseLeave(); }
    void deactivate(Event&) { Input::handleDeactivate(); }
};

// One instance, made on first use and held by the static reference. Both initialize and reset must
// take it from here, since removing a listener needs the same owner as adding it, and listeners
// registered weakly don't keep their owner alive.
Ref<InputListeners>& listeners() {
    static Ref<InputListeners> l = platform::make<InputListeners>();
    return l;
}

void dispatchLost() {
    if (auto stage = theStage.lock()) stage->dispatchEvent(platform::make<Event>(Input::MOUSE_UP_OR_LOST, false, false));
}

}  // namespace

void Input::initialize(platform::Stage* stage, bool autoClear) {
    // A null stage leaves initialized false, so a later call with a real one still works.
    if (initialized || !stage) return;
    initialized = true;
    InputListeners* l = listeners().get();
    using platform::listener;
    // The low priority puts the clearing after the stage's ENTER_FRAME listeners of higher
    // priority, so those still see this frame's presses and releases. Without autoClear the caller
    // has to call clear.
    if (autoClear) stage->addEventListener(Event::ENTER_FRAME, listener(l, &InputListeners::enterFrame), false, -1000);
    stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, listener(l, &InputListeners::keyDown), false, 0, true);
    stage->addEventListener(platform::KeyboardEvent::KEY_UP, listener(l, &InputListeners::keyUp), false, 0, true);
    stage->addEventListener(platform::MouseEvent::MOUSE_UP, listener(l, &InputListeners::mouseUp), false, 0, true);
    stage->addEventListener(platform::MouseEvent::MOUSE_DOWN, listener(l, &InputListeners::mouseDown), false, 0, true);
    stage->addEventListener(platform::MouseEvent::MOUSE_MOVE, listener(l, &InputListeners::mouseMove), false, 0, true);
    stage->addEventListener(Event::MOUSE_LEAVE, listener(l, &InputListeners::mouseLeave), false, 0, true);
    stage->addEventListener(Event::DEACTIVATE, listener(l, &InputListeners::deactivate), false, 0, true);
    theStage = stage;
}

platform::Stage* Input::stage() { return theStage.unsafeGet(); }

void Input::handleKeyDown(std::int32_t keyCode) {
    // Returning here keeps a held key out of keysPressed after the first frame: down 65, clear,
    // repeat 65 leaves keysPressed empty and 65 in keysDown.
    if (keysDown.count(keyCode)) return;  // a repeat
    keysPressed.insert(keyCode);
    keysDown.insert(keyCode);
}

void Input::handleKeyUp(std::int32_t keyCode) {
    // keysPressed is left alone, so a tap that begins and ends between two clears shows up as both
    // pressed and released, though no longer held.
    keysUp.insert(keyCode);
    keysDown.erase(keyCode);
}

void Input::clear() {
    keysPressed.clear();
    keysUp.clear();
}

void Input::handleMouseEvent(double stageX, double stageY) {
    // Huge coordinates and NaN fail this test and leave the last position standing, but the event
    // still counts as mouse activity below.
    if (std::fabs(stageX) < 900000) {
        const platform::Stage* s = stage();
        // 480 by 320 stands in when there is no stage. With that size an event at (500, -5) is
        // stored as (480, 0).
        const double width = s ? s->stageWidth() : 480, height = s ? s->stageHeight() : 320;
        mousePos = platform::Point(std::clamp(stageX, 0.0, width), std::clamp(stageY, 0.0, height));
    }
    mouseTrackable = true;
    mouseDetected = true;
}

void Input::handleMouseDown(double x, double y) {
    mouseIsDown = true;
    handleMouseEvent(x, y);
}

void Input::handleMouseUp(double x, double y) {
    mouseIsDown = false;
    handleMouseEvent(x, y);
    // Sent last, so its listeners already find the button up and the position of the release.
    dispatchLost();
}

void Input::handleMouseMove(double x, double y) { handleMouseEvent(x, y); }

void Input::handleMouseLeave() {
    mouseIsDown = false;
    // Goes out whether or not the button was down. Listeners still see the old mouseTrackable,
    // which drops only afterwards; mousePos and mouseDetected keep their values.
    dispatchLost();
    mouseTrackable = false;
}

platform::Point Input::mousePositionIn(const platform::DisplayObject& object) { return object.globalToLocal(mousePos); }

bool Input::keySearch(const std::set<std::int32_t>& set, std::initializer_list<std::string_view> names) {
    if (set.empty()) return false;  // the usual frame: no name to look up
    for (std::string_view name : names) {
        // A name the table doesn't know is skipped, and the search goes on with the next one.
        auto code = KeyCodes::find(name);
        if (code && set.count(*code)) return true;
    }
    return false;
}

bool Input::kd(std::initializer_list<std::string_view> names) { return keySearch(keysDown, names); }
bool Input::kp(std::initializer_list<std::string_view> names) { return keySearch(keysPressed, names); }
bool Input::ku(std::initializer_list<std::string_view> names) { return keySearch(keysUp, names); }

void Input::reset() {
    if (auto stage = theStage.lock()) {
        InputListeners* l = listeners().get();
        using platform::listener;
        // Removed without asking whether autoClear had added it.
        stage->removeEventListener(Event::ENTER_FRAME, listener(l, &InputListeners::enterFrame));
        stage->removeEventListener(platform::KeyboardEvent::KEY_DOWN, listener(l, &InputListeners::keyDown));
        stage->removeEventListener(platform::KeyboardEvent::KEY_UP, listener(l, &InputListeners::keyUp));
        stage->removeEventListener(platform::MouseEvent::MOUSE_UP, listener(l, &InputListeners::mouseUp));
        stage->removeEventListener(platform::MouseEvent::MOUSE_DOWN, listener(l, &InputListeners::mouseDown));
        stage->removeEventListener(platform::MouseEvent::MOUSE_MOVE, listener(l, &InputListeners::mouseMove));
        stage->removeEventListener(Event::MOUSE_LEAVE, listener(l, &InputListeners::mouseLeave));
        stage->removeEventListener(Event::DEACTIVATE, listener(l, &InputListeners::deactivate));
    }
    theStage = nullptr;
    mousePos = platform::Point(-1000, -1000);
    // With initialized false again, the next initialize registers everything anew.
    mouseTrackable = mouseDetected = mouseIsDown = initialized = false;
    keysDown.clear();
    clear();
}

}  // namespace misc
