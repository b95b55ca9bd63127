#pragma once
// carPlayerTopDopros: the car the player drives through the town with the captive tied behind
// it on a rope. It drives on the top-down model with its own constants from the first frame;
// every frame it checks that the captive is within reach (250 pixels) or the rope breaks, and
// every blow of a captive's part against a tree (circleDyn) or a block (boxStatic) costs him
// twice the contact's normal impulse in health, with a hit sound from 0.4 on.

#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "kit/joint.h"
#include "misc/scroller.h"
#include "objects/engine_sound.h"
#include "objects/race_host.h"
#include "objects/top_down_drive.h"
#include "objects/tow_host.h"
#include "platform/core/cached_cast.h"
#include "platform/core/point.h"
#include "platform/events/event.h"

namespace objects {

class carPlayerTopDopros : public misc::ScrollerChild {
public:
    static constexpr double kReach = 250;       // pixels
    static constexpr double kSoundDamage = 0.4;

    carPlayerTopDopros();

    DriveState drive = DriveState::start(kTowingCarDrive);
    double OptAngle = 0;
    platform::Point OptPos;  // metres
    platform::Ref<EngineSound> engine;
    platform::Ref<kit::BodyShape> bodyC;
    platform::Ref<platform::DisplayObject> leftCarWheel, rightCarWheel;
    platform::Ref<kit::BodyShape> armTopMan, bodyTopMan, footBottomMan, footTopMan;
    platform::Ref<kit::Joint> jointArmRope, jointArmRopeOnCar;

    double speed() const { return drive.speed; }
    bool UP_CONTROL() const { return drive.UP_CONTROL; }

    void create() override;
    void destroy() override;
    void parseInput(platform::Event& event);
    void checkRopeLength();
    void handlePostContact(kit::ContactEvent& event);
    // One blow of a captive's part against `other` with this first normal impulse.
    void blow(double normalImpulse, const platform::Object* other);

    // The health a blow costs: twice the first normal impulse.
    static double damageFor(double normalImpulse) { return 2 * normalImpulse; }
    // Trees and blocks of the town hurt; anything else does not.
    static bool hurts(const platform::Object* other);

    std::string className() const override { return "carPlayerTopDopros"; }

private:
    // The parent level's two roles.
    platform::CachedCast<TowHost> towLevel_;
    platform::CachedCast<DrivingHost> drivingLevel_;
    TowHost& tow() const;
    DrivingHost& driving() const;
};

// The towing car's hull, outlined by a polygon.
class cars4 : public kit::BodyShape {
public:
    void shapes() override;
    std::string className() const override { return "cars4"; }
};

// The captive seen from above: each part is one box that reports its solved impulses.
class CaptivePart : public kit::BodyShape {
public:
    CaptivePart();
};
class manUpTDBody : public CaptivePart {
public:
    std::string className() const override { return "manUpTDBody"; }
};
class manBodyTDBody : public CaptivePart {
public:
    std::string className() const override { return "manBodyTDBody"; }
};
class manFootUpTDBody : public CaptivePart {
public:
    std::string className() const override { return "manFootUpTDBody"; }
};
class manFootBotTDBody : public CaptivePart {
public:
    std::string className() const override { return "manFootBotTDBody"; }
};

}  // namespace objects
