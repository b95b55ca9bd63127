/*
 * Drives a conversation timeline from a table of frame scripts. installScripts registers the
 * table, stops the clip and wires the bubbles; from then on runScript acts when a frame is reached
 * and answer acts when a bubble is clicked. The two meet in the timeline position and the bubbles'
 * visibility.
 */
#include "panels/speech_panel.h"

#include <algorithm>

#include "platform/input/mouse_event.h"

namespace panels {

void SpeechPanel::registerScripts(std::vector<FrameScript> scripts) {
    std::sort(scripts.begin(), scripts.end(), [](const FrameScript& a, const FrameScript& b) { return a.frame < b.frame; });
    // Table frames count from 1 and addFrameScript from 0. Each script is copied into its closure
    // because the vector ends with this call; the flag it points to must outlive the panel's
    // scripts.
    for (const FrameScript& script : scripts) addFrameScript(script.frame - 1, [this, script] { runScript(script); });
}

void SpeechPanel::installScripts(std::vector<FrameScript> scripts) {
    registerScripts(std::move(scripts));
    stop();
    addView();
    addButtonActions();
}

void SpeechPanel::runScript(const FrameScript& script) {
    if (script.stop) stop();
    switch (script.bubbles) {
        case Bubbles::Keep: break;
        case Bubbles::Hide: hideButtons(); break;
        case Bubbles::ShowAll: showButtons(); break;
        case Bubbles::ShowTwo: show2Buttons(); break;
        case Bubbles::ShowOne: show1Buttons(); break;
    }
    if (script.flag) *script.flag = true;
    // The jump comes last, so the flag is already raised when the timeline moves, and a script
    // with both stop and jump ends up playing.
    if (script.jump) gotoAndPlay(script.jump);
}

void SpeechPanel::addView() {
    speech1MC = child<platform::MovieClip>("speech1");
    speech2MC = child<platform::MovieClip>("speech2");
    speech3MC = child<platform::MovieClip>("speech3");
    speech1 = speech1MC;
    speech2 = speech2MC;
    speech3 = speech3MC;
}

void SpeechPanel::addButtonActions() {
    // A missing bubble is reported by the first call that needs it, as the show/hide calls do.
    if (speech1MC) speech1MC->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &SpeechPanel::handleSpeech1));
    if (speech2MC) speech2MC->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &SpeechPanel::handleSpeech2));
    if (speech3MC) speech3MC->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &SpeechPanel::handleSpeech3));
}

void SpeechPanel::handleSpeech1(platform::Event&) { answer(1); }
void SpeechPanel::handleSpeech2(platform::Event&) { answer(2); }
void SpeechPanel::handleSpeech3(platform::Event&) { answer(3); }

// Needs an exact label: "quest3" gives 3, while "quest6" or another label gives 0.
int SpeechPanel::currentQuestion() const {
    const std::string label = currentFrameLabel();
    for (int question = 1; question <= 5; ++question)
        if (label == "quest" + std::to_string(question)) return question;
    return 0;
}

// Bubble 3 on "quest2" plays "answer2_3". Off a question the bubbles are still hidden, but the
// timeline stays put.
void SpeechPanel::answer(int bubble) {
    hideButtons();
    if (int question = currentQuestion())
        gotoAndPlay("answer" + std::to_string(question) + "_" + std::to_string(bubble));
}

void SpeechPanel::hideButtons() {
    speech1MC->setVisible(false);
    speech2MC->setVisible(false);
    speech3MC->setVisible(false);
}

void SpeechPanel::showButtons() {
    speech1MC->setVisible(true);
    speech2MC->setVisible(true);
    speech3MC->setVisible(true);
}

// Does not hide the third bubble, so it must already be hidden when two are wanted; show1Buttons
// likewise leaves the other two as they are.
void SpeechPanel::show2Buttons() {
    speech1MC->setVisible(true);
    speech2MC->setVisible(true);
}

void SpeechPanel::show1Buttons() { speech1MC->setVisible(true); }

}  // namespace panels
