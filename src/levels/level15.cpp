/*
 * Drives a one-shot level from a set of timeline clips. addLevelView finds the clips and hides
 * those that come later, manStart sets the walk-in going, and onFrame swaps it for the standing
 * rig at kStopFrame and raises STOP_FOR_PEE. onShot judges the hit at once against that flag, then
 * hands the result, after a delay, to afterShoot or afterRun. Those two share the OUTCOME latch:
 * whichever runs first, from the shot or from a story button, ends the mission, and the other then
 * does nothing.
 */
#include "levels/level15.h"

#include <box2d/b2_body.h>

#include "content/requirement.h"
#include "facts/level15.h"
#include "facts/wind.h"
#include "game/utilities.h"
#include "main/sounds.h"
#include "levels/ragdoll_wake.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/input/mouse_event.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

using tween::TweenPlus;

const platform::RegisterClass<Level15> registerLevel15("Level15");

const char* const kStaticBoxes[] = {"__id150_", "__id151_"};

const content::RegisterRequirement level15Needs(
    {.symbol = "Level15",
     .instances = {"aimL15", "aimInfoAnimL15", "ammIc", "windIc", "killBut", "reloadBut", "censMC", "txtL15",
                   "tutTalkingMC", "bushBackMC", "bloodL15MC", "shootBut", "runBut", "urineAnimMC", "urineTrailAnimMC",
                   "animManL15", "headArContL15", "animManL15Run", "animManL15RunRev", "__id150_", "__id151_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level15"});
// onFrame compares the walk-in clip's frame with kStopFrame for equality, so a clip with fewer
// frames would never bring the man to a stop and no shot could count as a head hit. The minimum
// uses the same constant and moves with it.
const content::RegisterRequirement walkInNeeds({.symbol = "miss15WalkIn",
                                                .instances = {"lev15WalkAnimation", "lev15RunAnimation"},
                                                .labels = {},
                                                .minimumFrames = Level15::kStopFrame,
                                                .declaredBy = "Level15"});

// The bodies in the order the kill wakes and shows them.
const char* const kBodies[] = {"armT2", "armB2", "armT1", "armB1", "footB2", "footT2", "footB1",
                               "footT1", "foot1", "foot2", "bodyB", "bodyT", "head"};

SniperRecord level15Record() {
    SniperRecord r;
    r.passedCommand = "level8Passed";
    r.scope = "aimL15";
    r.windIcon = "windIc";
    r.distanceOff = facts::level15::distanceOff;
    r.windOff = facts::wind::level15;
    r.scopeFrame = 0;
    r.hud = {.worldCreated = false, .endOfView = true, .startLevel = true};
    r.readOutHolder = "aimInfoAnimL15";
    r.readOutDurability = 0.4;
    r.readOutHideDelay = 1.2;
    r.aimAreas = {{.path = "headArContL15.headAreaAimInf",
                   .enabled = {},
                   .mirror = false,
                   .placement = ReadOutPlacement::None,  // x follows the area every frame (onFrame)
                   .durability = std::nullopt,
                   .anchor = "",
                   .at = std::nullopt,
                   .xOffset = 0,
                   .y = HolderAxis::AtBuild}};
    r.failureText = "txtL15";
    r.sniperKey = "lev15";
    return r;
}

}  // namespace

Level15::Level15() : SniperLevel(level15Record()) {
    // Hex 1111 sets bits 0, 4, 8 and 12. Box2D lets two fixtures collide when each one's mask
    // shares a bit with the other's category (a group index aside), so a body whose category has
    // none of these four bits passes through the boxes.
    const objects::ParameterOverrides box{{"type", "Static"}, {"categoryBits", "0x1111"}, {"maskBits", "0x1111"}};
    for (const char* name : kStaticBoxes) objects::configureBodyChild(*this, name, box);
    // "endGame" goes out once; KILL_3 tells that it has.
    mission().beforeFailure = [previous = mission().beforeFailure, self = platform::WeakRef<Level15>(this)] {
        // The hook that was installed before runs first and must stay in the chain. The level is
        // captured weakly, so the stored hook does not keep it alive.
        if (previous) previous();
        if (auto level = self.lock()) level->KILL_3 = true;
    };
}

// Clears what an earlier run left behind before the base class builds the level. The two INTERROG
// flags start true because true means that the speech prompt is still to come.
void Level15::create() {
    STOP_FOR_PEE = KILL_3 = OUTCOME = false;
    INTERROG_STAGE_2 = INTERROG_STAGE_3 = true;
    SniperLevel::create();
}

void Level15::addLevelView() {
    hSpeechMC = find<platform::MovieClip>("tutTalkingMC");
    hSpeechMC->stop();
    find<platform::DisplayObject>("txtL15")->setVisible(false);
    bridgeBackOneMC = find<platform::DisplayObject>("bushBackMC");
    bridgeBack1X = bridgeBackOneMC->x();
    bridgeBack1Y = bridgeBackOneMC->y();
    // The scope's position now is the zero point of the bush shift in onFrame.
    aimX = scope->x();
    aimY = scope->y();
    bloodLev15MC = find<platform::MovieClip>("bloodL15MC");
    bloodLev15MC->stop();
    bloodLev15MC->setVisible(false);
    buttonForShoot = find<platform::Sprite>("shootBut");
    buttonForRun = find<platform::Sprite>("runBut");
    buttonForShoot->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Level15::handleShoot));
    buttonForRun->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Level15::handleRun));
    urAnimMC = find<platform::MovieClip>("urineAnimMC");
    urTrailAnimMC = find<platform::MovieClip>("urineTrailAnimMC");
    for (const auto& clip : {urAnimMC, urTrailAnimMC}) {
        clip->stop();
        clip->setVisible(false);
    }
    animationMan = find<platform::MovieClip>("animManL15");
    animationMan->stop();
    animationManMain = animationMan->child<platform::MovieClip>("mainAnim");
    animationManMain->stop();
    animationManMain->setVisible(false);
    // Hidden from view, but still the shape that onShot tests the shot against.
    headAreaMC = animationMan->child<platform::DisplayObject>("headArea");
    headAreaMC->setVisible(false);
    headAreaContainMC = find<platform::MovieClip>("headArContL15");
    headAreaContainMC->setVisible(false);
    headAreaMCForAimInf = headAreaContainMC->child<platform::DisplayObject>("headAreaAimInf");
    animationManRun = find<platform::MovieClip>("animManL15Run");
    animationManWalk = animationManRun->child<platform::MovieClip>("lev15WalkAnimation");
    animationManRunOut = animationManRun->child<platform::MovieClip>("lev15RunAnimation");
    animationManRunOut->stop();
    animationManRunOut->setVisible(false);
    animationManRunRev = find<platform::MovieClip>("animManL15RunRev");
    animationManRunRev->stop();
    animationManRunOutRev = animationManRunRev->child<platform::MovieClip>("lev15RunAnimationRev");
    animationManWalkRev = animationManRunRev->child<platform::MovieClip>("lev15WalkAnimationRev");
    for (const auto& clip : {animationManRunOutRev, animationManWalkRev}) {
        clip->stop();
        clip->setVisible(false);
    }
    // Emptied first, so that building the view again does not list a body twice.
    bodies.clear();
    for (const char* name : kBodies) {
        auto body = animationMan->child<kit::BodyShape>(name);
        body->setVisible(false);
        bodies.push_back(body);
    }
    bodyBottom = animationMan->child<kit::BodyShape>("bodyB");
    headB = animationMan->child<kit::BodyShape>("head");
    jointFoot1 = animationMan->child<kit::Joint>("jFoot1");
    animationManRun->stop();
    animationManWalk->stop();
    headAreaContainMC->stop();
    // With a title card the walk must wait for it, and onStart schedules it instead.
    if (!SHOW_TITLE) TweenPlus::delayedCall(kStartDelay, tween::callback(this, &Level15::manStart));
}

void Level15::onStart() { TweenPlus::delayedCall(kStartDelay, tween::callback(this, &Level15::manStart)); }

// Starts the walk and the aim area's own timeline in the same call; started apart, the area would
// run out of step with the man.
void Level15::manStart() {
    hSpeechMC->play();
    animationManRun->play();
    animationManWalk->play();
    headAreaContainMC->play();
}

void Level15::beforeFrame() {
    if (cens && cens->visible()) {
        // The head's position is relative to the rig, so the rig's own is added: a head at (12,
        // -80) in a rig at (300, 400) puts the overlay at (312, 320). This holds while the rig is
        // neither scaled nor turned.
        cens->setX(headB->x() + animationMan->x());
        cens->setY(headB->y() + animationMan->y());
    }
}

void Level15::onFrame() {
    // Rest minus current position, hence the opposite direction: a scope moved from 400 to 500
    // gives -100, and the bush shifts by -15.
    aimDifX = aimX - scope->x();
    aimDifY = aimY - scope->y();
    bridgeBackOneMC->setX(bridgeBack1X + aimDifX * kBushShift);
    bridgeBackOneMC->setY(bridgeBack1Y + aimDifY * kBushShift);
    urAnimMC->setRotation(bodyBottom->rotation() + kStreamTurn);
    urAnimMC->setX(animationMan->x() + jointFoot1->x());
    urAnimMC->setY(animationMan->y() + jointFoot1->y());
    // The stopped clip stays on kStopFrame, so without the flag this block would restart the
    // standing animation on every frame.
    if (!STOP_FOR_PEE && animationManRun->currentFrame() == kStopFrame) {
        animationManRun->stop();
        animationManRun->setVisible(false);
        animationMan->play();
        animationManMain->setVisible(true);
        animationManMain->play();
        for (const auto& clip : {urAnimMC, urTrailAnimMC}) {
            clip->setVisible(true);
            clip->play();
        }
        STOP_FOR_PEE = true;
    }
    // Each prompt plays once, or the panel would jump back to its label on every frame. If both
    // fall due in one frame, "tut4" wins because it comes second.
    if (readOut->VIS && INTERROG_STAGE_3) {
        hSpeechMC->gotoAndPlay("tut3");
        INTERROG_STAGE_3 = false;
    }
    // The point where the bullet lands, below the aim point since y grows downwards: aim y 200
    // with an offset of 40 and a scale of 0.5 tests y 220.
    const double dropped = aimCoordPoint.y + record().distanceOff * record().distanceScale;
    if (INTERROG_STAGE_2 && headAreaMCForAimInf->hitTestPoint(aimCoordPoint.x, dropped, true)) {
        hSpeechMC->gotoAndPlay("tut4");
        INTERROG_STAGE_2 = false;
    }
    // The record leaves x unplaced, so the read-out is moved here. The level's own references keep
    // both objects valid after takeOutAimArea has detached them.
    readOut->setX(headAreaMCForAimInf->x() + headAreaContainMC->x());
}

void Level15::onShot(const platform::Point& s) {
    if (RUN) return;
    RUN = true;
    // The head area belongs to the standing rig, which is on stage during the walk too, so the hit
    // alone does not tell whether the man has arrived. Both are read at the moment of the shot,
    // not when the outcome plays.
    if (headAreaMC->hitTestPoint(s.x, s.y, true) && STOP_FOR_PEE) {
        TweenPlus::delayedCall(kJudgeDelay, tween::callback(this, &Level15::afterShoot));
    } else {
        TweenPlus::delayedCall(kJudgeDelay, tween::callback(this, &Level15::afterRun));
    }
}

void Level15::handleShoot(platform::Event&) { afterShoot(); }

void Level15::handleRun(platform::Event&) { afterRun(); }

// The parent checks skip whatever is already detached. The inner area leaves its container before
// the container leaves the level.
void Level15::takeOutAimArea() {
    headAreaContainMC->stop();
    if (headAreaMCForAimInf->parent()) headAreaContainMC->removeChild(headAreaMCForAimInf);
    if (headAreaContainMC->parent()) removeChild(headAreaContainMC);
}

// One outcome per mission: the story buttons may call either after the shot decided.
void Level15::afterShoot() {
    if (OUTCOME) return;
    OUTCOME = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    hSpeechMC->gotoAndPlay("tut5");
    countSniperKill();
    takeOutAimArea();
    mission().scheduleComplete(kCompleteDelay);
    main::sounds::PlaySnd("headExplos", 1);
    bloodOnHead_->burstAt(bloodLev15MC, headB);
    // The timelines stop before the body parts are handed over to physics.
    animationMan->stop();
    animationManMain->stop();
    animationManMain->setVisible(false);
    wakeRagdoll(*animationMan, bodies, headB);
    stopStream();
    // Without a physics body there is no push. A random value of 0.75 gives 2 and 0.5 gives 0;
    // applied at the centre of mass, the impulse moves the head without spinning it.
    if (b2Body* head = headB->b2body().get()) {
        const double push = platform::math::random() * 8 - 4;
        head->ApplyLinearImpulse(b2Vec2(static_cast<float>(push), 0), head->GetWorldCenter(), true);
    }
}

void Level15::afterRun() {
    if (OUTCOME) return;
    OUTCOME = true;
    hSpeechMC->stop();
    hSpeechMC->setVisible(false);
    takeOutAimArea();
    mission().scheduleFailure(kFailDelay);
    // Read when the escape starts, not when the shot fell: a man who was hit while walking but has
    // reached his stop within the judging delay runs off from the standing pose.
    if (STOP_FOR_PEE) {
        animationManRunOutRev->play();
        animationManRunOutRev->setVisible(true);
        animationManMain->setVisible(false);
        animationManMain->stop();
    } else {
        animationManRun->stop();
        animationManRunOut->play();
        animationManRunOut->setVisible(true);
        animationManWalk->stop();
        animationManWalk->setVisible(false);
    }
    // After an escape from the walk the stream has not started yet, and the call changes nothing.
    stopStream();
}

// The stream hangs at the standing man's hip: it ends when he falls or runs; the puddle stays.
void Level15::stopStream() {
    urAnimMC->setVisible(false);
    urAnimMC->stop();
}

}  // namespace levels
