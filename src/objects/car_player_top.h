#pragma once
// carPlayerTop: the player's car of the driving race, seen from above. Touch buttons of the
// level or the keys (arrows or WASD, space for the handbrake) drive it through the top-down
// driving model; it counts check points like the opponents, always keeps the standings and
// sends the driving race's result 2 seconds after it finishes.

#include "objects/engine_sound.h"
#include "objects/race_car.h"
#include "objects/top_down_drive.h"
#include "platform/core/cached_cast.h"
#include "platform/core/point.h"
#include "platform/events/event.h"

namespace objects {

class carPlayerTop : public RaceCar {
public:
    carPlayerTop();

    DriveState drive = DriveState::start(kRaceCarDrive);
    double OptAngle = 0;
    platform::Point OptPos;  // metres
    platform::Ref<platform::DisplayObject> leftCarWheel;
    platform::Ref<platform::DisplayObject> rightCarWheel;
    platform::Ref<EngineSound> engine;

    // Read by the level every frame.
    double speed() const { return drive.speed; }
    bool UP_CONTROL() const { return drive.UP_CONTROL; }

    void create() override;
    void destroy() override;
    void parseInput(platform::Event& event);
    void showStartScreenWin();
    void showStartScreenLose();

    std::string className() const override { return "carPlayerTop"; }

protected:
    bool keepsStandings() const override { return true; }
    void scheduleResult(bool won) override;

private:
    DrivingHost& driving() const;
    void stopSounds();

    platform::CachedCast<DrivingHost> drivingLevel_;  // the level as a driving race
};

}  // namespace objects
