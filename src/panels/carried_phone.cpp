/*
 * Moves a phone and its note between a lowered and a raised rest, with the keypad and button
 * following. Taps and direct calls only start the slides and set flags; step(), run every frame,
 * watches for the slide to reach a rest and then shows the keypad and the button's side. The level
 * must fill in the part references before calling attach().
 */
#include "panels/carried_phone.h"

#include "main/sounds.h"
#include "platform/core/trace.h"

namespace panels {

namespace {
constexpr const char* kClickSound = "phoneClick";
constexpr int kButtonAway = 1;
constexpr int kButtonOut = 2;
}  // namespace

void CarriedPhone::attach(platform::Object& host) {
    keypad->setVisible(false);
    keypad->levelParent = platform::WeakRef<platform::Object>(&host);
}

CarriedPhone::Tap CarriedPhone::tap() {
    // Cleared even when the tap turns out to be ignored, so the button's frame is simply set again
    // at the next rest.
    buttonShown = false;
    const int frame = phoneSlide->currentFrame();
    // Frame 1 is the rest before the first use, loweredFrame the rest after each lowering.
    if (!out && (frame == 1 || frame == layout_.loweredFrame)) {
        main::sounds::PlaySnd(kClickSound);
        takeOut();
        return Tap::TakenOut;
    }
    if (out && frame == layout_.raisedFrame) {
        main::sounds::PlaySnd(kClickSound);
        lower();
        return Tap::PutAway;
    }
    return Tap::Ignored;
}

void CarriedPhone::putAway() { lower(); }

void CarriedPhone::stow() {
    if (!phoneSlide) return;
    out = false;
    keypadDue = false;
    keypad->setVisible(false);
    phoneSlide->gotoAndStop(layout_.loweredFrame);
    noteSlide->gotoAndStop(layout_.loweredFrame);
    if (button) button->gotoAndStop(kButtonAway);
    buttonShown = true;
}

void CarriedPhone::takeOut() {
    out = true;
    phoneSlide->gotoAndPlay(1);
    noteSlide->gotoAndPlay(1);
    keypadDue = true;
}

void CarriedPhone::lower() {
    out = false;
    keypad->setVisible(false);
    // With the default layout this plays from 28 + 1 = 29 towards 55. Called while the phone is
    // still rising, it skips the rest of the rise.
    phoneSlide->gotoAndPlay(layout_.raisedFrame + 1);
    noteSlide->gotoAndPlay(layout_.raisedFrame + 1);
    keypadDue = false;
}

void CarriedPhone::step() {
    if (!phoneSlide) return;
    const int frame = phoneSlide->currentFrame();
    if (keypadDue && frame == layout_.raisedFrame) keypad->setVisible(true);
    if (frame == layout_.raisedFrame || frame == layout_.loweredFrame) showButtonSide();
}

void CarriedPhone::showButtonSide() {
    if (!layout_.buttonOncePerTap) {
        button->gotoAndStop(out ? kButtonOut : kButtonAway);
        return;
    }
    if (buttonShown) return;
    platform::trace("phoneSwitch");
    button->gotoAndStop(out ? kButtonOut : kButtonAway);
    buttonShown = true;
}

}  // namespace panels
