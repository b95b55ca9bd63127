/*
 * Decides one man's fate from direct shots and from falling pieces of a branch. addLevelView
 * stores the clips and bodies that the other methods use, so it has to run before them. onShot
 * either cuts the branch or picks an outcome at once; a cut piece is judged later by the contact
 * handlers, which put off their work until the physics step is over. Both routes end in afterShoot
 * or afterRun, which set RUN, and shots and contacts test RUN so that the first outcome stands.
 */
#include "levels/level2.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "content/requirement.h"
#include "game/utilities.h"
#include "kit/physics_world.h"
#include "levels/branch_cut.h"
#include "main/sounds.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/input/mouse_event.h"

namespace levels {

using kit::V2;
using platform::Ref;

namespace {

const platform::RegisterClass<Level2> registerLevel2("Level2");

// Holds the names looked up directly on the level; nested children such as treeBranchImg or
// headArea are not listed. A renamed child has to change here and in its find call.
const content::RegisterRequirement level2Needs(
    {.symbol = "Level2",
     .instances = {"censMC", "txtL2", "treeBranch", "shootBut", "runBut", "killBut", "reloadBut", "ammIc", "aimL2",
                   "animMan", "bloodL2MC", "branchParticle", "deathAnimMC", "treeBase", "__id22_", "__id23_",
                   "__id24_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level2"});

SniperRecord level2Record() {
    SniperRecord r;
    r.passedCommand = "level2Passed";
    r.scope = "aimL2";
    r.failureText = "txtL2";
    r.recoilBeforeDecision = true;
    return r;
}

// The cut line: 400 px through the shot point at 72 to 144 degrees.
CutSettings branchCut() {
    CutSettings settings;
    // Both values are fractions of a full turn: 0.2 * 360 = 72 degrees at the least, (0.2 + 0.2) *
    // 360 = 144 at the most.
    settings.firstTurn = 0.2;
    settings.turnSpan = 0.2;
    settings.makePiece = piecesOf<extras::TreeSlicedBodyShape>();
    return settings;
}

}  // namespace

Level2::Level2() : SniperLevel(level2Record()), BodyCutter(*this, branchCut()) {
    // A cut branch is never hit again.
    beforeRemoval = [this](kit::BodyShape& clip) {
        if (&clip == treeBranchBody.get()) treeBranchBody = nullptr;
    };
    // The weld ties the branch to treeBase, which is static and so carries it until a cut frees a
    // piece.
    objects::configureJointChild(*this, "__id24_",
                                 {{"type", "Weld"}, {"target1Name", "treeBase"}, {"target2Name", "treeBranch"}});
    objects::configureBodyChild(*this, "treeBase", {{"type", "Static"}});
    objects::configureBodyChild(*this, "__id23_", {{"type", "Static"}});
    objects::configureBodyChild(*this, "__id22_", {{"type", "Static"}});
}

void Level2::create() {
    BOOL_ANIM = false;
    IS_KILLED = false;
    CONTACT_ARM = CONTACT_ARM_T1 = CONTACT_ARM_B1 = CONTACT_HEAD = false;
    SniperLevel::create();
}

void Level2::addLevelView() {
    find<platform::DisplayObject>("txtL2")->setVisible(false);
    treeBranchBody = find<kit::BodyShape>("treeBranch");
    treeBranchBodyImg = treeBranchBody->child<platform::DisplayObject>("treeBranchImg");
    // Story buttons: each plays its outcome directly, whatever the magazine and RUN.
    find<platform::Sprite>("shootBut")->addEventListener(platform::MouseEvent::CLICK,
                                                         platform::listener(this, &Level2::handleShoot));
    find<platform::Sprite>("runBut")->addEventListener(platform::MouseEvent::CLICK,
                                                       platform::listener(this, &Level2::handleRun));
    animationMan = find<platform::MovieClip>("animMan");
    bloodLev2MC = find<platform::MovieClip>("bloodL2MC");
    bloodLev2MC->stop();
    bloodLev2MC->setVisible(false);
    branchParticleMC = find<platform::MovieClip>("branchParticle");
    branchParticleMC->stop();
    branchParticleMC->setVisible(false);
    // This area stays hidden; it serves only as the target of the head test in onShot.
    headAreaMC = animationMan->child<platform::Sprite>("headArea");
    headAreaMC->setVisible(false);
    armTop2 = animationMan->child<kit::BodyShape>("armT2");
    armBottom2 = animationMan->child<kit::BodyShape>("armB2");
    armTop1 = animationMan->child<kit::BodyShape>("armT1");
    armBottom1 = animationMan->child<kit::BodyShape>("armB1");
    bodyMedium = animationMan->child<kit::BodyShape>("bodyM");
    bodyBottom = animationMan->child<kit::BodyShape>("bodyB");
    bodyTop = animationMan->child<kit::BodyShape>("bodyT");
    headL2 = animationMan->child<kit::BodyShape>("headLev2");
    tail = animationMan->child<kit::BodyShape>("tailBody");
    listenWhileVisible(headL2.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &Level2::handleContactHead));
    listenWhileVisible(armTop1.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &Level2::handleContactArmT1));
    listenWhileVisible(armBottom1.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &Level2::handleContactArmB1));
    // The bodies are hidden but kept, because the contact handlers need them while mainAnim shows
    // the man. afterShoot swaps the two.
    for (const auto& body : ragdoll()) body->setVisible(false);
    deathAnim = find<platform::MovieClip>("deathAnimMC");
    deathAnim->stop();
    deathAnim->setVisible(false);
    animationManMain = animationMan->child<platform::MovieClip>("mainAnim");
    holeHMC = headL2->child<platform::DisplayObject>("holeH");
    holeHMC->setVisible(false);
    // Both clips wait here until onStart plays them.
    if (SHOW_TITLE) {
        animationMan->stop();
        animationManMain->stop();
    }
}

std::vector<Ref<kit::BodyShape>> Level2::ragdoll() const {
    return {headL2, tail, armTop2, armBottom2, armTop1, armBottom1, bodyMedium, bodyBottom, bodyTop};
}

void Level2::onStart() {
    animationMan->play();
    animationManMain->play();
}

void Level2::beforeFrame() {
    if (cens && cens->visible()) {
        // The head's position is relative to animationMan, so the clip's offset is added to get
        // level coordinates.
        cens->setX(headL2->x() + animationMan->x());
        cens->setY(headL2->y() + animationMan->y());
    }
}

void Level2::onFrame() {
    // Frame 114 jumps back to 33. Without the jump the clip would go on into frame 115, where the
    // run begins.
    if (animationManMain->currentFrame() == kLoopEnd && !BOOL_ANIM) animationManMain->gotoAndPlay(kLoopStart);
}

void Level2::onShot(const platform::Point& p) {
    explodingBodies.clear();
    // The branch is tested first, so a point over both branch and head only cuts the branch. Image
    // and body must both be hit. Cutting does not depend on RUN and decides nothing by itself.
    if (treeBranchBody && treeBranchBodyImg->hitTestPoint(p.x, p.y, true) &&
        treeBranchBody->hitTestPoint(p.x, p.y, true)) {
        main::sounds::PlaySnd("branch", 1);
        branchParticleMC->setX(p.x);
        branchParticleMC->setY(p.y - 10);
        branchParticleMC->setVisible(true);
        branchParticleMC->gotoAndPlay(1);
        cutThrough(p.x, p.y, treeBranchBody->b2body().get());
    } else if (headAreaMC->hitTestPoint(p.x, p.y, true)) {
        if (!RUN) afterShoot(true);
    } else if (!RUN) {
        afterRun();
    }
}

// Only pieces made by the cut count; other bodies and expired owners are ignored. An earlier arm
// contact wins, as CONTACT_ARM is set at once. Two head contacts in one step may both queue, but
// the first sets RUN and the second then does nothing.
void Level2::handleContactHead(kit::ContactEvent& e) {
    auto* record = e.otherRecord();
    if (!record || !platform::as<extras::TreeSlicedBodyShape>(record->m_userData.lock())) return;
    if (CONTACT_ARM || CONTACT_HEAD) return;
    // The deferred steps act only while nothing has been decided (a running or shot man is not
    // killed again by the branch).
    doOutsideTimeStep([this] {
        CONTACT_HEAD = true;
        if (!RUN) handleBranchCollide();
    });
}

// Either arm body may be struck first. The handler sets its own flag at once, so a contact of the
// other arm body in the same step queues nothing, and the deferred step sets the other flag to
// silence later contacts.
void Level2::handleContactArmT1(kit::ContactEvent& e) {
    auto* record = e.otherRecord();
    if (!record || !platform::as<extras::TreeSlicedBodyShape>(record->m_userData.lock())) return;
    CONTACT_ARM = true;
    CONTACT_ARM_T1 = true;
    if (CONTACT_ARM_B1) return;
    doOutsideTimeStep([this] {
        CONTACT_ARM_B1 = true;
        if (!IS_KILLED && !RUN) afterRun();
    });
}

void Level2::handleContactArmB1(kit::ContactEvent& e) {
    auto* record = e.otherRecord();
    if (!record || !platform::as<extras::TreeSlicedBodyShape>(record->m_userData.lock())) return;
    CONTACT_ARM = true;
    CONTACT_ARM_B1 = true;
    if (CONTACT_ARM_T1) return;
    doOutsideTimeStep([this] {
        CONTACT_ARM_T1 = true;
        if (!IS_KILLED && !RUN) afterRun();
    });
}

// headShot true means a bullet and fails the mission; false means the branch killed him and
// completes it. The caller checks RUN, not this method.
void Level2::afterShoot(bool headShot) {
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::sounds::PlaySnd("headExplos", 1);
    RUN = true;
    IS_KILLED = true;
    headL2->setAwake(true);
    if (headShot) {
        holeHMC->setVisible(true);
        // The push lies between -4 and 4: a random value of 0.75 gives 0.75 * 8 - 4 = 2, to the
        // right.
        const float push = static_cast<float>(platform::math::random() * 8 - 4);
        if (b2Body* head = headL2->b2body().get()) head->ApplyLinearImpulse(b2Vec2(push, 0), head->GetWorldCenter(), true);
        mission().scheduleFailure(kEndDelay);
    } else {
        mission().scheduleComplete(kEndDelay);
    }
    deathAnim->setVisible(true);
    deathAnim->play();
    animationManMain->stop();
    animationManMain->setVisible(false);
    for (const auto& body : ragdoll()) body->setVisible(true);
    bloodLev2MC->setVisible(true);
    bloodLev2MC->play();
}

// IS_KILLED stays false here. The jump lands past kLoopEnd, so onFrame does not pull him back into
// the idle loop.
void Level2::afterRun() {
    RUN = true;
    mission().scheduleFailure(kEndDelay);
    animationManMain->gotoAndPlay(kRunStart);
}

}  // namespace levels
