#pragma once
// Level 1: a man walks into place and stands smoking. A head shot from his rig's frame 56 on
// bursts his head, drops the ragdoll and completes the mission 3 s later; a miss or an early
// hit makes him run, and the mission fails 1.5 s later. A lead on the roof says so until the shot.

#include <vector>

#include "kit/body_shape.h"
#include "kit/joint.h"
#include "levels/sniper_level.h"

namespace levels {

class Level1 : public SniperLevel {
public:
    static constexpr int kInPlaceFrame = 56;  // first rig frame at which a hit kills
    static constexpr int kLoopStart = 58;
    static constexpr int kLoopEnd = 116;
    static constexpr double kCompleteDelay = 3;
    static constexpr double kFailDelay = 1.5;

    Level1();

    bool BOOL_ANIM = false;
    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<platform::MovieClip> animationManMain;
    platform::Ref<platform::MovieClip> animationManRunOut;
    platform::Ref<platform::Sprite> sigaMC;
    platform::Ref<platform::MovieClip> sigaFallL1MC;
    platform::Ref<platform::Sprite> headAreaMC;
    platform::Ref<kit::BodyShape> head;
    platform::Ref<platform::MovieClip> bloodLev1MC;
    platform::Ref<platform::DisplayObject> shotHintMC;  // the lead: his head, once he stands still
    platform::Ref<kit::Joint> jointHeadCens;
    std::vector<platform::Ref<kit::Joint>> mouseJoints;  // in the order of removal
    std::vector<platform::Ref<kit::BodyShape>> ragdoll;   // shown at the kill

    void create() override;
    void handleShootMain();
    void afterShoot();
    void afterRun();
    void hideSpeech() {}
    std::string className() const override { return "Level1"; }

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
    void onFrame() override;

private:
    void dropCigarette();
};

}  // namespace levels
