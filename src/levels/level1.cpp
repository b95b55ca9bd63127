/*
 * Runs the smoking man's scene from set-up to result. addLevelView fetches and hides the clips,
 * onFrame keeps the idle animation looping, and onShot sends the one shot that counts to
 * afterShoot or afterRun. RUN is set on both ways, so later shots are ignored. The rig
 * animationMan and the drawing animationManMain inside it run side by side and are started, looped
 * and stopped with that in mind.
 */
#include "levels/level1.h"

#include "content/requirement.h"
#include "game/utilities.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "objects/head_burst.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

const platform::RegisterClass<Level1> registerLevel1("Level1");

const content::RegisterRequirement level1Needs({.symbol = "Level1",
                                                .instances = {"censMC", "killBut", "reloadBut", "shootBut", "runBut",
                                                              "ammIc", "aimL1", "bloodL1MC", "animMan", "sigaFallL1",
                                                              "__id19_", "__id20_", "__id21_", "txtL1",
                                                              "shotHint"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "Level1"});

SniperRecord level1Record() {
    SniperRecord r;
    r.passedCommand = "level1Passed";
    r.scope = "aimL1";
    r.hiddenButtons = {"shootBut", "runBut"};
    r.tickPriority = 0;
    r.failureText = "txtL1";
    return r;
}

// The mouse joints in the order the kill removes them.
const char* const kMouseJoints[] = {"jMouseFuck",  "jMouseArmB1",  "jMouseArmB2",  "jMouseArmT1",
                                    "jMouseArmT2", "jMouseFootB1", "jMouseFootB2", "jMouseFootT1",
                                    "jMouseFootT2", "jMouseBodyB", "jMouseBodyT",  "jMouseHeadL1"};
// The bodies hidden under the drawing, in the order they are shown at the kill.
const char* const kRagdoll[] = {"armT2",  "armB2", "armT1", "armB1",     "footB2", "footT2", "footB1",
                                "footT1", "bodyB", "bodyT", "headPart0", "foot1",  "foot2"};

}  // namespace

Level1::Level1() : SniperLevel(level1Record()) {
    objects::configureBodyChild(*this, "__id19_", {{"type", "Static"}, {"maskBits", "0x1111"}});
    objects::configureBodyChild(*this, "__id20_", {{"type", "Static"}});
    objects::configureBodyChild(*this, "__id21_", {{"type", "Static"}});
}

void Level1::create() {
    BOOL_ANIM = false;
    SniperLevel::create();
}

void Level1::addLevelView() {
    find<platform::DisplayObject>("txtL1")->setVisible(false);
    shotHintMC = find<platform::DisplayObject>("shotHint");
    bloodLev1MC = find<platform::MovieClip>("bloodL1MC");
    bloodLev1MC->stop();
    bloodLev1MC->setVisible(false);
    animationMan = find<platform::MovieClip>("animMan");
    animationManRunOut = animationMan->child<platform::MovieClip>("lev1RunAnimation");
    animationManMain = animationMan->child<platform::MovieClip>("mainAnim");
    sigaMC = animationMan->child<platform::Sprite>("siga");
    sigaFallL1MC = find<platform::MovieClip>("sigaFallL1");
    sigaFallL1MC->stop();
    headAreaMC = animationMan->child<platform::Sprite>("headArea");
    // Hidden from view only: onShot still tests the shot against it.
    headAreaMC->setVisible(false);
    head = animationMan->child<kit::BodyShape>("headLev0");
    head->setVisible(false);
    animationManRunOut->stop();
    animationManRunOut->setVisible(false);
    jointHeadCens = animationMan->child<kit::Joint>("jHeadCens");
    for (const char* name : kMouseJoints) mouseJoints.push_back(animationMan->child<kit::Joint>(name));
    for (const char* name : kRagdoll) {
        auto body = animationMan->child<kit::BodyShape>(name);
        ragdoll.push_back(body);
        body->setVisible(false);
    }
    // With the title up, rig and drawing wait at their current frame until onStart plays them.
    if (SHOW_TITLE) {
        animationMan->stop();
        animationManMain->stop();
    }
}

void Level1::onStart() {
    animationMan->play();
    animationManMain->play();
}

void Level1::beforeFrame() {
    if (cens && cens->visible()) {
        // The joint's position is relative to the rig, so the rig's own is added: a joint at x 40
        // in a rig at x 300 puts the cover at 340. This holds while the rig is neither scaled nor
        // rotated.
        cens->setX(jointHeadCens->x() + animationMan->x());
        cens->setY(jointHeadCens->y() + animationMan->y());
    }
}

void Level1::onFrame() {
    // At frame 116 of the drawing both clips jump back to 58 together, which keeps the rig in step
    // with it. BOOL_ANIM ends the loop at the kill.
    if (animationManMain->currentFrame() == kLoopEnd && !BOOL_ANIM) {
        animationManMain->gotoAndPlay(kLoopStart);
        animationMan->gotoAndPlay(kLoopStart);
    }
}

void Level1::onShot(const platform::Point& p) {
    shotHintMC->setVisible(false);  // the shot is fired: the result speaks for itself
    // The first shot has already settled the outcome.
    if (RUN) return;
    if (headAreaMC->hitTestPoint(p.x, p.y, true)) {
        handleShootMain();
    } else {
        afterRun();
    }
}

void Level1::handleShootMain() {
    RUN = true;
    // The rig's frame decides, not the drawing's: a head hit at frame 55 makes him run, at 56 it
    // kills.
    if (animationMan->currentFrame() >= kInPlaceFrame) {
        main::ach::getAch("lev1");
        afterShoot();
    } else {
        afterRun();
    }
}

void Level1::dropCigarette() {
    sigaMC->setVisible(false);
    // The falling cigarette is a child of the level, the held one a child of the rig, so the rig's
    // position is added to match the two.
    sigaFallL1MC->setX(sigaMC->x() + animationMan->x());
    sigaFallL1MC->setY(sigaMC->y() + animationMan->y());
    sigaFallL1MC->play();
}

void Level1::afterShoot() {
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    mission().scheduleComplete(kCompleteDelay);
    main::sounds::PlaySnd("headExplos", 1);
    // The drawing is only hidden below, not stopped. Without this flag it would reach kLoopEnd and
    // onFrame would set the stopped rig playing again.
    BOOL_ANIM = true;
    animationManMain->setVisible(false);
    animationMan->stop();
    dropCigarette();
    auto burst = platform::as<objects::headFullBodyLev1>(platform::createSymbol("headFullBodyLev1"));
    // Burst and head share the rig as parent, so the head's coordinates fit unchanged. They have
    // to be read before the head is removed.
    burst->setX(head->x());
    burst->setY(head->y());
    animationMan->addChild(burst);
    burst->explode(platform::Point(scope->x(), scope->y()));
    animationMan->removeChild(head);
    head = nullptr;
    bloodLev1MC->setVisible(true);
    bloodLev1MC->play();
    // The joints go before the bodies are shown, so the ragdoll is free of them when it comes into
    // view.
    for (auto& joint : mouseJoints) {
        if (joint) joint->remove();
    }
    for (auto& body : ragdoll) body->setVisible(true);
}

void Level1::afterRun() {
    RUN = true;
    mission().scheduleFailure(kFailDelay);
    animationManMain->setVisible(false);
    // Stopped as well as hidden, so the drawing no longer advances towards kLoopEnd, where onFrame
    // would restart the rig.
    animationManMain->stop();
    animationManRunOut->setVisible(true);
    // The run-out clip has its own timeline and plays on although the rig around it stops.
    animationManRunOut->play();
    animationMan->stop();
    dropCigarette();
}

}  // namespace levels
