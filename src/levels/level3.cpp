/*
 * Runs a sniper mission with two targets, a man and a woman, that is won only by hitting both
 * heads with one shot. onShot tests both head areas, locks out later shots and, after a delay,
 * calls the judge for the result. Each judge either swaps drawn figures for physics bodies in the
 * same pose or sets the survivors running, then the mission ends in completion or failure. Each
 * person has two body sets, one for standing alone and one for the kiss, and KILL_2 marks a shot
 * as judged.
 */
#include "levels/level3.h"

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

const platform::RegisterClass<Level3> registerLevel3("Level3");

const char* const kStoryButtons[] = {"shootBut1", "runBut1", "runBut2", "shootBut3", "shootBut4"};

const content::RegisterRequirement level3Needs({.symbol = "Level3",
                                                .instances = {"censMC", "txtL3", "aimL3", "aimInfoAnimL3", "ammIc",
                                                              "windIc", "bloodL3MC", "animMan1", "animWoman2",
                                                              "shootBut1", "runBut1", "shootBut2", "runBut2",
                                                              "shootBut3", "shootBut4", "reloadBut", "__id36_"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "Level3"});

// The head must stay first in both lists: the blood, the overlay and the push take front() of a
// set as the head.
const char* const kWomanParts[] = {"head", "body", "armB1", "armT1", "armB2", "armT2",
                                   "hip",  "footT1", "footB1", "footT2", "footB2"};
const char* const kManParts[] = {"head", "bodyT", "bodyB", "armB1", "armT1", "armB2", "armT2",
                                 "footT1", "footB1", "footT2", "footB2", "foot1", "foot2"};

// The read-out over a head shows from the person's drawing frame 51 on, until a shot is judged.
bool readOutOver(const SniperLevel& level, bool man) {
    const auto& self = static_cast<const Level3&>(level);
    const auto& drawing = man ? self.animationManMain : self.animationWomanMain;
    // The drawing may still be unbound when this is asked, hence the null test before its frame is
    // read.
    return !self.KILL_2 && drawing && drawing->currentFrame() >= Level3::kReadOutFrame;
}

// The area paths below name the same headArea clips that onShot tests, so the read-out and the hit
// test agree about where a head is.
SniperRecord level3Record() {
    SniperRecord r;
    r.passedCommand = "level12Passed";
    r.scope = "aimL3";
    r.killButton = "shootBut2";
    r.windIcon = "windIc";
    r.distanceOff = 1526;
    r.windOff = facts::wind::level3;
    r.scopeFrame = 0;
    r.readOutHolder = "aimInfoAnimL3";
    r.readOutDurability = 1;
    r.readOutSetsOnAim = false;
    r.readOutMirrorByFirstArea = true;
    r.aimAreas = {
        {.path = "animMan1.headArea",
         .enabled = [](const SniperLevel& level) { return readOutOver(level, true); },
         .mirror = true,
         .placement = ReadOutPlacement::AtAreaWhileRewound,
         .durability = std::nullopt},
        {.path = "animWoman2.headArea",
         .enabled = [](const SniperLevel& level) { return readOutOver(level, false); },
         .mirror = false,
         .placement = ReadOutPlacement::AtAreaWhileRewound,
         .durability = std::nullopt},
    };
    r.failureText = "txtL3";
    r.sniperKey = "lev3";
    return r;
}

std::vector<platform::Ref<kit::BodyShape>> findSet(platform::MovieClip& rig, const char* const* names, std::size_t count,
                                                   const std::string& suffix) {
    std::vector<platform::Ref<kit::BodyShape>> set;
    // Each part name is joined with the set's suffix, so "head" with "BefKiss" finds
    // "headBefKiss". The order of the names is kept in the set.
    for (std::size_t i = 0; i < count; ++i) set.push_back(rig.child<kit::BodyShape>(names[i] + suffix));
    // The bodies stay hidden until a kill, as the drawn animation stands for the person until
    // then.
    for (auto& body : set) body->setVisible(false);
    return set;
}

void show(const std::vector<platform::Ref<kit::BodyShape>>& set) {
    for (const auto& body : set) body->setVisible(true);
}

void wake(const std::vector<platform::Ref<kit::BodyShape>>& set) {
    for (const auto& body : set) {
        body->setActive(true);
        body->setAwake(true);
    }
}

void pushSideways(const platform::Ref<kit::BodyShape>& head, double impulse) {
    // A head without a physics body is skipped. The impulse acts at the centre of mass, so it
    // moves the head sideways without adding spin, and its sign picks the side.
    if (b2Body* body = head->b2body().get()) {
        body->ApplyLinearImpulse(b2Vec2(static_cast<float>(impulse), 0), body->GetWorldCenter(), true);
    }
}

}  // namespace

Level3::Level3() : SniperLevel(level3Record()) {
    objects::configureBodyChild(*this, "__id36_", {{"categoryBits", "0x1111"}, {"maskBits", "0x1111"}, {"type", "Static"}});
}

void Level3::create() {
    KILL_2 = KILL_1_CENS = false;
    SniperLevel::create();
}

void Level3::addLevelView() {
    if (auto text = find<platform::DisplayObject>("txtL3")) text->setVisible(false);
    bloodLev3MC = find<platform::MovieClip>("bloodL3MC");
    bloodLev3MC->stop();
    bloodLev3MC->setVisible(false);
    animationMan = find<platform::MovieClip>("animMan1");
    animationManRun = animationMan->child<platform::MovieClip>("runAnim");
    animationManMain = animationMan->child<platform::MovieClip>("mainAnim");
    headAreaMC = animationMan->child<platform::Sprite>("headArea");
    animationWoman = find<platform::MovieClip>("animWoman2");
    animationWomanRun = animationWoman->child<platform::MovieClip>("runAnim");
    animationWomanMain = animationWoman->child<platform::MovieClip>("mainAnim");
    headAreaMC2 = animationWoman->child<platform::Sprite>("headArea");
    for (auto* run : {animationManRun.get(), animationWomanRun.get()}) {
        run->stop();
        run->setVisible(false);
    }
    headAreaMC->setVisible(false);
    headAreaMC2->setVisible(false);
    // The suffixes are crossed between the two people. The woman's plain names are her kiss set
    // and "BefKiss" her standing one, while for the man the plain names are the standing set. The
    // takeDrawnPose calls must use the same suffix as the set they fill.
    womanKiss = findSet(*animationWoman, kWomanParts, std::size(kWomanParts), "");
    womanAlone = findSet(*animationWoman, kWomanParts, std::size(kWomanParts), "BefKiss");
    manAlone = findSet(*animationMan, kManParts, std::size(kManParts), "");
    manKiss = findSet(*animationMan, kManParts, std::size(kManParts), "BefKiss");
    const std::pair<const char*, void (Level3::*)(platform::Event&)> buttons[] = {
        {"shootBut1", &Level3::handleShoot1}, {"runBut1", &Level3::handleRun1}, {"runBut2", &Level3::handleRun2},
        {"shootBut3", &Level3::handleShoot3}, {"shootBut4", &Level3::handleShoot4}};
    for (const auto& [name, handler] : buttons) {
        find<platform::Sprite>(name)->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, handler));
    }
    // Behind the title both rigs and their drawings are held still; onStart sets all four going
    // together.
    if (SHOW_TITLE) {
        animationMan->stop();
        animationManMain->stop();
        animationWoman->stop();
        animationWomanMain->stop();
    }
}

void Level3::onStart() {
    animationMan->play();
    animationManMain->play();
    animationWoman->play();
    animationWomanMain->play();
}

void Level3::beforeFrame() {
    // The overlay follows the killed head, shown or not.
    if (KILL_1_CENS) {
        // The position is taken again before each frame because the head is a moving body after
        // the kill, and the overlay has to stay on it.
        placeAtHead(*cens, manAlone.front(), *animationMan);
    } else if (KILL_2_CENS) {
        placeAtHead(*cens, womanAlone.front(), *animationWoman);
    } else if (KILL_3_CENS) {
        placeAtHead(*cens, manKiss.front(), *animationMan);
    }
}

void Level3::onShot(const platform::Point& p) {
    const bool onMan = headAreaMC->hitTestPoint(p.x, p.y, true);
    const bool onWoman = headAreaMC2->hitTestPoint(p.x, p.y, true);
    if (RUN) return;  // a shot already judged: later ones change nothing
    // Set at once and not when the shot is judged, otherwise a second shot during kJudgeDelay
    // would schedule a second outcome.
    RUN = true;
    // A miss is the default: both people run away.
    void (Level3::*judge)() = &Level3::afterRunAll;
    // The double hit has to be tested first, since the test for the man alone would also accept
    // it.
    if (onMan && onWoman) {
        judge = &Level3::afterShoot3;
    } else if (onMan) {
        judge = &Level3::handleShootMain;
    } else if (onWoman) {
        judge = &Level3::handleShootMainTwo;
    }
    // Whose head was hit is settled now, but the judge reads the rig's frame only after the delay,
    // so the frame ranges apply to that later moment.
    TweenPlus::delayedCall(kJudgeDelay, tween::callback(this, judge));
}

void Level3::handleShootMain() {
    KILL_2 = true;
    // Killing only one of the two fails the mission, whichever branch follows.
    mission().scheduleFailure(kEndDelay);
    const int frame = animationMan->currentFrame();
    // Only within these frames does the hit bring the man down, using his standing set. At other
    // frames both people run, even though his head area was hit.
    if (frame >= kManStandsFrom && frame <= kManStandsTo) {
        afterShoot();
    } else if (frame >= kManRunsFirstFrom) {
        afterRun();
        afterRun2();
    } else {
        afterRun2();
        afterRun();
    }
}

void Level3::handleShootMainTwo() {
    KILL_2 = true;
    mission().scheduleFailure(kEndDelay);
    // The woman's own rig and limits decide here, independent of the man's frame.
    const int frame = animationWoman->currentFrame();
    if (frame >= kWomanStandsFrom && frame <= kWomanStandsTo) {
        afterShoot2();
    } else {
        afterRun();
        afterRun2();
    }
}

// Used when neither head was hit: nobody falls, both run and the mission fails.
void Level3::afterRunAll() {
    KILL_2 = true;
    mission().scheduleFailure(kEndDelay);
    afterRun();
    afterRun2();
}

void Level3::placeAtHead(platform::DisplayObject& clip, const platform::Ref<kit::BodyShape>& head,
                         const platform::MovieClip& rig) {
    // The head's position is relative to its rig, so the rig's offset is added: a head at 12 in a
    // rig at 300 gives 312. This holds only for a rig that is neither scaled nor rotated.
    clip.setX(head->x() + rig.x());
    clip.setY(head->y() + rig.y());
}

void Level3::stopFigure(platform::MovieClip& rig, platform::MovieClip& drawing) {
    drawing.setVisible(false);
    rig.stop();
}

void Level3::afterShoot() {
    KILL_1_CENS = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::sounds::PlaySnd("headExplos", 1);
    bloodLev3MC->setVisible(true);
    bloodLev3MC->play();
    // The blood is placed once, where the head was hit, while beforeFrame keeps moving the
    // overlay.
    placeAtHead(*bloodLev3MC, manAlone.front(), *animationMan);
    // The bodies take the drawn pose before they are shown and woken, so the fall starts from
    // where the drawing stood.
    takeDrawnPose(manAlone, *animationManMain);
    stopFigure(*animationMan, *animationManMain);
    stopFigure(*animationWoman, *animationWomanMain);
    // The survivor's standing drawing was just hidden, and the running clip takes its place.
    animationWomanRun->setVisible(true);
    animationWomanRun->play();
    show(manAlone);
    wake(manAlone);
    // The push lies between -6 and 6, so either side is possible: a random value of 0.25 gives -3.
    pushSideways(manAlone.front(), platform::math::random() * 12 - 6);
}

void Level3::afterShoot2() {
    KILL_2_CENS = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::sounds::PlaySnd("headExplos", 1);
    main::ach::getAch("misog");
    bloodLev3MC->setVisible(true);
    bloodLev3MC->play();
    placeAtHead(*bloodLev3MC, womanAlone.front(), *animationWoman);
    // "BefKiss" matches the suffix with which womanAlone was collected.
    takeDrawnPose(womanAlone, *animationWomanMain, "BefKiss");
    stopFigure(*animationWoman, *animationWomanMain);
    stopFigure(*animationMan, *animationManMain);
    animationManRun->setVisible(true);
    animationManRun->play();
    show(womanAlone);
    wake(womanAlone);
    pushSideways(womanAlone.front(), platform::math::random() * 14 - 7);
}

// The only outcome that completes the mission and counts a kill. It sets KILL_2 itself because
// onShot and the story button call it directly, without a handler in between.
void Level3::afterShoot3() {
    KILL_3_CENS = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    countSniperKill();
    main::sounds::PlaySnd("headExplos", 1);
    KILL_2 = true;
    mission().scheduleComplete(kEndDelay);
    bloodLev3MC->setVisible(true);
    bloodLev3MC->play();
    placeAtHead(*bloodLev3MC, manKiss.front(), *animationMan);
    takeDrawnPose(manKiss, *animationManMain, "BefKiss");
    takeDrawnPose(womanKiss, *animationWomanMain);
    stopFigure(*animationMan, *animationManMain);
    stopFigure(*animationWoman, *animationWomanMain);
    show(manKiss);
    show(womanKiss);
    // Both sets are posed and shown before either is woken, so neither body falls ahead of the
    // other's set-up.
    wake(womanKiss);
    wake(manKiss);
    // One push for both heads: they fall the same way.
    const double impulse = platform::math::random() * 14 - 7;
    pushSideways(womanKiss.front(), impulse);
    pushSideways(manKiss.front(), impulse);
}

// Affects the man only; afterRun2 does the same for the woman. They touch separate clips, so the
// order in which callers use them does not change the result.
void Level3::afterRun() {
    animationMan->stop();
    animationManMain->setVisible(false);
    animationManRun->setVisible(true);
    animationManRun->play();
}

void Level3::afterRun2() {
    animationWoman->stop();
    animationWomanMain->setVisible(false);
    animationWomanRun->setVisible(true);
    animationWomanRun->play();
}

// The story buttons go straight to an outcome, past onShot and its RUN lock. The numbers do not
// match the methods: shootBut1 plays the double kill, shootBut3 the woman's, shootBut4 the man's.
void Level3::handleShoot1(platform::Event&) { afterShoot3(); }
void Level3::handleShoot3(platform::Event&) { afterShoot2(); }
void Level3::handleShoot4(platform::Event&) { afterShoot(); }
// Crossed as well: runBut1 sends the woman running and runBut2 the man.
void Level3::handleRun1(platform::Event&) { afterRun2(); }
void Level3::handleRun2(platform::Event&) { afterRun(); }

}  // namespace levels
