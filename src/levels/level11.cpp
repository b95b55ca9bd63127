/*
 * Stages the two-rider show on top of SniperLevel, which is set up by the record built here. The
 * course list feeds both the clip requirement and the constructor, and addLevelView then finds the
 * clips and hooks up the end sensor and buttons. Each update moves two hidden head areas onto the
 * riders' head bodies; a shot tested against them queues a delayed judgement, which throws the
 * rider off and schedules the result. Failures, whether from the end sensor or from hitting rider
 * 1, pass through gameOverScreen, whose flags decide whether a failure still counts.
 */
#include "levels/level11.h"

#include "content/requirement.h"
#include "facts/wind.h"
#include "game/utilities.h"
#include "levels/placed_scene.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "misc/input.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/input/mouse_event.h"
#include "shapes/primitives.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

using objects::ParameterValues;
using platform::Value;
using tween::TweenPlus;

const platform::RegisterClass<Level11> registerLevel11("Level11");

// Values for one parked car. The "awake" entry is added only to switch it off; with true the list
// says nothing about it and the body keeps its own setting.
ParameterValues parkedCar(bool awake) {
    ParameterValues values{{"categoryBits", Value("0x0011")}, {"density", Value(1000.0)}, {"maskBits", Value("0x0011")},
                           {"type", Value("Static")}};
    if (!awake) values.insert(values.begin(), {"awake", Value(false)});
    return values;
}

// The course, in the order the constructor assigns it.
std::vector<PlacedClip> course() {
    const ParameterValues box{{"categoryBits", Value("0x0011")}, {"maskBits", Value("0x0011")}, {"type", Value("Static")}};
    const ParameterValues sensor{{"isSensor", Value(true)}, {"type", Value("Static")}};
    return {
        placedBody("__id228_", parkedCar(false)),
        placedBody("__id229_", parkedCar(false)),
        placedBody("__id230_", parkedCar(true)),
        placedBody("__id231_", parkedCar(true)),
        placedBody("sensorSlow", sensor),
        placedBody("sensorStart", sensor),
        placedBody("__id232_", box),
        placedBody("__id233_", box),
        placedBody("__id234_", box),
        placedBody("__id235_", box),
        placedBody("__id236_", box),
        placedBody("__id237_", box),
        placedBody("sensorEnd",
                   {{"isSensor", Value(true)}, {"reportBeginContact", Value(true)}, {"type", Value("Static")}}),
    };
}

// The names from course() are added to the level's own clips, so a clip added to the course
// becomes required without a second edit here. course() builds its list afresh on each call, so it
// relies on no other static object being ready first.
const content::RegisterRequirement level11Needs(placedSceneRequirement(
    "Level11",
    {"censMC", "txtL11", "moto1", "moto2", "shootBut1", "shootBut2", "killBut", "reloadBut", "killButOld", "ammIc",
     "windIc", "aimL11", "aimInfoAnimL11", "headArea1Lev11", "headArea2Lev11", "bloodL11MC"},
    placedNames(course())));

SniperRecord level11Record() {
    SniperRecord r;
    r.passedCommand = "level15Passed";
    r.scope = "aimL11";
    r.windIcon = "windIc";
    // Keep this in step with kDrop, which handleKillKeyboard uses for its own test: 500 x 0.03
    // gives the 15 pixels there.
    r.distanceOff = 500;
    r.windOff = facts::wind::level11;
    r.windDrifts = false;  // the wind is shown and stored, but this shot only drops
    r.scopeFrame = 0;
    r.tickOnStep = true;
    r.tickPriority = 10;
    r.hud = {.worldCreated = false, .endOfView = true, .startLevel = true};
    r.readOutHolder = "aimInfoAnimL11";
    r.readOutDurability = 2;
    r.readOutHideDelay = 2;
    // Only rider 1's head opens the read-out; rider 2, the target, has no entry. The negative
    // offset puts the holder 5 pixels left of the area, the same distance onFrame uses.
    r.aimAreas = {{.path = "headArea1Lev11",
                   .enabled = {},
                   .mirror = true,
                   .placement = ReadOutPlacement::EveryUpdate,
                   .durability = std::nullopt,
                   .anchor = "",
                   .at = std::nullopt,
                   .xOffset = -Level11::kReadOutLeftOfArea,
                   .y = HolderAxis::Kept}};
    r.sniperKey = "";
    return r;
}

// The owners of the fixtures that fail the show at the end sensor: the bikes' wheels, rider 2's
// bike, the riders' heads, torsos and limbs.
bool failsAtTheEnd(const platform::Ref<platform::Object>& owner) {
    return platform::as<shapes::circleDyn>(owner) || platform::as<objects::carKawasaki>(owner) ||
           platform::as<shapes::circleHead>(owner) || platform::as<shapes::boxDynX>(owner);
}

}  // namespace

Level11::Level11() : SniperLevel(level11Record()) {
    scale = 30;  // what the loader gives every level; a level shown alone (--scene) gets it too
    applyPlacedClips(*this, course());
}

// The flags are cleared before the base class builds the level, so a start flag raised during the
// building is not wiped afterwards.
void Level11::create() {
    MOTO2_START = MOTO1_KILL = MOTO1_START = false;
    KILL_1 = KILL_2 = false;
    targetShotPending_ = false;
    SniperLevel::create();
}

void Level11::addLevelView() {
    txtL13MC = find<platform::Sprite>("txtL11");
    txtL13MC->setVisible(false);
    sensorSlowBody = find<kit::BodyShape>("sensorSlow");
    sensorEndBody = find<kit::BodyShape>("sensorEnd");
    listenWhileVisible(sensorEndBody.get(), kit::ContactEvent::BEGIN_CONTACT,
                       platform::listener(this, &Level11::handleContact));
    moto1Body = find<objects::carKawasakiScrollChildFake>("moto1");
    moto2Body = find<objects::carKawasakiScrollChild>("moto2");
    // The bikes point back to the level weakly because the level already holds strong references
    // to them; strong ones both ways would form a cycle that is never freed.
    moto1Body->levelParent = platform::WeakRef<platform::DisplayObjectContainer>(this);
    moto2Body->levelParent = platform::WeakRef<platform::DisplayObjectContainer>(this);
    buttonForShoot1 = find<platform::Sprite>("shootBut1");
    buttonForShoot2 = find<platform::Sprite>("shootBut2");
    buttonForShoot1->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Level11::handleShoot));
    buttonForShoot2->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &Level11::handleShoot2));
    headArea1MC = find<platform::Sprite>("headArea1Lev11");
    headArea2MC = find<platform::Sprite>("headArea2Lev11");
    // The head areas are hidden from the player but still serve as the shapes that shots are
    // tested against.
    headArea1MC->setVisible(false);
    headArea2MC->setVisible(false);
    bloodLev11MC = find<platform::MovieClip>("bloodL11MC");
    bloodLev11MC->stop();
    bloodLev11MC->setVisible(false);
    // A restart has no title card: rider 1 sets off at once.
    if (!SHOW_TITLE) MOTO1_START = true;
}

void Level11::onStart() {
    platform::trace("MOTO1_START");
    MOTO1_START = true;
}

// The head body's position is relative to the rider's assembly, so the assembly's position is
// added: a head at (12, -40) in a rider at (300, 200) puts the clip at (312, 160). Rotation and
// scale of the assembly are not taken into account.
void Level11::placeAtHead(platform::DisplayObject& clip, const objects::MotoShowBike& rider) {
    clip.setX(rider.headBody->x() + rider.x());
    clip.setY(rider.headBody->y() + rider.y());
}

void Level11::beforeFrame() {
    if (cens && cens->visible()) {
        // There is one cover clip for both riders; if both flags are set it stays with rider 1.
        if (KILL_1) placeAtHead(*cens, *moto1Body);
        else if (KILL_2) placeAtHead(*cens, *moto2Body);
    }
    // The keys are read before the head areas move, so a keyboard shot is tested against the
    // places set at the previous update.
    if (misc::Input::kp({"W", "UP"})) handleKillKeyboard();
    placeAtHead(*headArea1MC, *moto1Body);
    placeAtHead(*headArea2MC, *moto2Body);
}

void Level11::onFrame() {
    // The record places the holder beside rider 1's head while he is aimed at; it stays beside
    // him off target too. Its height is the layout's.
    readOut->setX(headArea1MC->x() - kReadOutLeftOfArea);
}

// RUN lets one hit per show be judged. Rider 1's area is tested first, so a point inside both
// areas counts against him. A miss leaves RUN alone and schedules no result.
void Level11::onShot(const platform::Point& p) {
    platform::trace("kill");
    if (headArea1MC->hitTestPoint(p.x, p.y, true)) {
        if (!RUN) {
            RUN = true;
            TweenPlus::delayedCall(kJudgeDelay, tween::callback(this, &Level11::afterShoot));
        }
    } else if (headArea2MC->hitTestPoint(p.x, p.y, true)) {
        if (!RUN) {
            RUN = true;
            // Raised at the moment of the hit, not when it is judged, so that rider 2 touching the
            // end sensor within the next half second cannot fail a show already won.
            targetShotPending_ = true;
            TweenPlus::delayedCall(kJudgeDelay, tween::callback(this, &Level11::afterShoot2));
        }
    } else {
        platform::trace("Lose");
    }
}

void Level11::showBloodAt(const objects::MotoShowBike& rider) {
    bloodOnHead_->burstAt(bloodLev11MC, rider.headBody);
    rider.headHole->setVisible(true);
}

// Runs 0.5 s after the hit. MOTO1_KILL must be set before gameOverScreen runs, as it selects the
// failure text; that call comes 3 s later, 3.5 s after the shot.
void Level11::afterShoot() {
    KILL_1 = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::sounds::PlaySnd("headExplos", 1);
    MOTO1_KILL = true;
    moto1Body->kill();
    showBloodAt(*moto1Body);
    TweenPlus::delayedCall(kFailDelay, tween::callback(this, &Level11::gameOverScreen));
}

// Ends the pending state; from here gameOverScreen looks at the bike's own MOTO2_KILL to turn
// failures away. Completion follows 5.5 s after the shot: 0.5 s to judge plus 5 s.
void Level11::afterShoot2() {
    targetShotPending_ = false;
    KILL_2 = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::sounds::PlaySnd("headExplos", 1);
    main::ach::getAch("xgames");
    moto2Body->kill();
    showBloodAt(*moto2Body);
    // A failure already sent (the end sensor before the shot) keeps the show failed.
    mission().scheduleComplete(kCompleteDelay);
}

void Level11::activateBody() { objects::activateMotoBodies(*moto2Body); }

void Level11::gameOverScreen() {
    // The target thrown off, the show already failed, or a hit on the target still being judged.
    if (moto2Body->MOTO2_KILL || GAME_OVER || targetShotPending_) return;
    // The text explains a hit on the wrong rider, so it stays hidden when the target simply got
    // through. GAME_OVER is set before the result is sent, and later contacts or a delayed call
    // then return early.
    if (MOTO1_KILL) txtL13MC->setVisible(true);
    GAME_OVER = true;
    mission().gameOverScreen();
}

// A fixture may carry no record, and its owner is held weakly, so both are looked up afresh for
// each contact. Several parts of a bike can touch the sensor in turn; the first accepted failure
// makes the rest harmless.
void Level11::handleContact(kit::ContactEvent& event) {
    kit::FixtureRecord* record = event.otherRecord();
    if (record && failsAtTheEnd(record->m_userData.lock())) gameOverScreen();
}

// The keyboard shot acts at once, without the judging delay. It adds the drop itself: a cross-hair
// at y = 200 is tested at y = 215.
void Level11::handleKillKeyboard() {
    ammIcMC->gotoAndStop(2);
    scope->gotoAndPlay("shoot");
    platform::trace("kill");
    const double x = scope->x();
    const double y = scope->y() + kDrop;
    if (headArea1MC->hitTestPoint(x, y, true)) {
        MOTO1_KILL = true;
        moto1Body->kill();
        showBloodAt(*moto1Body);
    } else if (headArea2MC->hitTestPoint(x, y, true)) {
        moto2Body->kill();
        showBloodAt(*moto2Body);
    } else {
        platform::trace("Lose");
    }
}

void Level11::handleShoot(platform::Event&) {
    platform::trace("Shoot");
    moto1Body->kill();
}

void Level11::handleShoot2(platform::Event&) {
    platform::trace("Shoot");
    moto2Body->kill();
}

}  // namespace levels
