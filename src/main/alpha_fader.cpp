/*
 * Steps a clip's opacity once per frame: the start methods only set the opening alpha, visibility
 * and direction flag, and the listener registered in the constructor does the rest.
 */
#include "main/alpha_fader.h"

namespace main {

alphaFader::alphaFader() {
    addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &alphaFader::update));
}

void alphaFader::startFadeIn() {
    setAlpha(0);
    setVisible(true);
    fadingout = false;
}

void alphaFader::startFadeOut() {
    setAlpha(1);
    setVisible(true);
    fadingout = true;
}

void alphaFader::update(platform::Event&) {
    if (!visible()) return;
    if (fadingout) {
        // The limit is tested before the step, so a step may overshoot it and the next frame
        // clamps the value.
        if (alpha() <= fadeMinLimit) {
            setAlpha(fadeMinLimit);
            setVisible(false);
            fadingout = false;
        } else {
            setAlpha(alpha() - fadeSpeed);
        }
        return;
    }
    if (alpha() >= fadeMaxLimit)
        setAlpha(fadeMaxLimit);
    else
        setAlpha(alpha() + fadeSpeed);
}

}  // namespace main
