/*
 * Runs a level in stages: light switch, curtain, mobile phone, home phone, then the rifle and
 * three men, of whom only the first may be shot. Clicks set flags and start clips, and phoneSteps
 * polls the flags and clip frames on each frame to unlock the next stage. endPhoneChain removes
 * the phone clips and uncovers the aim button, whose click starts man 1's timeline. From then on
 * his current frame works as the clock that decides what a hit, a miss or waiting too long leads
 * to. RUN marks the result as settled, and the checkpoint flag kept in the game object lets a new
 * level begin at the home phone.
 */
#include "levels/level20.h"

#include <box2d/b2_body.h>

#include "content/requirement.h"
#include "facts/level20.h"
#include "facts/wind.h"
#include "game/physics_game.h"
#include "game/utilities.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "misc/util.h"
#include "objects/placed_parameters.h"
#include "panels/verlet_props.h"
#include "platform/core/class_registry.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "platform/input/mouse_event.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

namespace {

using platform::Ref;
using tween::TweenPlus;

const platform::RegisterClass<Level20> registerLevel20("Level20");

// The placed static boxes in the order their parameter sets are applied, with their filters:
// "0x0011" boxes stop every body of the rigs, the default ones only the first filter group.
struct StaticBox {
    const char* name;
    // Box2D normally lets two shapes collide only if each one's category shares a bit with the
    // other's mask. 0x0011 is 0x0001 plus 0x0010, so those boxes belong to two categories.
    const char* categoryBits;
    const char* maskBits;
};
constexpr StaticBox kStaticBoxes[] = {
    {"__id330_", "0x0001", "0xFFFF"}, {"__id331_", "0x0011", "0x0011"}, {"__id332_", "0x0001", "0xFFFF"},
    {"__id333_", "0x0001", "0xFFFF"}, {"__id334_", "0x0011", "0x0011"}, {"__id335_", "0x0011", "0x0011"},
    {"__id336_", "0x0011", "0x0011"},
};

// The head has to stay first in both lists: findMen takes front() as the body that is pushed and
// that the censor clip follows.
const char* const kMan1Bodies[] = {"head",   "armT2",  "armB2", "armT1", "armB1", "footB2", "footT2",
                                   "footB1", "footT1", "foot1", "foot2", "bodyB", "bodyT"};
const char* const kWindowManBodies[] = {"head", "armT2", "armB2", "armT1", "armB1", "body"};

// aimL20, ammMC, windMC and aimInfoAnimL20 also appear in level20Record, so a renamed child has to
// change in both places.
const content::RegisterRequirement level20Needs({
    .symbol = "Level20",
    .instances = {"censMC", "phoneTalkingMC", "aimL20", "phoneFallL20MC", "arrowAnimMC", "arrow2AnimMC",
                  "arrow3AnimMC", "windMC", "ammMC", "roomDarkImg", "hRoomDarkImg", "brokWind1", "brokWind2",
                  "brokWind3", "phoneL20", "cellphoneAnimMC", "papPhoneNumbMCAnim", "phoneBut2", "homephoneMC",
                  "homephoneAnimMC", "shoot1But", "shoot2But", "shoot3But", "run1But", "phoneBut", "aimBut",
                  "killBut", "switchBut", "reloadBut", "animMan1MC", "animMan2MC", "animMan3MC", "aimInfoAnimL20",
                  "__id330_", "__id331_", "__id332_", "__id333_", "__id334_", "__id335_", "__id336_"},
    .labels = {},
    .minimumFrames = 1,
    .declaredBy = "Level20"});

// The note's page 3 prints the number both phones of this level dial.
const content::RegisterRequirement level20Note({.symbol = "cellphoneNotePages",
                                                .instances = {},
                                                .labels = {},
                                                .minimumFrames = 3,
                                                .declaredBy = "Level20",
                                                .texts = {{3, kLevel20PhoneNumber}}});

// The cast is unchecked and right only for a Level20. That holds for the callbacks below, since
// only Level20's constructor uses the record that carries them.
const Level20& level20(const SniperLevel& level) { return static_cast<const Level20&>(level); }

SniperRecord level20Record() {
    SniperRecord r;
    r.passedCommand = "level16Passed";
    r.scope = "aimL20";
    r.ammoIcon = "ammMC";
    r.windIcon = "windMC";
    r.distanceOff = 612;
    r.windOff = facts::wind::level20;
    r.scopeFrame = 0;
    r.hasStartLevel = false;
    // "showHUD" goes out from the level's own view, before the checkpoint's steps.
    r.hud.startLevel = false;
    r.movedRightOn1136 = {"phoneBut2", "aimBut", "arrow3AnimMC"};
    r.readOutHolder = "aimInfoAnimL20";
    r.readOutDurability = 0.7;
    r.readOutHideDelay = 1;
    // Man 1 reads out only while he is in view (1 < frame < 190); no head reads out behind the
    // curtain. The holder goes to the head while it rests on its frame 1.
    const auto head = [](std::string path, std::function<bool(const SniperLevel&)> enabled) {
        AimArea area;
        area.path = std::move(path);
        area.enabled = std::move(enabled);
        area.placement = ReadOutPlacement::AtAreaWhileRewound;
        return area;
    };
    // The curtain is tested on each call rather than once, so the answer follows the aim point and
    // the curtain as they move.
    const auto outsideCurtain = [](const SniperLevel& level) {
        return !level20(level).curtainCovers(level.aimCoordPoint);
    };
    r.aimAreas = {head("animMan1MC.head",
                       [](const SniperLevel& level) {
                           // findMen stops his clip on frame 1, so he gives no read-out before
                           // startMoving plays it. Frames 2 to 189 count.
                           const Level20& l = level20(level);
                           const int frame = l.animationManMain->currentFrame();
                           return frame > 1 && frame < 190 && !l.curtainCovers(l.aimCoordPoint);
                       }),
                  head("animMan2MC.head", outsideCurtain), head("animMan3MC.head", outsideCurtain)};
    r.sniperKey = "lev20";
    return r;
}

}  // namespace

Level20::Level20() : SniperLevel(level20Record()) {
    // The same constant feeds the note requirement above, so the printed number and the expected
    // one cannot drift apart.
    phoneNumber = kLevel20PhoneNumber;
    // Bodies of this level are not dragged by touch.
    allowDragging = false;
    for (const StaticBox& box : kStaticBoxes) {
        objects::configureBodyChild(*this, box.name,
                                    {{"type", "Static"}, {"categoryBits", box.categoryBits}, {"maskBits", box.maskBits}});
    }
}

// The flags are reset before the base creates the level, because applyCheckpoint may set some of
// them again while the view is built. AIM_IN starts true, or handleAim would never raise the
// scope.
void Level20::create() {
    LIGHT_OFF = LIGHT_SWITCH_TRIG = CURTAINS_OPEN_TRIG = CELLPHONE_DONT_WORK = CELLPHONE_OUT = false;
    CALL_HOMEPHONE = LOSE_TRIG = KILL_1 = KILL_2 = KILL_3 = AIM_OUT = false;
    AIM_IN = true;
    SniperLevel::create();
}

void Level20::destroy() {
    // endPhoneChain may have removed the phone already, hence the null test. Clearing both
    // references keeps a repeated call from removing them twice.
    if (phoneMC) {
        phoneMC->erasePhone();
        misc::Util::remove(phoneMC.get());
        phoneMC = nullptr;
    }
    if (_curtain) {
        misc::Util::remove(_curtain.get());
        _curtain = nullptr;
    }
    SniperLevel::destroy();
}

// The base has found the overlay, the scope (stand1, standType 1, its drag), the read-out
// (stopped, hidden, 612 / 0.7), the ammunition and wind icons and the fire and reload buttons,
// and has moved the edge controls on the 1136 screen.
void Level20::addLevelView() {
    hSpeechMC = find<panels::homephoneTalking>("phoneTalkingMC");
    hSpeechMC->stop();
    hSpeechMC->setVisible(false);
    // The curtain is placed relative to the scope's child index, so the base must have found the
    // scope by now.
    addCurtain();
    scope->setVisible(false);
    phoneFallLev20MC = find<platform::MovieClip>("phoneFallL20MC");
    phoneFallLev20MC->stop();
    phoneFallLev20MC->setVisible(false);
    arrowAnim = find<platform::MovieClip>("arrowAnimMC");
    arrow2Anim = find<platform::MovieClip>("arrow2AnimMC");
    arrow3Anim = find<platform::MovieClip>("arrow3AnimMC");
    roomDarkMC = find<platform::Sprite>("roomDarkImg");
    hRoomDarkMC = find<platform::Sprite>("hRoomDarkImg");
    brokWind1MC = find<platform::Sprite>("brokWind1");
    brokWind2MC = find<platform::Sprite>("brokWind2");
    brokWind3MC = find<platform::Sprite>("brokWind3");
    for (auto* glass : {&brokWind1MC, &brokWind2MC, &brokWind3MC}) (*glass)->setVisible(false);
    roomDarkMC->setVisible(false);
    cellphoneMC = find<panels::cellphone>("phoneL20");
    cellPhone.attach(*this);
    cellphoneMCAnim = find<platform::MovieClip>("cellphoneAnimMC");
    cellphoneMCAnim->stop();
    paperPhoneMCAnim = find<platform::MovieClip>("papPhoneNumbMCAnim");
    paperPhoneMCAnim->stop();
    paperPhoneMC = paperPhoneMCAnim->child<platform::MovieClip>("papPhoneNumbMC");
    paperPhoneMC->gotoAndStop(panels::kHomephoneNotePage);
    buttonForPhone2 = find<platform::MovieClip>("phoneBut2");
    phoneMC = find<panels::homephone>("homephoneMC");
    phoneMC->setVisible(false);
    // The link back to the level is weak, so the phone does not keep its own parent alive.
    phoneMC->levelParent = platform::WeakRef<platform::Object>(this);
    phoneMCAnim = find<platform::MovieClip>("homephoneAnimMC");
    phoneMCAnim->stop();

    buttonForShoot1 = find<platform::Sprite>("shoot1But");
    buttonForShoot2 = find<platform::Sprite>("shoot2But");
    buttonForShoot3 = find<platform::Sprite>("shoot3But");
    buttonForRun1 = find<platform::Sprite>("run1But");
    buttonForPhone = find<platform::MovieClip>("phoneBut");
    buttonForAim = find<platform::Sprite>("aimBut");
    buttonForSwitch = find<platform::Sprite>("switchBut");
    // The switch is made transparent instead of hidden, so it still receives clicks.
    buttonForSwitch->setAlpha(0);
    findMen();
    // The casts give the braced list one common element type; without them the loop would not
    // compile. Controls hidden here come back stage by stage, for example the aim button in
    // endPhoneChain and the kill button in handleAim.
    for (auto* hidden : {static_cast<platform::DisplayObject*>(windIcMC.get()),
                         static_cast<platform::DisplayObject*>(ammIcMC.get()),
                         static_cast<platform::DisplayObject*>(buttonForPhone.get()),
                         static_cast<platform::DisplayObject*>(buttonForKill.get()),
                         static_cast<platform::DisplayObject*>(buttonForReload.get()),
                         static_cast<platform::DisplayObject*>(buttonForPhone2.get()),
                         static_cast<platform::DisplayObject*>(buttonForAim.get()),
                         static_cast<platform::DisplayObject*>(arrow2Anim.get()),
                         static_cast<platform::DisplayObject*>(arrow3Anim.get())}) {
        hidden->setVisible(false);
    }

    using platform::MouseEvent;
    buttonForShoot1->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level20::handleShoot1));
    buttonForShoot2->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level20::handleShoot2));
    buttonForShoot3->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level20::handleShoot3));
    buttonForRun1->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level20::handleRun1));
    buttonForPhone->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level20::handlePhone));
    buttonForPhone2->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level20::handlePhone2));
    buttonForAim->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level20::handleAim));
    buttonForSwitch->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level20::onSwitchToggleClick));

    // The HUD comes before the checkpoint's steps.
    mission().showHud();
    auto loader = game::PhysicsGame::of(*this);
    // This has to stay last: the checkpoint uses the curtain and the phones found above, and it
    // shows buttonForPhone, which the loop above has just hidden.
    if (loader && loader->CHECKPOINT_LEV_20) applyCheckpoint();
}

// The curtain hangs over the window, one child below the scope (and below the child under it).
void Level20::addCurtain() {
    auto texture = platform::make<panels::curtainText>(0, 0);
    const auto& [left, top, width, height] = facts::level20::curtain;
    _curtain = platform::make<physics::Curtains>(texture, width, height, 10, 10, -150, 456);
    _curtain->setX(left);
    _curtain->setY(top);
    // With the scope at index 5 the curtain goes in at 4, which moves the child from 4 to 5 and
    // the scope to 6. The max keeps the index from becoming -1 when the scope is at 0.
    addChildAt(_curtain, std::max(0, getChildIndex(scope.get()) - 1));
}

void Level20::findMen() {
    animationMan1MC = find<platform::MovieClip>("animMan1MC");
    animationMan2MC = find<platform::MovieClip>("animMan2MC");
    animationMan3MC = find<platform::MovieClip>("animMan3MC");
    animationManMain = animationMan1MC->child<platform::MovieClip>("mainAnim");
    animationManMain->stop();
    animationManMain2 = animationMan2MC->child<platform::MovieClip>("mainAnim");
    animationManMain3 = animationMan3MC->child<platform::MovieClip>("mainAnim");
    // Man 1's head area sits inside his moving mainAnim, while those of the other two hang
    // directly on their rigs. Only man 1's animation is held back here.
    headAreaMC = animationManMain->child<platform::Sprite>("headArea");
    headAreaMC2 = animationMan2MC->child<platform::Sprite>("headArea");
    headAreaMC3 = animationMan3MC->child<platform::Sprite>("headArea");
    for (auto* area : {&headAreaMC, &headAreaMC2, &headAreaMC3}) (*area)->setVisible(false);
    // Looks up the named bodies of one rig, hides them and appends them in list order. They stay
    // hidden until an outcome swaps them in for the animation.
    const auto collect = [](const Ref<platform::MovieClip>& rig, auto& names, auto& bodies) {
        for (const char* name : names) {
            auto body = rig->child<kit::BodyShape>(name);
            body->setVisible(false);
            bodies.push_back(body);
        }
    };
    collect(animationMan1MC, kMan1Bodies, man1Bodies);
    collect(animationMan2MC, kWindowManBodies, man2Bodies);
    collect(animationMan3MC, kWindowManBodies, man3Bodies);
    headB = man1Bodies.front();
    headBM2 = man2Bodies.front();
    headBM3 = man3Bodies.front();
}

// The level stands at the home phone: the light off, the curtain recoloured and opening on the
// next frame, the mobile phone skipped, the dial showing the number.
void Level20::applyCheckpoint() {
    arrowAnim->setVisible(false);
    roomDarkMC->setVisible(true);
    _curtain->changeColor();
    // With LIGHT_OFF set, a click on the switch returns at once.
    LIGHT_OFF = true;
    // This keeps phoneSteps from showing the mobile phone's button when the curtain opens.
    CURTAINS_OPEN_TRIG = true;
    buttonForPhone->setVisible(true);
    // handlePhone now slides the home phone in at once instead of waiting kHomephoneDelay for the
    // mobile phone.
    CELLPHONE_OUT = true;
    phoneMC->phoneNumber->setText(phoneNumber);
    hSpeechMC->gotoAndStop("blankFrame");
    hSpeechMC->setVisible(true);
    _curtain->isOpen();
}

// Without a curtain, as after destroy, nothing is covered.
bool Level20::curtainCovers(const platform::Point& p) const {
    return _curtain && _curtain->hitTestPoint(p.x, p.y, true);
}

// --- the room and the phones ---

void Level20::onSwitchToggleClick(platform::Event&) {
    // The switch works one way and once: LIGHT_OFF is not cleared again until the level is created
    // anew.
    if (LIGHT_OFF) return;
    main::sounds::PlaySnd("switchOff", 1);
    LIGHT_SWITCH_TRIG = true;
    if (arrowAnim) arrowAnim->setVisible(false);
    // The second hint is shown only while the curtain stage is still open; phoneSteps hides it
    // once the curtain is drawn back.
    if (!CURTAINS_OPEN_TRIG && arrow2Anim) arrow2Anim->setVisible(true);
    roomDarkMC->setVisible(true);
    _curtain->changeColor();
    LIGHT_OFF = true;
}

void Level20::handlePhone2(platform::Event&) {
    // Put away after its call found no connection, the mobile phone is done with.
    if (cellPhone.tap() == panels::CarriedPhone::Tap::PutAway && CELLPHONE_DONT_WORK) buttonForPhone2->setVisible(false);
}

void Level20::putCellphoneAway() {
    cellPhone.putAway();
    buttonForPhone2->setVisible(false);
}

// The slide clip rests on frame 1 before its first use, on 23 with the phone in, and on 45 with it
// out again. A click on another frame, say 30, falls in mid-slide and does nothing. The home phone
// comes in at once if the mobile phone is already out of the way, otherwise after a delay.
void Level20::handlePhone(platform::Event&) {
    const int frame = phoneMCAnim->currentFrame();
    if (!PHONE && (frame == 1 || frame == 45)) {
        main::sounds::PlaySnd("phoneClick", 1);
        if (buttonForPhone2->visible()) putCellphoneAway();
        if (CELLPHONE_OUT) {
            slideHomephoneIn();
        } else {
            TweenPlus::delayedCall(kHomephoneDelay, tween::callback(this, &Level20::hideSpeech));
        }
    } else if (PHONE && frame == 23) {
        main::sounds::PlaySnd("phoneClick", 1);
        PHONE = false;
        phoneMC->setVisible(false);
        phoneMCAnim->gotoAndPlay(29);
        paperPhoneMCAnim->gotoAndPlay(29);
        PHONE_VIS = false;
        // This must come after the two gotoAndPlay calls, because endPhoneChain sets both clip
        // references to null.
        if (CALL_HOMEPHONE) endPhoneChain();
    }
}

// Target of the delayed call in handlePhone; all it does is start the slide.
void Level20::hideSpeech() { slideHomephoneIn(); }

void Level20::slideHomephoneIn() {
    PHONE = true;
    phoneMCAnim->gotoAndPlay(1);
    paperPhoneMCAnim->gotoAndPlay(1);
    // PHONE_VIS asks phoneSteps to show the phone itself once the slide reaches frame 23.
    PHONE_VIS = true;
}

// After the home call the phones, their slides, the note and the hints leave the level.
void Level20::endPhoneChain() {
    buttonForAim->setVisible(true);
    // The button has to go, since handlePhone reads phoneMCAnim without a null test and that clip
    // is removed below.
    buttonForPhone->setVisible(false);
    phoneMC->erasePhone();
    misc::Util::remove(cellphoneMC.get());
    if (phoneMC) {
        misc::Util::remove(phoneMC.get());
        phoneMC = nullptr;
    }
    // The loop runs over pointers to the members, so the members themselves become null and not
    // copies of them. phoneSteps relies on that to skip the removed clips.
    for (auto* clip : {&phoneMCAnim, &paperPhoneMCAnim, &cellphoneMCAnim, &arrowAnim, &arrow2Anim, &arrow3Anim}) {
        (*clip)->stop();
        misc::Util::remove(clip->get());
        *clip = nullptr;
    }
}

// Frame 2 of the button stands for the phone being in, frame 1 for it being out.
void Level20::homephoneSwitchBut() { buttonForPhone->gotoAndStop(PHONE ? 2 : 1); }

// The flag lets handlePhone2 hide the mobile phone's button the next time the phone is put away.
void Level20::callPhone() {
    CELLPHONE_DONT_WORK = true;
    hSpeechMC->play();
    hSpeechMC->setVisible(true);
}

// The flag is stored in the game object and not in the level, so a level created later finds it in
// addLevelView and starts from the checkpoint.
void Level20::callHomephoneMain() {
    if (auto loader = game::PhysicsGame::of(*this)) loader->CHECKPOINT_LEV_20 = true;
    hSpeechMC->gotoAndPlay("quest1");
}

void Level20::callHomephone() {
    hSpeechMC->gotoAndPlay("quest1");
    if (auto loader = game::PhysicsGame::of(*this)) loader->CHECKPOINT_LEV_20 = true;
}

// A wrong number only plays its own speech and sets no checkpoint, so the player can dial again.
void Level20::callHomephoneWrong() { hSpeechMC->gotoAndPlay("quest2"); }

// The room's steps of every frame; a clip the chain has removed is skipped.
void Level20::phoneSteps() {
    // A removed clip counts as frame 0, which matches none of the frames 23, 45 and 55 tested
    // below.
    const int cellFrame = cellphoneMCAnim ? cellphoneMCAnim->currentFrame() : 0;
    const int homeFrame = phoneMCAnim ? phoneMCAnim->currentFrame() : 0;
    if (cellFrame == 55) CELLPHONE_OUT = true;
    if (PHONE_VIS && homeFrame == 23 && phoneMC) phoneMC->setVisible(true);
    // The mobile phone needs both an open curtain and a used switch, in either order. If the
    // curtain opens first, this waits for LIGHT_SWITCH_TRIG. CURTAINS_OPEN_TRIG makes it happen
    // once, so a button hidden later is not shown again.
    if (_curtain->CURTAINS_OPEN && !CURTAINS_OPEN_TRIG && LIGHT_SWITCH_TRIG) {
        buttonForPhone2->setVisible(true);
        CURTAINS_OPEN_TRIG = true;
    }
    if (arrow2Anim && _curtain->CURTAINS_OPEN) arrow2Anim->setVisible(false);
    cellPhone.step();
    // The button changes only at the two rest frames, so its picture does not flip in mid-slide.
    if (homeFrame == 23 || homeFrame == 45) homephoneSwitchBut();
}

// --- the rifle and the outcomes ---

void Level20::handleAim(platform::Event&) {
    if (AIM_OUT && scope->visible()) {
        AIM_OUT = false;
        scope->setVisible(false);
    } else if (AIM_IN && !scope->visible()) {
        // The aim button disappears with its first use, so startMoving is scheduled once by it.
        // Man 1 sets off kTargetDelay after the scope appears, not when the phone call ends.
        AIM_IN = false;
        buttonForAim->setVisible(false);
        TweenPlus::delayedCall(kTargetDelay, tween::callback(this, &Level20::startMoving));
        scope->setVisible(true);
        ammIcMC->setVisible(true);
        windIcMC->setVisible(true);
        buttonForKill->setVisible(true);
    }
}

void Level20::aimOut() {
    scope->setVisible(false);
    // Setting AIM_IN makes handleAim take its raising path again.
    AIM_IN = true;
}

// Man 1's clip runs on from frame 1, and its frame number is what afterShoot, afterShootMiss and
// onFrame compare with their limits.
void Level20::startMoving() {
    hRoomDarkMC->setVisible(false);
    animationManMain->play();
}

// This button only writes a trace line and changes no state.
void Level20::handleRun1(platform::Event&) { platform::trace("Run1"); }

// The target is chosen at the moment of firing, but its effect comes kOutcomeDelay later. Man 1 is
// tested first and would win if the head areas overlapped.
void Level20::onShot(const platform::Point& p) {
    // The curtain does not stop a shot.
    void (Level20::*outcome)() = nullptr;
    if (headAreaMC->hitTestPoint(p.x, p.y, true)) outcome = &Level20::afterShoot;
    else if (headAreaMC2->hitTestPoint(p.x, p.y, true)) outcome = &Level20::afterShoot2;
    else if (headAreaMC3->hitTestPoint(p.x, p.y, true)) outcome = &Level20::afterShoot3;
    if (RUN) return;
    if (outcome) {
        // RUN is set now and not in the delayed call, so a second shot during the delay is ignored
        // and the timeout cannot fail a mission already won. A miss leaves RUN alone.
        RUN = true;
        TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, outcome));
    } else {
        TweenPlus::delayedCall(kOutcomeDelay, tween::callback(this, &Level20::afterShootMiss));
    }
}

void Level20::wake(const Ref<kit::BodyShape>& head) {
    if (b2Body* body = head->b2body().get()) {
        // The sideways push lies between -1 and 1: a random value of 0.75 gives 2 * 0.75 - 1 =
        // 0.5. The last argument of ApplyLinearImpulse wakes a sleeping body.
        const auto push = static_cast<float>(2 * platform::math::random() - 1);
        body->ApplyLinearImpulse(b2Vec2(push, 0), body->GetWorldCenter(), true);
    }
}

// The mission is completed before the frame is looked at, so a hit at frame 10 still wins, only
// without broken glass or ragdoll. The frame is read after the outcome delay and may be later than
// the one shown at firing.
void Level20::afterShoot() {
    KILL_1 = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    countSniperKill();
    mission().scheduleComplete(kEndDelay);
    main::sounds::PlaySnd("shootWindow", 1);
    const int frame = animationManMain->currentFrame();
    if (frame < 13) return;  // not yet in view: no glass, no ragdoll, his animation runs on
    // Both ends of the talking range count.
    if (frame >= facts::level20::talking[0] && frame <= facts::level20::talking[1]) {  // the phone at his ear
        phoneFallLev20MC->play();
        phoneFallLev20MC->setVisible(true);
    }
    brokWind3MC->setVisible(true);
    animationManMain->stop();
    animationManMain->setVisible(false);
    wake(headB);
    for (auto& body : man1Bodies) body->setVisible(true);
}

// Hitting man 2 or man 3 fails the mission and raises the killCitiz count. The glass clips are
// numbered against the men: man 1 breaks brokWind3, man 2 brokWind2 and man 3 brokWind1.
void Level20::afterShoot2() {
    KILL_2 = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::ach::incAchCnt("killCitiz");
    mission().scheduleFailure(kEndDelay);
    main::sounds::PlaySnd("shootWindow", 1);
    brokWind2MC->setVisible(true);
    animationManMain2->stop();
    animationManMain2->setVisible(false);
    wake(headBM2);
    for (auto& body : man2Bodies) body->setVisible(true);
}

void Level20::afterShoot3() {
    KILL_3 = true;
    if (game::Utilities::_CENSOR) cens->setVisible(true);
    main::ach::incAchCnt("killCitiz");
    mission().scheduleFailure(kEndDelay);
    main::sounds::PlaySnd("shootWindow", 1);
    brokWind1MC->setVisible(true);
    animationManMain3->stop();
    animationManMain3->setVisible(false);
    wake(headBM3);
    for (auto& body : man3Bodies) body->setVisible(true);
}

// A miss matters only from frame 62 to 169. At 61 or 170 nothing happens and RUN stays false; at
// 62 he jumps to frame 179, drops the phone and the mission fails.
void Level20::afterShootMiss() {
    const int frame = animationManMain->currentFrame();
    if (frame <= 61 || frame >= 170) return;  // the player may reload and shoot again
    RUN = true;
    animationManMain->gotoAndPlay(179);
    phoneFallLev20MC->play();
    phoneFallLev20MC->setVisible(true);
    mission().scheduleFailure(kEndDelay);
}

void Level20::timeoutReached() {
    // RUN is tested again because a hit fired during the wait sets it at once, even if its outcome
    // is still pending.
    if (!RUN) mission().gameOverScreen();
}

void Level20::beforeFrame() {
    if (cens && cens->visible()) {
        // The censor clip is shown only by the three hit outcomes, each of which sets its KILL
        // flag first, so man 3 can be the fallback. Rig and head must be of the same man, as their
        // positions are added.
        const Ref<kit::BodyShape>& head = KILL_1 ? headB : KILL_2 ? headBM2 : headBM3;
        const Ref<platform::MovieClip>& rig = KILL_1 ? animationMan1MC : KILL_2 ? animationMan2MC : animationMan3MC;
        cens->setX(head->x() + rig->x());
        cens->setY(head->y() + rig->y());
    }
    if (hSpeechMC->INTERROG_STEP_1) {
        buttonForPhone->setVisible(true);
        // The request is used up here, so the button is shown once per request and a later step
        // may hide it again.
        hSpeechMC->INTERROG_STEP_1 = false;
    }
}

void Level20::onFrame() {
    // Man 1 has left: the mission fails 3 s later, unless a shot has been resolved by then.
    if (!RUN && !LOSE_TRIG && animationManMain->currentFrame() == kTimeoutFrame) {
        // LOSE_TRIG keeps the delayed call from being scheduled again if the clip is still on
        // kTimeoutFrame in the next frame.
        LOSE_TRIG = true;
        TweenPlus::delayedCall(kEndDelay, tween::callback(this, &Level20::timeoutReached));
    }
    phoneSteps();
}

}  // namespace levels
