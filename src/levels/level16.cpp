/*
 * Sorts one shot into four outcomes: the billboard's leg, the first man's head, the second man's
 * head, or a miss. Only the leg can win. Cutting it lets the board fall, and handleContact turns
 * what the board touches into flags and steps: the car leads to carCrash, carStatic and endCheck,
 * sensor 1 to the first man's death, sensor 2 to a failure unless sensor 1 came first.
 * checkBillboardBody meanwhile watches for a board that comes to rest without deciding anything.
 * KILL_2 marks a failure already under way, so that the later checks leave the ending alone.
 */
#include "levels/level16.h"

#include <box2d/b2_body.h>

#include "content/requirement.h"
#include "extras/sliced_bodies.h"
#include "facts/level16.h"
#include "facts/wind.h"
#include "game/utilities.h"
#include "kit/physics_world.h"
#include "levels/level16_scene.h"
#include "levels/ragdoll_wake.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "platform/input/mouse_event.h"
#include "shapes/primitives.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

using platform::Ref;

namespace {

const platform::RegisterClass<Level16> registerLevel16("Level16");

// ragdoll() looks the parts up by these names and wakeRagdoll receives them in this order.
const char* const kRagdoll[] = {"armT2", "armB2", "armT1", "armB1", "footB2", "footT2", "footB1",
                                "footT1", "foot1", "foot2", "bodyT",  "bodyB", "head"};

const content::RegisterRequirement level16Needs(
    {.symbol = "Level16",
     .instances = {"censMC",       "censMC2",        "txtL16H1",      "txtL16H2",     "grassFront",
                   "killBut",      "shootBut1",      "runBut1",       "shootBut2",    "runBut2",
                   "reloadBut",    "ammIc",          "windIc",        "carTestaImg",  "carTestaFrontImg",
                   "carTestaMirImg", "carSalonMC",   "billboardLeg",  "animMan1",     "animMan2",
                   "bloodL16MC",   "blood2L16MC",    "sparkL16",      "billboardParticle", "spark2L16",
                   "glassBrokL16", "sigaFallL16",    "brokWind",      "rect0",        "rect1",
                   "rect2",        "rect3",          "rect4",         "rect5",        "rect6",
                   "rect7",        "rectBase",       "billboardBoard", "aimL16",      "aimInfoAnimL16",
                   "headArea1",    "headArea2",      level16::kSensor1, level16::kSensor2, level16::kStaticA,
                   level16::kStaticB, level16::kStaticC, level16::kBoardHinge, "__id959_", "__id960_",
                   "__id961_",     "__id962_",       "__id963_",      "__id964_",     "__id965_",
                   "__id966_",     "__id967_",       "__id968_",      "__id969_",     "__id970_",
                   "__id971_",     "__id972_",       "__id976_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level16"});

// The cast holds because only level16Record installs these three predicates, and only Level16 uses
// that record. They take the level as an argument since the record is built before the level
// itself is constructed.
bool firstManAlive(const SniperLevel& level) { return static_cast<const Level16&>(level).HEAD_AREA_1_ACTIVE; }
bool secondManAlive(const SniperLevel& level) { return static_cast<const Level16&>(level).HEAD_AREA_2_ACTIVE; }
bool legStanding(const SniperLevel& level) { return static_cast<const Level16&>(level).billboardLegBody != nullptr; }

SniperRecord level16Record() {
    SniperRecord r;
    r.passedCommand = "level11Passed";
    r.scope = "aimL16";
    r.windIcon = "windIc";
    r.distanceOff = 490;
    r.windOff = facts::wind::level16;
    r.scopeFrame = 0;
    r.hud.startLevel = false;
    r.hud.endOfView = true;
    r.hasStartLevel = false;
    r.readOutHolder = "aimInfoAnimL16";
    r.readOutDurability = 1;
    r.readOutHideDelay = 1;
    r.readOutSetsOnAim = false;
    r.readOutMirrorByFirstArea = true;
    r.readOutFiguresWithPlacement = true;
    // The predicate lets an area drop out during play: both men's areas close together when
    // afterShoot clears their flags, the leg's as soon as the leg is cut.
    auto area = [](const char* path, bool (*enabled)(const SniperLevel&), bool mirror, double durability) {
        AimArea a;
        a.path = path;
        a.enabled = enabled;
        a.mirror = mirror;
        a.placement = ReadOutPlacement::AtAreaWhileRewound;
        a.durability = durability;
        return a;
    };
    AimArea man1 = area("headArea1", firstManAlive, false, 0.4);
    man1.anchor = "animMan1.headArea";
    AimArea man2 = area("headArea2", secondManAlive, true, 0.6);
    man2.anchor = "animMan2.mainAnim.headArea";
    // The leg has a fixed read-out point where the two men have an anchor clip.
    AimArea leg = area("billboardLeg", legStanding, true, 1.5);
    leg.at = platform::Point(facts::level16::legReadOut[0], facts::level16::legReadOut[1]);
    r.aimAreas = {man1, man2, leg};
    r.sniperKey = "lev16";
    return r;
}

// The cut line: 400 px through the shot point at 198 to 237.6 degrees.
CutSettings legCut() {
    CutSettings settings;
    // Turns are fractions of a full circle: 0.55 * 360 = 198 degrees, and the span of 0.11 adds up
    // to 39.6 more.
    settings.firstTurn = 0.55;
    settings.turnSpan = 0.66 - 0.55;
    settings.makePiece = piecesOf<extras::BranchSlicedBodyShape>();
    return settings;
}

// Returns the clip it was given, so that a lookup can be hidden, stopped and stored in one
// expression.
template <class T>
Ref<T> hiddenStopped(Ref<T> clip) {
    clip->stop();
    clip->setVisible(false);
    return clip;
}

void showAndPlay(platform::MovieClip& clip) {
    clip.setVisible(true);
    clip.play();
}

}  // namespace

Level16::Level16() : SniperLevel(level16Record()), BodyCutter(*this, legCut()) {
    level16::applySceneParameters(*this);
    // Compares identity, so removing another clip leaves the leg's reference alone. Once it is
    // null, legHit and legStanding both answer false.
    beforeRemoval = [this](kit::BodyShape& clip) {
        if (&clip == billboardLegBody.get()) billboardLegBody = nullptr;  // a cut leg is never hit again
    };
}

// The flags must be back at their start values before the base class builds the level, since the
// read-out predicates and the contact steps read them.
void Level16::create() {
    KILL_2 = KILL_3 = KILL_4 = false;
    BILLBOARD_KILL_1 = CONTACT_CAR = SENS_1 = SENS_2 = false;
    HEAD_AREA_1_ACTIVE = HEAD_AREA_2_ACTIVE = true;
    SniperLevel::create();
}

void Level16::addLevelView() {
    cens2 = find<platform::Sprite>("censMC2");
    cens2->setVisible(false);
    txtL13MC = find<platform::Sprite>("txtL16H1");
    txtL13MC->setVisible(false);
    txtL13H2MC = find<platform::Sprite>("txtL16H2");
    txtL13H2MC->setVisible(false);
    grassFrontMC = find<platform::Sprite>("grassFront");
    // Story buttons: each plays its outcome directly, whatever RUN says.
    using platform::MouseEvent;
    find<platform::Sprite>("shootBut1")->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level16::handleShoot1));
    find<platform::Sprite>("runBut1")->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level16::handleRun1));
    find<platform::Sprite>("shootBut2")->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level16::handleShoot2));
    find<platform::Sprite>("runBut2")->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level16::handleRun2));
    carTestaImgMC = find<platform::DisplayObject>("carTestaImg");
    carTestaFrontImgMC = find<platform::DisplayObject>("carTestaFrontImg");
    carTestaMirImgMC = find<platform::DisplayObject>("carTestaMirImg");
    carSalon = find<platform::DisplayObject>("carSalonMC");
    billboardLegBody = find<kit::BodyShape>("billboardLeg");
    shapes::cacheAsBitmapAtOwnScale(*billboardLegBody);
    animationMan = find<platform::MovieClip>("animMan1");
    animationMan2 = find<platform::MovieClip>("animMan2");
    animationManMain = animationMan->child<platform::MovieClip>("mainAnim");
    animationManMain2 = animationMan2->child<platform::MovieClip>("mainAnim");
    animationManRun = hiddenStopped(animationMan->child<platform::MovieClip>("runAnim"));
    animationManRun2 = hiddenStopped(animationMan2->child<platform::MovieClip>("runAnim"));
    smokeAnimMC = animationMan->child<platform::MovieClip>("smokeAnim");
    bloodLev16MC = hiddenStopped(find<platform::MovieClip>("bloodL16MC"));
    blood2Lev16MC = hiddenStopped(find<platform::MovieClip>("blood2L16MC"));
    sparkL16MC = hiddenStopped(find<platform::MovieClip>("sparkL16"));
    particleL16MC = hiddenStopped(find<platform::MovieClip>("billboardParticle"));
    spark2L16MC = hiddenStopped(find<platform::MovieClip>("spark2L16"));
    glassBrokL16MC = hiddenStopped(find<platform::MovieClip>("glassBrokL16"));
    // Both head areas are hidden but still decide the hits in onShot. The second lies inside its
    // man's main animation, one level deeper than the first.
    headAreaMC = animationMan->child<platform::DisplayObject>("headArea");
    headAreaMC->setVisible(false);
    headAreaMC2 = animationManMain2->child<platform::DisplayObject>("headArea");
    headAreaMC2->setVisible(false);
    sigaMC = animationManMain->child<platform::DisplayObject>("siga");
    sigaFallL16MC = find<platform::MovieClip>("sigaFallL16");
    sigaFallL16MC->stop();
    brokWindMC = find<platform::DisplayObject>("brokWind");
    brokWindMC->setVisible(false);
    headB = animationMan->child<kit::BodyShape>("head");
    holeHMC = headB->child<platform::DisplayObject>("holeHB");
    holeHMC->setVisible(false);
    // The drawn animation shows the first man until afterShoot hides it and wakes these parts.
    for (const auto& body : ragdoll()) body->setVisible(false);
    carRects.clear();
    // Eight bodies make up the wrecked car. They stay hidden behind the intact pictures until the
    // board touches the car and handleContact swaps the two.
    for (int i = 0; i < 8; ++i) {
        carRects.push_back(find<kit::BodyShape>("rect" + std::to_string(i)));
        carRects.back()->setVisible(false);
    }
    carRectBase = find<kit::BodyShape>("rectBase");
    carRectBase->setVisible(false);
    billboardBoardBody = find<kit::BodyShape>("billboardBoard");
    shapes::cacheAsBitmapAtOwnScale(*billboardBoardBody);
    listenWhileVisible(billboardBoardBody.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &Level16::handleContact));
    find<platform::DisplayObject>("headArea1")->setVisible(false);
    find<platform::DisplayObject>("headArea2")->setVisible(false);
    // Rest positions for onFrame. Rect 3 is the roof, so the list must be filled before this line.
    aimX = carRects[3]->x();
    aimY = carRects[3]->y();
    bridgeBack1X = carSalon->x();
    bridgeBack1Y = carSalon->y();
}

std::vector<Ref<kit::BodyShape>> Level16::ragdoll() const {
    std::vector<Ref<kit::BodyShape>> bodies;
    for (const char* name : kRagdoll) bodies.push_back(animationMan->child<kit::BodyShape>(name));
    return bodies;
}

// Only the first man's overlay is moved, because his head falls with the ragdoll; the second man
// dies in a drawn animation and cens2 stays where it was placed.
void Level16::beforeFrame() {
    if (cens && cens->visible()) {
        cens->setX(headB->x() + animationMan->x());
        cens->setY(headB->y() + animationMan->y());
    }
}

void Level16::onFrame() {
    if (!CONTACT_CAR) return;
    // The interior sinks by a fifth of the roof's drop.
    aimDifX = aimX - carRects[3]->x();
    aimDifY = aimY - carRects[3]->y();
    // A roof that has dropped by 10 gives aimDifY = -10, and -10 * -0.2 moves the interior down by
    // 2.
    carSalon->setY(bridgeBack1Y + aimDifY * -0.2);
}

// Points on the board or the front grass do not count, even where the leg lies under them; onShot
// then goes on to the heads. The null test comes first because a cut leg is gone.
bool Level16::legHit(const platform::Point& p) const {
    return billboardLegBody && billboardLegBody->hitTestPoint(p.x, p.y, true) &&
           !billboardBoardBody->hitTestPoint(p.x, p.y, true) && !grassFrontMC->hitTestPoint(p.x, p.y, true);
}

void Level16::later(double seconds, void (Level16::*step)()) {
    tween::TweenPlus::delayedCall(seconds, tween::callback(this, step));
}

void Level16::onShot(const platform::Point& p) {
    if (RUN) return;
    // One shot is judged per mission. The order of the tests matters: a point on both the leg and
    // a head counts as the leg.
    RUN = true;
    if (legHit(p)) {
        platform::trace("Shooooooot");
        // The strong reference keeps the level alive until the delayed call has run. The
        // coordinates are copied because p is a reference that may not outlast this call.
        const Ref<Level16> self(this);
        tween::TweenPlus::delayedCall(kOutcomeDelay, tween::callback([self, x = p.x, y = p.y](const tween::Arguments&) {
                                          self->billboardShoot(x, y);
                                      }));
    } else if (headAreaMC->hitTestPoint(p.x, p.y, true)) {
        // A lambda is used because later() takes steps without arguments.
        const Ref<Level16> self(this);
        tween::TweenPlus::delayedCall(kOutcomeDelay, tween::callback([self](const tween::Arguments&) {
                                          self->afterShoot(true);
                                      }));
    } else if (headAreaMC2->hitTestPoint(p.x, p.y, true)) {
        later(kOutcomeDelay, &Level16::afterShoot2);
    } else {
        later(kOutcomeDelay, &Level16::afterRunAll);
    }
}

// The falling cigarette starts where the drawn one is now. The sum is the level position as long
// as the main animation sits at the rig's origin.
void Level16::placeCigarette() {
    sigaFallL16MC->setX(sigaMC->x() + animationMan->x());
    sigaFallL16MC->setY(sigaMC->y() + animationMan->y());
    sigaFallL16MC->play();
}

// The first man's death, by bullet or by billboard. A bullet fails the mission and sends the
// second man running; the billboard only records the kill and leaves the ending to endCheck.
void Level16::afterShoot(bool fromShot) {
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    HEAD_AREA_1_ACTIVE = HEAD_AREA_2_ACTIVE = false;
    platform::trace("Shoot1");
    smokeAnimMC->stop();
    smokeAnimMC->setVisible(false);
    animationMan->stop();
    animationManMain->stop();
    animationManMain->setVisible(false);
    wakeRagdoll(*animationMan, ragdoll(), headB);
    placeCigarette();
    b2Body* head = headB->b2body().get();
    if (fromShot) {
        main::sounds::PlaySnd("headExplos", 1);
        later(kFailureDelay, &Level16::failMission);
        later(kFailureDelay, &Level16::showHint1);
        // Tells checkBillboardBody and endCheck that a failure is already scheduled.
        KILL_2 = true;
        afterRun2();
        blood2Lev16MC->gotoAndPlay(1);
        blood2Lev16MC->setVisible(true);
        blood2Lev16MC->setX(headB->x() + animationMan->x());
        blood2Lev16MC->setY(headB->y() + animationMan->y());
        holeHMC->setVisible(true);
        // Between -1 and 1: a random value of 0.75 gives 0.5, and 0.5 gives no push.
        const float push = static_cast<float>(2 * platform::math::random() - 1);
        if (head) head->ApplyLinearImpulse(b2Vec2(push, 0), head->GetWorldCenter(), true);
    } else {
        if (head) head->ApplyLinearImpulse(b2Vec2(-1, 0), head->GetWorldCenter(), true);
        // The one flag that lets endCheck complete the mission.
        BILLBOARD_KILL_1 = true;
    }
}

// A direct hit on the second man also fails the mission: the first man flees, and the hint appears
// together with the failure.
void Level16::afterShoot2() {
    if (game::Utilities::_CENSOR) cens2->setVisible(true);
    main::sounds::PlaySnd("headExplos", 1);
    platform::trace("Shoot2");
    KILL_2 = true;
    later(kFailureDelay, &Level16::failMission);
    later(kFailureDelay, &Level16::showHint1);
    afterRun();
    brokWindMC->setVisible(true);
    showAndPlay(*bloodLev16MC);
    animationManMain2->gotoAndPlay(kMan2DeathFrame);
}

// The first man's escape, reached after a miss, after the second man was shot, or from carStatic
// when the board has spared him.
void Level16::afterRun() {
    platform::trace("Run1");
    smokeAnimMC->stop();
    smokeAnimMC->setVisible(false);
    animationManMain->stop();
    animationManMain->setVisible(false);
    showAndPlay(*animationManRun);
    placeCigarette();
}

void Level16::afterRun2() {
    platform::trace("Run2");
    animationManMain2->setVisible(false);
    showAndPlay(*animationManRun2);
}

// Both men flee, either after a miss or when the board reaches sensor 2 before sensor 1.
void Level16::afterRunAll() {
    KILL_2 = true;
    later(kFailureDelay, &Level16::failMission);
    afterRun();
    afterRun2();
}

void Level16::billboardShoot(double x, double y) {
    main::sounds::PlaySnd("shotBillboard", 1);
    platform::trace("Shooooooot");
    // The first look must not come before the board starts to move: a board found asleep counts as
    // settled and loses the mission.
    later(kFirstWatch, &Level16::checkBillboardBody);
    for (const auto& effect : {spark2L16MC, particleL16MC}) {
        effect->setVisible(true);
        effect->setX(x);
        effect->setY(y);
        effect->gotoAndPlay(1);
    }
    // The leg's reference can be null by now, since beforeRemoval clears it, so it is tested
    // before its body is read.
    cutThrough(x, y, billboardLegBody ? billboardLegBody->b2body().get() : nullptr);
}

// Polls the board until Box2D puts it to sleep. Asleep with no crash and no failure pending, it
// can no longer hit anything, and the mission is lost at once.
void Level16::checkBillboardBody() {
    // An end is pending: the mission's own steps finish the level.
    if (CONTACT_CAR || KILL_2 || KILL_3) return;
    b2Body* board = billboardBoardBody ? billboardBoardBody->b2body().get() : nullptr;
    if (!board) return;  // the level's world is gone
    platform::trace(board->IsAwake() ? "true" : "false");
    if (board->IsAwake()) {
        later(kWatchEvery, &Level16::checkBillboardBody);
        return;
    }
    platform::trace("LOOSE");
    // Set before the failure, so that an endCheck still to come does not end the mission again.
    KILL_2 = true;
    failMission();
}

// Called by Box2D in the middle of a time step, when the world is locked. Flags and visibility
// change here at once; steps that touch bodies are handed over to run after the step. A contact
// without a record is ignored.
void Level16::handleContact(kit::ContactEvent& e) {
    auto* record = e.otherRecord();
    if (!record) return;
    const auto other = record->m_userData.lock();
    if (platform::as<shapes::boxDyn>(other)) {
        platform::trace("Contact");
        if (carTestaImgMC) carTestaImgMC->setVisible(false);
        if (carTestaMirImgMC) carTestaMirImgMC->setVisible(false);
        for (const auto& rect : carRects) rect->setVisible(true);
        if (!CONTACT_CAR) doOutsideTimeStep([self = Ref<Level16>(this)] { self->carCrash(); });
    } else if (platform::as<shapes::boxSens1>(other)) {
        platform::trace("Contact");
        // Raised at once, so that a later touch of sensor 2, even in the same step, no longer
        // makes the men flee.
        SENS_1 = true;
        doOutsideTimeStep([self = Ref<Level16>(this)] { self->sensorKill(); });
    } else if (platform::as<shapes::boxSens2>(other)) {
        SENS_2 = true;
        // Only a sensor 2 touch that comes before sensor 1 fails the mission, and KILL_3 keeps
        // further touches from scheduling it again.
        if (!SENS_1 && !KILL_3) {
            main::sounds::PlaySnd("billboardFall", 1);
            afterRunAll();
            KILL_3 = true;
        }
        platform::trace("You lose");
    }
}

void Level16::carCrash() {
    // Several contacts of one step each hand the crash over; it runs once.
    if (CONTACT_CAR) return;
    main::sounds::PlaySnd("carTestarossaCrash", 1);
    platform::trace("Run");
    showAndPlay(*glassBrokL16MC);
    showAndPlay(*sparkL16MC);
    // After a touch of sensor 2 the crash no longer kills the second man; the glass and the sparks
    // still play.
    if (!SENS_2) {
        if (game::Utilities::_CENSOR) cens2->setVisible(true);
        showAndPlay(*bloodLev16MC);
        main::sounds::PlaySnd("headExplos", 1);
        animationManMain2->gotoAndPlay(kMan2DeathFrame);
    }
    later(kFreezeDelay, &Level16::carStatic);
    // From here on onFrame lowers the interior, checkBillboardBody gives up its watch, and further
    // contacts start no second crash.
    CONTACT_CAR = true;
}

// Runs after the step, so a sensor 2 touch that falls in the same step still cancels the kill.
void Level16::sensorKill() {
    if (!SENS_2) afterShoot(false);
}

void Level16::carStatic() {
    main::ach::getAch("testar");
    // Static bodies do not move in Box2D, so the wreck keeps the shape it has at this moment.
    for (const auto& rect : carRects) rect->setType("Static");
    // A man whom the board has not killed runs away, and without that kill endCheck ends in
    // failure.
    if (!BILLBOARD_KILL_1) afterRun();
    later(kEndCheckDelay, &Level16::endCheck);
}

void Level16::endCheck() {
    // KILL_2 means that another path already ends the mission; KILL_4 lets this check decide only
    // once.
    if (KILL_2 || KILL_4) return;
    KILL_4 = true;
    if (BILLBOARD_KILL_1) {
        mission().levelCompleteScreen();
        // The kill is counted only if the complete screen really went through, so this test has to
        // follow the call.
        if (mission().completed() && mission().sent()) countSniperKill();
    } else {
        mission().gameOverScreen();
    }
}

void Level16::failMission() {
    // Read when the failure arrives, not when it was scheduled, so a sensor 2 touch during the
    // delay still brings up the second hint.
    if (SENS_2) showHint2();
    mission().gameOverScreen();
}

void Level16::showHint1() { txtL13MC->setVisible(true); }

void Level16::showHint2() { txtL13H2MC->setVisible(true); }

}  // namespace levels
