/*
 * Runs a sniper level with a target who jumps after a delay and a bystander who must not be hit.
 * onShot tests both heads and schedules the matching kill, which swaps the drawn figure for
 * physics bodies in the same pose and lets them fall. The target's kill schedules completion,
 * while the bystander's overrides it with failure. RUN and RUN2 let each kill take effect once,
 * and KILL_2 blocks completion from the moment of the shot. If the jump runs to its end, jumpEnd
 * schedules a failure.
 */
#include "levels/level5.h"

#include <box2d/b2_body.h>

#include "content/requirement.h"
#include "facts/wind.h"
#include "game/utilities.h"
#include "levels/drawn_pose.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/input/mouse_event.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

using tween::TweenPlus;

const platform::RegisterClass<Level5> registerLevel5("Level5");

const char* const kStaticBoxes[] = {"__id106_", "__id107_", "__id108_", "__id109_", "__id110_", "__id111_", "__id112_"};

const content::RegisterRequirement level5Needs({.symbol = "Level5",
                                                .instances = {"censMC", "killBut", "reloadBut", "shootBut", "shootBut2",
                                                              "ammIc", "windIc", "aimL5", "aimInfoAnimL5", "bloodL5MC",
                                                              "animMan1", "animMan2", "__id106_", "__id107_", "__id108_",
                                                              "__id109_", "__id110_", "__id111_", "__id112_"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "Level5"});

// The mouse joints in the order the kill removes them, and the bodies in the order it shows them.
const char* const kMouseJoints[] = {"jMouseFoot1",  "jMouseFoot2",  "jMouseBodyB", "jMouseFootT1", "jMouseFootT2",
                                    "jMouseArmB1", "jMouseArmT1", "jMouseArmT2", "jMouseHead"};
// The head must stay last here and in kMan2Bodies, because addLevelView takes head and headM2 from
// the back of the lists filled in this order.
const char* const kMan1Bodies[] = {"armT2",  "armB2", "armT1", "armB1", "footB2", "footT2", "footB1",
                                   "footT1", "foot1", "foot2", "bodyB", "bodyT",  "head"};
const char* const kMan2Bodies[] = {"armT2", "armB2", "armT1", "armB1", "body", "head"};

SniperRecord level5Record() {
    SniperRecord r;
    r.passedCommand = "level9Passed";
    r.scope = "aimL5";
    r.windIcon = "windIc";
    r.distanceOff = 50;
    r.windOff = facts::wind::level5;
    r.scopeFrame = 0;
    r.tickOnStep = true;
    r.tickPriority = 10;
    r.readOutHolder = "aimInfoAnimL5";
    r.readOutDurability = 0.4;
    r.readOutSetsOnAim = true;
    // The one aim area is the bystander's head, and it is switched off as soon as KILL_2 is set.
    // The static_cast holds because only Level5 is built with this record.
    r.aimAreas = {{.path = "animMan2.head",
                   .enabled = [](const SniperLevel& level) { return !static_cast<const Level5&>(level).KILL_2; },
                   .mirror = false,
                   .placement = ReadOutPlacement::None,
                   .durability = std::nullopt,
                   .enabledFirst = true}};
    r.stopDragAtEnd = false;
    r.sniperKey = "lev5";
    return r;
}

// A sideways push of the head between -4 and 4.
void pushHead(const platform::Ref<kit::BodyShape>& head) {
    if (b2Body* body = head->b2body().get()) {
        // A random value of 0.25 gives -2, 0.5 gives no push and 0.75 gives 2. Acting at the
        // centre of mass, the push adds no spin of its own.
        body->ApplyLinearImpulse(b2Vec2(static_cast<float>(platform::math::random() * 8 - 4), 0), body->GetWorldCenter(), true);
    }
}

}  // namespace

Level5::Level5() : SniperLevel(level5Record()) {
    for (const char* box : kStaticBoxes) objects::configureBodyChild(*this, box, {{"type", "Static"}});
    // A hit on the bystander (set at the shot) keeps the mission from completing.
    mission().mayComplete = [self = platform::WeakRef<Level5>(this)] {
        auto level = self.lock();
        // Once the level is gone nothing is left to object, so the answer is true; otherwise
        // completion depends on KILL_2 at the time of asking.
        return !level || !level->KILL_2;
    };
}

void Level5::create() {
    RUN2 = KILL_2 = KILL_1_CENS = KILL_2_CENS = false;
    SniperLevel::create();
}

void Level5::addLevelView() {
    bloodLev5MC = find<platform::MovieClip>("bloodL5MC");
    bloodLev5MC->stop();
    bloodLev5MC->setVisible(false);
    buttonForShoot = find<platform::Sprite>("shootBut");
    buttonForShoot2 = find<platform::Sprite>("shootBut2");
    buttonForShoot->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Level5::handleShoot));
    buttonForShoot2->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Level5::handleShoot2));
    animationMan = find<platform::MovieClip>("animMan1");
    animationMan2 = find<platform::MovieClip>("animMan2");
    animationManMain = animationMan->child<platform::MovieClip>("mainAnim");
    animationManMain2 = animationMan2->child<platform::MovieClip>("mainAnim");
    headAreaMC = animationMan->child<platform::Sprite>("headArea");
    // Hidden from the player only: onShot still hit-tests this shape.
    headAreaMC->setVisible(false);
    // Both rest on their first frame until the jump, with or without the title card.
    animationMan->stop();
    animationManMain->stop();
    for (const char* name : kMouseJoints) mouseJoints.push_back(animationMan->child<kit::Joint>(name));
    for (const char* name : kMan1Bodies) {
        auto body = animationMan->child<kit::BodyShape>(name);
        man1Bodies.push_back(body);
        // The bodies stay hidden behind the drawn animation until a kill reveals them.
        body->setVisible(false);
    }
    for (const char* name : kMan2Bodies) {
        auto body = animationMan2->child<kit::BodyShape>(name);
        man2Bodies.push_back(body);
        body->setVisible(false);
    }
    head = man1Bodies.back();
    headM2 = man2Bodies.back();
    // Without a title card the jump countdown begins here; with one it begins in onStart. Doing
    // both would start the jump twice.
    if (!SHOW_TITLE) TweenPlus::delayedCall(kJumpDelay, tween::callback(this, &Level5::manJump));
}

void Level5::onStart() { TweenPlus::delayedCall(kJumpDelay, tween::callback(this, &Level5::manJump)); }

void Level5::manJump() {
    animationMan->play();
    animationManMain->play();
}

void Level5::jumpEnd() { mission().scheduleFailure(kFailDelay); }

// The target's head area is tested first and wins where the two overlap. A shot that hits neither
// schedules nothing.
void Level5::onShot(const platform::Point& p) {
    // Every hit schedules its kill; the kill itself ignores a repetition.
    if (headAreaMC->hitTestPoint(p.x, p.y, true)) {
        TweenPlus::delayedCall(kJudgeDelay, tween::callback(this, &Level5::handleShootMain));
    } else if (headM2->hitTestPoint(p.x, p.y, true)) {
        // Set at the shot and not in the delayed kill, so a completion falling due in between is
        // already refused by mayComplete.
        KILL_2 = true;
        TweenPlus::delayedCall(kJudgeDelay, tween::callback(this, &Level5::handleShootMain2));
    }
}

void Level5::handleShoot(platform::Event&) { handleShootMain(); }

void Level5::handleShoot2(platform::Event&) { handleShootMain2(); }

void Level5::handleShootMain() {
    KILL_1_CENS = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    // The overlay is raised before this check, but everything after it runs once: the kill count,
    // the sound, the scheduled completion and the hand-over to the bodies.
    if (RUN) return;
    countSniperKill();
    RUN = true;
    // A jump still pending would play the dead man's rig to its end and fail the mission.
    TweenPlus::killDelayedCallsTo(tween::callback(this, &Level5::manJump));
    mission().scheduleComplete(kCompleteDelay);
    main::sounds::PlaySnd("headExplos", 1);
    bloodLev5MC->setVisible(true);
    bloodLev5MC->play();
    // The head's position is relative to animationMan, so the two are added to place the blood in
    // level coordinates.
    bloodLev5MC->setX(head->x() + animationMan->x());
    bloodLev5MC->setY(head->y() + animationMan->y());
    animationManMain->setVisible(false);
    animationManMain->stop();
    animationMan->stop();
    // The mouse joints pull the bodies towards their targets. Left in place, they would hold the
    // figure up instead of letting it drop.
    for (auto& joint : mouseJoints) {
        if (joint) joint->remove();
    }
    // The pose is taken after the animation has stopped and before the bodies are shown, so the
    // figure changes over at the frozen frame.
    takeDrawnPose(man1Bodies, *animationManMain);
    for (auto& body : man1Bodies) body->setVisible(true);
    pushHead(head);
}

void Level5::handleShootMain2() {
    KILL_2_CENS = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    // RUN2 is separate from RUN, so the bystander can still be killed after the target has been.
    if (RUN2) return;
    main::ach::incAchCnt("killCitiz");
    RUN2 = true;
    // An override and not a plain scheduled failure, because the target's kill may have scheduled
    // a completion already.
    mission().overrideWithFailure(kFailDelay);
    main::sounds::PlaySnd("headExplos", 1);
    bloodLev5MC->setVisible(true);
    bloodLev5MC->play();
    bloodLev5MC->setX(headM2->x() + animationMan2->x());
    bloodLev5MC->setY(headM2->y() + animationMan2->y());
    animationManMain2->setVisible(false);
    animationManMain2->stop();
    animationMan2->stop();
    takeDrawnPose(man2Bodies, *animationManMain2);
    for (auto& body : man2Bodies) body->setVisible(true);
    // The bystander's bodies are also activated and woken, a step the target's kill does not have.
    // It comes after the pose is taken and before the push on the head.
    for (auto& body : man2Bodies) {
        body->setActive(true);
        body->setAwake(true);
    }
    pushHead(headM2);
}

void Level5::beforeFrame() {
    if (!cens || !cens->visible()) return;
    // If both men have been hit, the overlay stays with the target, since his flag is tested
    // first.
    if (KILL_1_CENS) {
        cens->setX(head->x() + animationMan->x());
        cens->setY(head->y() + animationMan->y());
    } else if (KILL_2_CENS) {
        cens->setX(headM2->x() + animationMan2->x());
        cens->setY(headM2->y() + animationMan2->y());
    }
}

}  // namespace levels
