#pragma once
// The two bikes of the motorbike jump show, each a bike with its rider on fourteen joints. They
// run as a relay of flags with the level (MotoShowHost): bike 1 rides once the show starts and
// sets MOTO2_START at the start sensor; bike 2, inert until then, is woken by the level and
// rides, goes into slow motion over the slow sensor and fails the show at the end sensor. A shot
// rider is thrown off (`kill`): the joints that hold his hands and feet go, impulses push him.
// The wheel writes are quiet: they wake nothing, and a sleeping wheel ignores them.

#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "kit/joint.h"
#include "kit/world.h"
#include "misc/scroller.h"
#include "objects/moto_show_host.h"
#include "objects/street_cars.h"
#include "platform/core/cached_cast.h"
#include "platform/display/sprite.h"

namespace objects {

// What both bikes share: the children they drive and the way to their level.
class MotoShowBike : public misc::ScrollerChild {
public:
    platform::WeakRef<platform::DisplayObjectContainer> levelParent;

    platform::Ref<kit::BodyShape> body;        // the motorbike frame, "motoBody"
    platform::Ref<kit::BodyShape> frontWheel;  // "motoWheel2"
    platform::Ref<kit::BodyShape> backWheel;   // "motoWheel1"
    platform::Ref<kit::BodyShape> swingarm;    // "motoSwingarm"
    platform::Ref<kit::Joint> jointArmMoto;
    platform::Ref<kit::Joint> jointFootMoto;
    platform::Ref<kit::Joint> jointFootMoto2;
    platform::Ref<kit::BodyShape> headBody;    // "headB"
    platform::Ref<platform::Sprite> headHole;  // "holeHB" in the head, shown when he is shot

    void create() override;
    virtual void parseInput(platform::Event& event) = 0;
    virtual void handleContact(kit::ContactEvent& event) = 0;
    virtual void kill() = 0;

protected:
    MotoShowHost& host() const;
    kit::World& world() const;
    // The owner of the contact's other fixture.
    static platform::Ref<platform::Object> otherClip(const kit::ContactEvent& event);
    // The quiet write of a wheel's angular velocity (rad/s, positive clockwise on screen).
    static void spinWheel(kit::BodyShape& wheel, double omega);
    static void impulseAtCentre(kit::BodyShape& clip, double x, double y);
    // After the shared look-ups: the front wheel's contact listeners.
    virtual void listenToFrontWheel() = 0;

private:
    // The level's two faces (host() and world() run every frame).
    platform::CachedCast<MotoShowHost> showLevel_;
    platform::CachedCast<kit::World> worldLevel_;
};

// Bike 2: dormant until the level wakes it, then the jump in slow motion.
class carKawasakiScrollChild : public MotoShowBike {
public:
    static constexpr double kFrontSpin = 215, kBackSpin = 60;
    static constexpr double kSlowTimeStep = 0.007, kNormalTimeStep = 0.05;

    carKawasakiScrollChild();

    bool MOTO2_KILL = false;
    bool SLOW_TIME = false;
    bool GAME_OVER = false;
    bool MOTO2_ACTIVE = false;

    void create() override;
    void parseInput(platform::Event& event) override;
    void handleContact(kit::ContactEvent& event) override;
    void handleEndContact(kit::ContactEvent& event);
    void kill() override;
    std::string className() const override { return "carKawasakiScrollChild"; }

protected:
    void listenToFrontWheel() override;
};

// Bike 1: rides from the start of the show and starts bike 2 at the start sensor.
class carKawasakiScrollChildFake : public MotoShowBike {
public:
    static constexpr double kSpin = -10;

    carKawasakiScrollChildFake();

    void parseInput(platform::Event& event) override;
    void handleContact(kit::ContactEvent& event) override;
    void kill() override;
    std::string className() const override { return "carKawasakiScrollChildFake"; }

protected:
    void listenToFrontWheel() override;
};

// Body symbols of the bikes: outlined frames, wheels of one nested circle, the swingarm.
class carKawasaki : public OutlinedBody {
public:
    static const Outline& outline();
    carKawasaki() : OutlinedBody(outline()) {}
    std::string className() const override { return "carKawasaki"; }
};
class carKawasakiFake : public OutlinedBody {
public:
    static const Outline& outline();
    carKawasakiFake() : OutlinedBody(outline()) {}
    std::string className() const override { return "carKawasakiFake"; }
};
class carKawasakiWheel : public kit::BodyShape {
public:
    carKawasakiWheel();
    std::string className() const override { return "carKawasakiWheel"; }
};
class mSwingarmBody : public kit::BodyShape {
public:
    std::string className() const override { return "mSwingarmBody"; }
};

}  // namespace objects
