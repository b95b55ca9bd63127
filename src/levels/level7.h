#pragma once
// Level7: the rope drag quest. The captive's shin is tied to a pickup, his forearms to a post.
// The player drives with a gas and a brake pedal; the pull on the captive's waist joint is the
// tension: it raises the rope creak, moves the meter, opens the interrogation's stages (a
// stretch to 17, then a release to 1) and at 20 tears the captive in two. A wheel on his torso
// or head kills him too. His death ends the mission 4 s later: won once the panel passed its
// confession, lost before.

#include <string>
#include <vector>

#include "Flave/flave_world.h"
#include "kit/body_shape.h"
#include "kit/contact_event.h"
#include "kit/joint.h"
#include "kit/v2.h"
#include "kit/world.h"
#include "levels/mission_life_cycle.h"
#include "levels/quest_scene.h"
#include "panels/hero_speech_panels.h"
#include "platform/display/movie_clip.h"
#include "platform/input/touch_event.h"

namespace levels {

class Level7 : public kit::World {
public:
    static constexpr double kOutcomeDelay = 4;
    // Seen side-on, his far leg lies behind the near one: it is drawn this many pixels higher on
    // the screen than its bodies lie, so it and its shoe show above the near leg.
    static constexpr double kFarLegLift = 3;
    static constexpr double kStretchSound = 3;  // tension from which the rope creaks
    static constexpr double kReady = 17;        // a stretch that makes the captive talk
    static constexpr double kReleased = 1;      // and the slack that follows it
    static constexpr double kTear = 20;
    static constexpr double kFootRopeMetres = 6;
    static constexpr int kVelocityIterations = 30;

    Level7();

    double maxWheelSpeed = 200;
    double wheelSpeedInc = 10;
    bool UP = false, DOWN = false;
    bool CHANGE_ROPE = false, DELETE_ROPE = false, MAN_DIE = false, HEAD_EXPLOS = false;
    bool ROPE_STRETCH_S = false, GET_INFORMATION = false;
    bool IPAD_MODE = false, IPHONE5_MODE = false;
    bool READY_RESPOND = false, READY_RESPOND_TRIG = false;
    bool READY_RESPOND2 = false, READY_RESPOND_TRIG2 = false;
    bool READY_RESPOND3 = false, READY_RESPOND_TRIG3 = false;
    kit::V2 reactionJoint;

    platform::Ref<Flave::FlaveWorld> w;
    platform::Ref<FadingLoop> driveLoop, ropeLoop;
    platform::Ref<MissionLifeCycle> mission;

    platform::Ref<platform::DisplayObject> cens, cens2;
    platform::Ref<platform::MovieClip> blood1Lev1MC, blood2Lev1MC, blood3Lev1MC, blood1GroundLev1MC, blood2GroundLev1MC;
    platform::Ref<platform::DisplayObject> hBar, hBarIndicator, hBarImg;
    platform::Ref<panels::heroSpeechPanelLev7> hSpeechMC;
    platform::Ref<platform::Sprite> buttonGroupTwo, buttonForBreak, buttonForGas;
    platform::Ref<platform::MovieClip> buttonForBreakImg, buttonForGasImg;
    platform::Ref<kit::BodyShape> carBodyMC, carWheel1MC, carWheel2MC, bodyBottom, bodyTop, head, footBottom1, footBottom2;
    std::vector<platform::Ref<kit::BodyShape>> farLeg;  // thigh, shin and foot
    platform::Ref<platform::DisplayObject> holeHMC;
    platform::Ref<kit::Joint> jointHead, jointMouseAnim1, jointRopeCarBase, jointRopeCar, jointRopeMan, jointRopeManBase, jointBody,
        jointBody1, jointBody2, jointBodyBot1, jointBodyBot2, jointFoot1, jointFoot2;
    platform::Ref<platform::DisplayObject> bodyPartSpriteMC, bodyBottomPartSpriteMC, footPartSpriteMC;
    std::vector<platform::Ref<platform::Sprite>> ropeTextures;  // ropeText1 .. ropeText7
    platform::Ref<platform::DisplayObject> ropeTextBodyMC;

    void create() override;
    void destroy() override;
    void addView();
    void addButtonActions();
    void parseInput(platform::Event& event);
    void showAfterStep(platform::Event& event);
    void drawHeadOnNeck(platform::Event& event);
    void drawFarLegLifted(platform::Event& event);
    void handleGas(platform::TouchEvent& event);
    void unhandleGas(platform::TouchEvent& event);
    void handleBreak(platform::TouchEvent& event);
    void unhandleBreak(platform::TouchEvent& event);
    void handleContactBodyB(kit::ContactEvent& event);
    void handleContactHead(kit::ContactEvent& event);
    void handleBodyCollide();
    void handleHeadCollide();
    void createGuts();
    void bloodLater();
    void levelCompleteScreen();
    void gameOverScreen();

    // The tension: x of the waist joint's last reaction.
    double tension() const { return reactionJoint.x; }

    // Every clip name the scene's parameter table assigns (the content must place them).
    static std::vector<std::string> placedClipNames();

    std::string className() const override { return "Level7"; }

private:
    void applyPlacedParameters();
    void buildRopes();
    void drawWheelsInFront();
    void dialogueRules();
    void readinessRules(double f);
    void driveWheels();
    void drawPieces();  // the stretched pieces and the censor overlays on their clips
    void placeKnot();
    void ending();

    std::vector<RopePin> pins_;
};

}  // namespace levels
