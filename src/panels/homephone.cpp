/*
 * Turns pointer drags on a rotary wheel into digits of a text field and reports the dialled number
 * to the hosting level. A press hooks the stage's move and up events; accepted moves tween the
 * wheel, and letting go may append a digit, starts the return tween and unhooks the stage.
 * ROTATION_REV is raised on release and lowered when that tween completes, which shuts out presses
 * in between. On each frame a second sprite copies the wheel's angle. levelParent must hold a
 * HomephoneHost before a number is reported, or hostLevel throws.
 */
#include "panels/homephone.h"

#include <cmath>
#include <numbers>
#include <sstream>

#include "content/requirement.h"
#include "main/sound_classes.h"
#include "main/sounds.h"
#include "platform/core/class_registry.h"
#include "platform/core/errors.h"
#include "platform/display/stage.h"
#include "tween/callback.h"
#include "tween/easing/cubic.h"
#include "tween/easing/ease.h"
#include "tween/plugins/plugin_set.h"
#include "tween/tween.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace panels {

using platform::MouseEvent;

namespace {

const platform::RegisterClass<homephone> registerHomephone("homephone");
const platform::RegisterClass<homephoneTalking> registerHomephoneTalking("homephoneTalking");

// The talking clip needs 293 frames because its last frame script sits at zero-based index 292.
const content::RegisterRequirement homephoneNeeds[] = {
    content::RegisterRequirement({.symbol = "homephone",
                                  .instances = {"phoneString", "spinningWheel", "hPhoneDiskMC", "spinningWheelMark",
                                                "butCall", "butBackspace"},
                                  .labels = {},
                                  .minimumFrames = 1,
                                  .declaredBy = "panels::homephone"}),
    content::RegisterRequirement({.symbol = "homephoneWheel",
                                  .instances = {"butWheel1", "butWheel2", "butWheel3", "butWheel4", "butWheel5",
                                                "butWheel6", "butWheel7", "butWheel8", "butWheel9", "butWheel0"},
                                  .labels = {},
                                  .minimumFrames = 1,
                                  .declaredBy = "panels::homephone"}),
    content::RegisterRequirement({.symbol = "homephoneTalking",
                                  .instances = {},
                                  .labels = {"quest1", "quest2", "blankFrame"},
                                  .minimumFrames = 293,
                                  .declaredBy = "panels::homephoneTalking"}),
};

constexpr double kMoveSeconds = 0.1;
constexpr double kReturnSeconds = 1;
// Need not match the length of the return turn, since myFunctionComplete stops the channel when
// the wheel is home.
constexpr int kReturnSoundLoops = 10;
constexpr double kWrongNumberDelay = 3;

void stopChannel(platform::Ref<platform::SoundChannel>& channel) {
    if (channel) channel->stop();
}

}  // namespace

// Screen y grows downwards, so atan2 is negative above the centre; flipping the sign makes the
// angle grow counter-clockwise. Straight up (0, -1) gives -90 and returns 90; straight down (0, 1)
// gives 90 and returns 360 - 90 = 270.
double dialAngle(double dx, double dy) {
    const double a = std::atan2(dy, dx) * 180 / std::numbers::pi;
    return a < 0 ? -a : 360 - a;
}

// Takes the signed difference and, when its sign disagrees with the wanted direction, goes a full
// circle the other way. Going counter-clockwise to 0, a rotation of 90 gives -90, while -30 gives
// 30 and then 30 - 360 = -330. A zero difference stays 0 counter-clockwise but becomes 360
// clockwise.
std::string rotationChange(double rotation, double target, bool clockwise) {
    double w = target - rotation;
    if ((w > 0) != clockwise) w += clockwise ? 360 : -360;
    std::ostringstream text;
    text << w;
    return text.str();
}

// The plugins are activated before any tween is made, because move() relies on the special
// shortRotation property. addView must run before addButtonActions, which attaches listeners to
// the children it finds.
homephone::homephone() {
    tween::plugins::activateAll();
    phoneDialSound = platform::make<main::phoneDialDirectS>();
    phoneDialReverseSound = platform::make<main::phoneDialReverseS>();
    addView();
    addButtonActions();
}

homephone::~homephone() = default;

void homephone::addView() {
    phoneNumber = child<platform::TextField>("phoneString");
    phoneNumber->setText("");
    phoneNumber->setMaxChars(10);
    spinningWheelMC = child<platform::Sprite>("spinningWheel");
    spinningWheelMCImg = child<platform::Sprite>("hPhoneDiskMC");
    // digit % 10 puts "butWheel0" last, at index 9; letGo turns an index back into its digit by
    // the same rule.
    for (int digit = 1; digit <= 10; ++digit) {
        holes[static_cast<std::size_t>(digit - 1)] =
            spinningWheelMC->child<platform::Sprite>("butWheel" + std::to_string(digit % 10));
    }
    // With an identity cache matrix the cached bitmap can be turned without being drawn again for
    // each new angle.
    for (const auto& cached : {spinningWheelMC, spinningWheelMCImg}) {
        cached->setCacheAsBitmap(true);
        cached->setCacheAsBitmapMatrix(platform::Matrix());
    }
    spinningWheelMarkMC = child<platform::Sprite>("spinningWheelMark");
    buttonCall = child<platform::MovieClip>("butCall");
    buttonBackspace = child<platform::MovieClip>("butBackspace");
    addEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &homephone::onEnterFrame));
    addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::listener(this, &homephone::onRemovedFromStage));
}

void homephone::addButtonActions() {
    spinningWheelMC->addEventListener(MouseEvent::MOUSE_DOWN, platform::listener(this, &homephone::dragger));
    buttonCall->addEventListener(MouseEvent::CLICK, platform::listener(this, &homephone::handleButtonCall));
    buttonBackspace->addEventListener(MouseEvent::CLICK, platform::listener(this, &homephone::handleButtonBackspace));
}

void homephone::onRemovedFromStage(platform::Event& event) {
    // Only the removed panel's own work ends: its wheel's tweens and a pending wrong-number
    // report; the rest of the game's tweens and delayed calls go on.
    if (event.target() != this) return;
    // The drag listeners sit on the stage, not on this panel, so they would outlive its removal.
    endDrag();
    tween::TweenPlus::killTweensOf(spinningWheelMC);
    tween::TweenPlus::killDelayedCallsTo(tween::callback(this, &homephone::callPhoneWrong));
    // Killing the wheel's tweens also drops the return tween's onComplete, so the return sound has
    // to be stopped here.
    stopChannel(phoneDialSoundChannel);
    stopChannel(phoneDialReverseSoundChannel);
    phoneDialSoundChannel = phoneDialReverseSoundChannel = nullptr;
    // myFunctionStart and letGo test these for null before playing.
    phoneDialSound = phoneDialReverseSound = nullptr;
    removeEventListener(platform::Event::ENTER_FRAME, platform::listener(this, &homephone::onEnterFrame));
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, platform::listener(this, &homephone::onRemovedFromStage));
}

platform::Ref<platform::Object> homephone::hostLevel() const {
    platform::Ref<platform::Object> level = levelParent.lock();
    if (!dynamic_cast<HomephoneHost*>(level.get())) {
        throw platform::NullReferenceError("homephone: no level has been set as levelParent");
    }
    return level;
}

void homephone::handleButtonCall(MouseEvent&) {
    main::sounds::PlaySnd("phoneClick");
    main::sounds::PlaySnd("phoneRingBack");
    if (phoneNumber->getRawText() == kHomephoneMainNumber) {
        // The strong reference keeps the level alive while host refers into it. hostLevel has
        // already checked the type, so the cast cannot fail.
        const auto level = hostLevel();
        auto& host = dynamic_cast<HomephoneHost&>(*level);
        // Raised before the call, so the level already sees it set inside callHomephoneMain.
        host.CALL_HOMEPHONE = true;
        host.callHomephoneMain();
    } else {
        tween::TweenPlus::delayedCall(kWrongNumberDelay, tween::callback(this, &homephone::callPhoneWrong));
    }
}

void homephone::callPhoneWrong() {
    const auto level = hostLevel();
    dynamic_cast<HomephoneHost&>(*level).callHomephoneWrong();
}

void homephone::handleButtonBackspace(MouseEvent&) {
    main::sounds::PlaySnd("phoneClick");
    const int length = phoneNumber->length();
    // Cuts the range holding just the last character, 3 to 4 for a text of four; an empty field is
    // left alone.
    if (length > 0) phoneNumber->replaceText(length - 1, length, "");
}

void homephone::erasePhone() { phoneNumber->setText(""); }

// Measured in the parent's space because the wheel's own space turns with it: there, a resting
// pointer would change its angle as the wheel moves.
platform::Point homephone::offsetFromWheel(const MouseEvent& event) const {
    const auto* parent = spinningWheelMC->parentPointer();
    const platform::Point local = parent ? parent->globalToLocal({event.stageX, event.stageY})
                                         : platform::Point{event.stageX, event.stageY};
    return {local.x - spinningWheelMC->x(), local.y - spinningWheelMC->y()};
}

// One handler serves three events: the press comes from the wheel, while move and release come
// from the stage, so a drag goes on when the pointer leaves the wheel.
void homephone::dragger(MouseEvent& event) {
    if (event.type() == MouseEvent::MOUSE_DOWN) press(event);
    else if (event.type() == MouseEvent::MOUSE_MOVE) move(event);
    else if (event.type() == MouseEvent::MOUSE_UP) letGo();
}

void homephone::press(const MouseEvent& event) {
    if (ROTATION_REV) return;
    auto stage = this->stage();
    if (!stage) return;
    for (const auto& hole : holes) {
        // The last argument asks for a test against the drawn shape, not its bounding box. The
        // first hole hit wins.
        if (hole->hitTestPoint(event.stageX, event.stageY, true)) {
            numMCForHit = hole;
            break;
        }
    }
    // A drag still in progress keeps its listeners, and dragStage_ remembers which stage to take
    // them from.
    if (!dragStage_.lock()) {
        stage->addEventListener(MouseEvent::MOUSE_MOVE, platform::listener(this, &homephone::dragger));
        stage->addEventListener(MouseEvent::MOUSE_UP, platform::listener(this, &homephone::dragger));
        dragStage_ = stage;
    }
    // move() measures from this rotation and this press angle, not from the previous move, so
    // steps do not add up rounding or tween lag.
    oldRotation = spinningWheelMC->rotation();
    const platform::Point offset = offsetFromWheel(event);
    ax = offset.x;
    ay = offset.y;
    thetaA = dialAngle(ax, ay);
}

void homephone::move(const MouseEvent& event) {
    const platform::Point offset = offsetFromWheel(event);
    bx = offset.x;
    by = offset.y;
    thetaB = dialAngle(bx, by);
    delTheta = thetaB - thetaA;
    // A clockwise drag lowers the dial angle and so raises the rotation: pressed at 90 with the
    // wheel at 0 and dragged to 30, delTheta is -60 and newTheta 60.
    newTheta = oldRotation - delTheta;
    checkDirection();
    // Both bounds are exclusive. A refused move starts no tween, so the wheel keeps its last
    // accepted target.
    if (direction != "forward" || !(newTheta > 0 && newTheta < kMaxTurn)) return;
    tween::Tween::to(spinningWheelMC, kMoveSeconds,
                     tween::vars({{"shortRotation", platform::Value(tween::vars({{"rotation", newTheta}}))},
                                  {"ease", tween::easing::ease(tween::easing::Cubic::easeOut)},
                                  {"overwrite", 1},
                                  {"onStart", platform::Value(tween::callback(this, &homephone::myFunctionStart))}}));
}

// Runs at the start of each move tween; the flag keeps the dial sound to one start per drag until
// letGo clears it.
void homephone::myFunctionStart() {
    if (PHONE_DIAL_SOUND || !phoneDialSound) return;
    phoneDialSoundChannel = phoneDialSound->play();
    PHONE_DIAL_SOUND = true;
}

// Compares with the press angle, so a small retreat still counts as forward while the pointer is
// ahead of where it was pressed. An equal angle keeps the earlier direction.
void homephone::checkDirection() {
    if (thetaB < thetaA) direction = "forward";
    else if (thetaB > thetaA) direction = "backward";
}

void homephone::letGo() {
    ROTATION_REV = true;
    stopChannel(phoneDialSoundChannel);
    PHONE_DIAL_SOUND = false;
    main::sounds::PlaySnd("phoneDialRealese");
    if (phoneDialReverseSound) phoneDialReverseSoundChannel = phoneDialReverseSound->play(0, kReturnSoundLoops);
    for (std::size_t i = 0; i < holes.size(); ++i) {
        // Only the grabbed hole can dial, and only while it overlaps the mark. The test must come
        // before the return tween moves the wheel away.
        if (holes[i] != numMCForHit || !holes[i]->hitTestObject(spinningWheelMarkMC)) continue;
        phoneNumber->appendText(std::to_string((i + 1) % 10));
        break;
    }
    // The relative text forces the wheel back counter-clockwise, the way it came, even when going
    // on clockwise would be shorter.
    tween::Tween::to(spinningWheelMC, kReturnSeconds,
                     tween::vars({{"rotation", rotationChange(spinningWheelMC->rotation(), 0, false)},
                                  {"onComplete", platform::Value(tween::callback(this, &homephone::myFunctionComplete))}}));
    endDrag();
}

// Can be called again after the drag has ended: with no stage held it just clears the reference.
void homephone::endDrag() {
    if (auto stage = dragStage_.lock()) {
        stage->removeEventListener(MouseEvent::MOUSE_MOVE, platform::listener(this, &homephone::dragger));
        stage->removeEventListener(MouseEvent::MOUSE_UP, platform::listener(this, &homephone::dragger));
    }
    dragStage_ = nullptr;
}

void homephone::myFunctionComplete() {
    ROTATION_REV = false;
    main::sounds::PlaySnd("phoneDialRealese");
    stopChannel(phoneDialReverseSoundChannel);
}

void homephone::onEnterFrame(platform::Event&) { spinningWheelMCImg->setRotation(spinningWheelMC->rotation()); }

homephoneTalking::homephoneTalking() {
    // Indices count from zero, so 207, 252 and 292 are frames 208, 253 and 293.
    addFrameScript({{207,
                     [this] {
                         stop();
                         INTERROG_STEP_1 = true;
                     }},
                    {252, [this] { stop(); }},
                    {292, [this] { stop(); }}});
}

}  // namespace panels
