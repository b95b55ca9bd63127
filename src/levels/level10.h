#pragma once
// Level10: the saw table. The captive lies on ropes along a table; the player drives a circular
// saw along the rail with two held buttons, switches it with a third, and the interrogation
// panel waits three times for pressure: the running saw at the foot, two (then four) sawn logs,
// the saw at the marked area with four logs. The first time the running saw enters the lower
// torso the ropes go and the saw stays on; the saw at the cut-through area ends the mission,
// won 3 s later if the captive gave the true answer before.

#include "facts/level10.h"
#include "kit/body_shape.h"
#include "kit/joint.h"
#include "kit/world.h"
#include "levels/effect_on_body_part.h"
#include "levels/fading_loop.h"
#include "levels/mission_life_cycle.h"
#include "levels/stage_bounds_cache.h"
#include "objects/saw_table_host.h"
#include "panels/hero_speech_panels.h"
#include "platform/display/movie_clip.h"
#include "platform/input/touch_event.h"

namespace levels {

class Level10 : public kit::World, public objects::SawTableHost {
public:
    static constexpr double kOutcomeDelay = 3;
    static constexpr double kSawSpeed = 0.7;       // metres per second along the rail
    static constexpr double kBloodOffset = facts::level10::bloodOffset;  // pixels right of the carriage
    static constexpr double kPanelSlideX = 120;    // where the switch panel goes at the first cut

    Level10();

    bool SAW_ON = false;
    bool MAN_AREA_1 = false;
    bool INTERROG_STAGE_1 = false, INTERROG_STAGE_2 = false, INTERROG_STAGE_3 = false;
    unsigned brevnoNum = 0;
    bool BLOOD_PLAY = false;
    bool MAN_DIE_BEF = false;
    bool MAN_DIE = false;
    bool MAN_CUT_HEAD = false;

    platform::Ref<platform::MovieClip> cens;
    platform::Ref<panels::heroSpeechPanelLev10> hSpeechMC;
    platform::Ref<platform::MovieClip> bloodLev10MC, bloodLev10GroundMC, footSawAnimMC, gutsAnimMC;
    platform::Ref<platform::DisplayObject> bodyHalfMC, headHalfMC, frontLev10;
    platform::Ref<platform::DisplayObject> hitAreaOne, hitAreaTwo, hitAreaThree;
    platform::Ref<platform::MovieClip> animationMan;
    platform::Ref<kit::Joint> jointMouseAnim1, jointMouseAnim2, jointMouseBodyB;
    platform::Ref<kit::BodyShape> footBottom1, footTop1, foot1B, bodyBottom, bodyTop, armBottom1, head;
    platform::Ref<platform::DisplayObject> holeHMC;
    platform::Ref<kit::BodyShape> sawBodyB;
    platform::Ref<platform::MovieClip> sawImgMC, sawAnimMC;
    platform::Ref<kit::BodyShape> sensPassBody;
    platform::Ref<platform::DisplayObject> butPanelGreenImgMC, butPanelRedMC;
    platform::Ref<platform::MovieClip> buttonLeft, buttonRight, buttonSawOn;
    platform::Ref<kit::Joint> jointSaw;

    // The running saw, the carriage moving along its rail, the blade in the body.
    platform::Ref<FadingLoop> sawLoop, sawMoveLoop, sawInBodyLoop;
    platform::Ref<MissionLifeCycle> mission;

    void create() override;
    void destroy() override;
    void addView();
    void brokeFunction(kit::BodyShape& log, const kit::V2& velocity, double angularVelocity, double x, double y,
                       double rotation) override;
    bool sawRunning() const override { return SAW_ON; }
    void addButtonActions();
    void handleLeft(platform::TouchEvent& event);
    void unhandleLeft(platform::TouchEvent& event);
    void unhandleRight(platform::TouchEvent& event);
    void handleRight(platform::TouchEvent& event);
    void onSawToggleClick(platform::TouchEvent& event);
    void gameOverScreen();
    void levelCompleteScreen();
    void endCut();
    void parseInput(platform::Event& event);

    // Every clip name the level's parameter table assigns.
    static std::vector<std::string> placedClipNames();

    std::string className() const override { return "Level10"; }

private:
    void applyPlacedParameters();
    void footArea();
    void dialogueGates();
    void cutRules(const StageBoundsCache::Placed& saw);
    // The saw's stage and bounds there, and as sawImgMC->hitTestObject(other) with them; the
    // bounds of each are kept while they stay put.
    const StageBoundsCache::Placed& sawPlaced();
    bool sawHits(const StageBoundsCache::Placed& saw, const platform::DisplayObject* other, StageBoundsCache& otherBounds);
    void firstCut();
    void cutThrough();
    void replaceLog(const platform::Ref<kit::BodyShape>& log, kit::V2 velocity, double angularVelocity, double x, double y,
                    double rotation);

    // The stage bounds of the saw and of what it is tested against each frame.
    StageBoundsCache sawBounds_, footAreaBounds_, markedAreaBounds_, cutThroughAreaBounds_, lowerTorsoBounds_;
    // The foot's gush at the first cut goes with the foot when the freed body drops.
    platform::Ref<EffectOnBodyPart> footGush_ = platform::make<EffectOnBodyPart>();
};

}  // namespace levels
