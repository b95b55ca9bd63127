#pragma once
// Input: the verlet engine's keyboard reader. An instance listens to the key events of a
// display object's stage and keeps its own view of held keys and five direction flags; every
// instance also writes the class-wide table of held keys that particles and polygons read
// (Shift pins or snaps a dragged particle, Ctrl colours a polygon's highlight).

#include <set>
#include <vector>

#include "platform/display/display_object.h"
#include "platform/events/event_dispatcher.h"
#include "platform/input/keyboard_event.h"

namespace Flave::Util {

class Input : public platform::EventDispatcher {
public:
    explicit Input(const platform::Ref<platform::DisplayObject>& target);

    // Held key codes of every instance, and the key-down callbacks (platform listeners, so that
    // a callback can be removed again by identity).
    static std::set<std::uint32_t> keysDown;
    static std::vector<platform::Listener> calls;
    static bool isKeyHeld(std::uint32_t code) { return keysDown.contains(code); }
    static void addCallback(const platform::Listener& f) { calls.push_back(f); }
    static void removeCallback(const platform::Listener& f);
    // Test fixtures only: forgets held keys and callbacks.
    static void reset();

    std::set<std::uint32_t> Keys;
    bool press_left = false, press_right = false, press_up = false, press_down = false, press_space = false;

    void key_down(platform::KeyboardEvent& event);
    void key_up(platform::KeyboardEvent& event);
    void focus(platform::Event& event);
    bool isDown(std::uint32_t code) const { return Keys.contains(code); }
    bool is_left() const { return press_left; }
    bool is_right() const { return press_right; }
    bool is_up() const { return press_up; }
    bool is_down() const { return press_down; }
    bool is_space() const { return press_space; }

    std::string className() const override { return "Input"; }

private:
    void setFlag(std::uint32_t code, bool held);
};

}  // namespace Flave::Util
