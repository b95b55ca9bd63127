#pragma once
// carJaguarTop: a computer-driven race car seen from above. Once the start light allows, it
// steers a tenth of the way towards its next way point each frame, speeds up towards a target
// that falls as it nears the point, and pushes its body with an impulse blended with the last
// one (grip `zanos`: lower skids more). Speed, grip and braking are drawn again at random
// intervals; a favoured car (RANDOM_PRIOR) draws from better ranges.
//
// A car that makes no headway towards its way point for three seconds (wedged on a curb,
// pinned by a box, circling a point it missed) is put back on the racing line: at the way point
// it reached last, at rest, facing the one it aims at. Way points lie on the track before the
// car's next check point or at it, so no check point is counted twice or skipped; without this
// a wedged bet car would never finish and the bet never be settled.

#include "objects/race_car.h"
#include "objects/stuck_watch.h"
#include "platform/events/event.h"

namespace objects {

class carJaguarTop : public RaceCar {
public:
    carJaguarTop();

    int currWPnumb = 1;
    std::string currWPname = "wp1";
    platform::Ref<platform::DisplayObject> currWP;
    bool BOOL_POS = false;
    bool RANDOM_PRIOR = false;
    int carNum = 0;
    int timer = 10;
    int errorAngle = 0;
    double ErrorAngleLevel = 1.5;
    double MaxSpeed = 6.1;
    double speed = 0;
    double speedStep = 0.3;
    int tormoz = 3;
    double zanos = 0.4;
    double ZanosModifer = 1.0;
    double speedX = 0, speedY = 0;
    double oldSpeedX = 0, oldSpeedY = 0;
    double _interval = 100;

    void create() override;
    void parseInput(platform::Event& event);
    void changeWP();
    // Puts the car at rest on the way point before its target, facing the target.
    void recover();
    void setRandomSpeed();
    void setRandomZanos();
    void setTimeInterval();
    void onFocus();
    void showStartScreenWin();
    void showStartScreenLose();

    // The signed difference a - b of two angles, brought once into -pi..pi.
    static double AngleRadian(double a, double b);
    // The steering error for a draw k in 0..9: degrees truncated, then truncated to whole radians.
    static int errorAngleFor(int k, double errorAngleLevel);
    // The heading after a frame's turn from c towards h, kept within 0..2pi.
    static double nextHeading(double current, double desired);

    std::string className() const override { return "carJaguarTop"; }

protected:
    bool keepsStandings() const override { return BOOL_POS; }
    void scheduleResult(bool won) override;

private:
    StuckWatch stuckWatch_;
};

}  // namespace objects
