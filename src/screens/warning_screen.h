#pragma once
// NewGameWarningScreen: asks before a new main campaign erases the saved one. Confirming
// clears "savegame" at once, covers the screen with black, pauses the music and one second
// later sends "startGame", "hideStartScreen" and "closeWarningScreen"; cancelling only closes.

#include "game/screen_interfaces.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"
#include "platform/saves/shared_object.h"

namespace screens {

class NewGameWarningScreen : public platform::Sprite, public game::BlackCoverScreen {
public:
    NewGameWarningScreen();

    platform::Ref<platform::Sprite> resumeButton;
    platform::Ref<platform::Sprite> playAgainButton;
    platform::Ref<platform::MovieClip> view;
    platform::Ref<platform::SharedObject> shared;
    platform::Ref<platform::MovieClip> blackScreen;

    void init();
    void clearBlackScreen() override;
    void addView();
    void addButtonActions();
    void handlePlayButtonClick(platform::Event& event);
    void loadLevelStart();
    void handleResetButtonClick(platform::Event& event);

    std::string className() const override { return "NewGameWarningScreen"; }
};

}  // namespace screens
