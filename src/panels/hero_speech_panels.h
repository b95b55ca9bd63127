#pragma once
// The interrogation panels of the quest missions, one class per mission. Each is placed on its
// level's timeline; the level finds it by instance name, reads its flags and jumps it on. The
// step flags are raised by frame scripts and never cleared; the stage flags are one-shot
// latches that the level clears when it jumps the panel to the label they guard.

#include "panels/speech_panel.h"

namespace panels {

// Level 9: the captive between two bent birches.
class heroSpeechPanel : public SpeechPanel {
public:
    static constexpr const char* kSymbol = "heroSpeechPanel";
    heroSpeechPanel();

    bool INTERROG_STAGE_1 = true, INTERROG_STAGE_2 = true, INTERROG_STAGE_3 = true;
    bool INTERROG_STEP_1 = false, INTERROG_STEP_2 = false, INTERROG_STEP_3 = false, INTERROG_STEP_4 = false;
    // Raised where the last answer ends and the panel rests.
    bool INTERROG_STEP_5 = false;
    // The last question: the panel stops here with its bubbles shown.
    static constexpr int kLastQuestionFrame = 2240;

    // The player has picked the captive's last answer: past the fourth step, the panel has left
    // its last question (his last lines may still play). Nothing is left to ask.
    bool questionsDone() const;

    std::string className() const override { return kSymbol; }
};

// Level 7: the captive dragged on a rope behind a pickup.
class heroSpeechPanelLev7 : public SpeechPanel {
public:
    static constexpr const char* kSymbol = "heroSpeechPanelLev7";
    heroSpeechPanelLev7();

    bool INTERROG_STAGE_1 = true, INTERROG_STAGE_1_INTRO = true;
    bool INTERROG_STAGE_2 = true, INTERROG_STAGE_2_INTRO = true;
    bool INTERROG_STAGE_3 = true, INTERROG_STAGE_3_INTRO = true;
    bool INTERROG_STEP_1 = false, INTERROG_STEP_2 = false, INTERROG_STEP_3 = false, INTERROG_STEP_TRUE = false;
    bool STOP_STEP_1 = false, STOP_STEP_2 = false, STOP_STEP_3 = false;
    bool GET_INFORMATION = false;

    std::string className() const override { return kSymbol; }
};

// Level 10: the captive at a saw table.
class heroSpeechPanelLev10 : public SpeechPanel {
public:
    static constexpr const char* kSymbol = "heroSpeechPanelLev10";
    heroSpeechPanelLev10();

    bool INTERROG_STAGE_1 = true, INTERROG_STAGE_2 = true, INTERROG_STAGE_3 = true;
    bool INTERROG_STEP_1 = false, INTERROG_STEP_2 = false, INTERROG_STEP_3 = false, INTERROG_STEP_4 = false;
    bool INTERROG_STEP_TRUE = false;

    std::string className() const override { return kSymbol; }
};

// Level 18: the captive dragged behind the player's car; its first question offers two answers.
class heroSpeechPanelLev18 : public SpeechPanel {
public:
    static constexpr const char* kSymbol = "heroSpeechPanelLev18";
    heroSpeechPanelLev18();
    void addView() override;

    bool INTERROG_STAGE_1 = true, INTERROG_STAGE_2 = true;
    bool INTERROG_STEP_1 = false, INTERROG_STEP_2 = false, INTERROG_STEP_4 = false;

    std::string className() const override { return kSymbol; }
};

}  // namespace panels
