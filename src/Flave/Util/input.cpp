/*
 * Turns a stage's key events into held-key state: a set and five flags in each instance, and one
 * set shared by the class. A key press first runs the shared callbacks and then updates the state;
 * a release only updates the state.
 */
#include "Flave/Util/input.h"

#include <algorithm>

#include "platform/display/stage.h"

namespace Flave::Util {

std::set<std::uint32_t> Input::keysDown;
std::vector<platform::Listener> Input::calls;

// The target must already be on a stage, because the listeners are attached to that stage and not
// to the target.
Input::Input(const platform::Ref<platform::DisplayObject>& target) {
    platform::Ref<platform::Stage> stage = target->stage();
    stage->addEventListener(platform::KeyboardEvent::KEY_DOWN, platform::listener(this, &Input::key_down), false, 0);
    stage->addEventListener(platform::KeyboardEvent::KEY_UP, platform::listener(this, &Input::key_up), false, 1);
}

// Removes the first match only, so a callback added twice needs two removals. An unknown one is
// ignored.
void Input::removeCallback(const platform::Listener& f) {
    auto it = std::find_if(calls.begin(), calls.end(),
                           [&](const platform::Listener& l) { return l.identity() == f.identity(); });
    if (it != calls.end()) calls.erase(it);
}

void Input::reset() {
    keysDown.clear();
    calls.clear();
}

void Input::key_down(platform::KeyboardEvent& event) {
    // A callback may add or remove callbacks: call the list as it stood.
    const std::vector<platform::Listener> current = calls;
    // Callbacks run before the code is recorded, so during a first press isKeyHeld and isDown
    // still answer false for it.
    for (const platform::Listener& call : current) call.invoke(event);
    Keys.insert(event.keyCode);
    keysDown.insert(event.keyCode);
    setFlag(event.keyCode, true);
}

void Input::key_up(platform::KeyboardEvent& event) {
    Keys.erase(event.keyCode);
    keysDown.erase(event.keyCode);
    setFlag(event.keyCode, false);
}

void Input::focus(platform::Event&) {
    Keys.clear();
    press_left = press_right = press_up = press_down = press_space = false;
}

// Arrow codes 37 to 40 and the letters A, W, D, S (65, 87, 68, 83) drive the same four direction
// flags. Other codes live only in the sets.
void Input::setFlag(std::uint32_t code, bool held) {
    switch (code) {
        case 32: press_space = held; break;
        case 37: case 65: press_left = held; break;
        case 38: case 87: press_up = held; break;
        case 39: case 68: press_right = held; break;
        case 40: case 83: press_down = held; break;
        default: break;
    }
}

}  // namespace Flave::Util
