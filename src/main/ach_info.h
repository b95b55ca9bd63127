#pragma once
// achInfo: the achievement pop-up. showAch puts the achievement's picture, title and
// description on the panel "achObj", fades in, and starts a one-shot timer of TIME_TO_SHOW ms
// whose end fades the pop-up out. A timer that is still running keeps its earlier end.

#include <functional>

#include "main/ach_item.h"
#include "main/alpha_fader.h"
#include "platform/events/timer.h"

namespace main {

class achInfo : public alphaFader {
public:
    static constexpr std::int32_t TIME_TO_SHOW = 4000;

    // The symbol's class name; the symbol places "achObj" holding "achPic" (kPictureSymbol: a
    // frame labelled with each achievement's name, stopped on frame 1), "titleTxt" and "descTxt".
    static constexpr const char* kSymbol = "achInfo";
    static constexpr const char* kPictureSymbol = "Tamsel2CS6_fla::achPic_3";

    achInfo();

    platform::Ref<platform::MovieClip> achObj;
    platform::Ref<platform::Timer> removeTimer;
    // Run before each achievement shows: the shell moves the pop-up clear of what the screen
    // shows at that moment.
    std::function<void()> placeBeforeShowing;

    void showAch(const achItem& item);
    void removeTimer_Timer(platform::Event& event);

    std::string className() const override { return kSymbol; }
};

}  // namespace main
