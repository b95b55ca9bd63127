/*
 * Runs a level in which one shot either frees a hanging container or hits a bystander. onShot
 * picks the outcome and latches RUN, and the chosen handler runs after a delay. The container's
 * route decides nothing by itself: it wakes a sleeping body, and handleContact later judges the
 * landing from CAR_CONT and GROUND_CONT. The car starts on its own timer, and guardCarEnding turns
 * an ending it reports into a mission result. beforeFrame keeps the censor overlay on the car's
 * body while that overlay shows.
 */
#include "levels/level34.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "facts/wind.h"
#include "game/utilities.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "shapes/primitives.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {
const platform::RegisterClass<Level34> registerLevel34("Level34");
const content::RegisterRequirement level34Needs(
    {.symbol = "Level34",
     .instances = {"aimL1", "ammIc", "killBut", "reloadBut", "windIc", "bloodL34MC", "shootBut1", "shootBut2",
                   "animManL34", "hookDestrL34", "sparkL34", "censMC", "contPort", "carBMWSideSC", "headArea1",
                   "headArea2", "aimInfoAnimL34", "__id31_", "__id32_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level34"});
const content::RegisterRequirement person34Needs({.symbol = "Tamsel2CS6_fla::mainAnimLev35_1110",
                                                  .instances = {},
                                                  .labels = {"shoot"},
                                                  .minimumFrames = 86,
                                                  .declaredBy = "Level34"});

SniperRecord level34Record() {
    SniperRecord r = ExtraMission::extraRecord(5, 500, facts::wind::level34);
    r.readOutMirrorByFirstArea = true;
    // Each returned lambda reads its flag when it is called, so an area counts as active until its
    // handler clears MAN_ACTIVE1 or MAN_ACTIVE2. The static_cast holds because the record goes to
    // Level34's constructor alone.
    auto active = [](int area) {
        return [area](const SniperLevel& level) {
            const auto& mission = static_cast<const Level34&>(level);
            return area == 1 ? mission.MAN_ACTIVE1 : mission.MAN_ACTIVE2;
        };
    };
    r.aimAreas = {{"headArea1", active(1), false, ReadOutPlacement::AtAreaWhileRewound, 1.5},
                  {"headArea2", active(2), true, ReadOutPlacement::AtAreaWhileRewound, 0.4}};
    return r;
}

// Pushing at the centre of mass moves the body without spinning it, and the final true wakes a
// sleeping body, which would otherwise ignore the impulse.
void push(kit::BodyShape& clip, double x, double y) {
    b2Body* body = &*clip.b2body();
    body->ApplyLinearImpulse(b2Vec2(static_cast<float>(x), static_cast<float>(y)), body->GetWorldCenter(), true);
}
}  // namespace

Level34::Level34() : ExtraMission(level34Record(), 1) {
    // The container starts asleep, so gravity leaves it hanging until dropContainer wakes it.
    objects::configureBodyChild(*this, "contPort", {{"awake", false}, {"reportBeginContact", true}});
    objects::configureBodyChild(*this, "__id31_", {{"categoryBits", "0x0011"}, {"type", "Static"}});
    objects::configureBodyChild(*this, "__id32_", {{"isSensor", true}, {"type", "Static"}});
}

void Level34::create() {
    CAR_CONT = false;
    GROUND_CONT = false;
    // Capture phase: the car's "endGame" is seen here before it bubbles on to the shell.
    addEventListener(events::GameEvent::GAME_OVER, platform::listener(this, &Level34::guardCarEnding), true);
    ExtraMission::create();
}

std::vector<platform::Listener> Level34::shootHandlers() { return {platform::listener(this, &Level34::handleShoot)}; }

void Level34::addMissionView() {
    headAreaMC = findHidden<platform::Sprite>("headArea1");
    headAreaMC2 = findHidden<platform::Sprite>("headArea2");
    carBMWSideMC = find<objects::carBMWSideScrollChild>("carBMWSideSC");
    // The car is parked here; stBMW raises START when the timer set in onStart runs out.
    carBMWSideMC->ON_ENGINE = false;
    carBMWSideMC->STOP = true;
    contPortMC = find<kit::BodyShape>("contPort");
    listenWhileVisible(contPortMC.get(), kit::ContactEvent::BEGIN_CONTACT, platform::listener(this, &Level34::handleContact),
                       false, 0);
    carBody_ = carBMWSideMC->bodyClip();
    carBody_->explosImg()->setVisible(false);
    const std::vector<platform::Ref<platform::DisplayObject>> cached = {contPortMC, carBody_, carBMWSideMC->wheelClip(1),
                                                                        carBMWSideMC->wheelClip(2)};
    for (const auto& clip : cached) clip->setCacheAsBitmap(true);
    for (const auto& clip : cached) clip->setCacheAsBitmapMatrix(platform::Matrix(1, 0, 0, 1, 0, 0));
    sparkL34MC = findHidden<platform::MovieClip>("sparkL34");
    sparkL34MC->stop();
    hookDestrL34MC = find<platform::MovieClip>("hookDestrL34");
    hookDestrL34MC->stop();
    animationMan = find<platform::MovieClip>("animManL34");
    findBlood("bloodL34MC");
    // With a title held, the countdown to the car's start is not begun here.
    if (!mission().titleHeld()) onStart();
}

void Level34::onStart() {
    platform::trace("Start level");
    tween::TweenPlus::delayedCall(kCarStart, tween::callback(this, &Level34::stBMW));
}

void Level34::stBMW() { carBMWSideMC->START = true; }

void Level34::beforeFrame() {
    if (!cens || !cens->visible()) return;
    // The body's position is relative to the car clip, so both are added to reach level
    // coordinates. With the car at x 100 and its body at 20, the overlay goes to 121.2.
    cens->setX(carBody_->x() + carBMWSideMC->x() + kCensorOffsetX);
    cens->setY(carBody_->y() + carBMWSideMC->y() + kCensorOffsetY);
}

void Level34::onShot(const platform::Point& p) {
    // The index follows the order of the list: 0 is the hook, 1 the bystander, and a negative
    // value means neither was hit.
    const int hit = firstHit({headAreaMC, headAreaMC2}, p);
    if (hit < 0 || RUN) return;
    // RUN is set at the shot and not at the outcome, so a second shot during the 0.5 s delay
    // cannot schedule another handler.
    RUN = true;
    tween::TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, hit == 0 ? &Level34::handleShootMain
                                                                                : &Level34::handleShootMain2));
}

void Level34::dropContainer() {
    sparkL34MC->setVisible(true);
    sparkL34MC->play();
    hookDestrL34MC->play();
    contPortMC->setAwake(true);
}

// No result is scheduled here. Pass or fail waits for the falling container's contacts in
// handleContact.
void Level34::handleShootMain() {
    MAN_ACTIVE1 = false;
    RUN = true;
    removeAreas({headAreaMC, headAreaMC2});
    main::sounds::PlaySnd("shootMetall", 1);
    dropContainer();
}

void Level34::handleShootMain2() {
    MAN_ACTIVE2 = false;
    RUN = true;
    removeAreas({headAreaMC, headAreaMC2});
    main::sounds::PlaySnd("headExplos", 1);
    animationMan->gotoAndPlay("shoot");
    showBlood();
    mission().scheduleFailure(kEndDelay);
}

void Level34::handleShoot(platform::Event&) {
    platform::trace("Shoot");
    dropContainer();
}

void Level34::handleContact(kit::ContactEvent& event) {
    kit::FixtureRecord* record = event.otherRecord();
    // The record refers to its owner weakly, so other is null when there is no record or the owner
    // is gone.
    const platform::Ref<platform::Object> other = record ? record->m_userData.lock() : nullptr;
    if (platform::as<shapes::boxStatic>(other)) {
        if (!GROUND_CONT) main::sounds::PlaySnd("billboardFall", 1);
        GROUND_CONT = true;
    }
    if (!platform::as<shapes::boxDyn>(other)) return;
    platform::trace("Contact");
    // Car first: neither flag is set, so crushCar runs. Ground first: GROUND_CONT is already true,
    // so the later touch of the car schedules a failure. A repeated touch after the crush also
    // takes this branch, but crushCar has scheduled the completion by then.
    if (CAR_CONT || GROUND_CONT) {
        mission().scheduleFailure(kEndDelay);
        platform::trace("You lose");
        return;
    }
    crushCar();
}

void Level34::crushCar() {
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    mission().scheduleComplete(kEndDelay);
    main::ach::getAch("cop3");
    main::sounds::PlaySnd("carTestarossaCrash", 1);
    carBody_->explosImg()->setVisible(true);
    carBody_->fullImg()->setVisible(false);
    carBMWSideMC->brokeCar();
    // A restitution above 1 makes the wheel rebound faster than it struck.
    carBMWSideMC->carWheel1->setRestitution(5);
    push(*carBMWSideMC->carWheel1, kWheel1ImpulseX, kWheel1ImpulseY);
    push(*carBMWSideMC->carWheel2, kWheel2ImpulseX, kWheel2ImpulseY);
    // From here on handleContact no longer reaches crushCar, so the award, the sound and the wheel
    // impulses happen once.
    CAR_CONT = true;
}

void Level34::guardCarEnding(platform::Event& e) {
    if (e.target() == this) return;  // the level's own ending, already guarded
    // Stopping the event in the capture phase keeps it from the shell, and the mission then issues
    // the ending in its place.
    e.stopImmediatePropagation();
    mission().gameOverScreen();
}

}  // namespace levels
