#pragma once
// alphaFader: a clip that fades its own opacity in or out by a fixed step every frame. A
// fade-out ends by hiding the clip; a visible clip that is not fading out rests at
// fadeMaxLimit.

#include "platform/display/movie_clip.h"

namespace main {

class alphaFader : public platform::MovieClip {
public:
    alphaFader();

    bool fadingout = false;
    double fadeSpeed = 0.1;
    double fadeMaxLimit = 1;
    double fadeMinLimit = 0;

    void startFadeIn();
    void startFadeOut();
    // One fade step; runs on every enterFrame of the clip.
    void update(platform::Event& event);

    std::string className() const override { return "alphaFader"; }
};

}  // namespace main
