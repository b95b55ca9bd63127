/*
 * Lets the player drive a saw along a table towards a captive while an interrogation runs. The
 * touch handlers set the saw's motor, its switch and the sound loops. On every frame parseInput
 * compares the saw's bounds with the hit areas and the torso, raises the INTERROG_STAGE flags that
 * let the dialogue move on, and applies the cut rules. Sawn logs arrive through brokeFunction,
 * whose count raises further stages. The first cut silences the dialogue and locks the saw on; the
 * cut through the body ends the mission, won or lost by what the dialogue reached.
 */
#include "levels/level10.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "game/utilities.h"
#include "levels/placed_scene.h"
#include "main/sound_classes.h"
#include "main/sounds.h"
#include "objects/saw_table_props.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/input/multitouch.h"
#include "tween/easing/ease.h"
#include "tween/easing/expo.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace levels {

namespace {

const platform::RegisterClass<Level10> registerLevel10("Level10");

const std::vector<std::string> kViewChildren = {
    "censMC",       "heroSpeechPanelMCL7", "bloodL10MC", "bloodL10GroundMC", "footSawAnim", "gutsAnim",
    "bodyHalf",     "headHalf",            "frontLev10MC", "hitArea1",       "hitArea2",    "hitArea3",
    "animMan",      "butPanelGreenImg",    "butPanelRed", "leftBut",         "rightBut"};

const content::RegisterRequirement sceneNeeds(placedSceneRequirement("Level10", kViewChildren, Level10::placedClipNames()));
const content::RegisterRequirement rigNeeds(
    {.symbol = "Tamsel2CS6_fla::Symbol1_817",
     .instances = {"jMouseAnim1", "jMouseAnim2", "jMouseBodyB", "jRope1", "jRope2", "footB1", "footT1", "foot1", "bodyB",
                   "bodyT", "armB1", "armT1", "headLev10", "__id220_", "__id221_", "__id222_", "__id223_", "__id224_",
                   "__id225_", "__id226_", "__id227_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "levels::Level10"});
// The saw switch sits inside the red panel, so addView fetches it from there and not from the
// level.
const content::RegisterRequirement panelNeeds({.symbol = "level10PanelRed",
                                               .instances = {"sawBut"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "levels::Level10"});
// firstCut jumps to the "dead" label.
const content::RegisterRequirement footSawNeeds({.symbol = "Tamsel2CS6_fla::footSaw_805",
                                                 .instances = {},
                                                 .labels = {"dead"},
                                                 .minimumFrames = 38,
                                                 .declaredBy = "levels::Level10"});

}  // namespace

Level10::Level10() {
    sawLoop = platform::make<FadingLoop>(platform::make<main::sawLoopS>());
    sawMoveLoop = platform::make<FadingLoop>(platform::make<main::sawMoveLoopS>());
    sawInBodyLoop = platform::make<FadingLoop>(platform::make<main::sawInBodyS>());
    mission = platform::make<MissionLifeCycle>(*this, events::GameEvent::LEVEL_18_PASSED);
    applyPlacedParameters();
}

void Level10::create() {
    // Touch events are sent only in this input mode, and the arrows and the saw switch listen to
    // nothing else.
    platform::Multitouch::setInputMode(platform::MultitouchInputMode::TOUCH_POINT);
    SAW_ON = MAN_DIE = MAN_DIE_BEF = MAN_CUT_HEAD = MAN_AREA_1 = BLOOD_PLAY = false;
    INTERROG_STAGE_1 = INTERROG_STAGE_2 = INTERROG_STAGE_3 = false;
    kit::World::create();
    // addView has to come before addButtonActions, which attaches listeners to the buttons it
    // fetches.
    addView();
    addButtonActions();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level10::parseInput), false, 10);
}

void Level10::addView() {
    cens = child<platform::MovieClip>("censMC");
    cens->setVisible(false);
    cens->stop();
    // With every mixer channel busy a loop has no channel; the level then runs without it.
    for (const auto& loop : {sawLoop, sawMoveLoop, sawInBodyLoop}) loop->start();
    hSpeechMC = child<panels::heroSpeechPanelLev10>("heroSpeechPanelMCL7");
    hSpeechMC->hideButtons();
    hSpeechMC->show2Buttons();
    bloodLev10MC = child<platform::MovieClip>("bloodL10MC");
    bloodLev10MC->stop();
    bloodLev10MC->setVisible(false);
    bloodLev10GroundMC = child<platform::MovieClip>("bloodL10GroundMC");
    bloodLev10GroundMC->stop();
    bloodLev10GroundMC->setVisible(false);
    footSawAnimMC = child<platform::MovieClip>("footSawAnim");
    footSawAnimMC->stop();
    gutsAnimMC = child<platform::MovieClip>("gutsAnim");
    gutsAnimMC->stop();
    gutsAnimMC->setVisible(false);
    bodyHalfMC = getChildByName("bodyHalf");
    headHalfMC = getChildByName("headHalf");
    bodyHalfMC->setVisible(false);
    headHalfMC->setVisible(false);
    frontLev10 = getChildByName("frontLev10MC");
    hitAreaOne = getChildByName("hitArea1");
    hitAreaTwo = getChildByName("hitArea2");
    hitAreaThree = getChildByName("hitArea3");
    // Invisible, but their bounds still serve the saw tests.
    for (const auto& area : {hitAreaOne, hitAreaTwo, hitAreaThree}) area->setVisible(false);
    animationMan = child<platform::MovieClip>("animMan");
    jointMouseAnim1 = animationMan->child<kit::Joint>("jMouseAnim1");
    jointMouseAnim2 = animationMan->child<kit::Joint>("jMouseAnim2");
    jointMouseBodyB = animationMan->child<kit::Joint>("jMouseBodyB");
    footBottom1 = animationMan->child<kit::BodyShape>("footB1");
    footTop1 = animationMan->child<kit::BodyShape>("footT1");
    foot1B = animationMan->child<kit::BodyShape>("foot1");
    bodyBottom = animationMan->child<kit::BodyShape>("bodyB");
    bodyTop = animationMan->child<kit::BodyShape>("bodyT");
    armBottom1 = animationMan->child<kit::BodyShape>("armB1");
    head = animationMan->child<kit::BodyShape>("headLev10");
    holeHMC = head->getChildByName("holeHB");
    holeHMC->setVisible(false);
    sawBodyB = child<kit::BodyShape>("sawBodyMC");
    sawImgMC = sawBodyB->child<platform::MovieClip>("sawImg");
    sawAnimMC = sawBodyB->child<platform::MovieClip>("sawAnim");
    sawImgMC->stop();
    // This hidden image is the saw's outline for the tests in sawPlaced; the saw the player sees
    // is sawAnimMC.
    sawImgMC->setVisible(false);
    sawAnimMC->stop();
    sensPassBody = child<kit::BodyShape>("sensPass");
    butPanelGreenImgMC = getChildByName("butPanelGreenImg");
    butPanelRedMC = getChildByName("butPanelRed");
    buttonLeft = child<platform::MovieClip>("leftBut");
    buttonRight = child<platform::MovieClip>("rightBut");
    buttonSawOn = platform::as<platform::MovieClip>(platform::as<platform::DisplayObjectContainer>(butPanelRedMC)->getChildByName("sawBut"));
    // The red panel moves one way and the arrows with their green panel the other: with an offset
    // of 20, the red panel goes from x 100 to 120 and an arrow from x 700 to 680.
    const double offset = game::Utilities::_buttOffsetX;
    butPanelRedMC->setX(butPanelRedMC->x() + offset);
    buttonRight->setX(buttonRight->x() - offset);
    buttonLeft->setX(buttonLeft->x() - offset);
    butPanelGreenImgMC->setX(butPanelGreenImgMC->x() - offset);
    jointSaw = child<kit::Joint>("jSaw");
    mission->showHud();
}

void Level10::addButtonActions() {
    using platform::TouchEvent;
    // Sliding a finger onto an arrow counts as a press and sliding off it as a release, so the saw
    // does not run on after the finger has left the arrow.
    for (const char* press : {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_OVER}) {
        buttonLeft->addEventListener(press, platform::listener(this, &Level10::handleLeft));
        buttonRight->addEventListener(press, platform::listener(this, &Level10::handleRight));
    }
    for (const char* release : {TouchEvent::TOUCH_END, TouchEvent::TOUCH_OUT}) {
        buttonLeft->addEventListener(release, platform::listener(this, &Level10::unhandleLeft));
        buttonRight->addEventListener(release, platform::listener(this, &Level10::unhandleRight));
    }
    buttonSawOn->addEventListener(TouchEvent::TOUCH_TAP, platform::listener(this, &Level10::onSawToggleClick));
}

// --- controls ---

void Level10::handleLeft(platform::TouchEvent&) {
    buttonLeft->gotoAndStop(2);
    // The motor keeps this speed until another arrow event changes it; the two directions differ
    // only in sign.
    jointSaw->setMotorSpeed(-kSawSpeed);
    sawMoveLoop->fadeTo(1, 1);
}

void Level10::unhandleLeft(platform::TouchEvent&) {
    buttonLeft->gotoAndStop(1);
    jointSaw->setMotorSpeed(0);
    sawMoveLoop->fadeTo(0, 0.3);
}

void Level10::handleRight(platform::TouchEvent&) {
    buttonRight->gotoAndStop(2);
    jointSaw->setMotorSpeed(kSawSpeed);
    sawMoveLoop->fadeTo(1, 1);
}

void Level10::unhandleRight(platform::TouchEvent&) {
    buttonRight->gotoAndStop(1);
    jointSaw->setMotorSpeed(0);
    sawMoveLoop->fadeTo(0, 0.3);
}

void Level10::onSawToggleClick(platform::TouchEvent&) {
    main::sounds::PlaySnd("controlPanClick", 1, nullptr);
    if (SAW_ON) {
        if (MAN_DIE_BEF) return;  // after the first cut the saw stays on
        sawLoop->fadeTo(0, 0.3);
        buttonSawOn->gotoAndStop(1);
        sawAnimMC->stop();
        SAW_ON = false;
        // With the saw off this body is solid and blocks; as a sensor, with the saw on, it lets
        // other bodies through.
        sensPassBody->setIsSensor(false);
    } else {
        sawLoop->fadeTo(1, 1);
        buttonSawOn->gotoAndStop(2);
        sawAnimMC->play();
        SAW_ON = true;
        sensPassBody->setIsSensor(true);
    }
}

// --- every frame ---

void Level10::parseInput(platform::Event&) {
    // Runs before dialogueGates, which reads the INTERROG_STAGE_1 set here on the same frame.
    footArea();
    // Switching off over the foot area forgets the entry. Otherwise switching on again there would
    // find MAN_AREA_1 still true, and neither the stage flag nor the foot animation would come
    // back.
    if (!SAW_ON) MAN_AREA_1 = false;
    dialogueGates();
    // Asked again: a dialogue's jump runs its frame script at once, which may move anything.
    // Nothing from here to the end of the cut rules' tests can.
    const StageBoundsCache::Placed& saw = sawPlaced();
    // Needs exactly four sawn logs and the saw over the second area. The gates have already run on
    // this frame, so the dialogue reacts on the next one, and the flag stays set after the saw
    // moves away.
    if (brevnoNum == 4 && sawHits(saw, hitAreaTwo.get(), markedAreaBounds_)) INTERROG_STAGE_3 = true;
    cutRules(saw);
    // The half head shadows the rig's head, converted to level coordinates, until the cut. On the
    // frame of the cut cutRules has already set the flag, so the half stays where the frame before
    // left it.
    if (!MAN_CUT_HEAD) {
        headHalfMC->setX(head->x() + animationMan->x());
        headHalfMC->setY(head->y() + animationMan->y());
    }
}

void Level10::footArea() {
    // Three cases: a running saw inside the area raises the stage once per entry, a stopped saw
    // inside falls through to the reset at the end, and a saw outside also clears the entry.
    if (sawHits(sawPlaced(), hitAreaOne.get(), footAreaBounds_)) {
        if (SAW_ON) {
            if (!MAN_AREA_1) {
                MAN_AREA_1 = true;
                INTERROG_STAGE_1 = true;
                // Started on entry only; a call on every frame would be needless while the clip is
                // running.
                if (!MAN_DIE_BEF) footSawAnimMC->play();
            }
            return;
        }
    } else {
        MAN_AREA_1 = false;
    }
    INTERROG_STAGE_1 = false;
    // After the first cut the clip plays its "dead" part, which a reset to frame 1 would break
    // off.
    if (!MAN_DIE_BEF) footSawAnimMC->gotoAndStop(1);
}

void Level10::dialogueGates() {
    auto& panel = *hSpeechMC;
    // Each gate needs the earlier answers (the panel's STEP flags), the deed at the saw (the
    // level's STAGE flag) and the panel's own STAGE flag. The last is cleared after the jump, so
    // the question is not started again on the next frame, even if the jump's frame script touches
    // the flag.
    if (panel.INTERROG_STEP_1 && panel.INTERROG_STEP_2 && INTERROG_STAGE_1 && panel.INTERROG_STAGE_1) {
        panel.gotoAndPlay("quest3_Intro");
        panel.INTERROG_STAGE_1 = false;
    }
    if (panel.INTERROG_STEP_3 && INTERROG_STAGE_2 && panel.INTERROG_STAGE_2) {
        panel.gotoAndPlay("quest4_Intro");
        panel.INTERROG_STAGE_2 = false;
    }
    if (panel.INTERROG_STEP_4 && INTERROG_STAGE_3 && panel.INTERROG_STAGE_3) {
        panel.gotoAndPlay("quest5_Intro");
        panel.INTERROG_STAGE_3 = false;
    }
}

// Every saw test goes by the bounds of sawImgMC, not by those of the body or the visible
// animation.
const StageBoundsCache::Placed& Level10::sawPlaced() { return sawBounds_.of(*sawImgMC); }

// The caller passes the cache that belongs to `other`: footAreaBounds_ goes with hitAreaOne,
// lowerTorsoBounds_ with bodyBottom.
bool Level10::sawHits(const StageBoundsCache::Placed& saw, const platform::DisplayObject* other,
                      StageBoundsCache& otherBounds) {
    if (!other) platform::throwNullReference();  // as hitTestObject
    return StageBoundsCache::hit(saw, otherBounds, *other);
}

void Level10::cutRules(const StageBoundsCache::Placed& saw) {
    // The deepest area is asked first and ends the rules for this frame, so the torso rules below
    // cannot bring the blood back after the cut. MAN_DIE lets cutThrough run once although the saw
    // may stay in the area.
    if (sawHits(saw, hitAreaThree.get(), cutThroughAreaBounds_)) {
        if (!MAN_DIE) cutThrough();
        return;
    }
    if (sawHits(saw, bodyBottom.get(), lowerTorsoBounds_)) {
        // A stopped saw may touch the torso without effect.
        if (!SAW_ON) return;
        // BLOOD_PLAY marks a running contact. Leaving the torso clears it, so a second contact
        // starts the blood again, while MAN_DIE_BEF keeps firstCut to the first one.
        if (!BLOOD_PLAY) {
            if (game::Utilities::_CENSOR) cens->setVisible(true);
            bloodLev10MC->play();
            BLOOD_PLAY = true;
            if (!MAN_DIE_BEF) firstCut();
        }
        // Asked for on each frame of contact; fadeTo ignores the request once the volume rests at
        // 1.
        sawInBodyLoop->fadeTo(1, 1);
        bloodLev10MC->setVisible(true);
        // Only x follows the saw; the height stays as laid out.
        bloodLev10MC->setX(sawBodyB->x() + kBloodOffset);
        return;
    }
    // Reached when the saw is clear of both the last area and the torso.
    BLOOD_PLAY = false;
    bloodLev10MC->stop();
    bloodLev10MC->setVisible(false);
    sawInBodyLoop->fadeTo(0, 0.3);
}

void Level10::firstCut() {
    hSpeechMC->stop();
    hSpeechMC->setVisible(false);
    // From here on the switch can no longer turn the saw off, and footArea leaves the foot clip
    // alone.
    MAN_DIE_BEF = true;
    // The switch panel slides aside across the arrow pad: it passes behind the pad, whose arrows
    // stay whole in view and take their taps on every frame of the slide.
    if (butPanelRedMC->parentPointer() == this && butPanelGreenImgMC->parentPointer() == this &&
        getChildIndex(butPanelRedMC) > getChildIndex(butPanelGreenImgMC))
        setChildIndex(butPanelRedMC, getChildIndex(butPanelGreenImgMC));
    tween::TweenPlus::to(butPanelRedMC, 1,
                         tween::vars({{"x", kPanelSlideX}, {"ease", tween::easing::ease(tween::easing::Expo::easeOut)}}));
    jointMouseAnim1->remove();
    jointMouseAnim2->remove();
    jointMouseBodyB->remove();
    main::sounds::PlaySnd("sawCutFast", 1, nullptr);
    footSawAnimMC->gotoAndPlay("dead");
    // Ties the foot clip to the foot's body, which can move now that the joints are gone.
    footGush_->follow(footSawAnimMC, foot1B);
}

void Level10::cutThrough() {
    main::sounds::PlaySnd("bodyHalfFall", 1, nullptr);
    MAN_DIE = true;
    cens->play();
    // Masks 1 and 4 share no bit, so legs and torso now collide with different categories of
    // bodies and can part. The head gets the legs' mask further down.
    for (const auto& leg : {footBottom1, footTop1, foot1B}) leg->setMaskBits(1);
    for (const auto& torso : {bodyBottom, bodyTop, armBottom1}) torso->setMaskBits(4);
    bloodLev10MC->stop();
    bloodLev10MC->setVisible(false);
    bodyHalfMC->setVisible(true);
    gutsAnimMC->setVisible(true);
    gutsAnimMC->play();
    // Stops parseInput from moving the half head, which becomes visible next.
    MAN_CUT_HEAD = true;
    headHalfMC->setVisible(true);
    head->setMaskBits(1);
    // The two halves now draw the captive; his rig falls on unseen, or he would hang under the
    // table a second time.
    animationMan->setVisible(false);
    endCut();
}

void Level10::endCut() {
    // The panel's flag alone decides between success and failure. Both results wait kOutcomeDelay,
    // which leaves time for the closing comment.
    if (hSpeechMC->INTERROG_STEP_TRUE) {
        hSpeechMC->gotoAndPlay("comment_end");
        mission->scheduleComplete(kOutcomeDelay);
    } else {
        hSpeechMC->gotoAndPlay("comment_fail_dead");
        mission->scheduleFailure(kOutcomeDelay);
    }
}

void Level10::levelCompleteScreen() { mission->levelCompleteScreen(); }
void Level10::gameOverScreen() { mission->gameOverScreen(); }

// --- logs ---

void Level10::brokeFunction(kit::BodyShape& log, const kit::V2& velocity, double angularVelocity, double x, double y,
                            double rotation) {
    main::sounds::PlaySnd("sawCutFast", 1, nullptr);
    // The second log opens the stage for the fourth question here; the fourth log is what
    // parseInput waits for before the last.
    ++brevnoNum;
    if (brevnoNum == 2) INTERROG_STAGE_2 = true;
    // Both references keep log and level alive until the postponed call has run.
    platform::Ref<kit::BodyShape> sawn(&log);
    platform::Ref<Level10> self(this);
    // A physics world must not gain or lose bodies in the middle of a step, so the swap waits
    // until the step is over. The motion and place of the log are captured by value, as they were
    // at the break.
    doOutsideTimeStep([self, sawn, velocity, angularVelocity, x, y, rotation] {
        self->replaceLog(sawn, velocity, angularVelocity, x, y, rotation);
    });
}

void Level10::replaceLog(const platform::Ref<kit::BodyShape>& log, kit::V2 velocity, double angularVelocity, double x,
                         double y, double rotation) {
    auto broken = platform::createSymbolAs<objects::brevnoBroken>(objects::brevnoBroken::kSymbol);
    broken->setX(x);
    broken->setY(y);
    broken->setRotation(rotation);
    // Inserting moves the later children up: with the front at 10, the pieces go in at 9, the
    // child that was there moves to 10 and the front to 11. The pieces thus lie behind both.
    addChildAt(broken, getChildIndex(frontLev10) - 1);
    // The pieces take over the log's motion, so the swap does not halt it.
    broken->explode(velocity, angularVelocity);
    log->remove();
}

void Level10::destroy() {
    // Stopping also drops each loop's sound, so a later start() on the same loop plays nothing;
    // new loops are made only in the constructor.
    for (const auto& loop : {sawLoop, sawMoveLoop, sawInBodyLoop}) loop->stop();
    kit::World::destroy();
}

}  // namespace levels
