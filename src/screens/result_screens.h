#pragma once
// The mission results: LevelCompleteScreen (resume) and GameOverScreen (play again, back).
// Each plays its 23-frame clip over the level; resume and back lead to the home hub in the main
// campaign and to the extra campaign's map otherwise, pausing the music first; play again
// restarts the level with the music playing on. The close command always goes last.

#include "game/screen_interfaces.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"

namespace screens {

class LevelCompleteScreen : public platform::Sprite, public game::ResultScreenApi {
public:
    LevelCompleteScreen();

    platform::Ref<platform::MovieClip> resumeButton;
    platform::Ref<platform::MovieClip> view;
    platform::Ref<platform::MovieClip> mCompleteAnimMC;

    void init();
    void addView();
    void playAnim() override;
    void addButtonActions();
    void handlePlayButtonClick(platform::Event& event);

    std::string className() const override { return "LevelCompleteScreen"; }
};

class GameOverScreen : public platform::Sprite, public game::ResultScreenApi {
public:
    GameOverScreen();

    platform::Ref<platform::MovieClip> playButton;
    platform::Ref<platform::MovieClip> playNoButton;
    platform::Ref<platform::MovieClip> view;
    platform::Ref<platform::MovieClip> mFailedAnimMC;
    platform::Ref<platform::MovieClip> buttonsMC;

    void init();
    void addView();
    void playAnim() override;
    void addButtonActions();
    void handlePlayButtonClick(platform::Event& event);
    void handlePlayNoButtonClick(platform::Event& event);

    std::string className() const override { return "GameOverScreen"; }
};

}  // namespace screens
