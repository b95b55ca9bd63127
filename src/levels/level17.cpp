/*
 * Plays out the level in which a shot on the wall clip lets a car roll into a minivan. onShot
 * decides between killOne and afterRun by where the first shot lands, and a delayed call carries
 * out the choice. From killOne on, physics drives the scene: a wheel contact leads to carHit and
 * the ragdoll, and a later head contact leads to the burst. Both contact handlers only queue their
 * work until the time step is over. The mission result hangs on the timers set in killOne and
 * afterRun, not on these contacts.
 */
#include "levels/level17.h"

#include "content/requirement.h"
#include "game/utilities.h"
#include "main/sounds.h"
#include "misc/util.h"
#include "objects/head_burst.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"
#include "shapes/primitives.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

using tween::TweenPlus;

const platform::RegisterClass<Level17> registerLevel17("Level17");

// The instance names include those that the constructor and addLevelView look up on the level, so
// a lookup added or renamed there belongs here too.
const content::RegisterRequirement level17Needs(
    {.symbol = "Level17",
     .instances = {"censMC", "tutTalkingMC", "txtL17", "aimL17", "ammIc", "headArea1", "aimInfoAnimL17", "sparkL17MC",
                   "autovosWallMC", "killBut", "runBut", "reloadBut", "barrierForShoot", "carOnAvtovoz",
                   "carChryslerVoyagMC", "animMan", "__id974_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level17"});
// Both labels are jump targets: onFrame plays "tut3" and killOne plays "tut4".
const content::RegisterRequirement level17TalkNeeds(
    {.symbol = "tutTalkingL17", .instances = {}, .labels = {"tut3", "tut4"}, .minimumFrames = 197, .declaredBy = "Level17"});
// The minimum length is kRunFrame because afterRun and onFrame jump straight to that frame.
const content::RegisterRequirement level17RunNeeds({.symbol = "Tamsel2CS6_fla::mainAnimLev17_32",
                                                    .instances = {},
                                                    .labels = {},
                                                    .minimumFrames = Level17::kRunFrame,
                                                    .declaredBy = "Level17"});
// Apart from "mainAnim" and "jHeadCens", these are the twelve names of kBodies; a change to one
// list must be made in the other.
const content::RegisterRequirement level17ManNeeds(
    {.symbol = "Tamsel2CS6_fla::miss17MainMC_906",
     .instances = {"mainAnim", "jHeadCens", "armT2", "armB2", "armT1", "armB1", "footB2", "footT2", "footB1", "footT1",
                   "foot1", "foot2", "body", "head"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level17"});
const content::RegisterRequirement level17CarNeeds({.symbol = "Tamsel2CS6_fla::carOnAvtovozScrollChild_911",
                                                    .instances = {"carOnAvtov", "carOnAvtovWheel1", "carOnAvtovWheel2"},
                                                    .labels = {},
                                                    .minimumFrames = 1,
                                                    .declaredBy = "Level17"});
const content::RegisterRequirement level17MinivanNeeds(
    {.symbol = "Tamsel2CS6_fla::carChryslerVoyagScrollChild_914",
     .instances = {"chryslerDoorMC", "carChryslerDoor", "carChrysler", "carChryslerWheel1", "carChryslerWheel2"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level17"});

SniperRecord level17Record() {
    SniperRecord r;
    r.passedCommand = "level4Passed";
    r.scope = "aimL17";
    r.distanceOff = 520;
    r.windOff = 10;
    r.windDrifts = false;  // the shot drops with the distance only; the wind is stored, never applied
    r.scopeFrame = 2;
    r.hud = {.worldCreated = true, .endOfView = false, .startLevel = false};  // before the view is set up
    r.readOutHolder = "aimInfoAnimL17";
    r.readOutDurability = 0.9;
    // The aim area is the same clip that addLevelView hides and killOne takes off the display
    // list.
    AimArea area;
    area.path = "headArea1";
    r.aimAreas = {area};
    r.failureText = "txtL17";
    return r;
}

// The clip that made the other fixture of a contact.
platform::Ref<platform::Object> otherOwner(platform::Event& e) {
    // Gives null for an event that is no contact, for a contact without a second record, and for
    // an owner that has already been destroyed, since the record holds it only weakly.
    auto* contact = dynamic_cast<kit::ContactEvent*>(&e);
    kit::FixtureRecord* other = contact ? contact->otherRecord() : nullptr;
    return other ? platform::Ref<platform::Object>(other->m_userData.lock()) : nullptr;
}

}  // namespace

Level17::Level17() : SniperLevel(level17Record()) {
    // Under the usual category-and-mask rule, 0x1111 shares bit 0x0001 with the default-like
    // category 0x0001, so this body still meets such shapes if their mask allows it; a category
    // such as 0x0002 shares no bit and passes through.
    objects::configureBodyChild(*this, "__id974_", {{"categoryBits", "0x1111"}, {"maskBits", "0x1111"}, {"type", "Static"}});
    objects::configureBodyChild(*this, "barrierForShoot",
                                {{"categoryBits", "0x0001"}, {"maskBits", "0xFFFF"}, {"type", "Static"}});
}

void Level17::create() {
    BOOL_RUN = false;
    SniperLevel::create();
}

void Level17::addLevelView() {
    hSpeechMC = find<panels::tutTalkingL17>("tutTalkingMC");
    txtL17MC = find<platform::DisplayObject>("txtL17");
    txtL17MC->setVisible(false);
    headAreaPos1 = find<platform::Sprite>("headArea1");
    headAreaPos1->setVisible(false);
    sparkLev17MC = find<platform::MovieClip>("sparkL17MC");
    sparkLev17MC->stop();
    sparkLev17MC->setVisible(false);
    autovosWall = find<platform::MovieClip>("autovosWallMC");
    autovosWall->stop();
    buttonForRun = find<platform::Sprite>("runBut");
    buttonForRun->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Level17::handleRun));

    barrierForShootBody = find<kit::BodyShape>("barrierForShoot");
    carOnAvtovozBody = find<platform::MovieClip>("carOnAvtovoz");
    carOnAvtovB = carOnAvtovozBody->child<kit::BodyShape>("carOnAvtov");
    carOnAvtovWh1 = carOnAvtovozBody->child<kit::BodyShape>("carOnAvtovWheel1");
    carChryslerVoyagBody = find<platform::MovieClip>("carChryslerVoyagMC");
    chryslerDoorBody = carChryslerVoyagBody->child<platform::MovieClip>("chryslerDoorMC");
    chryslerDoorB = carChryslerVoyagBody->child<kit::BodyShape>("carChryslerDoor");
    chryslerDoorB->setVisible(false);
    for (const auto& [rig, name] : {std::pair{carOnAvtovozBody, "carOnAvtov"}, std::pair{carOnAvtovozBody, "carOnAvtovWheel1"},
                                    std::pair{carOnAvtovozBody, "carOnAvtovWheel2"}, std::pair{carChryslerVoyagBody, "carChrysler"},
                                    std::pair{carChryslerVoyagBody, "carChryslerWheel1"},
                                    std::pair{carChryslerVoyagBody, "carChryslerWheel2"}}) {
        // A piece that is not found is skipped, so caching never stops the level from being set
        // up.
        if (auto clip = rig->getChildByName(name)) shapes::cacheAsBitmapAtOwnScale(*clip);
    }
    listenWhileVisible(carOnAvtovWh1.get(), kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level17::handleContact));

    animationMan = find<platform::MovieClip>("animMan");
    animationManMain = animationMan->child<platform::MovieClip>("mainAnim");
    jointHeadCens = animationMan->child<kit::Joint>("jHeadCens");
    for (std::size_t i = 0; i < kBodies.size(); ++i) ragdoll[i] = animationMan->child<kit::BodyShape>(kBodies[i]);
    // Relies on "head" being the last entry of kBodies; headB and ragdoll.back() then refer to the
    // same body, and handleHeadCollide must clear both.
    headB = ragdoll.back();
    holeHMC = headB->getChildByName("holeHB");
    holeHMC->setVisible(false);
    // The drawn animation stands for the man until afterShoot hides it and shows these bodies
    // instead.
    for (const auto& body : ragdoll) body->setVisible(false);
    // While the title is shown, the clips are held still; onStart sets the same four playing.
    if (SHOW_TITLE) {
        animationMan->stop();
        animationManMain->stop();
        chryslerDoorBody->stop();
        hSpeechMC->stop();
    }
    listenWhileVisible(headB.get(), kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level17::handleContactHead));
}

void Level17::onStart() {
    animationMan->play();
    animationManMain->play();
    chryslerDoorBody->play();
    hSpeechMC->play();
}

void Level17::beforeFrame() {
    if (cens && cens->visible()) {
        // The joint's position is relative to animationMan, so the man's own offset is added: a
        // joint at (5, -20) in a man at (300, 400) puts the cover at (305, 380).
        cens->setX(jointHeadCens->x() + animationMan->x());
        cens->setY(jointHeadCens->y() + animationMan->y());
    }
}

void Level17::onFrame() {
    // Carries out a run that afterRun had to put off. Clearing the flag first makes the jump
    // happen once; otherwise each later frame would throw the animation back to kRunFrame.
    if (BOOL_RUN && animationManMain->currentFrame() >= kRunFrom) {
        BOOL_RUN = false;
        animationManMain->gotoAndPlay(kRunFrame);
    }
    if (readOut->VIS && hSpeechMC->INTERROG_STAGE_3) {
        hSpeechMC->gotoAndPlay("tut3");
        // Reset so that the line starts once, and not anew on each frame the read-out stays open.
        hSpeechMC->INTERROG_STAGE_3 = false;
    }
}

void Level17::onShot(const platform::Point& p) {
    // Only the first shot counts; later ones are ignored, even during the delay before its
    // outcome.
    if (RUN) return;
    RUN = true;
    // The hit is tested against the wall's drawn shape, not its bounding box, and at the moment of
    // the shot, although the result is acted on only after kDecideDelay.
    const bool onWall = autovosWall->hitTestPoint(p.x, p.y, true);
    TweenPlus::delayedCall(kDecideDelay, tween::callback(this, onWall ? &Level17::killOne : &Level17::afterRun));
}

void Level17::killOne() {
    hSpeechMC->gotoAndPlay("tut4");
    if (headAreaPos1 && headAreaPos1->parentPointer()) headAreaPos1->parentPointer()->removeChild(headAreaPos1);
    main::sounds::PlaySnd("shootMetall", 1);
    misc::Util::remove(barrierForShootBody.get());
    sparkLev17MC->setVisible(true);
    sparkLev17MC->play();
    autovosWall->play();
    // Success is timed from here and does not wait for the crash or the head burst, so a slower
    // car would not delay it.
    mission().scheduleComplete(kCompleteDelay);
}

// Unlike onShot, the button neither checks nor sets RUN, so it also works after a shot.
void Level17::handleRun(platform::Event&) { afterRun(); }

void Level17::afterRun() {
    hSpeechMC->stop();
    hSpeechMC->setVisible(false);
    // A result already on its way (a wall hit) wins: the man still runs, nothing more is sent.
    mission().scheduleFailure(kFailureDelay);
    animationMan->stop();
    // With the animation at frame 50 the run starts at once; at frame 30 BOOL_RUN is set and
    // onFrame makes the jump when frame 44 is reached. Only the outer clip was stopped, so the
    // inner one can still get there.
    if (animationManMain->currentFrame() >= kRunFrom) {
        animationManMain->gotoAndPlay(kRunFrame);
    } else {
        BOOL_RUN = true;
    }
}

void Level17::handleContact(platform::Event& e) {
    // Contacts of the wheel with anything but a BoxCar, such as the ground, are ignored.
    if (!platform::as<shapes::BoxCar>(otherOwner(e))) return;
    // carHit activates bodies, which must not happen in the middle of a physics step. The weak
    // reference turns the queued call into a no-op if the level is gone by then.
    doOutsideTimeStep([self = platform::WeakRef<Level17>(this)] {
        if (auto level = self.lock()) level->carHit();
    });
}

void Level17::carHit() {
    // Several contacts may each queue a call; the flag lets only the first one play the sound and
    // switch to the ragdoll.
    if (CAR_HIT) return;
    main::sounds::PlaySnd("carHit", 1);
    afterShoot();
    CAR_HIT = true;
}

void Level17::afterShoot() {
    // The animated door gives way to the physical one, just as the animated man gives way to his
    // bodies below.
    chryslerDoorBody->setVisible(false);
    chryslerDoorB->setVisible(true);
    animationMan->stop();
    animationManMain->stop();
    animationManMain->setVisible(false);
    for (const auto& body : ragdoll) {
        if (!body) continue;  // the head, once burst
        body->setActive(true);
        body->setAwake(true);
    }
    for (const auto& body : ragdoll) {
        if (body) body->setVisible(true);
    }
}

void Level17::handleContactHead(platform::Event& e) {
    if (!platform::as<shapes::circleDyn>(otherOwner(e))) return;
    doOutsideTimeStep([self = platform::WeakRef<Level17>(this)] {
        if (auto level = self.lock()) level->handleHeadCollide();
    });
}

void Level17::handleHeadCollide() {
    // The head is gone after the first burst, so further queued contacts end here.
    if (!headB) return;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::sounds::PlaySnd("headExplos", 1);
    auto burst = platform::as<objects::headFullBodyLev1>(platform::createSymbol("headFullBodyLev1"));
    burst->setScaleX(headB->scaleX());
    burst->setScaleY(headB->scaleX());
    burst->setX(headB->x());
    burst->setY(headB->y());
    // The burst takes the head's position unconverted, which is right only because it joins the
    // same parent, animationMan. It must be placed before the head is removed and headB cleared.
    animationMan->addChild(burst);
    burst->explode(platform::Point(headB->x(), headB->y()));
    animationMan->removeChild(headB);
    headB = nullptr;
    // Leaves an empty slot instead of shortening the array; the loops in afterShoot test for it.
    ragdoll.back() = nullptr;
}

}  // namespace levels
