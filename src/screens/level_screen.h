#pragma once
// LevelScreen: the main campaign's map. One button per open mission (the shell decides which
// show), the race, the casino, both shops, back to the home hub and the main menu. Sniper
// missions first check the rifle: without a fitted scope and damage part (and the mission's
// stricter part) the tap plays "buyErr" and slides the part warning in instead. An accepted
// tap plays the button, covers the map with black and sends the target's commands 0.4 s later.

#include <map>
#include <vector>

#include "game/screen_interfaces.h"
#include "platform/display/movie_clip.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"
#include "platform/saves/shared_object.h"

namespace screens {

// What a map button leads to.
struct MapTarget {
    int level;                        // mission or shop number; 0 for the race, casino, home hub
    bool rifleCheck = false;
    int strictWarningFrame = 0;       // warning frame when only the stricter rule fails; 0: none
    bool musicStopsAtTap = true;
    const char* loaderMusic = nullptr;
    double loaderVolume = 0;
    std::vector<std::string> commands;
};

class LevelScreen : public platform::Sprite, public game::BlackCoverScreen, public game::LevelMapApi {
public:
    static constexpr double kLoadDelay = 0.4;
    static constexpr int kNoPartsWarningFrame = 5;
    static constexpr double kWarningShownY = 40;
    static constexpr double kWarningHiddenY = -30;
    static constexpr int kLastMissionButton = 20;
    static constexpr int kInformationShopButton = 25;
    static constexpr int kWeaponShopButton = 26;

    LevelScreen();

    platform::Ref<platform::Sprite> view;
    platform::Ref<platform::MovieClip> backButton;
    // level_1 .. level_20, level_25, level_26, by number.
    std::map<int, platform::Ref<platform::MovieClip>> levelButtons;
    platform::Ref<platform::MovieClip> raceButton;
    platform::Ref<platform::MovieClip> casinoButton;
    platform::Ref<platform::MovieClip> componentWarningMC;
    platform::Ref<platform::SharedObject> shared;
    platform::Ref<platform::MovieClip> blackScreen;
    platform::Ref<platform::TextField> moneyTxt;
    platform::Ref<platform::Sprite> levelButtonHomeMC;
    // "Buy the next dossier at INFO ...": shown while no mission pin is but the information shop's is.
    platform::Ref<platform::Sprite> dossierHint;
    // "Buy scope 2 at GUNS ...": shown while neither a mission pin nor the information shop's is,
    // but the weapon shop's is.
    platform::Ref<platform::Sprite> gunsHint;

    void init();
    void clearBlackScreen() override;
    void addView();
    void updateMoneyTxt();
    void addButtonActions();
    void handleHomeButton(platform::Event& event);
    void hideAllLevels() override;
    void showLevelCasino() override;
    void showLevelRace() override;
    // showLevel1 .. showLevel28: shows the button of that number, if the map has one.
    void showLevel(std::int32_t n) override;
    void handleRace(platform::Event& event);
    void handleCasino(platform::Event& event);
    void handleClose(platform::Event& event);
    // handleLevel_<n>: the tapped mission or shop button.
    void handleLevel(platform::Event& event);
    void onFinishTween();

    // The target of a mission or shop button (1-20, 25, 26).
    static const MapTarget& missionTarget(int n);
    // The warning frame for mission n with the stored rifle parts: 0 when the rifle will do.
    int rifleWarningFrame(int n) const;

    std::string className() const override { return "LevelScreen"; }

private:
    void accept(const platform::Ref<platform::MovieClip>& button, const MapTarget& target);
    void load(const MapTarget& target);
    void refuse(int warningFrame);
    bool fitted(const char* kind, int k) const;
    // The map offers no mission until the next dossier is bought, and the information shop's pin
    // stands exactly while one is for sale: then a hint says where the mission comes from. With
    // the weapon shop's pin alone, the purchase there brings the information shop: a hint says so.
    void updateLeadHints();
};

}  // namespace screens
