#pragma once
// A timeline clip whose frame scripts only stop it on given frames: the key clips of the
// phone, the phone graphics and the other small widgets. Registered under the content
// symbol's class name, so the package binds the symbol to it.

#include <string>
#include <vector>

#include "platform/display/movie_clip.h"

namespace panels {

class FrameStopClip : public platform::MovieClip {
public:
    FrameStopClip(std::string name, const std::vector<int>& stopFrames);
    std::string className() const override { return name_; }

private:
    std::string name_;
};

// Registers a FrameStopClip under `name` at static initialisation.
struct RegisterStopClip {
    RegisterStopClip(const std::string& name, std::vector<int> stopFrames);
};

}  // namespace panels
