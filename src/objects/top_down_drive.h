#pragma once
// The top-down driving model of the player's cars: steering wheels, speed control with brake,
// reverse and handbrake, a turn scaled by speed, and an impulse whose direction lags behind
// the heading (the skid). Pure arithmetic over a state record, so a car calls it once a frame
// and tests drive it without a world. Angles of wheels and turns are degrees, headings radians.

namespace objects {

struct DriveConstants {
    double speedLimit;
    double speedStep;
    double rotStep;
    double rotLimit;
    double zanosAtStart;
    double zanosModifer;
    double modiferRotAtStart;
    double frameEndTurnMultiplier;
    double handbrakeFactor;
    double handbrakeGrip;
};

// The race car of the driving race.
inline constexpr DriveConstants kRaceCarDrive{5.5, 0.4, 1.5, 22, 0.6, 1.0, 1.5, 1.3, 0.9, 0.15};

struct DriveInput {
    bool gas = false;
    bool brake = false;
    bool left = false;
    bool right = false;
    bool handbrake = false;
};

struct DriveState {
    double speed = 0;
    double Zanos = 0;
    double modiferRot = 0;
    double Rotation = 0;
    double oldRotation = 0;
    double wheelAngle = 0;  // both wheels always share one angle
    double Xspeed = 0, Yspeed = 0;
    double oldXspeed = 0, oldYspeed = 0;
    bool UP_CONTROL = false;

    static DriveState start(const DriveConstants& c) {
        DriveState s;
        s.Zanos = c.zanosAtStart;
        s.modiferRot = c.modiferRotAtStart;
        return s;
    }
};

class TopDownDrive {
public:
    explicit TopDownDrive(const DriveConstants& constants) : c_(constants) {}
    const DriveConstants& constants() const { return c_; }

    // Step 1: the wheels turn by rotStep towards the held side (left first), within the limit,
    // or return towards straight by the factor 0.7.
    void steerWheels(DriveState& s, const DriveInput& in) const;
    // Steps 2 and 3: gas, brake, reverse, coasting, then the handbrake.
    void controlSpeed(DriveState& s, const DriveInput& in) const;
    // Step 4: the frame's turn; returns the new heading from the stored one.
    double turn(DriveState& s, double storedHeading) const;
    // Step 5: the impulse of the frame at `heading`, blended with the previous one.
    void impulse(DriveState& s, double heading) const;
    // Step 6.
    void endFrame(DriveState& s) const { s.modiferRot = c_.frameEndTurnMultiplier; }

private:
    DriveConstants c_;
};

}  // namespace objects
