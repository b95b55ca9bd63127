#pragma once
// RaceLevel: what the two race levels share. A gravity-free world seen from above whose
// layout places the cars, the way points "wp1".."wp10", the check points "wpp1".."wpp11",
// the 116 track bodies (17 loose obstacles, then 99 borders) and a heads-up display with the
// traffic light, the place and the lap. The level lays the track art under everything and
// the tree tops above the first car, moves the display to its parent so it stays on screen,
// and counts the start in: the light shows frames 1 to 4, 25 frames each, and on the 100th
// frame plays its green phase and releases the cars.

#include <string>

#include "kit/world.h"
#include "objects/race_car.h"
#include "objects/race_host.h"
#include "platform/events/event.h"

namespace levels {

class RaceLevel : public kit::World, public objects::RaceHost {
public:
    // The model assumed when the system names none.
    static constexpr const char* debuggerDevice = "iPhone3";

    bool light_check = true;
    int light_counter = 25;
    int light_frame = 1;
    bool IPHONE3GS_MODE = false;
    platform::Ref<platform::MovieClip> carSelectMC;
    platform::Ref<platform::DisplayObject> mapMC;
    platform::Ref<platform::DisplayObject> mapTreesMC;
    platform::Ref<platform::Sprite> hudSpriteMC;
    platform::Ref<platform::MovieClip> svetoforMC;

    void destroy() override;

    // The device model named by an operating-system description (its last word, before the
    // first comma), and whether it is one of the old models that get the low-resolution art.
    static std::string deviceModel(const std::string& os);
    static bool isOldModel(const std::string& model);

    // The layout's track bodies: 17 obstacles from `firstId`, then 99 borders.
    static constexpr int kObstacles = 17;
    static constexpr int kBorders = 99;

protected:
    explicit RaceLevel(int firstTrackId);
    // Before the base creation: the device test, the camera and a world without gravity.
    void prepareWorld();
    // The display, the track art above and below, the light at frame 1; `firstCar` is the car
    // the tree tops cover.
    void addRaceView(const platform::Ref<platform::DisplayObject>& firstCar);
    // One step of the start light; true on the frame the cars are released.
    bool stepLight();
    int firstTrackId() const { return firstTrackId_; }

private:
    void configureTrack();
    int firstTrackId_;
};

}  // namespace levels
