/*
 * Gives each pressed finger the smallest id from 1 up that neither another finger nor a held mouse
 * is using, and keeps it until release makes it available again.
 */
#include "render/touch_ids.h"

namespace render {

bool TouchIds::taken(int id) const {
    if (id == kMouse && mouseDown_) return true;
    for (const auto& [finger, used] : fingers_)
        if (used == id) return true;
    return false;
}

int TouchIds::press(std::int64_t finger) {
    // A repeated press of a finger already down keeps its id.
    if (const auto existing = find(finger)) return *existing;
    // With 1 and 3 in use, the next finger gets 2.
    int id = 1;
    while (taken(id)) ++id;
    fingers_[finger] = id;
    return id;
}

std::optional<int> TouchIds::find(std::int64_t finger) const {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return std::nullopt;
    return found->second;
}

std::optional<int> TouchIds::release(std::int64_t finger) {
    const auto found = fingers_.find(finger);
    if (found == fingers_.end()) return std::nullopt;
    const int id = found->second;
    fingers_.erase(found);
    return id;
}

}  // namespace render
