#pragma once
// SniperLevel: the frame every sniper mission shares. The player drags the scope, fires one
// cartridge with the kill button and reloads with the reload button; the shot point (shifted
// by wind and distance where the level has them) goes to the level's own decision. A level is
// its SniperRecord plus the hooks below; the mission's start, HUD and ends go through its
// MissionLifeCycle.

#include <string>
#include <vector>

#include "game/level_interfaces.h"
#include "kit/world.h"
#include "levels/mission_life_cycle.h"
#include "panels/aim_clips.h"
#include "platform/movie_clip.h"
#include "platform/point.h"
#include "platform/rectangle.h"

namespace levels {

struct SniperRecord {
    std::string passedCommand;              // "level1Passed"
    std::string scope = "aimL1";            // the scope clip
    std::string killButton = "killBut";
    std::string reloadButton = "reloadBut";
    std::string ammoIcon = "ammIc";
    std::string windIcon;                   // "" when the level has none
    std::vector<std::string> hiddenButtons;  // story buttons hidden at set-up
    // Ballistics: the shot lands windOff x 1.5 right of and distanceOff x 0.03 below the aim.
    double distanceOff = 0;
    double windOff = 0;
    double distanceScale = 0.03;
    double windScale = 1.5;
    // The cross-hair's frame: 1..4 fixed, 0 for the last equipped scope part.
    int scopeFrame = 1;
    // The per-frame rules run on enter-frame, or on the world's step (before Box2D's).
    bool tickOnStep = false;
    int tickPriority = 10;
    // "showHUD" when the world is created rather than at startLevel.
    bool hudAtCreate = false;
    // The level has startLevel (the shell calls it when the title card ends).
    bool hasStartLevel = true;
    // The scope plays its recoil before the level's decision rather than after it.
    bool recoilBeforeDecision = false;
    // Read-out: the holder's name ("" none), the distance and durability it shows, hide delay.
    std::string readOutHolder;
    double readOutDurability = 1;
    double readOutHideDelay = 1;
    // Shown just before "endGame" ("" none).
    std::string failureText;
    // End the scope drag when the mission ends.
    bool stopDragAtEnd = true;
};

class SniperLevel : public kit::World, public game::TitleHeldLevel {
public:
    explicit SniperLevel(SniperRecord record);

    void create() override;
    void destroy() override;
    void startLevel() override;

    // --- state of the frame ---
    bool IPHONE5_MODE = false;
    bool IS_RELOADING = false;
    bool RUN = false;
    platform::Rectangle boundArea{-44, 0, 568, 320};
    platform::Ref<platform::Sprite> cens;
    platform::Ref<panels::aimMCAnim> scope;
    platform::Ref<platform::MovieClip> aimAnimMC;
    platform::Ref<platform::MovieClip> ammIcMC;
    platform::Ref<platform::Sprite> buttonForKill;
    platform::Ref<platform::Sprite> buttonForReload;
    platform::Ref<platform::MovieClip> windIcMC;
    platform::Ref<panels::aimInfoAnimMC> readOut;

    const SniperRecord& record() const { return record_; }
    MissionLifeCycle& mission() { return *mission_; }

    // The cross-hair in stage coordinates, without and with the ballistic offset.
    platform::Point aimPoint() const;
    platform::Point shotPoint() const;

    // --- input ---
    void startMove(platform::Event& e);
    void stopMove(platform::Event& e);
    void handleKill(platform::Event& e);
    void handleReload(platform::Event& e);
    void parseInput(platform::Event& e);
    void checkRifle();

    // Ends the mission (delayed calls of the life cycle land here too).
    void levelCompleteScreen() { mission_->levelCompleteScreen(); }
    void gameOverScreen() { mission_->gameOverScreen(); }

protected:
    // The level's own children, after the common ones; SHOW_TITLE tells whether to hold.
    virtual void addLevelView() {}
    // startLevel's own part (after "showHUD" where the record sends it there).
    virtual void onStart() {}
    // Decides a shot landing at `p` (stage coordinates); the marker is already placed.
    virtual void onShot(const platform::Point& p) { (void)p; }
    // Per-frame rules, after the reload completion.
    virtual void onFrame() {}
    // Per-frame work before the reload completion (an overlay that follows a body).
    virtual void beforeFrame() {}

    // Children of the level, typed; null when absent.
    template <class T>
    platform::Ref<T> find(const std::string& name) const {
        return child<T>(name);
    }

private:
    void addView();
    void addButtonActions();
    void endDrag();

    SniperRecord record_;
    platform::Ref<MissionLifeCycle> mission_;
};

}  // namespace levels
