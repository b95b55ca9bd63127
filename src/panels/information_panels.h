#pragma once
// The information shop's desk: the page panel (one page per person, with the person button) and
// the paper page (the dossier: portrait once bought, placeholder before, buy button and price).
// Both only find their children and put them in their first state; the shop decides the rest.

#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"

namespace panels {

class panelInformation : public platform::MovieClip {
public:
    panelInformation();

    platform::Ref<platform::MovieClip> persBut1;

    void addView();
    void addButtonActions() {}
    void hideOtherPersBut() {}
    void handleClose() {}

    std::string className() const override { return "panelInformation"; }
};

class pagePaper : public platform::Sprite {
public:
    pagePaper();

    platform::Ref<platform::MovieClip> portrait;
    platform::Ref<platform::MovieClip> portraitNon;

    void addView();
    void addButtonActions() {}
    void handleClose() {}

    std::string className() const override { return "pagePaper"; }
};

}  // namespace panels
