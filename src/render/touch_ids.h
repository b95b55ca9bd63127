#pragma once
// Touch ids for the pointers of a desktop: the mouse is touch point 1 while its button is down,
// and each finger of a touch device takes the lowest free id from 1 while it touches, so the
// first finger is the primary point (the mouse) as on the device.

#include <cstdint>
#include <map>
#include <optional>

namespace render {

class TouchIds {
public:
    static constexpr int kMouse = 1;

    // The id of a new finger.
    int press(std::int64_t finger);
    // The id of a finger that touches, if it does.
    std::optional<int> find(std::int64_t finger) const;
    // Frees a finger's id; its id if it was touching.
    std::optional<int> release(std::int64_t finger);
    void pressMouse() { mouseDown_ = true; }
    void releaseMouse() { mouseDown_ = false; }
    bool mouseDown() const { return mouseDown_; }

private:
    bool taken(int id) const;
    std::map<std::int64_t, int> fingers_;
    bool mouseDown_ = false;
};

}  // namespace render
