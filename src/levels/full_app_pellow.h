#pragma once
// fullAppPellow: the cross-promotion panel's art: a link to the store page of the maker's other
// game and a close button. The hub wires both.

#include "panels/aim_clips.h"
#include "platform/display/movie_clip.h"

namespace levels {

class fullAppPellow : public platform::MovieClip {
public:
    fullAppPellow();

    platform::Ref<platform::MovieClip> appButton;
    platform::Ref<panels::shootButton> resumeButton;

    std::string className() const override { return "fullAppPellow"; }
};

}  // namespace levels
