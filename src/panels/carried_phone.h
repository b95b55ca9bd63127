#pragma once
// CarriedPhone: the mobile phone that a level carries in the player's hand. Its button takes the
// phone out and puts it away; the phone's slide and the slide of the note (the number to dial)
// play together; the keypad (`cellphone`) shows once the phone rests raised and hides the moment
// it is lowered. A tap acts only while the phone's slide rests: lowered on its first or last
// frame, raised on its raised frame. After a tap the button shows the phone's side (frame 2 while
// it is out, 1 while it is away) from the next rest on.
//
// A level configures one with its slide's frames and keeps its own names for the parts and flags
// as references into it, so its timeline names and flags read as before.

#include "panels/cellphone.h"
#include "platform/display/movie_clip.h"

namespace panels {

class CarriedPhone {
public:
    struct Layout {
        int raisedFrame = 28;   // the phone's slide rests raised here; lowering plays from the next frame
        int loweredFrame = 55;  // and rests lowered on its last frame
        // true: the button's frame is set once, at the first rest after a tap; false: at every
        // frame on which the slide rests.
        bool buttonOncePerTap = true;
    };
    enum class Tap { Ignored, TakenOut, PutAway };

    explicit CarriedPhone(Layout layout) : layout_(layout) {}
    CarriedPhone(const CarriedPhone&) = delete;
    CarriedPhone& operator=(const CarriedPhone&) = delete;

    platform::Ref<cellphone> keypad;
    platform::Ref<platform::MovieClip> phoneSlide;
    platform::Ref<platform::MovieClip> noteSlide;
    platform::Ref<platform::MovieClip> button;
    bool out = false;          // taken out (rising or raised)
    bool keypadDue = false;    // the keypad shows when the phone comes to rest raised
    bool buttonShown = false;  // the button's frame was set since the last tap

    // The keypad starts hidden, with the level as its host.
    void attach(platform::Object& host);
    // The phone button: takes the phone out or puts it away, with the click, when the slide rests.
    Tap tap();
    // Lowers the phone at once, whatever the slide is doing, without a sound.
    void putAway();
    // Puts the phone away without its slide: the keypad hides, the phone and the note rest
    // lowered (off the stage) on the spot. The end of a mission does this, so that its result
    // shows over the scene, not over the phone. A level that has removed the slide gets nothing.
    void stow();
    // Every frame: the keypad at the raised rest, the button's frame at a rest. A level that has
    // removed the phone's slide (null) gets nothing.
    void step();

    const Layout& layout() const { return layout_; }

private:
    void takeOut();
    void lower();
    void showButtonSide();

    Layout layout_;
};

}  // namespace panels
