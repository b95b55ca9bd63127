#pragma once
// SniperLevel: the frame every sniper mission shares. The player drags the scope, fires one
// cartridge with the kill button and reloads with the reload button; the shot point (shifted
// by wind and distance where the level has them) goes to the level's own decision. A level is
// its SniperRecord plus the hooks below; the mission's start, HUD and ends go through its
// MissionLifeCycle.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/level_interfaces.h"
#include "kit/world.h"
#include "levels/mission_life_cycle.h"
#include "panels/aim_clips.h"
#include "platform/core/point.h"
#include "platform/core/rectangle.h"
#include "platform/display/movie_clip.h"

namespace levels {

class SniperLevel;

// Where the read-out holder goes while an aim area is aimed at.
enum class ReadOutPlacement {
    None,                // where the content placed it
    AtAreaWhileRewound,  // at the area, while the holder rests on its frame 1 (before it opens)
    EveryUpdate,         // at the area on every update
};

// Which of the holder's axes follow the anchor: y with x, once when the level is built, or never.
enum class HolderAxis { WithX, AtBuild, Kept };

// One area over which the aim read-out shows. Areas are tested in order; the first enabled one
// under the cross-hair wins.
struct AimArea {
    std::string path;  // a child of the level, then its children: "animMan1.headArea"
    std::function<bool(const SniperLevel&)> enabled;  // empty: always
    bool mirror = false;                                // the holder's MIRROR for this area
    ReadOutPlacement placement = ReadOutPlacement::None;
    std::optional<double> durability;  // the read-out's durability figure while this area is aimed
    // Where the holder goes: at `anchor` (a path like `path`; "" the area itself) or at the
    // fixed level point `at`, x shifted by `xOffset`; `y` tells how its y follows.
    std::string anchor{};
    std::optional<platform::Point> at{};
    double xOffset = 0;
    HolderAxis y = HolderAxis::WithX;
    // `enabled` only reads the level's flags: it is asked before the (costlier) hit test.
    bool enabledFirst = false;
};

// The moments at which the level sends "showHUD" (each set moment sends it once).
struct HudMoments {
    bool worldCreated = false;
    bool endOfView = false;  // once the level's own children are set up
    bool startLevel = true;
};

struct SniperRecord {
    std::string passedCommand;              // "level1Passed"
    std::string scope = "aimL1";            // the scope clip
    // The lowest of the player's own clips the scope passes under besides the push buttons and the
    // icons (a phone in hand with its note and button); "" none.
    std::string scopeUnder;
    std::string killButton = "killBut";
    std::string shotSound = "shoot";
    std::string reloadSound = "reload";
    std::string ammoIcon = "ammIc";
    std::string windIcon;                   // "" when the level has none
    std::vector<std::string> hiddenButtons;  // story buttons hidden at set-up
    // Ballistics: the shot lands windOff x 1.5 right of and distanceOff x 0.03 below the aim.
    double distanceOff = 0;
    double windOff = 0;
    double distanceScale = 0.03;
    double windScale = 1.5;
    // The drop points up the stage (under a world whose gravity points up).
    bool dropUp = false;
    // The wind drifts the shot; off, the level keeps its wind numbers without using them.
    bool windDrifts = true;
    // The shot's marker stands at the cross-hair rather than where the shot lands, so the
    // player does not see the ballistic offset.
    bool markerAtAim = false;
    // The cross-hair's frame: 1..4 fixed, 0 for the last equipped scope part.
    int scopeFrame = 1;
    // The cross-hair's frame when the level was started with its title card (unset: scopeFrame).
    std::optional<int> titleScopeFrame;
    // The per-frame rules run on enter-frame, or on the world's step (before Box2D's).
    bool tickOnStep = false;
    int tickPriority = 10;
    HudMoments hud;
    // The level has startLevel (the shell calls it when the title card ends).
    bool hasStartLevel = true;
    // The scope plays its recoil before the level's decision rather than after it.
    bool recoilBeforeDecision = false;
    // Read-out: the holder's name ("" none), the distance and durability it shows, hide delay.
    std::string readOutHolder;
    double readOutDurability = 1;
    double readOutHideDelay = 1;
    // Aiming at an area sets ON_AIM (a pending hide is then cancelled once per visit); when it
    // is never set, every frame on an area cancels the pending hide.
    bool readOutSetsOnAim = true;
    // MIRROR: the first area aimed since the last hide decides it; otherwise every frame on an
    // area sets its own value.
    bool readOutMirrorByFirstArea = false;
    std::vector<AimArea> aimAreas;
    // Controls moved 44 px left / right on the 1136 screen, besides the kill and reload buttons
    // and the ammo and wind icons (always moved left).
    std::vector<std::string> movedLeftOn1136;
    std::vector<std::string> movedRightOn1136;
    // Shown just before "endGame" ("" none).
    std::string failureText;
    // End the scope drag when the mission ends.
    bool stopDragAtEnd = true;
    // The "countForAch" key of this level's part of the "sniper" achievement ("" none).
    std::string sniperKey;
    // The scene's censor sprite, hidden at set-up ("" when the scene has none).
    std::string censorSprite = "censMC";
    // An area's durability figure is written only when the holder is placed (on its frame 1).
    bool readOutFiguresWithPlacement = false;
    // Areas (by index) whose aim shows the read-out and goes on testing the areas after them;
    // when none of those is aimed, the pending close is scheduled as off every area.
    std::vector<std::size_t> sharedAreas;
    // The read-out's distance figure on each area (by index; unset or absent: the level's).
    std::vector<std::optional<int>> areaDistances;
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
    // The aim read-out's state: shown since the last hide, a hide may be scheduled, on an area.
    bool SHOW_AIM_INFO = false;
    bool HIDE_AIM_INFO = true;
    bool ON_AIM = false;
    platform::Point aimCoordPoint;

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
    // With the first recoil part equipped, counts this level once, over all plays, towards the
    // "sniper" achievement (the record's key in the "countForAch" store).
    void countSniperKill();
    // Hides the aim read-out unless the cross-hair is back on an area.
    void hideSpeech();
    // The aim area under the cross-hair on the last update (-1: none), and whether an area has
    // been aimed at since the read-out was last hidden.
    int aimedArea() const { return aimedArea_; }
    bool aimedSinceHide(std::size_t area) const { return area < aimedSinceHide_.size() && aimedSinceHide_[area]; }
    platform::Ref<platform::DisplayObject> aimAreaClip(std::size_t area) const;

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
    // A reload has started (the magazine was empty and the recoil over).
    virtual void onReload() {}
    // The mission's result is about to go out (the scope drag has ended).
    virtual void onEnd() {}
    // The record, for levels whose ballistics change while they run (a drawn wind).
    SniperRecord& editableRecord() { return record_; }
    // The cross-hair's frame for this start (0: the last equipped scope part).
    int scopeFrame() const;

    // Children of the level, typed; null when absent.
    template <class T>
    platform::Ref<T> find(const std::string& name) const {
        return child<T>(name);
    }

private:
    void addView();
    void addButtonActions();
    void endDrag();
    // The scope (and the impact markers over it) passes under the level's push buttons and its
    // ammunition and wind icons: controls are drawn over the scene.
    void putScopeUnderControls();
    void findAimAreas();
    void updateReadOut();
    // Hidden, rewound and stopped, with no area aimed since: what a hide leaves.
    bool readOutAtRest() const;
    void showReadOut(std::size_t area);
    void placeHolderAtBuild();
    platform::Point holderAnchor(std::size_t area) const;
    platform::Ref<platform::DisplayObject> findPath(const std::string& path) const;

    SniperRecord record_;
    std::vector<platform::Ref<platform::DisplayObject>> aimAreas_;
    std::vector<platform::Ref<platform::DisplayObject>> anchors_;  // per area; null: the area
    std::vector<bool> aimedSinceHide_;
    int aimedArea_ = -1;
    bool hideScheduled_ = false;  // a hide has been scheduled since create
    platform::Ref<MissionLifeCycle> mission_;
};

}  // namespace levels
