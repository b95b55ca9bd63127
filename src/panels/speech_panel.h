#pragma once
// SpeechPanel: a conversation played by a timeline. The panel rests on a question frame with up
// to three answer bubbles ("speech1" .. "speech3") shown; a tap on bubble N hides them all and,
// on a frame labelled "questQ", plays "answerQ_N". Between questions it stops on wait frames that
// raise public flags; its level reads them and jumps it on. Each panel class is the same
// machinery with its own flags and its own table of frame scripts.

#include <string>
#include <vector>

#include "platform/display/movie_clip.h"

namespace panels {

class SpeechPanel : public platform::MovieClip {
public:
    enum class Bubbles { Keep, Hide, ShowAll, ShowTwo, ShowOne };

    // One frame's script: its steps run in this order (stop, bubbles, flag, jump).
    struct FrameScript {
        int frame = 1;  // 1-based
        bool stop = false;
        Bubbles bubbles = Bubbles::Keep;
        bool* flag = nullptr;    // set true
        const char* jump = nullptr;  // gotoAndPlay
    };

    platform::Ref<platform::MovieClip> speech1MC, speech2MC, speech3MC;
    // Bound by the timeline to the same children.
    platform::Ref<platform::MovieClip> speech1, speech2, speech3;

    virtual void addView();
    void addButtonActions();
    void handleSpeech1(platform::Event& event);
    void handleSpeech2(platform::Event& event);
    void handleSpeech3(platform::Event& event);
    void hideButtons();
    void showButtons();
    void show2Buttons();
    void show1Buttons();

    // The question a bubble answers on the current frame (1..5), 0 when not on a question.
    int currentQuestion() const;

protected:
    // Registers the scripts in ascending frame order, stops on frame 1 and wires the bubbles.
    void installScripts(std::vector<FrameScript> scripts);
    // Registers the scripts only; the clip keeps playing (the talking clips).
    void registerScripts(std::vector<FrameScript> scripts);

private:
    void answer(int bubble);
    void runScript(const FrameScript& script);
};

}  // namespace panels
