#pragma once
// rateScreen: the home hub's rate prompt, bound to its library symbol. It only finds its three
// answer buttons; the hub wires them and removes the prompt.

#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"

namespace screens {

class rateScreen : public platform::Sprite {
public:
    rateScreen();

    platform::Ref<platform::MovieClip> laterButtonRate;
    platform::Ref<platform::MovieClip> noButtonRate;
    platform::Ref<platform::MovieClip> yesButtonRate;

    void addView();

    std::string className() const override { return "rateScreen"; }
};

}  // namespace screens
