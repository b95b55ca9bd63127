#pragma once
// daughterTalking: the daughter's phone call in the home hub. It plays its opening from frame 1
// to frame 327 (raising INTERROG_STEP_1), waits for the hub to jump it to "quest0" once the right
// number is called, asks two questions with answer bubbles and, at frame 2036, tells its level
// that the call is over. It never stops itself before that.

#include "panels/speech_panel.h"

namespace panels {

// What the hosting level offers the panel.
class DaughterCallHost {
public:
    virtual ~DaughterCallHost() = default;
    virtual void endTalking() = 0;
};

class daughterTalking : public SpeechPanel {
public:
    static constexpr const char* kSymbol = "daughterTalking";
    static constexpr int kOpeningStop = 327;
    static constexpr int kLastFrame = 2036;

    daughterTalking();

    bool INTERROG_STEP_1 = false;
    bool INTERROG_STEP_2 = false;
    // The hosting level, held weakly (the level holds the panel as its child).
    platform::WeakRef<platform::Object> levelParent;

    std::string className() const override { return kSymbol; }

private:
    void callEnded();
};

}  // namespace panels
