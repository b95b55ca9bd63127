/*
 * Settles the fate of four men with one shot. addLevelView binds each man's clips, bodies and head
 * area; onShot then tests the shot point against the head areas and books one delayed outcome,
 * kill for a hit or afterRun for a miss. An outcome schedules the mission's end, swaps the drawn
 * figures for running clips or physics bodies, and drops the case. The outcomes share the men
 * array, the case body and the dormant grounds, so the view must be bound before any of them runs.
 * Between these events the frame hooks only move the censor overlay and the two bridge layers.
 */
#include "levels/level13.h"

#include "content/requirement.h"
#include "game/utilities.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "platform/input/mouse_event.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

const platform::RegisterClass<Level13> registerLevel13("Level13");

const content::RegisterRequirement level13Needs(
    {.symbol = "Level13",
     .instances = {"__id309_",     "aimInfoAnimL13", "aimL13",        "ammIc",         "animMan1",      "animMan2",
                   "animMan3",     "animMan4",       "bloodL13MC",    "bridgeBack1MC", "bridgeBack2MC", "censMC",
                   "ground1Lev13", "ground2Lev13",   "ground3Lev13",  "groundCaseLev13", "headArea1",   "headArea2",
                   "headArea3",    "headArea4",      "killBut",       "killButOld",    "lev13TalkingMC", "reloadBut",
                   "runAnim1L13",  "runAnim2L13",    "runAnim3L13",   "runAnim4L13",   "runBut1",       "runBut2",
                   "runBut3",      "runBut4",        "shootBut1",     "shootBut2",     "shootBut3",     "shootBut4",
                   "shotHint",     "txtL13"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level13"});

// The man aimed at opens the read-out at his head marker; men 1 and 2 open it mirrored.
AimArea headMarker(int k) {
    AimArea area;
    area.path = "headArea" + std::to_string(k);
    // The lambda outlives this call, so it keeps its own copy of k. Men count from 1 and the array
    // from 0: man 3 reads MAN_ACTIVE[2].
    area.enabled = [k](const SniperLevel& level) {
        return static_cast<const Level13&>(level).MAN_ACTIVE[static_cast<std::size_t>(k - 1)];
    };
    area.enabledFirst = true;
    area.mirror = k <= 2;
    area.placement = ReadOutPlacement::AtAreaWhileRewound;
    return area;
}

SniperRecord level13Record() {
    SniperRecord r;
    r.passedCommand = "level6Passed";
    r.scope = "aimL13";
    r.hud = {.worldCreated = true, .endOfView = false, .startLevel = false};
    r.hasStartLevel = true;
    r.distanceOff = 500;
    r.windOff = 10;
    r.windDrifts = false;  // the shot only drops, and upwards
    r.dropUp = true;
    r.scopeFrame = 2;
    r.readOutHolder = "aimInfoAnimL13";
    r.readOutDurability = 0.4;
    r.readOutHideDelay = 1;
    r.readOutMirrorByFirstArea = true;
    // Pushed in the men's order, because aimed(k) asks for area k - 1.
    for (int k = 1; k <= 4; ++k) r.aimAreas.push_back(headMarker(k));
    r.failureText = "txtL13";
    return r;
}

// The head must stay last: Man::head() and the blood splash both take the back of the list built
// from these names.
const char* const kFigure[] = {"armT2", "armB2", "armT1", "armB1", "footB2", "footT2",
                               "footB1", "footT1", "foot1", "foot2", "body",  "head"};

}  // namespace

// The five static boxes: the first man's deck is solid from the start, the others' grounds and
// the case's wait dormant until a fall needs them.
Level13::Level13() : SniperLevel(level13Record()) {
    objects::configureBodyChild(*this, "ground3Lev13",
                                {{"type", "Static"}, {"active", false}, {"awake", false},
                                 {"categoryBits", "0x1111"}, {"maskBits", "0x1111"}});
    objects::configureBodyChild(*this, "ground2Lev13",
                                {{"type", "Static"}, {"active", false}, {"awake", false},
                                 {"categoryBits", "0x0111"}, {"maskBits", "0x0111"}});
    objects::configureBodyChild(*this, "ground1Lev13",
                                {{"type", "Static"}, {"active", false}, {"awake", false},
                                 {"categoryBits", "0x1111"}, {"maskBits", "0x1111"}});
    // Two bodies meet only if each one's mask shares a bit with the other's category. 0x1000 &
    // 0x0111 is 0, so a body with only the 0x1000 bit falls through ground2Lev13 but lands here;
    // 0x1000 & 0x1111 is not 0, so ground1Lev13 would stop it as well.
    objects::configureBodyChild(*this, "groundCaseLev13",
                                {{"type", "Static"}, {"active", false}, {"awake", false},
                                 {"categoryBits", "0x1000"}, {"maskBits", "0x1000"}});
    objects::configureBodyChild(*this, "__id309_", {{"type", "Static"}, {"categoryBits", "0x1111"}, {"maskBits", "0x1111"}});
}

// The flags are reset before the base class's create runs, so a level that is created again does
// not start with a man already marked as killed.
void Level13::create() {
    KILL_1 = KILL_2 = KILL_3 = KILL_4 = false;
    MAN_ACTIVE = {true, true, true, true};
    SniperLevel::create();
}

// Hands out a reference, so that kill can set the flag through it. A k outside 1 to 3 gives
// KILL_4, whereas man(k) throws when k is out of range.
bool& Level13::killed(int k) {
    switch (k) {
    case 1: return KILL_1;
    case 2: return KILL_2;
    case 3: return KILL_3;
    default: return KILL_4;
    }
}

// Binds everything that belongs to man k and hides all but his idle drawing. The running clip and
// the marker are found from the level, while the head area and the ragdoll parts are children of
// his rig, so the rig has to be found first.
void Level13::findMan(int k) {
    Man& m = man(k);
    const std::string n = std::to_string(k);
    m.rig = find<platform::MovieClip>("animMan" + n);
    m.mainAnim = m.rig->child<platform::MovieClip>("mainAnim");
    m.runAnim = find<platform::MovieClip>("runAnim" + n + "L13");
    m.runAnim->stop();
    m.runAnim->setVisible(false);
    // Hidden from the player only: onShot still tests the shot against this shape.
    m.headArea = m.rig->child<platform::Sprite>("headArea");
    m.headArea->setVisible(false);
    m.marker = find<platform::Sprite>("headArea" + n);
    m.marker->setVisible(false);
    // Emptied first, so that binding the view again does not append a second set of twelve parts.
    m.figure.clear();
    for (const char* name : kFigure) {
        auto body = m.rig->child<kit::BodyShape>(name);
        body->setVisible(false);
        m.figure.push_back(body);
    }
}

void Level13::addLevelView() {
    txtL13MC = find<platform::Sprite>("txtL13");
    txtL13MC->setVisible(false);
    shotHintMC = find<platform::Sprite>("shotHint");
    hSpeechMC = find<platform::MovieClip>("lev13TalkingMC");
    hSpeechMC->stop();
    bloodLev13MC = find<platform::MovieClip>("bloodL13MC");
    bloodLev13MC->stop();
    bloodLev13MC->setVisible(false);
    bridgeBackOneMC = find<platform::Sprite>("bridgeBack1MC");
    bridgeBackTwoMC = find<platform::Sprite>("bridgeBack2MC");
    // The starting places are stored before the scope moves; onFrame measures each shift from
    // them.
    aimX = scope->x();
    aimY = scope->y();
    bridgeBack1X = bridgeBackOneMC->x();
    bridgeBack1Y = bridgeBackOneMC->y();
    bridgeBack2X = bridgeBackTwoMC->x();
    bridgeBack2Y = bridgeBackTwoMC->y();
    // Story buttons: each plays its outcome at once, whatever was decided before.
    const std::pair<const char*, void (Level13::*)()> story[] = {
        {"shootBut1", &Level13::afterShoot}, {"runBut1", &Level13::afterRun},   {"shootBut2", &Level13::afterShoot2},
        {"runBut2", &Level13::afterRun2},    {"shootBut3", &Level13::afterShoot3}, {"runBut3", &Level13::afterRun3},
        {"shootBut4", &Level13::afterShoot4}, {"runBut4", &Level13::afterRun4}};
    for (const auto& [name, outcome] : story) {
        find<platform::Sprite>(name)->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, outcome));
    }
    for (int k = 1; k <= 4; ++k) {
        findMan(k);
        // The case is a child of the target's rig, so it can be bound only after findMan has set
        // that rig.
        if (k == kTarget) {
            caseBod = man(k).rig->child<kit::BodyShape>("caseB");
            caseBod->setVisible(false);
        }
    }
    groundCaseLev13Body = find<kit::BodyShape>("groundCaseLev13");
    ground1Lev13Body = find<kit::BodyShape>("ground1Lev13");
    ground2Lev13Body = find<kit::BodyShape>("ground2Lev13");
    ground3Lev13Body = find<kit::BodyShape>("ground3Lev13");
    // Without a title the speech starts here; otherwise it waits for onStart.
    if (!SHOW_TITLE) hSpeechMC->play();
}

void Level13::onStart() { hSpeechMC->play(); }

void Level13::onShot(const platform::Point& p) {
    platform::trace("kill");
    // RUN lets only the first shot through, whether it hits or misses. The story buttons call the
    // outcomes directly and do not pass this check.
    if (RUN) return;
    RUN = true;
    shotHintMC->setVisible(false);  // the shot is fired: the result comes over the water
    static void (Level13::*const outcomes[])() = {&Level13::afterShoot, &Level13::afterShoot2, &Level13::afterShoot3,
                                                  &Level13::afterShoot4};
    // The first head area containing the point wins, so overlapping areas go to the lower number.
    // A hit on man 3 books outcomes[2], which is afterShoot3.
    for (int k = 1; k <= 4; ++k) {
        if (!man(k).headArea->hitTestPoint(p.x, p.y, true)) continue;
        tween::TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, outcomes[k - 1]));
        return;
    }
    platform::trace("Lose");
    tween::TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, &Level13::afterRun));
}

// The head markers leave the level. A repeated outcome (a story button pressed again) finds
// them gone: removing a non-child throws, which ends that outcome after it scheduled its end.
void Level13::leaveMarkers() {
    for (int k = 1; k <= 4; ++k) removeChild(man(k).marker);
}

// Hides all four idle drawings and stops the rigs. The running clips are children of the level,
// not of a rig, so those already started play on.
void Level13::freezeEveryone() {
    for (auto& m : men) {
        m.mainAnim->setVisible(false);
        m.rig->stop();
    }
}

void Level13::wakeCase() {
    caseBod->setActive(true);
    caseBod->setAwake(true);
}

// Gives the case a small random push and spin. With random() between 0 and 1, the sideways impulse
// runs from -0.2 to 0.5 and the torque from -3 to -0.5, so the spin always has the same sign. The
// callers wake the case first.
void Level13::throwCase() {
    b2Body* body = caseBod->b2body().get();
    body->ApplyLinearImpulse(b2Vec2(static_cast<float>(platform::math::random() * 0.7 - 0.2), 0), body->GetWorldCenter(),
                             true);
    body->ApplyTorque(static_cast<float>(platform::math::random() * 2.5 - 3), true);
}

// Turns man k into a ragdoll and sends the others running. The mission's end is scheduled before
// leaveMarkers because that call can throw; moved below it, the end would be lost when an outcome
// is repeated.
void Level13::kill(int k) {
    killed(k) = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    if (k != kTarget) main::ach::incAchCnt("killCitiz");
    main::sounds::PlaySnd("headExplos", 1);
    platform::trace("Shoot" + std::to_string(k));
    if (k == kTarget) {
        mission().scheduleComplete(kEndDelay);
    } else {
        mission().scheduleFailure(kEndDelay);
    }
    leaveMarkers();
    Man& dead = man(k);
    bloodLev13MC->setVisible(true);
    bloodLev13MC->play();
    // The marker has already left the level, but the man's reference keeps it alive, so its
    // position can still be read. It gives the splash its starting place before the follower ties
    // it to the head.
    bloodLev13MC->setX(dead.marker->x());
    bloodLev13MC->setY(dead.marker->y());
    bloodOnHead_->follow(bloodLev13MC, dead.figure.back());
    for (int other = 1; other <= 4; ++other) {
        if (other == k) continue;
        man(other).runAnim->play();
        man(other).runAnim->setVisible(true);
    }
    freezeEveryone();
    // The parts are activated while still hidden and shown only after the head has had its push.
    for (auto& body : dead.figure) {
        body->setActive(true);
        body->setAwake(true);
    }
    // Each man falls onto his own ground; the case onto the target's, or onto its own.
    switch (k) {
    case 2:
        wakeCase();
        ground1Lev13Body->setActive(true);
        ground1Lev13Body->setAwake(true);
        break;
    case 3:
        ground2Lev13Body->setActive(true);
        ground2Lev13Body->setAwake(true);
        break;
    case 4:
        ground3Lev13Body->setActive(true);
        ground3Lev13Body->setAwake(true);
        break;
    default: break;
    }
    // Man 1 gets the same ground further down, so the case has its own ground after every hit
    // except one on the target, when it shares ground1Lev13. Man 1 needs no ground of his own
    // here, since his deck is active from the start.
    if (k == 3 || k == 4) {
        groundCaseLev13Body->setActive(true);
        groundCaseLev13Body->setAwake(true);
    }
    // With random() between 0 and 1, the head's sideways impulse runs from -2 to 1.3 for man 1 and
    // from -2 to 2 for the others. It acts at the head's centre of mass, so it adds no spin by
    // itself.
    const double reach = k == 1 ? 3.3 : 4;
    b2Body* head = dead.head().b2body().get();
    head->ApplyLinearImpulse(b2Vec2(static_cast<float>(platform::math::random() * reach - 2), 0), head->GetWorldCenter(),
                             true);
    for (auto& body : dead.figure) body->setVisible(true);
    // For the target the switch has already woken the case together with his ground.
    if (k != kTarget) wakeCase();
    caseBod->setVisible(true);
    if (k == 1) {
        groundCaseLev13Body->setActive(true);
        groundCaseLev13Body->setAwake(true);
    }
    throwCase();
}

// Nobody is hit: all four running clips play and no ragdoll part is activated. The case still
// drops, onto its own ground, because the target's stays dormant here.
void Level13::afterRun() {
    mission().scheduleFailure(kEndDelay);
    leaveMarkers();
    platform::trace("Run1");
    for (auto& m : men) {
        m.runAnim->play();
        m.runAnim->setVisible(true);
    }
    freezeEveryone();
    wakeCase();
    caseBod->setVisible(true);
    groundCaseLev13Body->setActive(true);
    groundCaseLev13Body->setAwake(true);
    throwCase();
}

void Level13::afterRun2() { platform::trace("Run2"); }
void Level13::afterRun3() { platform::trace("Run3"); }
void Level13::afterRun4() { platform::trace("Run4"); }

// The censor overlay stays on the killed head: the rig stands turned over, so the head's place
// in the level is the rig's origin less the head's offset in the rig.
void Level13::beforeFrame() {
    if (!cens || !cens->visible()) return;
    for (int k = 1; k <= 4; ++k) {
        // Story buttons can mark several men as killed; the overlay then stays with the lowest
        // number.
        if (!killed(k)) continue;
        const platform::Point origin = man(k).rig->localToGlobal(platform::Point());
        // Subtracted because the rig is turned over: with the origin at x 300 and the head at 20
        // in the rig, the overlay goes to 280.
        cens->setX(origin.x - man(k).head().x());
        cens->setY(origin.y - man(k).head().y());
        return;
    }
}

// The two bridge layers move against the scope: the far one by a tenth of its way from where it
// started, the near one by a quarter.
void Level13::onFrame() {
    // Start minus current place, so the sign is already reversed: a scope 100 to the right gives
    // -100, which puts the far layer 10 and the near one 25 to the left. Working from the stored
    // start each frame keeps rounding errors from adding up.
    const double aimDifX = aimX - scope->x();
    const double aimDifY = aimY - scope->y();
    bridgeBackOneMC->setX(bridgeBack1X + 0.1 * aimDifX);
    bridgeBackOneMC->setY(bridgeBack1Y + 0.1 * aimDifY);
    bridgeBackTwoMC->setX(bridgeBack2X + 0.25 * aimDifX);
    bridgeBackTwoMC->setY(bridgeBack2Y + 0.25 * aimDifY);
}

}  // namespace levels
