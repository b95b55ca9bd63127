/*
 * Runs a phone keypad: key presses build up a number, the call button compares it with the one the
 * host level expects, and timed steps then move the menu through its frames. ENTER_DIAL gates the
 * keys and is off from the call until startSpeech. A right number leads to the host's callPhone()
 * and sets CALL_RIGHT, which keeps dialling closed afterwards. The steps are delayed calls plus a
 * one-second timer, and both are cancelled when the panel leaves the stage.
 */
#include "panels/cellphone.h"

#include <iterator>

#include "main/sounds.h"
#include "panels/frame_stop_clip.h"
#include "panels/phone_host.h"
#include "platform/core/assert.h"
#include "platform/core/class_registry.h"
#include "platform/core/errors.h"
#include "platform/core/trace.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace panels {

using platform::MovieClip;
using platform::Ref;
using tween::callback;
using tween::TweenPlus;

namespace {

const platform::RegisterClass<cellphone> registerCellphone("cellphone");

// The key clips: each rests on frame 1 and plays its press once when the panel calls play().
const RegisterStopClip keyClips[] = {
    {"mobile0But", {1}}, {"mobile1But", {1}}, {"mobile2But", {1}},    {"mobile3But", {1}},
    {"mobile4But", {1}}, {"mobile5But", {1}}, {"mobile6But", {1}},    {"mobile7But", {1}},
    {"mobile8But", {1}}, {"mobile9But", {1}}, {"mobileStarBut", {1}}, {"mobileSharpBut", {1}},
    {"mobileCallBut", {1}}, {"mobileBackspaceBut", {1}},
};

constexpr int kDisplayMaxChars = 7;
// One more than the display holds, so scrolling starts with the first character that no longer
// fits.
constexpr int kScrollFromLength = 8;

// Slots 10 and 11 are star and sharp, so kStar and kSharp must keep those values, as keySound also
// assumes.
const char* keyCharacter(int key) {
    static const char* const characters[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "#"};
    // A key is one of the phone's clips: keyClip has refused any other before this is asked.
    MARKSMAN_ASSERT(key >= 0 && key < static_cast<int>(std::size(characters)));
    return characters[key];
}

// Odd digits and 0 sound one tone, even digits, star and sharp the other.
const char* keySound(int key) {
    switch (key) {
    case 2: case 4: case 6: case 8: case 10: case 11: return "dynBut2";
    default: return "dynBut1";
    }
}

// Pads 7 to "07" and leaves 12 as it is; from 100 on the result simply grows to three digits.
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// addView must come first: addButtonActions dereferences the key clips that it looks up.
cellphone::cellphone() {
    addView();
    addButtonActions();
    addEventListener(platform::Event::REMOVED_FROM_STAGE, platform::listener(this, &cellphone::handleRemovedFromStage));
}

cellphone::~cellphone() {
    // The timer's listeners point at this object, so it must not tick once the panel is gone.
    if (updateTimer) updateTimer->stop();
}

void cellphone::addView() {
    phoneNumber = child<platform::TextField>("phoneString");
    phoneNumber->setText("");
    phoneNumber->setMaxChars(kDisplayMaxChars);
    contentMask = getChildByName("contentMask");
    phoneNumber->setMask(contentMask);
    timeNumber = child<platform::TextField>("timeString");
    timeNumber->setVisible(false);
    timeNumber->setText("00:00");
    menuMC = child<MovieClip>("menu");
    for (int digit = 0; digit < 10; ++digit) digitButtons[digit] = child<MovieClip>("but" + std::to_string(digit));
    buttonStar = child<MovieClip>("butStar");
    buttonSharp = child<MovieClip>("butSharp");
    buttonCall = child<MovieClip>("butCall");
    buttonBackspace = child<MovieClip>("butBackspace");
    // Ticks once a second, countLimit times; each tick runs update, and the end of the count runs
    // completeF.
    updateTimer = platform::make<platform::Timer>(1000, countLimit);
    updateTimer->addEventListener(platform::TimerEvent::TIMER, platform::listener(this, &cellphone::update));
    updateTimer->addEventListener(platform::TimerEvent::TIMER_COMPLETE, platform::listener(this, &cellphone::completeF));
}

void cellphone::addButtonActions() {
    using platform::MouseEvent;
    using platform::listener;
    // A click carries no key number, so each digit has a handler of its own. The position in this
    // array is the digit, and the order must not change.
    const platform::Listener digitHandlers[] = {
        listener(this, &cellphone::handleButton0), listener(this, &cellphone::handleButton1),
        listener(this, &cellphone::handleButton2), listener(this, &cellphone::handleButton3),
        listener(this, &cellphone::handleButton4), listener(this, &cellphone::handleButton5),
        listener(this, &cellphone::handleButton6), listener(this, &cellphone::handleButton7),
        listener(this, &cellphone::handleButton8), listener(this, &cellphone::handleButton9),
    };
    for (int digit = 0; digit < 10; ++digit) digitButtons[digit]->addEventListener(MouseEvent::CLICK, digitHandlers[digit]);
    buttonStar->addEventListener(MouseEvent::CLICK, listener(this, &cellphone::handleButtonStar));
    buttonSharp->addEventListener(MouseEvent::CLICK, listener(this, &cellphone::handleButtonSharp));
    buttonCall->addEventListener(MouseEvent::CLICK, listener(this, &cellphone::handleButtonCall));
    buttonBackspace->addEventListener(MouseEvent::CLICK, listener(this, &cellphone::handleButtonBackspace));
}

// Star and sharp are taken out first because they lie outside the digit array. For any other key
// at() checks the range; a negative key turns into a huge index and is refused as well.
MovieClip& cellphone::keyClip(int key) const {
    if (key == kStar) return *buttonStar;
    if (key == kSharp) return *buttonSharp;
    return *digitButtons.at(static_cast<std::size_t>(key));
}

void cellphone::pressKey(int key) {
    if (!ENTER_DIAL) return;
    main::sounds::PlaySnd(keySound(key));
    menuMC->setVisible(true);
    // Has to run before keyCharacter below, whose table lookup relies on keyClip having refused an
    // unknown key.
    keyClip(key).play();
    phoneNumber->setScrollH(phoneNumber->maxScrollH());
    phoneNumber->appendText(keyCharacter(key));
    // The display holds seven characters; keep the end of a longer number in view.
    if (phoneNumber->length() >= kScrollFromLength) phoneNumber->setScrollH(phoneNumber->maxScrollH());
}

void cellphone::handleButtonBackspace(platform::MouseEvent&) {
    if (!ENTER_DIAL) return;
    main::sounds::PlaySnd("dynCallBut");
    buttonBackspace->play();
    const int length = phoneNumber->length();
    // Removes the last character: with five typed, the range is 4 to 5. On an empty number the
    // sound and the key animation still play, but nothing is removed.
    if (length > 0) phoneNumber->replaceText(length - 1, length, "");
}

// Throws both when the level is gone or was never set and when it is not a PhoneHost. The strong
// reference taken here ends with the function, so the result is valid only as long as something
// else keeps the level alive; use it at once and don't store it.
PhoneHost& cellphone::host() const {
    auto* host = dynamic_cast<PhoneHost*>(levelParent.lock().get());
    if (!host) throw platform::NullReferenceError("cellphone: no level has been set as levelParent");
    return *host;
}

void cellphone::handleButtonCall(platform::MouseEvent&) {
    if (ENTER_DIAL) {
        main::sounds::PlaySnd("dynCallBut");
        buttonCall->play();
        PhoneHost& level = host();  // without a level the press ends here, the number kept
        // Read before the text is cleared at the end of the handler. The match is exact, so an
        // extra digit, star or sharp makes the number wrong.
        const bool right = phoneNumber->getRawText() == level.phoneNumber;
        ENTER_DIAL = false;
        phoneNumber->setVisible(false);
        menuMC->gotoAndStop(2);
        if (right) {
            scheduleFollowUp(levelParent.lock()->className());
        } else {
            // A wrong number reopens the keypad after two delays, 3 here and 3 more in
            // hideSpeech2.
            TweenPlus::delayedCall(3, callback(this, &cellphone::hideSpeech2));
        }
    }
    phoneNumber->setText("");
}

// The match is on the exact class name. A new level that uses the phone needs a line here: without
// one, no step follows a right number, the menu stays on frame 2 and ENTER_DIAL stays off.
void cellphone::scheduleFollowUp(const std::string& hostClass) {
    // Each level answers a right number with its own timing; any other host gets none.
    if (hostClass == "Level28") TweenPlus::delayedCall(3, callback(this, &cellphone::hideSpeech));
    if (hostClass == "Level4") TweenPlus::delayedCall(2, callback(this, &cellphone::hideSpeechExpl));
    if (hostClass == "Level12") TweenPlus::delayedCall(2, callback(this, &cellphone::hideSpeechOriginal));
    if (hostClass == "Level20") TweenPlus::delayedCall(2, callback(this, &cellphone::hideSpeechOriginal));
}

// Ends the sequence for its level: no further step is scheduled, so the menu remains on frame 3
// and the number stays hidden.
void cellphone::hideSpeech() {
    menuMC->gotoAndStop(3);
    host().callPhone();
    CALL_RIGHT = true;
}

// Unlike hideSpeech, this goes on to clear the menu. From the call the delays are 2, then 1, then
// 3, so startSpeech comes after 6 in all.
void cellphone::hideSpeechExpl() {
    menuMC->gotoAndStop(3);
    host().callPhone();
    CALL_RIGHT = true;
    TweenPlus::delayedCall(1, callback(this, &cellphone::hideSpeech2));
}

void cellphone::hideSpeechOriginal() {
    menuMC->gotoAndStop(3);
    // Sets the tick count back to zero so that the full countLimit runs, even if an earlier run
    // was cut short.
    updateTimer->reset();
    updateTimer->start();
}

// Common to wrong and right numbers; which of the two it was matters only in startSpeech, through
// CALL_RIGHT.
void cellphone::hideSpeech2() {
    menuMC->gotoAndStop(5);
    phoneNumber->setText("");
    phoneNumber->setVisible(true);
    TweenPlus::delayedCall(3, callback(this, &cellphone::startSpeech));
}

void cellphone::startSpeech() {
    menuMC->gotoAndStop(1);
    phoneNumber->setText("");
    phoneNumber->setVisible(true);
    // Only a wrong number gets another try. CALL_RIGHT is not cleared in any of these steps, so
    // after a right one the keys stay dead.
    if (!CALL_RIGHT) ENTER_DIAL = true;
}

void cellphone::update() {
    seconds += 1;
    // The tick after "00:59" makes seconds 60, which becomes 0 with one more minute, giving
    // "01:00".
    if (seconds > 59) {
        seconds = 0;
        minutes += 1;
    }
    secStr = twoDigits(seconds);
    minStr = twoDigits(minutes);
    timeNumber->setText(minStr + ":" + secStr);
}

// Asks for the host first, so a missing level throws before anything has changed. CALL_RIGHT must
// be set before startSpeech runs, or dialling would open again. The counters and the timer are
// then put back to zero for another run.
void cellphone::completeF() {
    host().callPhone();
    CALL_RIGHT = true;
    timeNumber->setVisible(false);
    hideSpeech2();
    seconds = 0;
    minutes = 0;
    updateTimer->reset();
    timeNumber->setText("00:00");
}

void cellphone::handleRemovedFromStage(platform::Event& event) {
    // Reacts only to the panel's own removal, not to an event aimed at another object.
    if (event.target() != this) return;
    // Must list every method given to delayedCall in this class; one left out could still fire
    // after removal and call into the level. update and completeF are driven by the timer and are
    // covered by the reset below.
    for (auto step : {&cellphone::hideSpeech, &cellphone::hideSpeechOriginal, &cellphone::hideSpeechExpl,
                      &cellphone::hideSpeech2, &cellphone::startSpeech}) {
        TweenPlus::killDelayedCallsTo(callback(this, step));
    }
    updateTimer->reset();
}

}  // namespace panels
