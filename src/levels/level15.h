#pragma once
// Level 15 (campaign step 8): a man walks in, stops at the bushes and relieves himself; the
// player has one shot. A head hit while he stands drops his rig as a ragdoll and completes the
// mission; any other first shot (a miss, or a hit while he still walks) lets him run off and
// fails it. A speech panel comments on the read-out, the drop and the kill; a foreground bush
// shifts against the scope.

#include <vector>

#include "facts/level15.h"
#include "kit/body_shape.h"
#include "kit/joint.h"
#include "levels/effect_on_body_part.h"
#include "levels/sniper_level.h"

namespace levels {

class Level15 : public SniperLevel {
public:
    static constexpr double kStartDelay = 2;     // from the start (or the title card's end) to the walk
    static constexpr double kJudgeDelay = 1;     // from the deciding shot to its outcome
    static constexpr double kCompleteDelay = 3;  // from the kill to "levelCompleteScreen"
    static constexpr double kFailDelay = 2.5;    // from the escape to "endGame"
    static constexpr int kStopFrame = facts::level15::stopFrame;  // the walk-in clip's frame where he stops
    static constexpr double kBushShift = 0.15;   // of the scope's displacement, against it
    static constexpr double kStreamTurn = 95.1;  // degrees added to the lower body's rotation

    Level15();

    bool STOP_FOR_PEE = false;
    bool KILL_3 = false;
    bool INTERROG_STAGE_2 = true, INTERROG_STAGE_3 = true;
    // An outcome (the kill or the escape) has run; the story buttons find it taken.
    bool OUTCOME = false;

    platform::Ref<platform::MovieClip> hSpeechMC;
    platform::Ref<platform::DisplayObject> bridgeBackOneMC;
    double bridgeBack1X = 0, bridgeBack1Y = 0;
    double aimX = 0, aimY = 0, aimDifX = 0, aimDifY = 0;
    platform::Ref<platform::MovieClip> bloodLev15MC;
    platform::Ref<platform::Sprite> buttonForShoot, buttonForRun;
    platform::Ref<platform::MovieClip> urAnimMC, urTrailAnimMC;
    platform::Ref<platform::MovieClip> animationMan, animationManMain;
    platform::Ref<platform::DisplayObject> headAreaMC;
    platform::Ref<platform::MovieClip> headAreaContainMC;
    platform::Ref<platform::DisplayObject> headAreaMCForAimInf;
    platform::Ref<platform::MovieClip> animationManRun, animationManWalk, animationManRunOut;
    platform::Ref<platform::MovieClip> animationManRunRev, animationManRunOutRev, animationManWalkRev;
    std::vector<platform::Ref<kit::BodyShape>> bodies;  // in the order the kill wakes them
    platform::Ref<kit::BodyShape> bodyBottom, headB;
    platform::Ref<kit::Joint> jointFoot1;

    void manStart();
    void afterShoot();
    void afterRun();
    void handleShoot(platform::Event& e);
    void handleRun(platform::Event& e);

    void create() override;
    std::string className() const override { return "Level15"; }

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& s) override;
    void beforeFrame() override;
    void onFrame() override;

private:
    void takeOutAimArea();
    void stopStream();

    // The kill's puff falls with the head.
    platform::Ref<EffectOnBodyPart> bloodOnHead_ = platform::make<EffectOnBodyPart>();
};

}  // namespace levels
