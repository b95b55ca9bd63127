#pragma once
// Level 27: the training range. Three triangle targets shot with the sniper frame, in one of two
// modes chosen by the loader (SHOW_TITLE, true on a new game):
// - the tutorial: the speech panel guides through the targets one after another, first with no
//   correction, then with the drop, then with drop and wind; the third hit fades to the hub;
// - the test range: all three stand, wind and distance are drawn once, and the skip button
//   returns to the weapon shop.
// The range never fails or completes: no "showHUD", no result, no RUN. The tutorial's closing
// fade hides the mission display with "hideHUD".

#include <array>

#include "levels/sniper_level.h"
#include "panels/tut_talking.h"
#include "platform/display/text_field.h"

namespace levels {

class Level27 : public SniperLevel {
public:
    static constexpr double kTutorialWind = 50;
    static constexpr double kTutorialDistance = 1500;
    static constexpr int kTargetOneDistance = 100;  // its read-out and its 3-point drop
    // Target 1's read-out opens to its left, target 3's to its right: each holder stands this far
    // in from the stage's near edge, so the whole box shows.
    static constexpr double kEdgeTargetsReadOutShift = 14;
    static constexpr double kKillDelay = 1;         // targets 2 and 3 break 1 s after the hit
    static constexpr double kFadeDelay = 3;         // after the third target, to the fade
    static constexpr double kFinalDelay = 1.5;      // the fade, to the hub

    Level27();

    bool tutorial() const { return SHOW_TITLE; }

    bool TRIANG_ACTIVE1 = true, TRIANG_ACTIVE2 = false, TRIANG_ACTIVE3 = false;
    // The read-out was opened on target 2, target 3, target 1 since it last closed.
    bool AIM1() const { return aimedSinceHide(kArea2); }
    bool AIM2() const { return aimedSinceHide(kArea3); }
    bool AIM3() const { return aimedSinceHide(kArea1); }

    platform::Ref<platform::Sprite> triangleSimBody1, triangleSimBody2, triangleSimBody3;
    platform::Ref<platform::Sprite> triangleSimBody1Area, triangleSimBody2Area, triangleSimBody3Area;
    platform::Ref<panels::tutTalking> hSpeechMC;
    platform::Ref<platform::MovieClip> sparkSim;
    platform::Ref<platform::TextField> windNumber;
    platform::Ref<platform::Sprite> skipButtonMC;
    platform::Ref<platform::MovieClip> arrowButForReload;

    // The points tested on target k (1..3) for a cross-hair at `p`, by the mode.
    platform::Point testedPoint(int target, const platform::Point& p) const;

    // The draws of the test range from a uniform r in [0, 1), rounded with halves upward:
    // wind -50 .. 50, distance 200 .. 1500; and the wind as its text shows it ("+50", "0", "-7").
    static int drawnWind(double r);
    static int drawnDistance(double r);
    static std::string windText(int wind);

    void randomDistanceWind();
    void updateWindTxt();
    void killOne();
    void killTwo();
    void levelComplete();
    void levelCompleteFinal();
    void handleCloseButton(platform::Event& e);

    void create() override;
    std::string className() const override { return "Level27"; }

protected:
    void addLevelView() override;
    void onShot(const platform::Point& p) override;
    void onFrame() override;
    void onReload() override;

private:
    static constexpr std::size_t kArea1 = 0, kArea2 = 1, kArea3 = 2;
    double drift() const { return record().windOff * record().windScale; }
    double drop() const { return record().distanceOff * record().distanceScale; }
    void destroyTarget(int target);
    void writeDistance();
};

}  // namespace levels
