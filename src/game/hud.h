#pragma once
// The heads-up displays that lie above the level. HUD is a fold-out list of four buttons
// (open or close the list, restart, leave to the hub or the extra map, leave to the main
// menu); HUDRace has no content. The open list lies on a shade over the level: the level takes no
// taps through it, and a tap on it, off the list, shuts the list.

#include <string>

#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"

namespace game {

class HUD : public platform::Sprite {
public:
    static constexpr const char* kArtSymbol = "HUDArt";
    // The plain event the restart button sends to the game state.
    static constexpr const char* RESET_LEVEL = "ResetLevel";
    // The list is open; shared by every display.
    static bool _paused;
    // The list's frame where it stands open.
    static constexpr int kOpenFrame = 9;

    HUD();

    bool IPHONE5_MODE = false;
    platform::Ref<platform::MovieClip> view;
    platform::Ref<platform::MovieClip> pauseButton;
    platform::Ref<platform::MovieClip> resetButton;
    platform::Ref<platform::MovieClip> levelButton;
    platform::Ref<platform::MovieClip> mainMenuButton;
    platform::Ref<platform::MovieClip> pauseButtonListMC;

    void init();
    void addView();
    void addButtonActions();
    void onMenuClick(platform::Event& event);
    void onLevelClick(platform::Event& event);
    void onResetClick(platform::Event& event);
    void onPauseToggleClick(platform::Event& event);
    void onShadeClick(platform::Event& event);

    std::string className() const override { return "HUD"; }

private:
    void closeList();
    void send(const char* command);
};

class HUDRace : public platform::Sprite {
public:
    HUDRace();
    void init();
    void addView() {}
    void hideControlButtons() {}
    void showControlButtons() {}
    void addButtonActions() {}
    std::string className() const override { return "HUDRace"; }
};

}  // namespace game
