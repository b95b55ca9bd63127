/*
 * Turns a car's request flags into angular velocities for its two wheel bodies. create() resets
 * the flags, looks up the clips and joints named by the row, and starts the listeners; parseInput
 * then runs every frame through cruise, stop, full stop and start, in that order. The flags are
 * the state these steps share: a finished start switches to cruise, and either stop cancels both.
 * Contacts with the sensor boxes travel the other way, as flags set on the car.
 */
#include "objects/side_view_car.h"

#include "misc/util.h"
#include "platform/core/trace.h"
#include "platform/core/value.h"
#include "shapes/primitives.h"

namespace objects {

using kit::BodyShape;
using kit::ContactEvent;
using platform::Ref;
using platform::Value;

// The row is kept by reference, so it must outlive the car; a temporary would leave it dangling.
SideViewCar::SideViewCar(const SideViewCarRow& row) : row_(row) {}

// Clips and joints that the symbol lacks are skipped. Joint numbers count from 1 and the array
// from 0, so jCarWheel2 joins the body to wheels[1], which is wheel 2.
void SideViewCar::applyStreetCarParameters() {
    if (auto body = child<BodyShape>(row_.body)) {
        body->setReportBeginContact(true);
        body->setReportEndContact(true);
    }
    for (const std::string& wheel : {row_.wheel1, row_.wheel2})
        if (auto clip = child<BodyShape>(wheel)) clip->setFriction(30);
    const std::string* wheels[] = {&row_.wheel1, &row_.wheel2};
    for (int index = 1; index <= 2; ++index) {
        auto joint = child<kit::Joint>("jCarWheel" + std::to_string(index));
        if (!joint) continue;
        // In alphabetical order, as the authoring tool assigned them.
        joint->setParameter("axisY", Value(1.0));
        joint->setParameter("enableMotor", Value(true));
        joint->setParameter("lowerLimit", Value(-4.0));
        joint->setParameter("maxForce", Value(600.0));
        joint->setParameter("target1Name", Value(row_.body));
        joint->setParameter("target2Name", Value(*wheels[index - 1]));
        joint->setParameter("type", Value("Revolute"));
        joint->setParameter("upperLimit", Value(0.1));
    }
}

// The two TRIG flags are not cleared but take the row's settings for which contacts this car
// reports.
void SideViewCar::resetFlags() {
    STOP = STOP_DISAST = START = ON_ENGINE = STOP_FULL = false;
    EXPLOS_CONTACT = GAME_OVER_CONTACT = false;
    EXPLOS_CONTACT_TRIG = row_.reportsBlastZone;
    GAME_OVER_CONTACT_TRIG = row_.reportsEscape;
}

void SideViewCar::create() {
    // Flags a level wrote before the car was created are lost here.
    resetFlags();
    ScrollerChild::create();
    bodyC = child<BodyShape>(row_.body);
    carWheel1 = child<BodyShape>(row_.wheel1);
    carWheel2 = child<BodyShape>(row_.wheel2);
    jointCarWheel1 = child<kit::Joint>("jCarWheel1");
    jointCarWheel2 = child<kit::Joint>("jCarWheel2");
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &SideViewCar::parseInput), false, 10);
    listenWhileVisible(bodyC.get(), ContactEvent::BEGIN_CONTACT, platform::listener(this, &SideViewCar::handleContact));
    listenWhileVisible(bodyC.get(), ContactEvent::END_CONTACT, platform::listener(this, &SideViewCar::handleEndContact));
}

// Null when the contact has no other record or when the clip that owned it no longer exists.
Ref<platform::Object> SideViewCar::otherClip(const ContactEvent& event) {
    kit::FixtureRecord* record = event.otherRecord();
    return record ? record->m_userData.lock() : nullptr;
}

void SideViewCar::handleContact(ContactEvent& event) {
    Ref<platform::Object> other = otherClip(event);
    if (row_.reportsBlastZone && platform::as<shapes::boxSens1>(other)) {
        platform::trace("Contact");
        EXPLOS_CONTACT = true;
    }
    if (row_.reportsEscape && platform::as<shapes::boxSens2>(other)) {
        platform::trace("Contact Game Over");
        GAME_OVER_CONTACT = true;
    }
}

// Leaves GAME_OVER_CONTACT alone, so an escape stays recorded after the car has left the sensor.
void SideViewCar::handleEndContact(ContactEvent& event) {
    if (!platform::as<shapes::boxSens1>(otherClip(event))) return;
    platform::trace("Is'nt contact");
    if (row_.reportsBlastZone) EXPLOS_CONTACT = false;
}

Ref<kit::Joint> SideViewCar::wheelJoint(int index) const { return index == 1 ? jointCarWheel1 : jointCarWheel2; }

void SideViewCar::brokeCar() {
    STOP = START = ON_ENGINE = false;
    // A joint removed before has no parent and stays removed.
    for (int index : row_.brokenJoints) misc::Util::remove(wheelJoint(index).get());
}

// Writes without waking, so a sleeping wheel stays asleep unless the caller also calls wake().
void SideViewCar::setWheels(double omega) {
    for (BodyShape* wheel : {carWheel1.get(), carWheel2.get()})
        wheel->physics()->setAngularVelocityQuietly(wheel->b2body().get(), static_cast<float>(omega));
}

void SideViewCar::addToWheels(double change) {
    for (BodyShape* wheel : {carWheel1.get(), carWheel2.get()}) {
        b2Body* body = wheel->b2body().get();
        wheel->physics()->setAngularVelocityQuietly(body, static_cast<float>(body->GetAngularVelocity() + change));
    }
}

void SideViewCar::setBrakeTorque(double torque) {
    jointCarWheel1->setMaxTorque(torque);
    jointCarWheel2->setMaxTorque(torque);
}

void SideViewCar::wake(bool awake, bool withBody) {
    if (withBody) bodyC->setAwake(awake);
    carWheel1->setAwake(awake);
    carWheel2->setAwake(awake);
}

void SideViewCar::parseInput(platform::Event&) {
    // Until the wheels' bodies exist nothing is driven.
    if (!carWheel1 || !carWheel1->b2body() || !carWheel2->b2body()) return;
    // Read before this frame's writes, so every decision below rests on the speed that the last
    // physics step left.
    const double v = carWheel1->b2body()->GetAngularVelocity();
    if (ON_ENGINE) {
        if (row_.cruiseWakes) wake(true, true);
        setWheels(row_.cruise);
    }
    // Runs before the start step and clears START, so a stop wins when both are requested. Driving
    // speeds are negative and braking adds to them: with a brakeStep of 0.4, wheel 1 goes from -1
    // to -0.6, -0.2 and 0.2 if nothing else acts on it, and the next frame sees 0.2 > 0 and sets
    // 0.
    if (STOP) {
        START = ON_ENGINE = false;
        if (v > 0) {
            setWheels(0);
            if (row_.stopParks) {
                // The torque comes before the sleep, because Box2D wakes a joint's bodies when its
                // motor torque changes.
                setBrakeTorque(kParkingTorque);
                wake(false, false);
            }
            STOP = false;
        } else {
            addToWheels(row_.brakeStep);
        }
    }
    // Parks whatever the row's stopParks says, and puts the car body to sleep along with the
    // wheels.
    if (STOP_FULL) {
        START = ON_ENGINE = false;
        if (v > 0) {
            setWheels(0);
            setBrakeTorque(kParkingTorque);
            wake(false, true);
            STOP_FULL = false;
        } else {
            addToWheels(row_.brakeStep);
        }
    }
    // A locked-out START is not cleared; it stays pending and takes effect if STOP_DISAST is
    // switched off.
    if (START && !(row_.hasStopDisast && STOP_DISAST)) {
        STOP = false;
        if (v > row_.startThreshold) {
            // With the torque at 0 the motors, which run at speed 0, no longer hold the wheels
            // against the start steps.
            if (row_.startReleasesBrake) setBrakeTorque(0);
            wake(true, row_.wakesBody);
            addToWheels(row_.startStep);
        } else {
            // With a threshold of -8 and a step of -3 the wheel goes 0, -3, -6, -9; the next frame
            // finds -9 and lands here. Cruise was tested earlier in the frame, so its speed is
            // first written one frame later.
            START = false;
            ON_ENGINE = true;
        }
    }
}

}  // namespace objects
