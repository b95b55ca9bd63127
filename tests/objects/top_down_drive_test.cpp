/*
 * Works through the per-frame arithmetic of TopDownDrive with the race car's parameters: speed,
 * wheel angle, heading, velocity and the end of a frame. What carries over between frames sits in
 * the DriveState passed to each call, so one const drive serves a whole test. The table tests take
 * a fresh state, overwrite one field, make one call and compare. The turn and impulse tests call
 * twice on the same state, because the second result depends on what the first left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "objects/top_down_drive.h"

namespace {

using objects::DriveInput;
using objects::DriveState;
using objects::kRaceCarDrive;
using objects::TopDownDrive;

// The flags are positional, in the order gas, brake, left, right, handbrake; the tables below
// depend on that order.
DriveInput input(bool gas, bool brake, bool left, bool right, bool handbrake) {
    DriveInput in;
    in.gas = gas;
    in.brake = brake;
    in.left = left;
    in.right = right;
    in.handbrake = handbrake;
    return in;
}

TEST(TopDownDrive, SpeedControlOfTheRaceCar) {
    struct Case {
        const char* why;
        double speed;
        DriveInput in;
        double speedAfter;
        bool upControl;
        double modiferRot;  // after the frame's speed control, before the frame end
        double zanos;
    };
    // Half of the 5.5 limit is 2.75. At -2.4 a reverse step of 0.4 is still allowed and ends at
    // -2.8, while at -2.8 no further step is taken.
    const Case cases[] = {
        {"gas adds a step", 1.0, input(true, false, false, false, false), 1.4, true, 1.5, 0.6},
        {"gas at the limit adds nothing", 5.5, input(true, false, false, false, false), 5.5, true, 1.5, 0.6},
        {"gas just below the limit overshoots once", 5.3, input(true, false, false, false, false), 5.7, true, 1.5, 0.6},
        {"gas wins over brake", 1.0, input(true, true, false, false, false), 1.4, true, 1.5, 0.6},
        {"braking from forward speed takes 0.6 and turns sharper", 0.5, input(false, true, false, false, false), -0.1, false, 1.8, 0.6},
        {"brake at rest reverses", 0.0, input(false, true, false, false, false), -0.4, false, 1.5, 0.6},
        {"reverse stops below half the limit", -2.8, input(false, true, false, false, false), -2.8, false, 1.5, 0.6},
        {"reverse still steps at -2.4", -2.4, input(false, true, false, false, false), -2.8, false, 1.5, 0.6},
        {"coasting decays by 0.95", 2.0, input(false, false, false, false, false), 1.9, false, 1.5, 0.6},
        {"handbrake with gas: no gas, decay then the factor", 2.0, input(true, false, false, false, true), 2.0 * 0.95 * 0.9, false, 20, 0.15},
        {"handbrake with brake keeps braking", 2.0, input(false, true, false, false, true), (2.0 - 0.6) * 0.9, false, 20, 0.15},
    };
    const TopDownDrive drive(kRaceCarDrive);
    for (const Case& c : cases) {
        // A fresh state for each row keeps the 20 and 0.15 of a handbrake row out of the next one.
        DriveState s = DriveState::start(kRaceCarDrive);
        s.speed = c.speed;
        drive.controlSpeed(s, c.in);
        EXPECT_NEAR(s.speed, c.speedAfter, 1e-12) << c.why;
        EXPECT_EQ(s.UP_CONTROL, c.upControl) << c.why;
        EXPECT_DOUBLE_EQ(s.modiferRot, c.modiferRot) << c.why;
        EXPECT_DOUBLE_EQ(s.Zanos, c.zanos) << c.why;
    }
}

TEST(TopDownDrive, ReverseFromRestSettlesAtMinusTwoPointEight) {
    const TopDownDrive drive(kRaceCarDrive);
    DriveState s = DriveState::start(kRaceCarDrive);
    // Six steps of 0.4 reach -2.4, the seventh reaches -2.8, and the remaining frames must leave
    // it there.
    for (int frame = 0; frame < 20; ++frame) drive.controlSpeed(s, input(false, true, false, false, false));
    EXPECT_NEAR(s.speed, -2.8, 1e-9);
}

TEST(TopDownDrive, WheelsTurnWithinTheLimitAndReturnTowardsStraight) {
    struct Case {
        const char* why;
        double wheel;
        DriveInput in;
        double after;
    };
    // The limit clamps the result rather than refusing the step: -21 - 1.5 would be -22.5 and
    // becomes -22. Without steering the angle is multiplied, 10 x 0.7 = 7.
    const Case cases[] = {
        {"left turns by the step", 0, input(false, false, true, false, false), -1.5},
        {"right turns by the step", 3, input(false, false, false, true, false), 4.5},
        {"left wins over right", 0, input(false, false, true, true, false), -1.5},
        {"left stops at the limit", -21, input(false, false, true, false, false), -22},
        {"right stops at the limit", 21.9, input(false, false, false, true, false), 22},
        {"no steering returns by 0.7", 10, input(false, false, false, false, false), 7},
    };
    const TopDownDrive drive(kRaceCarDrive);
    for (const Case& c : cases) {
        DriveState s = DriveState::start(kRaceCarDrive);
        s.wheelAngle = c.wheel;
        drive.steerWheels(s, c.in);
        EXPECT_NEAR(s.wheelAngle, c.after, 1e-12) << c.why;
    }
}

TEST(TopDownDrive, TurnScalesWithSpeedAndKeepsARemainder) {
    const TopDownDrive drive(kRaceCarDrive);
    DriveState s = DriveState::start(kRaceCarDrive);
    s.wheelAngle = -22;
    s.speed = 5.5;
    // 1.5 x (-22 x 5.5 / 5.5 / 3.5) x 0.6 degrees.
    const double expected = 1.5 * (-22.0 / 3.5) * 0.6;
    // Headings are in radians but the wheel angle is in degrees, hence pi / 180: the turn is about
    // -5.657 degrees. The call also stores the remainder in s that the standstill check below
    // needs.
    EXPECT_NEAR(drive.turn(s, 1.0), 1.0 + expected * std::numbers::pi / 180, 1e-12);
    // At standstill only the remainder of the last turn, times 1 - Zanos, is left.
    s.speed = 0;
    EXPECT_NEAR(drive.turn(s, 0.0), expected * 0.4 * std::numbers::pi / 180, 1e-12);
    // Reversing turns the other way.
    DriveState back = DriveState::start(kRaceCarDrive);
    back.wheelAngle = -22;
    back.speed = -2.75;
    EXPECT_GT(drive.turn(back, 0.0), 0.0);
}

TEST(TopDownDrive, ImpulseLagsBehindTheHeading) {
    const TopDownDrive drive(kRaceCarDrive);
    DriveState s = DriveState::start(kRaceCarDrive);
    s.speed = 5;
    drive.impulse(s, 0);
    EXPECT_NEAR(s.Xspeed, 3.0, 1e-12);  // 0.6 of the new heading, nothing before
    EXPECT_NEAR(s.Yspeed, 0.0, 1e-12);
    drive.impulse(s, std::numbers::pi / 2);
    // The old velocity keeps 0.4 of its 3.0, and the new heading adds nothing along x because it
    // points straight along y.
    EXPECT_NEAR(s.Xspeed, 0.4 * 3.0, 1e-12);
    EXPECT_NEAR(s.Yspeed, 0.6 * 5, 1e-12);
    drive.endFrame(s);
    // The end of the frame lowers the factor from the 1.5 a fresh state turns with.
    EXPECT_DOUBLE_EQ(s.modiferRot, 1.3);
}

}  // namespace
