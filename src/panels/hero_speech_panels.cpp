/*
 * Describes four speech panels as lists of timeline rows. When the playhead reaches a row's frame,
 * the row can stop the clip, change the bubbles, raise a flag of the panel or jump to a label.
 * Different stretches often jump to a common label and so join again. The flags record how far the
 * talk has come, and the frames and labels must match the content, which the requirements declare
 * for each panel.
 */
#include "panels/hero_speech_panels.h"

#include "content/requirement.h"
#include "platform/core/class_registry.h"

namespace panels {

namespace {

using Bubbles = SpeechPanel::Bubbles;
using Script = SpeechPanel::FrameScript;

// A row's fields are, in order, the frame, whether to stop, the bubble change, the flag to raise
// and the label to jump to; nullptr means no flag or no label.
Script jumpAt(int frame, const char* label) { return Script{frame, false, Bubbles::Keep, nullptr, label}; }
Script stopAt(int frame, Bubbles bubbles = Bubbles::Keep, bool* flag = nullptr) {
    return Script{frame, true, bubbles, flag, nullptr};
}
Script raiseAt(int frame, bool* flag) { return Script{frame, false, Bubbles::Keep, flag, nullptr}; }
Script hideAt(int frame) { return Script{frame, false, Bubbles::Hide, nullptr, nullptr}; }

const platform::RegisterClass<heroSpeechPanel> registerLevel9Panel(heroSpeechPanel::kSymbol);
const platform::RegisterClass<heroSpeechPanelLev7> registerLevel7Panel(heroSpeechPanelLev7::kSymbol);
const platform::RegisterClass<heroSpeechPanelLev10> registerLevel10Panel(heroSpeechPanelLev10::kSymbol);
const platform::RegisterClass<heroSpeechPanelLev18> registerLevel18Panel(heroSpeechPanelLev18::kSymbol);

// Must stand above the requirements: static objects in one source file are built from top to
// bottom, and all four requirements read this list.
const std::vector<std::string> kBubbles = {"speech1", "speech2", "speech3"};

// Question labels sit on the frames where the panel stops and shows its bubbles, since a tap
// reads the label of the very frame the panel stands on.
const content::RegisterRequirement level9Needs({
    .symbol = heroSpeechPanel::kSymbol,
    .instances = kBubbles,
    .labels = {"quest1", "quest2", "quest3", "quest4", "quest5", "answer1_1", "answer1_2", "answer1_3", "answer2_1",
               "answer2_2", "answer2_3", "answer3_1", "answer3_2", "answer3_3", "answer4_1", "answer4_2", "answer4_3",
               "answer5_1", "answer5_2", "answer5_3", "InterrogQuest3", "answer2_end", "answer3_end", "answer4_end",
               "answer5_end", "quest3_Intro", "quest4_Intro", "comment_end", "comment_fail"},
    .minimumFrames = 2976,
    .declaredBy = "panels::heroSpeechPanel"});
// The frame count equals the last scripted frame, 2204 here, so a script added beyond it needs a
// larger count.
const content::RegisterRequirement level7Needs({
    .symbol = heroSpeechPanelLev7::kSymbol,
    .instances = kBubbles,
    .labels = {"quest1", "quest2", "quest3", "quest4", "answer1_1", "answer1_2", "answer1_3", "answer2_1", "answer2_2",
               "answer2_3", "answer3_1", "answer3_2", "answer3_3", "answer4_1", "answer1_end", "answer2_end",
               "answer3_end", "quest2_intro", "quest4Intro", "quest4Intro2", "quest5Intro", "quest5Intro2",
               "comment_end", "comment_fail_dead"},
    .minimumFrames = 2204,
    .declaredBy = "panels::heroSpeechPanelLev7"});
const content::RegisterRequirement level10Needs({
    .symbol = heroSpeechPanelLev10::kSymbol,
    .instances = kBubbles,
    .labels = {"quest1", "quest2", "quest3", "quest4", "quest5", "answer1_1", "answer1_2", "answer2_1", "answer2_2",
               "answer2_3", "answer3_1", "answer3_2", "answer3_3", "answer4_1", "answer5_1", "InterrogQuest3",
               "InterrogQuest4", "answer2_end", "quest3_Intro", "quest4_Intro", "quest5_Intro", "comment_end",
               "comment_fail_dead"},
    .minimumFrames = 2287,
    .declaredBy = "panels::heroSpeechPanelLev10"});
const content::RegisterRequirement level18Needs({
    .symbol = heroSpeechPanelLev18::kSymbol,
    .instances = kBubbles,
    .labels = {"quest1", "quest2", "quest3", "quest4", "quest5", "answer1_1", "answer1_2", "answer2_1", "answer2_2",
               "answer2_3", "answer3_1", "answer3_2", "answer3_3", "answer4_1", "answer4_2", "answer4_3", "answer5_1",
               "InterrogQuest3", "answer2_end", "answer3_end", "answer4_end", "answer5_end", "quest4_Intro",
               "comment_end", "comment_fail", "comment_fail_dead"},
    .minimumFrames = 2217,
    .declaredBy = "panels::heroSpeechPanelLev18"});

}  // namespace

// The rows hold addresses of this object's own flags, so each panel builds its own list. Frames
// 140 and 318 both lead to quest2, whichever is reached. Frame 1139 stops with the bubbles hidden
// and INTERROG_STEP_2 raised, and the clip stands there until other code moves it; frame 2139
// raises its flag without stopping.
heroSpeechPanel::heroSpeechPanel() {
    installScripts({
        jumpAt(140, "quest2"),
        jumpAt(318, "quest2"),
        stopAt(449, Bubbles::ShowAll, &INTERROG_STEP_1),
        jumpAt(564, "InterrogQuest3"),
        jumpAt(708, "answer2_end"),
        stopAt(1139, Bubbles::Hide, &INTERROG_STEP_2),
        stopAt(1189, Bubbles::ShowAll),
        jumpAt(1408, "answer3_end"),
        jumpAt(1541, "answer3_end"),
        stopAt(1809, Bubbles::Hide, &INTERROG_STEP_3),
        stopAt(1852, Bubbles::ShowAll),
        jumpAt(1953, "answer4_end"),
        jumpAt(2026, "answer4_end"),
        raiseAt(2139, &INTERROG_STEP_4),
        stopAt(kLastQuestionFrame, Bubbles::ShowAll),
        jumpAt(2360, "answer5_end"),
        jumpAt(2492, "answer5_end"),
        stopAt(2829, Bubbles::Keep, &INTERROG_STEP_5),
        hideAt(2830),
        stopAt(2917),
        stopAt(2976),
    });
}

// INTERROG_STEP_4 alone is not enough: with it raised, standing on kLastQuestionFrame still gives
// false and one frame later gives true. INTERROG_STEP_5 settles it wherever the playhead is.
bool heroSpeechPanel::questionsDone() const {
    return INTERROG_STEP_5 || (INTERROG_STEP_4 && currentFrame() > kLastQuestionFrame);
}

// Frames 848 and 885 each raise a flag and stop, so the clip has to be started again after both.
// From 885 a single frame leads to 886, which shows the bubbles. The hideAt rows sit one frame
// past a stop: bubbles are left alone on 2096 and go when the clip moves on to 2097.
heroSpeechPanelLev7::heroSpeechPanelLev7() {
    installScripts({
        jumpAt(138, "answer1_end"),
        jumpAt(284, "answer1_end"),
        stopAt(848, Bubbles::Hide, &INTERROG_STEP_1),
        stopAt(885, Bubbles::Hide, &STOP_STEP_1),
        stopAt(886, Bubbles::ShowAll),
        jumpAt(942, "answer2_end"),
        jumpAt(996, "answer2_end"),
        stopAt(1166, Bubbles::ShowAll),
        jumpAt(1224, "answer3_end"),
        jumpAt(1273, "answer3_end"),
        stopAt(1449, Bubbles::Hide, &INTERROG_STEP_2),
        stopAt(1504, Bubbles::Hide, &STOP_STEP_2),
        stopAt(1564, Bubbles::ShowOne),
        stopAt(1668, Bubbles::Hide, &INTERROG_STEP_3),
        stopAt(1705, Bubbles::Hide, &STOP_STEP_3),
        raiseAt(1781, &INTERROG_STEP_TRUE),
        raiseAt(1880, &GET_INFORMATION),
        stopAt(2096),
        hideAt(2097),
        stopAt(2153),
        hideAt(2154),
        stopAt(2204),
    });
}

// INTERROG_STEP_1 goes up on the frame that shows the bubbles, 593, while steps 2 to 4 go up on
// stops that hide them. Frame 2009 raises INTERROG_STEP_TRUE in passing.
heroSpeechPanelLev10::heroSpeechPanelLev10() {
    installScripts({
        jumpAt(321, "quest2"),
        jumpAt(522, "quest2"),
        stopAt(593, Bubbles::ShowAll, &INTERROG_STEP_1),
        jumpAt(780, "InterrogQuest3"),
        jumpAt(922, "answer2_end"),
        stopAt(1087, Bubbles::Hide, &INTERROG_STEP_2),
        stopAt(1261, Bubbles::ShowAll),
        jumpAt(1359, "InterrogQuest4"),
        jumpAt(1430, "InterrogQuest4"),
        stopAt(1519, Bubbles::Hide, &INTERROG_STEP_3),
        stopAt(1604, Bubbles::ShowOne),
        stopAt(1707, Bubbles::Hide, &INTERROG_STEP_4),
        stopAt(1970, Bubbles::ShowOne),
        raiseAt(2009, &INTERROG_STEP_TRUE),
        stopAt(2221),
        stopAt(2252),
        stopAt(2287),
    });
}

// Frame 1034 stops with INTERROG_STEP_1 raised, and the bubbles come only on 1035, once the clip
// is started again. Frame 1800 raises INTERROG_STEP_4 without a stop, so the clip runs straight on
// to 1801 and waits there.
heroSpeechPanelLev18::heroSpeechPanelLev18() {
    installScripts({
        jumpAt(212, "quest2"),
        jumpAt(451, "quest2"),
        stopAt(522, Bubbles::ShowAll),
        jumpAt(739, "InterrogQuest3"),
        jumpAt(837, "answer2_end"),
        stopAt(1034, Bubbles::Hide, &INTERROG_STEP_1),
        stopAt(1035, Bubbles::ShowAll),
        jumpAt(1129, "answer3_end"),
        jumpAt(1226, "answer3_end"),
        stopAt(1389, Bubbles::Hide, &INTERROG_STEP_2),
        stopAt(1459, Bubbles::ShowAll),
        jumpAt(1510, "answer4_end"),
        jumpAt(1566, "answer4_end"),
        raiseAt(1800, &INTERROG_STEP_4),
        stopAt(1801, Bubbles::ShowOne),
        jumpAt(1862, "answer5_end"),
        jumpAt(1892, "answer5_end"),
        stopAt(2088),
        stopAt(2135),
        stopAt(2183),
        stopAt(2217),
    });
}

void heroSpeechPanelLev18::addView() {
    SpeechPanel::addView();
    // Runs in the constructor: a panel without its bubbles is reported by the first later call
    // that needs them, not here, where it would end the building of the level.
    if (!speech1MC || !speech2MC || !speech3MC) return;
    // Hide first, then show: the other way round the two bubbles would vanish again.
    hideButtons();
    show2Buttons();
}

}  // namespace panels
