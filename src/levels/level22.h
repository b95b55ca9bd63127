#pragma once
// Level22: the driving race. The player drives carPlayerTop with four touch buttons (or the
// keys) for one lap against three computer cars; the level turns the buttons into flags, runs
// the start light, marks the player's car and swells a skid sound while the car drifts with
// the gas on. The player's finishing place sends the result (the car does it).

#include "levels/fading_loop.h"
#include "levels/race_level.h"
#include "objects/car_jaguar_top.h"
#include "objects/car_player_top.h"
#include "platform/display/sprite.h"
#include "platform/input/touch_event.h"

namespace levels {

class Level22 : public RaceLevel, public objects::DrivingHost {
public:
    Level22();

    platform::Ref<platform::Sprite> carImgMC;
    platform::Ref<objects::carPlayerTop> car1;
    platform::Ref<objects::carJaguarTop> car2, car3, car4;
    int carNum = 1;
    platform::Ref<FadingLoop> zanos;  // the skid, faded in and out by the player car's drift
    bool ZANOS_S = false;
    platform::Ref<platform::Sprite> buttonGroupOne, buttonGroupTwo;
    platform::Ref<platform::Sprite> buttonForBreak, buttonForGas, buttonForLeft, buttonForRight;

    void create() override;
    void destroy() override;
    void parseLevelArt();
    void addView();
    void addButtonActions();
    void handleGas(platform::TouchEvent&) { BOOL_BUTT_GAS = true; }
    void unhandleGas(platform::TouchEvent&) { BOOL_BUTT_GAS = false; }
    void handleBreak(platform::TouchEvent&) { BOOL_BUTT_BREAK = true; }
    void unhandleBreak(platform::TouchEvent&) { BOOL_BUTT_BREAK = false; }
    void handleLeft(platform::TouchEvent&) { BOOL_BUTT_LEFT = true; }
    void unhandleLeft(platform::TouchEvent&) { BOOL_BUTT_LEFT = false; }
    void handleRight(platform::TouchEvent&) { BOOL_BUTT_RIGHT = true; }
    void unhandleRight(platform::TouchEvent&) { BOOL_BUTT_RIGHT = false; }
    void parseInput(platform::Event& event);

    std::string className() const override { return "Level22"; }
};

}  // namespace levels
