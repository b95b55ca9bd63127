/*
 * Steers a computer race car round a loop of ten way points. create() finds the first target and
 * hooks parseInput to the frame event, and the frame handler then does all the driving: it tests
 * for a stuck car, sets speed and heading, pushes the body and looks for reached markers. changeWP
 * and recover both work from currWPnumb, the first moving it on and the second reading it to find
 * the point before. The random setters only change limits that later frames read, so a new draw
 * never moves the car by itself.
 */
#include "objects/car_jaguar_top.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/requirement.h"
#include "events/game_event.h"
#include "kit/world.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace objects {

namespace {
const platform::RegisterClass<carJaguarTop> registerCar("carJaguarTop");
const content::RegisterRequirement carSymbol({.symbol = "carJaguarTop",
                                              .instances = {"carBody", "carImg"},
                                              .labels = {},
                                              .minimumFrames = 1,
                                              .declaredBy = "carJaguarTop"});
constexpr double kTwoPi = 2 * std::numbers::pi;
}  // namespace

carJaguarTop::carJaguarTop() {
    configureBodyChild(*this, "carBody",
                       {{"angularDamping", 6.0}, {"autoSleep", false}, {"density", 1.8}, {"friction", 0.5},
                        {"linearDamping", 4.0}, {"restitution", 0.2}});
}

void carJaguarTop::create() {
    RaceCar::create();
    setTimeInterval();
    setUpRaceParts();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &carJaguarTop::parseInput), false, 10);
    currWP = marker(currWPname);
    // Only numbers 1 to 4 select a frame of the art; with another number the sprite stays on the
    // frame it has.
    if (carNum >= 1 && carNum <= 4 && carSprite) carSprite->gotoAndStop(carNum);
    platform::trace("race car " + std::to_string(carNum) + " on its level");
}

// One correction is enough while a and b lie less than three half turns apart. For a = 0.1 and b =
// 6.2 the raw -6.1 becomes about 0.18, the short way across zero.
double carJaguarTop::AngleRadian(double a, double b) {
    double d = a - b;
    if (d > std::numbers::pi) {
        d -= kTwoPi;
    } else if (d < -std::numbers::pi) {
        d += kTwoPi;
    }
    return d;
}

// Small angles vanish in the second truncation. With k = 0, level 0 gives 65 degrees, 1.13 radians
// and so 1, while level 1.5 gives 57 degrees, 0.99 radians and so 0.
int carJaguarTop::errorAngleFor(int k, double errorAngleLevel) {
    const int degrees = static_cast<int>(std::trunc((5 - k) * (13 - errorAngleLevel)));
    return static_cast<int>(std::trunc(degrees / 180.0 * std::numbers::pi));
}

// From 6.2 towards 0.1 the step is a tenth of 0.18, giving 6.218, so the car crosses zero instead
// of swinging back through the whole circle.
double carJaguarTop::nextHeading(double current, double desired) {
    double n = current + 0.1 * AngleRadian(desired, current);
    if (n > kTwoPi) n -= kTwoPi;
    if (n < 0) n += kTwoPi;
    return n;
}

void carJaguarTop::parseInput(platform::Event&) {
    if (!host().light_allow || THIS_FINISH) return;
    b2Body* body = bodyC->b2body().operator->();
    const b2Vec2 p = body->GetPosition();
    const double dx = currWP->x() - kPixelsPerMetre * p.x;
    const double dy = currWP->y() - kPixelsPerMetre * p.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Returning here keeps the speed computed for the old place from pushing the car that
    // recover() has just set at rest.
    if (stuckWatch_.stuck(d)) {
        recover();
        return;
    }

    // At 20 pixels the target is 5; from 31 pixels on, a MaxSpeed of 6.1 caps it. It never falls
    // below 3 with the limits drawn here, and braking takes at most 2.1 a frame, so speed stays
    // positive.
    const double target = std::min(MaxSpeed, 0.1 * d + 3);
    if (speed < target) {
        speed += speedStep;
    } else {
        speed -= 0.7 * tormoz;
    }

    // Setting 15 and testing below zero makes the error last 16 frames between draws.
    if (--timer < 0) {
        timer = 15;
        errorAngle = errorAngleFor(static_cast<int>(10 * platform::math::random()), ErrorAngleLevel);
    }

    const double heading = nextHeading(body->GetAngle(), std::atan2(dy, dx) + errorAngle);
    bodyC->world->physics()->setTransform(body, p, static_cast<float>(heading));

    // g weighs the new push against the last one: 0.4 keeps 60 percent of the old. zanos can reach
    // 1.5, and above 1 the old share turns negative and is subtracted.
    const double g = zanos * ZanosModifer;
    speedX = g * speed * std::cos(heading) + (1 - g) * oldSpeedX;
    speedY = g * speed * std::sin(heading) + (1 - g) * oldSpeedY;
    body->ApplyLinearImpulse(b2Vec2(static_cast<float>(speedX), static_cast<float>(speedY)), body->GetWorldCenter(), true);
    oldSpeedX = speedX;
    oldSpeedY = speedY;

    MarkerHitTest::Look markers = lookAtMarkers();
    if (markers.hit(currWP)) changeWP();
    if (currPP && markers.hit(currPP)) changePP();

    if (++PosCheckTimer == 10 && BOOL_POS) {
        checkStandings();
        PosCheckTimer = 0;
    }

    if (--_interval <= 0) {
        setRandomSpeed();
        setRandomZanos();
        setTimeInterval();
    }
}

// The way points form a ring, so 10 is followed by 1. The watch is told of the change because
// distances to the old point say nothing about the new one.
void carJaguarTop::changeWP() {
    if (++currWPnumb > 10) currWPnumb = 1;
    currWPname = "wp" + std::to_string(currWPnumb);
    currWP = marker(currWPname);
    stuckWatch_.aim();
}

// currWPnumb stays as it is, so the car aims at the same point again; for target 1 the point
// before is 10. The angle is lifted into 0..2pi, the range nextHeading keeps, and the old speeds
// are cleared so that the next blended impulse holds nothing from before.
void carJaguarTop::recover() {
    const auto reached = marker("wp" + std::to_string(currWPnumb == 1 ? 10 : currWPnumb - 1));
    if (!reached || !currWP) return;
    b2Body* body = bodyC->b2body().operator->();
    const double heading = std::atan2(currWP->y() - reached->y(), currWP->x() - reached->x());
    const b2Vec2 at(static_cast<float>(reached->x() / kPixelsPerMetre), static_cast<float>(reached->y() / kPixelsPerMetre));
    bodyC->world->physics()->setTransform(body, at, static_cast<float>(heading < 0 ? heading + kTwoPi : heading));
    body->SetLinearVelocity(b2Vec2(0, 0));
    body->SetAngularVelocity(0);
    speed = 0;
    oldSpeedX = oldSpeedY = 0;
    platform::trace("race car " + std::to_string(carNum) + " back on the racing line");
}

// A draw of 0.5 gives a favoured car a top speed of 6.55 and another car 6.0. Until the first
// interval runs out, the values from the header apply.
void carJaguarTop::setRandomSpeed() {
    platform::trace("Random speed");
    const double r = platform::math::random();
    const double r2 = platform::math::random();
    if (RANDOM_PRIOR) {
        MaxSpeed = 5.7 + (7.4 - 5.7) * r;
        speedStep = 0.23 + (0.47 - 0.23) * r2;
    } else {
        MaxSpeed = 5.2 + (6.8 - 5.2) * r;
        speedStep = 0.2 + 0.2 * r2;
    }
}

void carJaguarTop::setRandomZanos() {
    platform::trace("Random zanos");
    const double r = platform::math::random();
    const double r2 = platform::math::random();
    zanos = RANDOM_PRIOR ? 0.75 + 0.75 * r : 0.3 + 1.2 * r;
    tormoz = static_cast<int>(2 + 2 * r2);
}

void carJaguarTop::setTimeInterval() { _interval = 50 + 100 * platform::math::random(); }

void carJaguarTop::onFocus() {
    if (bodyC) bodyC->focusOn = true;
}

void carJaguarTop::scheduleResult(bool won) {
    tween::TweenPlus::delayedCall(2, won ? tween::callback(this, &carJaguarTop::showStartScreenWin)
                                         : tween::callback(this, &carJaguarTop::showStartScreenLose));
}

void carJaguarTop::showStartScreenWin() { sendResult(events::GameEvent::SHOW_RACE_SCREEN2_WIN); }
void carJaguarTop::showStartScreenLose() { sendResult(events::GameEvent::SHOW_RACE_SCREEN2_LOSE); }

}  // namespace objects
