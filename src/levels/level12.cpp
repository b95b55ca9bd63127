/*
 * Runs a sniper scene with four bikers, one of them the target, who can be made to ring by phone.
 * Each biker exists as a played drawing in his rig, as a set of physics bodies and as a separate
 * ride-away clip, and an outcome swaps one for another. A shot is matched to a head area and
 * queues a single delayed outcome: the hit biker changes to physics bodies while the others ride
 * off, or after a miss all four ride off. From then on beforeFrame keeps the hit biker's overlay
 * and the cover clip on his moving bodies.
 */
#include "levels/level12.h"

#include <box2d/b2_body.h>

#include "content/requirement.h"
#include "facts/wind.h"
#include "game/utilities.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

using platform::MouseEvent;
using platform::MovieClip;
using tween::TweenPlus;

const platform::RegisterClass<Level12> registerLevel12("Level12");

// addLevelView builds some of these names from a number, such as "animMan" + "3" and
// "runAnim3L12", so a search for the full name will not find that use. Renaming a clip means
// changing both places.
const content::RegisterRequirement level12Needs(
    {.symbol = "Level12",
     .instances = {"censMC", "phoneFallL12", "phoneL12", "cellphoneAnimMC", "phoneBut", "papPhoneNumbMCAnim", "aimL12",
                   "ammIc", "windIc", "aimInfoAnimL12", "bloodL12MC", "bikersFrontBack", "shootBut1", "runBut1",
                   "shootBut2", "runBut2", "shootBut3", "runBut3", "shootBut4", "runBut4", "callBut", "killBut",
                   "reloadBut", "moto1Front", "moto3Front", "moto4Front", "moto2Back", "animMan1", "animMan2",
                   "animMan3", "animMan4", "runAnim1L12", "runAnim2L12", "runAnim3L12", "runAnim4L12", "__id240_"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "Level12"});

// The overlay of each biker: drawn in front of bikers 1, 3 and 4, behind biker 2.
const char* const kOverlays[] = {"moto1Front", "moto2Back", "moto3Front", "moto4Front"};
// The diagnostic line of each hit biker, written at every update while his overlays follow him.
const char* const kActiveLines[] = {"MAN_ACTIVE1", "MAN_ACTIVE2", "MAN_ACTIVE3", "MAN_ACTIVE4"};
// A biker's bodies in the order they are woken and shown.
const char* const kBodies[] = {"armT2", "armB2", "armT1", "armB1", "footB2", "footT2", "footB1",
                               "footT1", "foot1", "foot2", "body",  "head",  "moto1Bod"};

// The read-out opens over a head until a shot has been decided.
bool beforeOutcome(const SniperLevel& level) { return !static_cast<const Level12&>(level).KILL_2; }

SniperRecord level12Record() {
    SniperRecord r;
    r.passedCommand = "level13Passed";
    r.scope = "aimL12";
    r.windIcon = "windIc";
    r.distanceOff = 100;
    r.windOff = facts::wind::level12;
    r.scopeFrame = 0;
    r.hud = HudMoments{.worldCreated = false, .endOfView = true, .startLevel = false};
    r.hasStartLevel = false;
    r.readOutHolder = "aimInfoAnimL12";
    r.readOutDurability = 0.4;
    r.readOutHideDelay = 1;
    r.readOutMirrorByFirstArea = true;
    // Clip names count from 1 while the bikers array counts from 0: k = 3 gives
    // "animMan3.headArea", which belongs to bikers[2].
    for (int k = 1; k <= 4; ++k) {
        AimArea area;
        area.path = "animMan" + std::to_string(k) + ".headArea";
        area.enabled = beforeOutcome;
        area.enabledFirst = true;
        area.mirror = false;
        area.placement = ReadOutPlacement::AtAreaWhileRewound;
        r.aimAreas.push_back(area);
    }
    r.movedRightOn1136 = {"phoneBut"};
    r.scopeUnder = "papPhoneNumbMCAnim";  // the note, the phone in hand and its button
    r.sniperKey = "lev12";
    return r;
}

}  // namespace

Level12::Level12() : SniperLevel(level12Record()) {
    phoneNumber = kPhoneNumber;
    // The ground meets every filter group of the rigs.
    objects::configureBodyChild(*this, "__id240_",
                                {{"categoryBits", "0x1111"}, {"maskBits", "0x1111"}, {"type", "Static"}});
}

// Cleared ahead of the base class's work, so the read-out is open again and no overlay follows a
// body from an earlier run.
void Level12::create() {
    KILL_2 = false;
    MAN_ACTIVE.fill(false);
    SniperLevel::create();
}

void Level12::addLevelView() {
    phoneFallL12MC = find<MovieClip>("phoneFallL12");
    phoneFallL12MC->setVisible(false);
    phoneFallL12MC->stop();
    cellphoneMC = find<panels::cellphone>("phoneL12");
    phone.attach(*this);
    cellphoneMCAnim = find<MovieClip>("cellphoneAnimMC");
    cellphoneMCAnim->stop();
    buttonForPhone = find<MovieClip>("phoneBut");
    paperPhoneMCAnim = find<MovieClip>("papPhoneNumbMCAnim");
    paperPhoneMCAnim->stop();
    paperPhoneMC = paperPhoneMCAnim->child<MovieClip>("papPhoneNumbMC");
    paperPhoneMC->gotoAndStop(kNotePage);
    bloodLev12MC = find<MovieClip>("bloodL12MC");
    bloodLev12MC->stop();
    bloodLev12MC->setVisible(false);
    bikersFrontBackMC = find<MovieClip>("bikersFrontBack");
    bikersFrontBackMC->setVisible(false);
    bikersFrontBackMC->stop();

    // The overlay table is indexed like the bikers: k = 1 pairs "moto2Back" with "animMan2".
    // Reordering kOverlays would attach an overlay to the wrong rig.
    for (int k = 0; k < 4; ++k) {
        Biker& biker = bikers[static_cast<std::size_t>(k)];
        const std::string n = std::to_string(k + 1);
        biker.overlay = find<platform::Sprite>(kOverlays[k]);
        biker.rig = find<MovieClip>("animMan" + n);
        biker.headArea = biker.rig->child<platform::Sprite>("headArea");
        // Hidden from view, yet still the shape onShot tests and the place where the blood first
        // appears.
        biker.headArea->setVisible(false);
    }
    for (auto& biker : bikers) biker.drawing = biker.rig->child<MovieClip>("mainAnim");
    for (int k = 0; k < 4; ++k) {
        Biker& biker = bikers[static_cast<std::size_t>(k)];
        biker.ride = find<MovieClip>("runAnim" + std::to_string(k + 1) + "L12");
        biker.ride->stop();
        biker.ride->setVisible(false);
    }
    for (auto& biker : bikers) {
        for (std::size_t i = 0; i < biker.bodies.size(); ++i) biker.bodies[i] = biker.rig->child<kit::BodyShape>(kBodies[i]);
        // The loop stops one short, so the last body, the motorbike, stays visible while the rider
        // himself is shown by the drawing. The hidden ones are revealed when the biker is hit.
        for (std::size_t i = 0; i + 1 < biker.bodies.size(); ++i) biker.bodies[i]->setVisible(false);
    }

    // Story buttons: the shoot buttons decide at once; run buttons 3 and 4 are not wired.
    using Handler = void (Level12::*)(MouseEvent&);
    const std::pair<const char*, Handler> buttons[] = {
        {"shootBut1", &Level12::handleShoot1}, {"runBut1", &Level12::handleRun1}, {"shootBut2", &Level12::handleShoot2},
        {"runBut2", &Level12::handleRun2},     {"shootBut3", &Level12::handleShoot3},
        {"shootBut4", &Level12::handleShoot4}, {"callBut", &Level12::handleCall},
    };
    for (const auto& [name, handler] : buttons)
        find<platform::Sprite>(name)->addEventListener(MouseEvent::CLICK, platform::listener(this, handler));
    buttonForPhone->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level12::handlePhone));
}

void Level12::beforeFrame() {
    phone.step();
    // A hit biker's overlays follow his bodies, in the order 1, 3, 4, 2.
    for (int k : {0, 2, 3, 1}) {
        if (!MAN_ACTIVE[static_cast<std::size_t>(k)]) continue;
        const Biker& biker = bikers[static_cast<std::size_t>(k)];
        platform::trace(kActiveLines[k]);
        // Body positions are relative to the rig while the overlay sits on the level, hence the
        // added rig position. The rotation is copied as it is, without the rig's own.
        biker.overlay->setX(biker.moto()->x() + biker.rig->x());
        biker.overlay->setY(biker.moto()->y() + biker.rig->y());
        biker.overlay->setRotation(biker.moto()->rotation());
        cens->setX(biker.head()->x() + biker.rig->x());
        cens->setY(biker.head()->y() + biker.rig->y());
    }
}

void Level12::onShot(const platform::Point& p) {
    using Outcome = void (Level12::*)();
    // Entry k must belong to bikers[k]: a hit on index 2 queues afterShoot3.
    const Outcome outcomes[] = {&Level12::afterShoot1, &Level12::afterShoot2, &Level12::afterShoot3, &Level12::afterShoot4};
    for (std::size_t k = 0; k < bikers.size(); ++k) {
        if (!bikers[k].headArea->hitTestPoint(p.x, p.y, true)) continue;
        if (!RUN) {
            RUN = true;
            TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, outcomes[k]));
        }
        // Returns even when RUN is already set, so a second hit on a head is not taken for a miss
        // by the code below.
        return;
    }
    // A miss is a result too: it uses up RUN, and the bikers flee after the same delay as for a
    // hit.
    if (!RUN) {
        RUN = true;
        TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, &Level12::afterRunAll));
    }
}

// Turns a place inside a rig into one on the level by shifting alone: (10, -30) in a rig at (200,
// 150) becomes (210, 120). A scaled or turned rig would need more than this.
platform::Point Level12::onLevel(const platform::DisplayObject& clip, const MovieClip& rig) const {
    return platform::Point(clip.x() + rig.x(), clip.y() + rig.y());
}

void Level12::stopEveryRider() {
    for (auto& biker : bikers) {
        biker.drawing->setVisible(false);
        biker.rig->stop();
    }
}

// Takes the biker's number from 1 to 4 and ignores anything else; number 3 becomes index 2. The
// target gives a completed mission, the other bikers a failed one, both after kEndDelay.
void Level12::afterShoot(int number) {
    if (number < 1 || number > static_cast<int>(bikers.size())) return;
    const std::size_t hit = static_cast<std::size_t>(number - 1);
    Biker& biker = bikers[hit];
    const bool target = number == kTarget;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::sounds::PlaySnd("motoLeaves", 1);
    if (target) countSniperKill();
    else main::ach::incAchCnt("killCitiz");
    // Set whichever biker was hit, despite its number: beforeOutcome reads it to stop the read-out
    // opening over a head.
    KILL_2 = true;
    MAN_ACTIVE[hit] = true;
    // Only the first result reaches the shell: a later outcome (a story button) schedules none.
    if (target) mission().scheduleComplete(kEndDelay);
    else mission().scheduleFailure(kEndDelay);
    platform::trace("Shoot" + std::to_string(number));
    main::sounds::PlaySnd("headExplos", 1);
    if (target) {
        const int frame = biker.drawing->currentFrame();
        // The falling phone appears only if the drawing was on a frame where he holds it; both end
        // frames count.
        if (frame >= kPhoneInHandFrom && frame <= kPhoneInHandTo) {
            phoneFallL12MC->setVisible(true);
            phoneFallL12MC->play();
        }
    }
    bloodLev12MC->setVisible(true);
    bloodLev12MC->play();
    // The blood starts at the head area, then follows the head body, since the drawing and its
    // area no longer show where the head goes once physics takes over.
    const platform::Point at = onLevel(*biker.headArea, *biker.rig);
    bloodLev12MC->setX(at.x);
    bloodLev12MC->setY(at.y);
    bloodOnHead_->follow(bloodLev12MC, biker.head());
    // The hit biker keeps his overlay because beforeFrame now moves it with his motorbike; the
    // others' would be left hanging where they were.
    for (std::size_t k = 0; k < bikers.size(); ++k)
        if (k != hit) bikers[k].overlay->setVisible(false);
    stopEveryRider();
    for (std::size_t k = 0; k < bikers.size(); ++k) {
        if (k == hit) continue;
        bikers[k].ride->play();
        bikers[k].ride->setVisible(true);
    }
    // The bodies are switched on and woken before any is shown, and before the push below, as
    // Box2D does not move an inactive body.
    for (const auto& body : biker.bodies) {
        body->setActive(true);
        body->setAwake(true);
    }
    for (const auto& body : biker.bodies) body->setVisible(true);
    if (b2Body* head = biker.head()->b2body().get()) {
        // A random sideways push of -4 up to 4: a random value of 0.25 gives -2, to the left, and
        // 0.75 gives 2, to the right. Applied at the centre of mass, it adds no spin of its own.
        const double push = platform::math::random() * 8 - 4;
        head->ApplyLinearImpulse(b2Vec2(static_cast<float>(push), 0), head->GetWorldCenter(), true);
    }
    // These motorbikes have been visible since addLevelView, so without this each would remain
    // standing beside its own ride-away clip.
    for (std::size_t k = 0; k < bikers.size(); ++k)
        if (k != hit) bikers[k].moto()->setVisible(false);
    bikersFrontBackMC->setVisible(true);
    bikersFrontBackMC->play();
}

// The outcome of a miss. KILL_2 is set though nobody was hit, to close the read-out; MAN_ACTIVE is
// left alone, so no overlay starts following a body.
void Level12::afterRunAll() {
    main::sounds::PlaySnd("motoLeaves", 1);
    KILL_2 = true;
    mission().scheduleFailure(kEndDelay);
    platform::trace("Lose");
    for (auto& biker : bikers) biker.overlay->setVisible(false);
    for (auto& biker : bikers) biker.moto()->setVisible(false);
    stopEveryRider();
    for (auto& biker : bikers) {
        biker.ride->play();
        biker.ride->setVisible(true);
    }
    bikersFrontBackMC->setVisible(true);
    bikersFrontBackMC->play();
}

// kTarget counts from 1, hence the subtraction. The rig and the drawing have separate timelines,
// so both are sent to "Ring"; moving one alone would leave the head area, a child of the rig, out
// of step with the picture.
void Level12::afterCall() {
    const Biker& target = bikers[kTarget - 1];
    target.rig->gotoAndPlay("Ring");
    target.drawing->gotoAndPlay("Ring");
}

void Level12::handleRun1(MouseEvent&) { platform::trace("Run1"); }
void Level12::handleRun2(MouseEvent&) { platform::trace("Run2"); }

void Level12::handlePhone(MouseEvent&) { phone.tap(); }

}  // namespace levels
