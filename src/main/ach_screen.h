#pragma once
// achScreen: the list of the first fourteen achievements. Badge K stands for entry K of the
// achievement table in table order and shows frame 1 when unlocked, frame 2 when locked;
// tapping a badge shows its description on the panel "achDescr" (frame K; frame 15 before any
// tap). The back button sends "closeAchScreen".

#include <array>

#include "platform/display/movie_clip.h"

namespace main {

class achScreen : public platform::MovieClip {
public:
    static constexpr const char* kSymbol = "achScreen";
    static constexpr int kBadges = 14;
    static constexpr int kNoDescriptionFrame = 15;
    // The achievement of badge K is kBadgeAchievements[K - 1].
    static const std::array<const char*, kBadges> kBadgeAchievements;

    achScreen();

    platform::Ref<platform::MovieClip> backButtonAch;
    // ach1Ach .. ach14Ach.
    std::array<platform::Ref<platform::MovieClip>, kBadges> achAch;
    platform::Ref<platform::MovieClip> achDescrMC;

    void addView();
    void addButtonActions();
    void handleClose(platform::Event& event);
    void handleAchDescr(platform::Event& event);
    // Shows each badge's unlocked state; the shell calls it once the screen is on the list.
    void updateButtonActions();

    std::string className() const override { return kSymbol; }
};

}  // namespace main
