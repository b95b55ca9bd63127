#pragma once
// Level18: the town drag. The player drives the towing car through a town seen from above with
// the captive on a rope behind it. Blows against trees and blocks cost him health; health at 80
// and at 45 moves the interrogation on; the rope breaks when pulled beyond reach or when his
// health runs out, which ends the mission: won 4 s later if the interrogation had reached its
// fourth step. The rope is drawn by a verlet chain pinned every frame to the tow's two joints.

#include <cstdint>
#include <string>
#include <vector>

#include "Flave/flave_world.h"
#include "kit/body_shape.h"
#include "kit/world.h"
#include "levels/fading_loop.h"
#include "levels/mission_life_cycle.h"
#include "objects/car_player_top_dopros.h"
#include "objects/race_host.h"
#include "objects/tow_host.h"
#include "panels/hero_speech_panels.h"
#include "platform/display/movie_clip.h"
#include "platform/input/touch_event.h"

namespace levels {

class Level18 : public kit::World, public objects::DrivingHost, public objects::TowHost {
public:
    static constexpr double kOutcomeDelay = 4;
    // Frames over which the camera glides from the car to a lost captive.
    static constexpr std::uint32_t kLostFocusFrames = 30;
    static constexpr double kStage1Health = 80, kStage2Health = 45;
    static constexpr const char* debuggerDevice = "iPhone3";

    Level18();

    bool INTERROG_STAGE_1 = false, INTERROG_STAGE_2 = false;
    bool ROPE_BREAK = false;
    bool ZANOS_S = false;
    bool IPHONE3GS_MODE = false;
    double healthVar = 100;
    double carCoordOffsetX = 0, carCoordOffsetY = 0;

    platform::Ref<objects::carPlayerTopDopros> car1;
    platform::Ref<panels::heroSpeechPanelLev18> hSpeechMC;
    platform::Ref<platform::DisplayObjectContainer> hBar;
    platform::Ref<platform::DisplayObject> hBarB;
    platform::Ref<platform::DisplayObjectContainer> buttonGroupOne, buttonGroupTwo;
    platform::Ref<platform::DisplayObject> buttonForLeft, buttonForRight, buttonForBreak, buttonForGas;
    std::vector<platform::Ref<platform::Sprite>> ropeTexts;  // "ropeText0" .. "ropeText9"
    platform::Ref<platform::DisplayObject> carImgMC;
    platform::Ref<platform::DisplayObject> cens;
    platform::Ref<platform::DisplayObject> mapMC, mapHousesMC;
    platform::Ref<Flave::FlaveWorld> w;
    platform::Ref<FadingLoop> zanos;  // the skid, faded in and out by the car's drift
    platform::Ref<MissionLifeCycle> mission;

    void create() override;
    void destroy() override;
    void addView();
    void addButtonActions();
    void handleGas(platform::TouchEvent& event);
    void unhandleGas(platform::TouchEvent& event);
    void handleBreak(platform::TouchEvent& event);
    void unhandleBreak(platform::TouchEvent& event);
    void handleLeft(platform::TouchEvent& event);
    void unhandleLeft(platform::TouchEvent& event);
    void handleRight(platform::TouchEvent& event);
    void unhandleRight(platform::TouchEvent& event);
    void changeHealthBar(double damage) override;
    void ropeBreak(bool dead) override;
    void gameOverScreen();
    void levelCompleteScreen();
    void parseInput(platform::Event& event);
    void showAfterStep(platform::Event& event);

    // The device model from a system name: the part before the comma of its last word, else
    // `debuggerDevice`; and whether that model gets the low-resolution town.
    static std::string deviceModel(const std::string& systemName);
    static bool lowResolutionModel(const std::string& model);
    // Every clip name the level's parameter table assigns.
    static std::vector<std::string> placedClipNames();

    std::string className() const override { return "Level18"; }

private:
    void applyPlacedParameters();
    void buildRope();
    void layEndPieces();
    void pinRope();
    void stages();
    void skid();
    void cutRope();
    platform::Point levelPosition(const platform::DisplayObject& member) const;

    double firstPieceWidth_ = 0, lastPieceWidth_ = 0;  // the end pieces' unturned drawing widths
};

}  // namespace levels
