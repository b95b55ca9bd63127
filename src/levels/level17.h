#pragma once
// Level 17: a car stands on a transporter's lowered ramp, held by a chock; the target lies by
// his minivan's front wheel. A shot on the chock ("autovosWallMC") frees the car one second
// later: it rolls down, strikes the minivan's open door, and the man's ragdoll takes over; his
// head bursts on the minivan's wheel. The mission completes 7 s after that shot. Any other first
// shot (or the run button) makes the man run off, and the mission fails 3 s later.

#include <array>

#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "kit/joint.h"
#include "levels/sniper_level.h"
#include "panels/tut_talking.h"

namespace levels {

class Level17 : public SniperLevel {
public:
    static constexpr double kDecideDelay = 1;    // from the shot to killOne or afterRun
    static constexpr double kCompleteDelay = 6;  // from killOne to the completion
    static constexpr double kFailureDelay = 3;   // from afterRun to the failure
    static constexpr int kRunFrom = 44;          // the run starts no earlier than this frame
    static constexpr int kRunFrame = 125;
    // The ragdoll in the order it is woken and shown.
    static constexpr std::array<const char*, 12> kBodies{"armT2", "armB2", "armT1", "armB1", "footB2", "footT2",
                                                         "footB1", "footT1", "foot1", "foot2", "body", "head"};

    Level17();

    bool BOOL_RUN = false;
    bool CAR_HIT = false;
    platform::Ref<panels::tutTalkingL17> hSpeechMC;
    platform::Ref<platform::DisplayObject> txtL17MC;
    platform::Ref<platform::Sprite> headAreaPos1;
    platform::Ref<platform::MovieClip> sparkLev17MC;
    platform::Ref<platform::MovieClip> autovosWall;
    platform::Ref<platform::Sprite> buttonForRun;
    platform::Ref<kit::BodyShape> barrierForShootBody;
    platform::Ref<platform::MovieClip> carOnAvtovozBody;
    platform::Ref<kit::BodyShape> carOnAvtovB;
    platform::Ref<kit::BodyShape> carOnAvtovWh1;
    platform::Ref<platform::MovieClip> carChryslerVoyagBody;
    platform::Ref<platform::MovieClip> chryslerDoorBody;
    platform::Ref<kit::BodyShape> chryslerDoorB;
    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<platform::MovieClip> animationManMain;
    platform::Ref<kit::Joint> jointHeadCens;
    std::array<platform::Ref<kit::BodyShape>, 12> ragdoll;  // in kBodies order; ragdoll[11] is the head
    platform::Ref<kit::BodyShape> headB;
    platform::Ref<platform::DisplayObject> holeHMC;

    void create() override;
    void handleRun(platform::Event& e);
    void afterRun();
    void killOne();
    void handleContact(platform::Event& e);
    void afterShoot();
    void handleContactHead(platform::Event& e);
    void handleHeadCollide();
    std::string className() const override { return "Level17"; }

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;
    void onFrame() override;

private:
    void carHit();
};

}  // namespace levels
