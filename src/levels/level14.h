#pragma once
// Level 14: the car stopped by falling rocks. Rocks lie on a plank above a mountain road; the
// car's drive is an animation (back and front layers) that starts 6 s after the mission does.
// A shot on the plank (0.3 s to judge) breaks it and removes its body: the rocks fall. Only
// rock 1 decides, by the drive's frame when it enters the car sensor: frames 124 .. 141 crash
// the car (the drive gives way to the physical car, thrown aside by the rock; complete 4 s
// later), earlier frames stop the car (failure 2.5 s later), later ones change nothing; a drive
// that reaches its last frame, 209, has got away (failure 2.5 s later). One result per mission.

#include "facts/level14.h"
#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "levels/sniper_level.h"
#include "objects/stone_car.h"

namespace levels {

class Level14 : public SniperLevel, public objects::StoneCarHost {
public:
    static constexpr int kCrashFrom = facts::level14::crashFrom;    // the drive's frames in which a rock
    static constexpr int kCrashUntil = facts::level14::crashUntil;  // crashes the car (until: exclusive)
    static constexpr int kDriveEnd = facts::level14::driveEnd;
    static constexpr double kCarPlayDelay = 6;
    static constexpr double kJudgeDelay = 0.3;
    static constexpr double kCompleteDelay = 4;
    static constexpr double kFailDelay = 2.5;
    // The crash, in Box2D units (y down): an impulse at the car's centre and two torques.
    static constexpr double kCrashImpulseX = -70, kCrashImpulseY = 65;
    static constexpr double kWheelTorque = -65, kCarTorque = -230;
    // The censor overlay's offset from the car body.
    static constexpr double kCensorDx = 8.55, kCensorDy = -9;

    Level14();

    bool CAR_ALLOW = false;
    bool CAR_STOP = false;
    bool CAR_STOP_IS = false;
    bool CAR_END = false;
    bool KILL_2 = false;

    platform::Ref<platform::MovieClip> animationCar;
    platform::Ref<platform::MovieClip> animationCarFront;
    platform::Ref<objects::carSubaruImprezaBody> carSubaruBody;
    platform::Ref<kit::BodyShape> wheelSubaru1Body;
    platform::Ref<kit::BodyShape> wheelSubaru2Body;
    platform::Ref<kit::BodyShape> doorSubaru2Body;
    platform::Ref<kit::BodyShape> stone1Body, stone2Body, stone3Body, stone4Body, stone5Body;
    platform::Ref<kit::BodyShape> boardForShootBody;
    platform::Ref<platform::MovieClip> sparkL14MC;
    platform::Ref<platform::MovieClip> smoke1MC;
    platform::Ref<platform::MovieClip> smoke2MC;
    platform::Ref<platform::MovieClip> glassBrokMC;
    platform::Ref<platform::MovieClip> plankMC;

    void create() override;
    void carPlay();
    void carEnd();
    void handleContact(kit::ContactEvent& event);
    void stopCar();
    void activeCar();
    // StoneCarHost: the car body's first touch of rock 1.
    void visibleCar() override;
    void destroyCar() override;
    void afterShoot();

    std::string className() const override { return "Level14"; }

protected:
    void addLevelView() override;
    void onStart() override;
    void onShot(const platform::Point& p) override;
    void beforeFrame() override;

private:
    void showPhysicalCar();
};

}  // namespace levels
