/*
 * Builds clips that halt on listed frames, and registers a factory for them by name.
 */
#include "panels/frame_stop_clip.h"

#include "platform/core/class_registry.h"

namespace panels {

FrameStopClip::FrameStopClip(std::string name, const std::vector<int>& stopFrames) : name_(std::move(name)) {
    // The index counts from 0, so frame 1 is index 0.
    for (int frame : stopFrames) addFrameScript(frame - 1, [this] { stop(); });
}

RegisterStopClip::RegisterStopClip(const std::string& name, std::vector<int> stopFrames) {
    platform::ClassRegistry::instance().add(name, [name, stopFrames] {
        return platform::Ref<platform::Object>(platform::make<FrameStopClip>(name, stopFrames));
    });
}

}  // namespace panels
