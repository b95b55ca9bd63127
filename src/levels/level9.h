#pragma once
// Level9: the birch quest. A captive hangs between two birches; the player drags two areas
// sideways, one finger each, and every frame the level moves each peg after its area, so the
// peg ropes bend the birches. The interrogation panel twice waits until both areas stand in a
// target pair. The cut button ends the mission: with the areas in a pair the captive is torn
// (won 4 s later if the interrogation reached its fourth step), otherwise only the ropes go
// (lost 4 s later). The first result is the one the shell gets.

#include <string>
#include <vector>

#include "Flave/flave_world.h"
#include "facts/level9.h"
#include "kit/body_shape.h"
#include "kit/joint.h"
#include "kit/world.h"
#include "levels/effect_on_body_part.h"
#include "levels/mission_life_cycle.h"
#include "levels/quest_scene.h"
#include "panels/hero_speech_panels.h"
#include "platform/display/movie_clip.h"
#include "platform/input/touch_event.h"

namespace levels {

class Level9 : public kit::World {
public:
    static constexpr double kOutcomeDelay = 4;
    static constexpr double kPegOffset = facts::level9::pegOffset;  // from a drag area's x to its peg's x
    static constexpr double kDragY = facts::level9::dragY;
    // The zone hint's frames: 1 and 2 name the marks of pair A and B, 3 says that the cut is left,
    // 4 that the pegs are set and the questions come first.
    static constexpr int kCutHintFrame = 3;
    static constexpr int kAnswerHintFrame = 4;

    Level9();

    bool HAND_1_DRAG = false, HAND_2_DRAG = false;
    bool ROPE_REMOVE = false;
    bool INTERROG_STAGE_1 = false, INTERROG_STAGE_2 = false;
    int touchMoveID = 0, touchMoveID_2 = 0;

    platform::Ref<Flave::FlaveWorld> w;
    platform::Ref<FadingLoop> ropeLoop;  // the stretching birches' creak
    platform::Ref<panels::heroSpeechPanel> hSpeechMC;
    platform::Ref<MissionLifeCycle> mission;

    platform::Ref<platform::DisplayObject> cens, cens2, txtL13MC, txtL13H2MC;
    platform::Ref<platform::MovieClip> txtL13H3MC, bloodLev9MC, bloodGroundLev9MC, hand1Rope, hand2Rope;
    platform::Ref<EffectOnBodyPart> bloodOnHead_ = platform::make<EffectOnBodyPart>();  // the splash follows the head
    platform::Ref<kit::BodyShape> bodyPart1Body, bodyPart2Body, butBerOne, butBerTwo, head;
    platform::Ref<platform::DisplayObject> ropePeg1, ropePeg2;  // drawn at the rope ends: what a finger drags
    platform::Ref<platform::DisplayObject> hitAreaOneB, hitAreaTwoB, hitAreaOneA, hitAreaTwoA;
    platform::Ref<platform::Sprite> dragArea1MC, dragArea2MC;
    platform::Ref<platform::DisplayObject> buttonForShoot;
    platform::Ref<kit::Joint> dragTreeJointOne, dragTreeJointTwo, treeJointTopOne, treeJointTopTwo;
    platform::Ref<kit::Joint> treeJointMidTwoOne, treeJointMidOneOne, treeJointBottomOne, treeJointMidTwoTwo,
        treeJointMidOneTwo, treeJointBottomTwo;
    platform::Ref<platform::DisplayObject> bellyMC, belly2MC, bellyPart1MC, bellyPart2MC, neckMC, holeHMC;
    std::vector<platform::Ref<platform::DisplayObject>> treeOneImages, treeTwoImages;  // parts 1 .. 4
    std::vector<platform::Ref<platform::Sprite>> ropeTextures;  // by number: [n] is "ropeText" + n
    platform::Ref<kit::Joint> jointArmT1L9, jointArmT2L9, jointFootB1L9, jointFootB2L9;
    platform::Ref<kit::Joint> jointHeadL9, jointBodyL9, jointArm1L9, jointArm2L9, jointFoot1L9, jointFoot2L9;
    platform::Ref<kit::BodyShape> bodyBorderOne, bodyBorderTwo;
    platform::Ref<kit::BodyShape> treeOneBlockTop, treeTwoBlockTop, treeOneBlockBottom, treeTwoBlockBottom,
        treeOneBlockMid1, treeOneBlockMid2, treeTwoBlockMid1, treeTwoBlockMid2;

    void create() override;
    void destroy() override;
    void addView();
    void addButtonActions();
    void parseInput(platform::Event& event);
    void showAfterStep(platform::Event& event);
    void startMoveHand1(platform::TouchEvent& event);
    void startMoveHand2(platform::TouchEvent& event);
    void stopMoveHand1(platform::TouchEvent& event);
    void stopMoveHand2(platform::TouchEvent& event);
    void handleShoot(platform::Event& event);
    void showHint1();
    void showHint2();
    void levelCompleteScreen();
    void gameOverScreen();

    // The drag areas stand in target pair A / B (bounding boxes overlap).
    bool inPairA() const;
    bool inPairB() const;

    // Every clip name the scene's parameter table assigns (the content must place them).
    static std::vector<std::string> placedClipNames();

    std::string className() const override { return "Level9"; }

private:
    void applyPlacedParameters();
    void buildRopes();
    void interrogationRules();
    void leadHint();
    void drawArt();
    void tearingCut();
    void plainCut();
    void cutPegRopes();
    void endDrag(int& touchId, bool& dragging, const platform::Ref<platform::Sprite>& area,
                 void (Level9::*handler)(platform::TouchEvent&));

    std::vector<RopePin> pins_;
    platform::WeakRef<platform::Stage> dragStage_;
    bool cut_ = false;
};

}  // namespace levels
