#pragma once
// SideViewCar: the drive shared by the cars that a street mission sees from the side. The
// level drives a car only through its flags; once a frame the car writes the angular velocity
// of its two wheel bodies: a start step per frame until wheel 1 turns fast enough, then a
// fixed cruise velocity; to stop, a braking step per frame until wheel 1 turns backwards, then
// the wheels rest (and, parked, the wheel joints' motors hold them and the wheels sleep).
// The writes do not wake a body; the steps wake what they say.
//
// Each car class is one row of constants (SideViewCarRow) plus its symbol's placed clips. A
// new car of the family is a new row and a symbol; a car with another contact reaction
// overrides handleContact / handleEndContact.

#include <string>
#include <vector>

#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "kit/joint.h"
#include "misc/scroller.h"

namespace objects {

struct SideViewCarRow {
    // Instance names of the car body and of wheel 1 and wheel 2 in the car's symbol.
    std::string body;
    std::string wheel1;
    std::string wheel2;
    // Angular velocities in rad/s (negative rolls the car towards decreasing x).
    double cruise = 0;
    double startStep = 0;
    double startThreshold = 0;  // the start ends once wheel 1 turns at or below it
    double brakeStep = 0;
    bool startReleasesBrake = true;  // the start sets the wheel joints' maximum torque to 0
    bool wakesBody = false;          // start (and cruise, when cruiseWakes) wake the body too
    bool cruiseWakes = false;        // cruise wakes body and wheels every frame
    bool stopParks = true;  // STOP ends parked (brake torque, wheels asleep); else wheels at rest only
    bool hasStopDisast = false;      // STOP_DISAST locks out START
    bool reportsBlastZone = false;   // a boxSens1 contact switches EXPLOS_CONTACT on and off
    bool reportsEscape = false;      // a boxSens2 contact sets GAME_OVER_CONTACT for good
    std::vector<int> brokenJoints;   // the wheel joints (1, 2) that brokeCar removes, in order
};

class SideViewCar : public misc::ScrollerChild {
public:
    static constexpr double kParkingTorque = 10;

    explicit SideViewCar(const SideViewCarRow& row);

    bool STOP = false;
    bool STOP_DISAST = false;
    bool START = false;
    bool ON_ENGINE = false;
    bool STOP_FULL = false;  // the full stop of a car whose STOP only rests the wheels
    bool EXPLOS_CONTACT = false;
    bool EXPLOS_CONTACT_TRIG = false;
    bool GAME_OVER_CONTACT = false;
    bool GAME_OVER_CONTACT_TRIG = false;

    platform::Ref<kit::BodyShape> bodyC;
    platform::Ref<kit::BodyShape> carWheel1;
    platform::Ref<kit::BodyShape> carWheel2;
    platform::Ref<kit::Joint> jointCarWheel1;
    platform::Ref<kit::Joint> jointCarWheel2;

    void create() override;
    virtual void handleContact(kit::ContactEvent& event);
    virtual void handleEndContact(kit::ContactEvent& event);
    virtual void brokeCar();
    void parseInput(platform::Event& event);

    const SideViewCarRow& row() const { return row_; }
    // The placed body and wheel clips, found by name; unlike bodyC and carWheel1/2 they are
    // there before the car has been created (a level's set-up runs before its cars').
    platform::Ref<kit::BodyShape> bodyClip() const { return child<kit::BodyShape>(row_.body); }
    platform::Ref<kit::BodyShape> wheelClip(int index) const {
        return child<kit::BodyShape>(index == 1 ? row_.wheel1 : row_.wheel2);
    }

protected:
    // The placed clips' parameters of the street cars that differ from the baseline: the body
    // reports begin and end contacts, the wheels carry friction 30 (which reaches no fixture of
    // theirs: their nested circles have their own) and the joints are revolute with the motor on
    // at speed 0 and torque 0. A car placed otherwise sets its own in its constructor.
    void applyStreetCarParameters();
    // The body clip that owns the other fixture of a contact.
    static platform::Ref<platform::Object> otherClip(const kit::ContactEvent& event);

private:
    void resetFlags();
    void setWheels(double omega);
    void addToWheels(double change);
    void setBrakeTorque(double torque);
    void wake(bool awake, bool withBody);
    platform::Ref<kit::Joint> wheelJoint(int index) const;

    const SideViewCarRow& row_;
};

}  // namespace objects
