#pragma once
// Level8: the magnet crane quest. The player swings a two-arm crane with two joysticks (or the
// arrow buttons) and switches its magnet, which pulls the car, welds to it on contact and drops
// it when switched off. A guard by the water looks at the scene on frames 70 to 83 of his
// 182-frame loop: a crane moving with the magnet in his view, or the car hanging on or touching
// the magnet in his view, makes him shoot (lost 4 s later). The car or magnet hitting him loses
// 3 s later, the guard in the water 1 s later; the car in the water wins 1 s later. The first
// result to fall due is the one the shell gets.

#include <string>
#include <vector>

#include "Flave/flave_world.h"
#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "kit/joint.h"
#include "kit/world.h"
#include "levels/mission_life_cycle.h"
#include "levels/quest_scene.h"
#include "panels/crane_controls.h"
#include "panels/crane_joystick.h"
#include "platform/display/movie_clip.h"
#include "platform/input/touch_event.h"

namespace levels {

class Level8 : public kit::World, public panels::CraneControls {
public:
    static constexpr double kShotDelay = 4;
    static constexpr double kHitDelay = 3;
    static constexpr double kSplashDelay = 1;
    static constexpr int kLoopEnd = 182;                    // the guard's idle loop
    static constexpr int kLookFirst = 70, kLookLast = 83;   // he looks at the scene
    static constexpr double kArmSpeed = 0.2;
    static constexpr double kPull = 100;                    // magnet pull per metre of distance

    Level8();

    bool BOOL_MOVING = false, BOOL_MOVING2 = false;
    // BOOL_MAGNET: the magnet's hit area overlaps the car, taken on the frames the magnet pulls
    // (switched on and not welded); it keeps its last value on the others.
    bool BOOL_MAGNET_ON = false, BOOL_MAGNET = false, BOOL_MAGNET_BODY = false, BOOL_ROPE_JOINT = false;
    bool SEE_CAR = true, SEE_MAGNET = false;
    bool BOOL_SHOOT_ANIM = false, MAN_DEATH = false, KILL_3 = false, KILL_4 = false;
    bool IPHONE5_MODE = false;

    platform::Ref<kit::Joint> jointR;
    platform::Ref<FadingLoop> motorLoop;
    platform::Ref<Flave::FlaveWorld> w;
    platform::Ref<MissionLifeCycle> mission;

    platform::Ref<platform::DisplayObject> cens, cens2, txtL13MC;
    platform::Ref<platform::MovieClip> heroDie;
    platform::Ref<panels::craneJoystick> craneJoyHor;
    platform::Ref<panels::craneJoystickVer> craneJoyVer;
    platform::Ref<kit::Joint> jointScrapCar1, jointScrapCar2, ancJointMC, magnetExtraJoint1MC, magnetExtraJoint2MC;
    platform::Ref<kit::BodyShape> magnetMCBody, carBMW, scrapHand1Body, scrapHand2Body, seeAreaBody, carBMWWheelOne,
        carBMWWheelTwo, sensorFall;
    platform::Ref<platform::DisplayObject> hitAreaMagnetMC;
    platform::Ref<platform::Sprite> buttonDown, buttonUp, buttonRight, buttonLeft;
    platform::Ref<platform::MovieClip> buttonOnMagnet, animationMan, animationManMain, sigaFallL8MC, splashAn;
    platform::Ref<platform::MovieClip> torchFallL8MC;  // his torch let go when he is knocked
    platform::Ref<platform::DisplayObject> sigaMC, seeAreaImg, holeHMC;
    platform::Ref<kit::BodyShape> headB;
    std::vector<platform::Ref<kit::BodyShape>> rigBodies;  // the thirteen, head last
    std::vector<platform::Ref<platform::Sprite>> ropeTextures;  // chainText1 .. chainText8

    void create() override;
    void destroy() override;
    void addView();
    void addButtonActions();
    void parseInput(platform::Event& event);
    void showAfterStep(platform::Event& event);
    void pinChains();
    void handleButtonUp(platform::Event& event);
    void unhandleButtonUp(platform::Event& event);
    void handleButtonDown(platform::Event& event);
    void unhandleButtonDown(platform::Event& event);
    void handleButtonLeft(platform::Event& event);
    void unhandleButtonLeft(platform::Event& event);
    void handleButtonRight(platform::Event& event);
    void unhandleButtonRight(platform::Event& event);
    void onMagnetToggleClick(platform::TouchEvent& event);
    void handleMagnetContact(kit::ContactEvent& event);
    void handleMagnetEndContact(kit::ContactEvent& event);
    void handleSeeAreaContact(kit::ContactEvent& event);
    void handleSeeAreaEndContact(kit::ContactEvent& event);
    void handleBMWContact(kit::ContactEvent& event);
    void handleFallContact(kit::ContactEvent& event);
    void createMagnetWeld();
    void showManHit();
    void levelCompleteScreen();
    void gameOverScreen();

    // The guard's animation frame, and whether he is looking at the scene on it.
    int watchFrame() const;
    bool looking() const { return watchFrame() >= kLookFirst && watchFrame() <= kLookLast; }

    static std::vector<std::string> placedClipNames();

    std::string className() const override { return "Level8"; }

private:
    void applyPlacedParameters();
    void buildChains();
    void driveArms();
    void watch();
    void hitByRig(kit::ContactEvent& event);
};

}  // namespace levels
