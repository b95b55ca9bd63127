#pragma once
// LevelScreenDLC: the extra campaign's map. The shell shows the one mission button of the next
// mission, the officer's briefing frame and, when the campaign is done, the home button. Three
// badges show the extra campaign's achievements; tapping one shows its description.

#include <array>

#include "game/screen_interfaces.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"

namespace screens {

class LevelScreenDLC : public platform::Sprite, public game::BlackCoverScreen, public game::ExtraLevelMapApi {
public:
    static constexpr int kFirstMission = 30;
    static constexpr int kMissions = 5;
    static constexpr double kLoadDelay = 0.4;

    LevelScreenDLC();

    platform::Ref<platform::Sprite> view;
    // level_30 .. level_34.
    std::array<platform::Ref<platform::MovieClip>, kMissions> levelButtons;
    platform::Ref<platform::Sprite> homeButton;
    platform::Ref<platform::MovieClip> hTalkingMC;
    platform::Ref<platform::MovieClip> achCopPanMC;
    platform::Ref<platform::MovieClip> ach1Ach, ach2Ach, ach3Ach;
    platform::Ref<platform::Sprite> achBack;
    platform::Ref<platform::MovieClip> blackScreen;

    void init();
    void clearBlackScreen() override;
    void addView();
    void addButtonActions();
    void handleHomeButton(platform::Event& event);
    void handleAchDescr(platform::Event& event);
    void handleAchBack(platform::Event& event);
    // handleLevel_30 .. handleLevel_34: the tapped mission button.
    void handleLevel(platform::Event& event);
    void hideAllLevels() override;
    void checkAch() override;
    // showLevel30 .. showLevel34.
    void showLevel(std::int32_t n) override;
    platform::Ref<platform::MovieClip> talkingClip() const override { return hTalkingMC; }
    platform::Ref<platform::DisplayObject> homeButtonClip() const override { return homeButton; }

    std::string className() const override { return "LevelScreenDLC"; }

private:
    void loadLevel(int n);
};

}  // namespace screens
