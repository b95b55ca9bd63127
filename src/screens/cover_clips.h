#pragma once
// Small clips with one frame script that screens create: the fade-to-black cover, and the two
// paper notes (bank credit, rate gift) that play once and take themselves off the display list.

#include "platform/display/movie_clip.h"

namespace screens {

// The black cover a screen lays over itself while a start is pending: fades in and holds its
// frame 10.
class introBlackScreenIn : public platform::MovieClip {
public:
    static constexpr int kStopFrame = 10;
    introBlackScreenIn();
    std::string className() const override { return "introBlackScreenIn"; }
};

// A note that plays once, stops on its last scripted frame and leaves its parent.
class SelfRemovingNote : public platform::MovieClip {
protected:
    explicit SelfRemovingNote(int lastFrame);

private:
    void leave();
};

// The bank credit note: 72 frames, 3 s at 24 fps.
class paperBankCreditOnceMC : public SelfRemovingNote {
public:
    static constexpr int kLastFrame = 72;
    paperBankCreditOnceMC() : SelfRemovingNote(kLastFrame) {}
    std::string className() const override { return "paperBankCreditOnceMC"; }
};

// The rate gift note that the home hub shows once the parcel is opened: 82 frames.
class paperRateGiftMC : public SelfRemovingNote {
public:
    static constexpr int kLastFrame = 82;
    paperRateGiftMC() : SelfRemovingNote(kLastFrame) {}
    std::string className() const override { return "paperRateGiftMC"; }
};

}  // namespace screens
