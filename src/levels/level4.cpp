/*
 * Plays a street scene in which three cars run on a timetable and a single blast decides the
 * mission. startLevel queues the timetable, and the car methods only raise request flags that the
 * car objects act on. A finished phone call or the shoot button leads to afterShoot, which halts
 * the cars, opens the road and calls explode. explode reads the contact flags kept by the cars,
 * throws at most one of them and schedules the result through mission. Every frame parseInput
 * steps the phone, moves the censor overlay and watches for the target's escape. create must run
 * addView before the other set-up, because those steps use the references it fills.
 */
#include "levels/level4.h"

#include "Tamsel2CS6_fla/timeline_clip.h"

#include <cmath>

#include "content/requirement.h"
#include "events/game_event.h"
#include "game/utilities.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "misc/util.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/services/capabilities.h"
#include "shapes/primitives.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

using kit::BodyShape;
using objects::SideViewCar;
using platform::MouseEvent;
using platform::MovieClip;
using platform::Ref;
using tween::callback;
using tween::TweenPlus;

namespace {

const platform::RegisterClass<Level4> registerLevel4("Level4");
// The blast: plays once and holds its last frame.
const Tamsel2CS6_fla::RegisterClipRows blastRows({{"explosAnimLev4_37", {{50, Tamsel2CS6_fla::ClipAction::stop()}}}});

// The order matters: addView fills carButtons by this index, and addButtonActions pairs the same
// index with its handler list. Moving a name here means moving its handler there.
constexpr const char* kCarButtons[] = {"car1Start", "car1Stop", "car2Start", "car2Stop", "car3Start", "car3Stop"};
constexpr double kFragmentImpulse = 2.1;
constexpr double kFragmentTorque = 4.2;
constexpr double kCarImpulse = 94.5;
// These factors are multiplied by ux × |uy|, which peaks at 0.5 for a blast at 45 degrees. The
// real torque is therefore at most 1417.5 for a bystander and 1134 for the target.
constexpr double kBystanderTorque = 2835;
constexpr double kTargetTorque = 2268;

content::Requirement levelNeeds() {
    return {.symbol = "Level4",
            .instances = {"censMC", "txtL4", "carDodgeSC", "carBuickSC", "carAudiSC", "explosAnim", "shootBut",
                          "runBut", "phoneBut", "car1Start", "car1Stop", "car2Start", "car2Stop", "car3Start",
                          "car3Stop", "roadHole", "roadFront", "groundRemove", "groundPiece1", "groundPiece2",
                          "groundPiece3", "groundPiece4", "groundPiece5", "sensExplos", "__id104_", "__id100_",
                          "__id101_", "__id102_", "__id103_", "phoneL4", "cellphoneAnimMC", "papPhoneNumbMCAnim",
                          "callHint"},
            .labels = {},
            .minimumFrames = 1,
            .declaredBy = "Level4"};
}
const content::RegisterRequirement requirements[] = {content::RegisterRequirement(levelNeeds())};

// The overlay's offset from the caught car's body, per car.
struct CensorOffset {
    double dx, dy;
};
// Indexed in car order: Dodge, Buick, Audi. parseInput picks the entry from the car it is
// following.
constexpr CensorOffset kCensorOffsets[] = {{-5, 4.5}, {-6.75, 3}, {1.25, 2}};

}  // namespace

// The hooks below are stored in mission, which the level itself owns. They hold the level weakly,
// since a strong reference would make a cycle that keeps both alive.
Level4::Level4() : mission(platform::make<MissionLifeCycle>(*this, events::GameEvent::LEVEL_5_PASSED)) {
    phoneNumber = kPhoneNumber;
    // The caption stays a child of the level; a failure that comes due after the level is
    // gone finds no level to show it on.
    mission->beforeFailure = [level = platform::WeakRef<Level4>(this)] {
        if (auto self = level.lock()) self->txtL4MC->setVisible(true);
    };
    // The result screen and the caption show over the street: a phone still up is put away.
    mission->beforeEnd = [level = platform::WeakRef<Level4>(this)] {
        if (auto self = level.lock()) {
            self->phone.stow();
            self->callHintMC->setVisible(false);
        }
    };
    applyPlacedParameters();
}

// Runs from the constructor and skips any child that is not found, whereas addView uses the same
// names without a check.
void Level4::applyPlacedParameters() {
    for (const char* name : {"sensExplos", "__id104_"}) {
        if (auto sensor = child<BodyShape>(name)) {
            // A sensor reports overlaps without pushing back, so cars can pass through it.
            sensor->setIsSensor(true);
            sensor->setType("Static");
        }
    }
    for (const char* name : {"groundRemove", "__id100_", "__id101_", "__id102_", "__id103_"})
        if (auto ground = child<BodyShape>(name)) ground->setType("Static");
    for (int piece = 1; piece <= 5; ++piece) {
        if (auto fragment = child<BodyShape>("groundPiece" + std::to_string(piece))) {
            // The road fragments stay out of the simulation until the blast. Left active, they
            // would collide with the road and the cars while still invisible.
            fragment->setActive(false);
            fragment->setAwake(false);
        }
    }
}

void Level4::create() {
    // Must be known before addView, which shifts the phone button according to it.
    IPHONE5_MODE = platform::Capabilities::screenResolutionY() == 1136;
    CAR1_EXPL = CAR2_EXPL = CAR3_EXPL = false;
    // No body of this street can be dragged by touch.
    allowDragging = false;
    World::create();
    mission->showHud();
    addView();
    addButtonActions();
    // Registered last because parseInput dereferences cens, carAudiMC and the phone parts, which
    // are set in addView.
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level4::parseInput), false, 10);
}

void Level4::destroy() { World::destroy(); }

void Level4::addView() {
    cens = getChildByName("censMC");
    cens->setVisible(false);
    txtL4MC = getChildByName("txtL4");
    txtL4MC->setVisible(false);
    // The lead stands until the charge goes off.
    callHintMC = getChildByName("callHint");
    carDodgeMC = child<SideViewCar>("carDodgeSC");
    carBuickMC = child<SideViewCar>("carBuickSC");
    carAudiMC = child<SideViewCar>("carAudiSC");
    explosAnimMC = child<MovieClip>("explosAnim");
    explosAnimMC->stop();
    explosAnimMC->setVisible(false);
    buttonForShoot = getChildByName("shootBut");
    buttonForRun = getChildByName("runBut");
    // buttonForPhone is a reference to phone.button, so this assignment also hands the clip to the
    // carried phone. cellphoneMC, cellphoneMCAnim and paperPhoneMCAnim below fill their phone
    // members in the same way.
    buttonForPhone = child<MovieClip>("phoneBut");
    if (IPHONE5_MODE) buttonForPhone->setX(buttonForPhone->x() + kIphone5ButtonShift);
    for (std::size_t i = 0; i < carButtons.size(); ++i) carButtons[i] = getChildByName(kCarButtons[i]);
    roadHoleMC = getChildByName("roadHole");
    roadHoleMC->setVisible(false);
    roadFrontMC = getChildByName("roadFront");
    roadFrontMC->setVisible(false);
    groundRemoveBody = child<BodyShape>("groundRemove");
    for (std::size_t i = 0; i < groundPieces.size(); ++i) {
        // Array indices run from 0 to 4 while the clip names run from 1 to 5.
        groundPieces[i] = child<BodyShape>("groundPiece" + std::to_string(i + 1));
        groundPieces[i]->setVisible(false);
    }
    sensExplosBody = child<BodyShape>("sensExplos");
    cellphoneMC = child<panels::cellphone>("phoneL4");
    phone.attach(*this);
    cellphoneMCAnim = child<MovieClip>("cellphoneAnimMC");
    cellphoneMCAnim->gotoAndStop(1);
    paperPhoneMCAnim = child<MovieClip>("papPhoneNumbMCAnim");
    paperPhoneMCAnim->gotoAndStop(1);
    paperPhoneMC = paperPhoneMCAnim->child<MovieClip>("papPhoneNumbMC");
    paperPhoneMC->gotoAndStop(kNotePage);
    // Parked; the car's own creation, which comes after this, clears it again.
    carDodgeMC->ON_ENGINE = false;
    carDodgeMC->STOP = true;
    // While a title is held the timetable is not queued here; otherwise it begins 0.3 s after
    // set-up, which puts the target's start at 14.3 s.
    if (mission->titleHeld()) {
        platform::trace("carDodge Stop");
    } else {
        TweenPlus::delayedCall(kRestartDelay, callback(this, &Level4::startLevel));
    }
    for (const auto& car : {carDodgeMC, carBuickMC, carAudiMC}) car->bodyClip()->explosImg()->setVisible(false);
    for (const auto& fragment : groundPieces) fragment->setCacheAsBitmap(true);
    for (const auto& fragment : groundPieces) fragment->setCacheAsBitmapMatrix(platform::Matrix(1, 0, 0, 1, 0, 0));
    std::vector<Ref<BodyShape>> carClips;
    for (const auto& car : {carDodgeMC, carBuickMC, carAudiMC})
        for (const auto& clip : {car->bodyClip(), car->wheelClip(1), car->wheelClip(2)}) carClips.push_back(clip);
    for (const auto& clip : carClips) clip->setCacheAsBitmap(true);
    for (const auto& clip : carClips) clip->setCacheAsBitmapMatrix(platform::Matrix(1, 0, 0, 1, 0, 0));
}

void Level4::addButtonActions() {
    using platform::listener;
    buttonForShoot->addEventListener(MouseEvent::CLICK, listener(this, &Level4::handleShoot));
    buttonForRun->addEventListener(MouseEvent::CLICK, listener(this, &Level4::handleRun));
    buttonForPhone->addEventListener(MouseEvent::CLICK, listener(this, &Level4::handlePhone));
    // Listed in the order of kCarButtons, with start and stop alternating for each car.
    const platform::Listener carHandlers[] = {
        listener(this, &Level4::handleCar1Start), listener(this, &Level4::handleCar1Stop),
        listener(this, &Level4::handleCar2Start), listener(this, &Level4::handleCar2Stop),
        listener(this, &Level4::handleCar3Start), listener(this, &Level4::handleCar3Stop),
    };
    for (std::size_t i = 0; i < carButtons.size(); ++i) carButtons[i]->addEventListener(MouseEvent::CLICK, carHandlers[i]);
    // Only these two are parked here, as addView has already parked the Dodge.
    for (const auto& car : {carBuickMC, carAudiMC}) {
        car->ON_ENGINE = false;
        car->STOP = true;
    }
}

// All delays count from this call, not from one another. The Dodge drives until 3.7 s and stands
// until 10.2 s, a halt of 6.5 s; the Buick sets off at 10.4 s and the Audi at 14 s.
void Level4::startLevel() {
    platform::trace("Start level");
    carOneStart();
    // Nothing cancels these: they still come after a blast.
    TweenPlus::delayedCall(kCarOneStop, callback(this, &Level4::carOneStop));
    TweenPlus::delayedCall(kCarOneRestart, callback(this, &Level4::carOneStart));
    TweenPlus::delayedCall(kCarTwoStart, callback(this, &Level4::carTwoStart));
    TweenPlus::delayedCall(kCarThreeStart, callback(this, &Level4::carThreeStart));
}

void Level4::parseInput(platform::Event&) {
    if (cens->visible()) {
        // The flags are tested in car order, so the first one set decides which car the overlay
        // follows. When none is set the overlay stays where it is.
        const SideViewCar* car = CAR1_EXPL ? carDodgeMC.get() : CAR2_EXPL ? carBuickMC.get() : CAR3_EXPL ? carAudiMC.get() : nullptr;
        if (car) {
            const CensorOffset& offset = kCensorOffsets[car == carDodgeMC.get() ? 0 : car == carBuickMC.get() ? 1 : 2];
            cens->setX(car->bodyClip()->x() + car->x() + offset.dx);
            cens->setY(car->bodyClip()->y() + car->y() + offset.dy);
        }
    }
    phone.step();
    // explode clears EXPLOS_CONTACT_TRIG on a car it catches, so a target already blown up cannot
    // also count as escaped when it slides into the sensor.
    if (carAudiMC->GAME_OVER_CONTACT_TRIG && carAudiMC->GAME_OVER_CONTACT && carAudiMC->EXPLOS_CONTACT_TRIG) {
        gameOverScreen();
        // Clearing the trigger makes the escape fire once, although the contact may last for many
        // frames.
        carAudiMC->GAME_OVER_CONTACT_TRIG = false;
    }
}

void Level4::handlePhone(MouseEvent&) { phone.tap(); }

// The phone's way into the blast; the shoot button takes the same path without a call.
void Level4::callPhone() { afterShoot(); }
void Level4::handleShoot(MouseEvent&) { afterShoot(); }
void Level4::handleRun(MouseEvent&) { platform::trace("Run"); }

// The order counts: the cars are told to stop, the solid road piece goes, the fragments join the
// simulation, and only then does explode push them.
void Level4::afterShoot() {
    platform::trace("Shoot");
    main::sounds::PlaySnd("sewerExplos");
    callHintMC->setVisible(false);
    carOneStop();
    carTwoStop();
    carThreeStop();
    explosAnimMC->setVisible(true);
    explosAnimMC->play();
    misc::Util::remove(groundRemoveBody.get());
    for (const auto& fragment : groundPieces) {
        fragment->setActive(true);
        fragment->setAwake(true);
    }
    for (const auto& fragment : groundPieces) fragment->setVisible(true);
    roadHoleMC->setVisible(true);
    roadFrontMC->setVisible(true);
    explode(platform::Point(sensExplosBody->x(), sensExplosBody->y()));
}

// Example: a blast at (0, 0) and a centre at (3, -4) give length 5 and u = (0.6, -0.8). Strength
// 94.5 yields the impulse (56.7, -75.6), and factor 2268 yields the torque 2268 × 0.6 × 0.8 =
// 1088.64. Because uy is taken as an absolute value, the side of the blast alone sets the
// direction of spin, and a body straight above it gets none.
BlastPush blastPush(const b2Vec2& blast, const b2Vec2& centre, double strength, double torqueFactor) {
    const double dx = static_cast<double>(centre.x) - blast.x;
    const double dy = static_cast<double>(centre.y) - blast.y;
    const double length = std::hypot(dx, dy);
    // Written as a negated comparison so that a NaN length is caught along with zero. Without this
    // exit the division would put NaN or infinity into the body's velocity.
    if (!(length > 0) || !std::isfinite(length)) return {};
    const double ux = dx / length;
    const double uy = dy / length;
    return {b2Vec2(static_cast<float>(strength * ux), static_cast<float>(strength * uy)), torqueFactor * ux * std::fabs(uy)};
}

void Level4::throwFrom(const b2Vec2& blast, BodyShape& body, double strength, double torqueFactor) {
    b2Body* b = body.b2body().get();
    const b2Vec2 centre = b->GetWorldCenter();
    const BlastPush push = blastPush(blast, centre, strength, torqueFactor);
    // A zero impulse stands for "no direction", and returning here also avoids waking the body.
    if (push.impulse.x == 0 && push.impulse.y == 0) return;
    b->ApplyLinearImpulse(push.impulse, centre, true);
    // The impulse changes the velocity at once, while the torque is accumulated and takes effect
    // in the next physics step.
    b->ApplyTorque(static_cast<float>(push.torque), true);
}

void Level4::explode(const platform::Point& point) {
    // Converts pixels to metres at 30 px per metre, since body centres are in metres: x = 600
    // becomes 20.
    const b2Vec2 blast(static_cast<float>(point.x / 30), static_cast<float>(point.y / 30));
    for (const auto& fragment : groundPieces) throwFrom(blast, *fragment, kFragmentImpulse, kFragmentTorque);
    SideViewCar* cars[] = {carDodgeMC.get(), carBuickMC.get(), carAudiMC.get()};
    bool* caughtFlags[] = {&CAR1_EXPL, &CAR2_EXPL, &CAR3_EXPL};
    // Only the first car in range is thrown, because the loop returns after it. The target is
    // checked last, so a bystander caught together with it makes the mission fail.
    for (int i = 0; i < 3; ++i) {
        SideViewCar& car = *cars[i];
        if (!(car.EXPLOS_CONTACT_TRIG && car.EXPLOS_CONTACT)) continue;
        platform::trace("EXPLOS_CONTACT DODGE");
        const bool target = i == 2;
        if (game::Utilities::_CENSOR) cens->setVisible(true);
        *caughtFlags[i] = true;
        if (!target) main::ach::incAchCnt("killCitiz");
        throwFrom(blast, *car.bodyC, kCarImpulse, target ? kTargetTorque : kBystanderTorque);
        // The first scheduled result wins: a later blast or the escape rule sends nothing more.
        if (target) {
            mission->scheduleComplete(kOutcomeDelay);
        } else {
            mission->scheduleFailure(kOutcomeDelay);
        }
        car.brokeCar();
        // A later blast then passes over this car.
        car.EXPLOS_CONTACT_TRIG = false;
        car.bodyC->explosImg()->setVisible(true);
        return;
    }
    // Reached when no car was in range; the charge is spent and the mission fails.
    mission->scheduleFailure(kOutcomeDelay);
}

void Level4::carOneStart() {
    platform::trace("Car1Start");
    carDodgeMC->START = true;
}
void Level4::carOneStop() {
    platform::trace("Car1Stop");
    carDodgeMC->STOP = true;
}
void Level4::carTwoStart() {
    platform::trace("Car2Start");
    carBuickMC->START = true;
}
// The blast's way of stopping the car, which raises STOP_DISAST as well as STOP. carThreeStop does
// the same for the Audi.
void Level4::carTwoStop() {
    platform::trace("Car2Stop");
    carBuickMC->STOP = true;
    carBuickMC->STOP_DISAST = true;
}
void Level4::carThreeStart() {
    platform::trace("Car3Start");
    carAudiMC->START = true;
}
void Level4::carThreeStop() {
    platform::trace("Car3Stop");
    carAudiMC->STOP = true;
    carAudiMC->STOP_DISAST = true;
}

void Level4::handleCar1Start(MouseEvent&) { carOneStart(); }
void Level4::handleCar1Stop(MouseEvent&) { carOneStop(); }
void Level4::handleCar2Start(MouseEvent&) { carTwoStart(); }
// Raises STOP alone, so the button gives an ordinary halt without the STOP_DISAST request of
// carTwoStop.
void Level4::handleCar2Stop(MouseEvent&) {
    platform::trace("Car2Stop");
    carBuickMC->STOP = true;
}
void Level4::handleCar3Start(MouseEvent&) { carThreeStart(); }
void Level4::handleCar3Stop(MouseEvent&) {
    platform::trace("Car3Stop");
    carAudiMC->STOP = true;
}

void Level4::levelCompleteScreen() { mission->levelCompleteScreen(); }

// The escape rule in parseInput comes through here, with no delay before the ending.
void Level4::gameOverScreen() { mission->gameOverScreen(); }

}  // namespace levels
