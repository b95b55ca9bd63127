#pragma once
// Level 16 (campaign step 11): a billboard on one leg beside a parked car, a man smoking by
// the car and a second man inside it. The only win is an accident: a shot on the leg cuts it
// along a random line through the shot point; the board falls through the first man (sensor 1)
// onto the car, whose roof it crushes. A shot on either man, a miss, a board that reaches the
// second sensor first, or one that comes to rest elsewhere, fails the mission.

#include <vector>

#include "facts/level16.h"
#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "levels/body_cutter.h"
#include "levels/sniper_level.h"

namespace levels {

class Level16 : public SniperLevel, public BodyCutter {
public:
    static constexpr double kOutcomeDelay = 1;    // from the deciding shot to its outcome
    static constexpr double kFailureDelay = 3;    // from a lost outcome to "endGame"
    static constexpr double kFirstWatch = 5;      // from the cut to the first look at the board
    static constexpr double kWatchEvery = 3;      // while the board still moves
    static constexpr double kFreezeDelay = 0.5;   // from the crash to the car's freeze
    static constexpr double kEndCheckDelay = 3.5;  // from the freeze to the end check
    static constexpr int kMan2DeathFrame = facts::level16::man2DeathFrame;

    Level16();

    bool KILL_2 = false;  // lost: a man was shot, the men ran, the board came to rest
    bool KILL_3 = false;  // the second sensor's failure has run
    bool KILL_4 = false;  // the end check has run
    bool BILLBOARD_KILL_1 = false;
    bool CONTACT_CAR = false;
    bool SENS_1 = false;
    bool SENS_2 = false;
    bool HEAD_AREA_1_ACTIVE = true;
    bool HEAD_AREA_2_ACTIVE = true;
    // The read-out was opened over man 1, man 2, the leg since it last closed.
    bool AIM1() const { return aimedSinceHide(0); }
    bool AIM2() const { return aimedSinceHide(1); }
    bool AIM3() const { return aimedSinceHide(2); }

    double aimX = 0, aimY = 0;                  // rest position of the roof piece "rect3"
    double bridgeBack1X = 0, bridgeBack1Y = 0;  // rest position of the car's interior
    double aimDifX = 0, aimDifY = 0;

    platform::Ref<platform::Sprite> cens2, txtL13MC, txtL13H2MC, grassFrontMC;
    platform::Ref<platform::DisplayObject> carTestaImgMC, carTestaFrontImgMC, carTestaMirImgMC, carSalon, brokWindMC;
    platform::Ref<kit::BodyShape> billboardLegBody;  // null once the leg is cut
    platform::Ref<kit::BodyShape> billboardBoardBody;
    platform::Ref<platform::MovieClip> animationMan, animationMan2, animationManMain, animationManMain2;
    platform::Ref<platform::MovieClip> animationManRun, animationManRun2, smokeAnimMC, sigaFallL16MC;
    platform::Ref<platform::MovieClip> bloodLev16MC, blood2Lev16MC, sparkL16MC, particleL16MC, spark2L16MC,
        glassBrokL16MC;
    platform::Ref<platform::DisplayObject> headAreaMC, headAreaMC2, sigaMC, holeHMC;
    platform::Ref<kit::BodyShape> headB;
    std::vector<platform::Ref<kit::BodyShape>> carRects;  // "rect0" .. "rect7"
    platform::Ref<kit::BodyShape> carRectBase;

    void create() override;
    std::string className() const override { return "Level16"; }

    // Outcomes (the story buttons call them directly, whatever RUN says).
    void afterShoot(bool fromShot);
    void afterShoot2();
    void afterRun();
    void afterRun2();
    void afterRunAll();
    void handleShoot1() { afterShoot(true); }
    void handleRun1() { afterRun(); }
    void handleShoot2() { afterShoot2(); }
    void handleRun2() { afterRun2(); }
    // The cut of the leg through the shot point, its effects and the first watch.
    void billboardShoot(double x, double y);
    // The watch on the fallen board: it fails the mission once the board sleeps, unless an end
    // is already pending.
    void checkBillboardBody();
    void handleContact(kit::ContactEvent& e);
    void carCrash();
    void sensorKill();
    void carStatic();
    // The end check after the crash: success only when the board killed the first man.
    void endCheck();
    // Fails the mission (showing the second hint once the board reached the second sensor).
    void failMission();
    void showHint1();
    void showHint2();

    // The first man's 13 bodies, in the order they are woken.
    std::vector<platform::Ref<kit::BodyShape>> ragdoll() const;

protected:
    void addLevelView() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
    void onFrame() override;

private:
    void later(double seconds, void (Level16::*step)());
    void placeCigarette();
    bool legHit(const platform::Point& p) const;
};

}  // namespace levels
