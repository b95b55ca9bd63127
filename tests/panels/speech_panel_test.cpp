// The interrogation and talking panels with their real timelines: answers chosen by bubble and
// question, the flags their frames raise, and courses that always end on a stop of their own.

#include <functional>
#include <string>
#include <vector>

#include "panel_content_fixture.h"
#include "panels/hero_speech_panels.h"
#include "panels/tut_talking.h"
#include "platform/display/text_field.h"
#include "platform/input/mouse_event.h"

using namespace panels;
using panels::testing::PanelContentTest;

namespace {

using SpeechPanelTest = PanelContentTest;

// Sends the click straight to the bubble, without pointer position or hit test, so it reaches a
// hidden bubble too. The callers read the panel's new frame right after this call, with no stage
// frame in between.
void tap(const platform::Ref<platform::MovieClip>& bubble) {
    bubble->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
}

// A number other than 1 or 2 gives the third bubble, so the case tables must keep to 1, 2 and 3.
platform::Ref<platform::MovieClip> bubble(SpeechPanel& panel, int n) {
    return n == 1 ? panel.speech1MC : n == 2 ? panel.speech2MC : panel.speech3MC;
}

// A missing label is recorded as a failure without ending the test. The 0 returned then matches no
// real frame, because frames count from 1, so a comparison with currentFrame() fails as well.
int labelFrame(const platform::MovieClip& clip, const std::string& label) {
    for (const auto& l : clip.currentLabels())
        if (l.name == label) return l.frame;
    ADD_FAILURE() << "no label " << label;
    return 0;
}

// The caption the panel shows, its wrapped lines joined by spaces.
std::string caption(const platform::MovieClip& panel) {
    // Only direct children are searched and the first text field wins, so a second field added in
    // front of the caption would change what the tests read. A panel without a text field gives an
    // empty string.
    for (int i = 0; i < panel.numChildren(); ++i)
        if (auto field = platform::as<platform::TextField>(panel.getChildAt(i))) {
            std::string text = field->text();
            for (char& c : text)
                if (c == '\n' || c == '\r') c = ' ';
            return text;
        }
    return "";
}

const char* const kSpeechPanels[] = {"heroSpeechPanel", "heroSpeechPanelLev7", "heroSpeechPanelLev10",
                                     "heroSpeechPanelLev18"};

}  // namespace

TEST_F(SpeechPanelTest, ABubbleOnAQuestionPlaysTheAnswerOfThatQuestionAndBubble) {
    struct Case {
        const char* panel;
        const char* question;  // where the level or the conversation left it
        int bubble;
        const char* answer;
    };
    // The expected label is made of the question's number and the bubble's: quest2 with bubble 3
    // must lead to answer2_3. The rows are a sample across the four panels, not every pair.
    const Case cases[] = {
        {"heroSpeechPanel", "quest1", 1, "answer1_1"},
        {"heroSpeechPanel", "quest2", 3, "answer2_3"},
        {"heroSpeechPanel", "quest5", 2, "answer5_2"},
        {"heroSpeechPanelLev7", "quest3", 3, "answer3_3"},
        {"heroSpeechPanelLev7", "quest4", 1, "answer4_1"},
        {"heroSpeechPanelLev10", "quest1", 2, "answer1_2"},
        {"heroSpeechPanelLev10", "quest5", 1, "answer5_1"},
        {"heroSpeechPanelLev18", "quest3", 2, "answer3_2"},
    };
    for (const Case& c : cases) {
        auto panel = place<SpeechPanel>(c.panel);
        panel->gotoAndStop(c.question);
        tap(bubble(*panel, c.bubble));
        // The jump has to happen inside the click itself, as no frame has run since the tap. The
        // panel was stopped on the question, so isPlaying() below shows that the click also
        // started it again.
        EXPECT_EQ(panel->currentFrame(), labelFrame(*panel, c.answer)) << c.panel << " " << c.question;
        EXPECT_TRUE(panel->isPlaying());
        EXPECT_FALSE(panel->speech1MC->visible() || panel->speech2MC->visible() || panel->speech3MC->visible());
        // Each case places a new panel and takes it off the stage at the end, so panels of earlier
        // cases do not pile up there.
        stage->removeChild(panel);
    }
}

TEST_F(SpeechPanelTest, ATapOffAQuestionOnlyHidesTheBubbles) {
    auto panel = place<heroSpeechPanel>("heroSpeechPanel");
    // An answer label is not a question, so the tap has no answer to choose. The bubbles are shown
    // by hand first; otherwise finding them hidden after the tap would prove nothing.
    panel->gotoAndPlay("answer2_1");
    panel->showButtons();
    int frame = panel->currentFrame();
    tap(panel->speech3MC);
    EXPECT_EQ(panel->currentFrame(), frame);
    EXPECT_FALSE(panel->speech3MC->visible() || panel->speech1MC->visible());
}

TEST_F(SpeechPanelTest, EachPanelStartsStoppedOnItsFirstQuestionWithTheBubblesItOffers) {
    struct Case {
        const char* panel;
        bool third;  // the first question's third bubble
    };
    for (const Case& c : {Case{"heroSpeechPanel", true}, Case{"heroSpeechPanelLev7", true},
                          Case{"heroSpeechPanelLev10", true}, Case{"heroSpeechPanelLev18", false}}) {
        auto panel = place<SpeechPanel>(c.panel);
        // A panel that failed to stop would have left frame 1 during these three frames, so
        // finding it still there shows that it stopped itself.
        frames(3);
        EXPECT_EQ(panel->currentFrame(), 1) << c.panel;
        EXPECT_EQ(panel->currentFrameLabel(), "quest1");
        EXPECT_TRUE(panel->speech1MC->visible() && panel->speech2MC->visible());
        EXPECT_EQ(panel->speech3MC->visible(), c.third) << c.panel;
    }
}

TEST_F(SpeechPanelTest, FramesRaiseTheirFlagsAndShowTheQuestionsBubbles) {
    using Flag = std::function<bool(platform::MovieClip&)>;
    // These four helpers turn a pointer to a bool member into a check that takes any clip, so one
    // table can hold flags of four unrelated member types. The cast to a reference throws
    // std::bad_cast if a row pairs a flag with the wrong panel, so such a mistake cannot pass as a
    // flag that is false.
    auto l9 = [](bool heroSpeechPanel::*f) { return Flag([f](platform::MovieClip& c) { return dynamic_cast<heroSpeechPanel&>(c).*f; }); };
    auto l7 = [](bool heroSpeechPanelLev7::*f) { return Flag([f](platform::MovieClip& c) { return dynamic_cast<heroSpeechPanelLev7&>(c).*f; }); };
    auto l10 = [](bool heroSpeechPanelLev10::*f) { return Flag([f](platform::MovieClip& c) { return dynamic_cast<heroSpeechPanelLev10&>(c).*f; }); };
    auto l18 = [](bool heroSpeechPanelLev18::*f) { return Flag([f](platform::MovieClip& c) { return dynamic_cast<heroSpeechPanelLev18&>(c).*f; }); };
    struct Case {
        const char* panel;
        int frame;
        Flag flag;
        int bubbles;  // visible after the frame's script
        // True when the frame's script stops the panel there; false when the panel must play on
        // past the frame with its flag raised.
        bool stops;
    };
    const Case cases[] = {
        {"heroSpeechPanel", 449, l9(&heroSpeechPanel::INTERROG_STEP_1), 3, true},
        {"heroSpeechPanel", 1139, l9(&heroSpeechPanel::INTERROG_STEP_2), 0, true},
        {"heroSpeechPanel", 1809, l9(&heroSpeechPanel::INTERROG_STEP_3), 0, true},
        {"heroSpeechPanel", 2139, l9(&heroSpeechPanel::INTERROG_STEP_4), 0, false},
        {"heroSpeechPanelLev7", 848, l7(&heroSpeechPanelLev7::INTERROG_STEP_1), 0, true},
        {"heroSpeechPanelLev7", 885, l7(&heroSpeechPanelLev7::STOP_STEP_1), 0, true},
        {"heroSpeechPanelLev7", 1504, l7(&heroSpeechPanelLev7::STOP_STEP_2), 0, true},
        {"heroSpeechPanelLev7", 1668, l7(&heroSpeechPanelLev7::INTERROG_STEP_3), 0, true},
        {"heroSpeechPanelLev7", 1781, l7(&heroSpeechPanelLev7::INTERROG_STEP_TRUE), 0, false},
        {"heroSpeechPanelLev7", 1880, l7(&heroSpeechPanelLev7::GET_INFORMATION), 0, false},
        {"heroSpeechPanelLev10", 593, l10(&heroSpeechPanelLev10::INTERROG_STEP_1), 3, true},
        {"heroSpeechPanelLev10", 1707, l10(&heroSpeechPanelLev10::INTERROG_STEP_4), 0, true},
        {"heroSpeechPanelLev10", 2009, l10(&heroSpeechPanelLev10::INTERROG_STEP_TRUE), 0, false},
        {"heroSpeechPanelLev18", 1034, l18(&heroSpeechPanelLev18::INTERROG_STEP_1), 0, true},
        {"heroSpeechPanelLev18", 1800, l18(&heroSpeechPanelLev18::INTERROG_STEP_4), 0, false},
    };
    for (const Case& c : cases) {
        auto panel = place<SpeechPanel>(c.panel);
        // Bubbles start out visible on the first question, so they are hidden here to keep
        // leftovers out of the count below.
        panel->hideButtons();
        // The panel is parked one frame early to show that the flag is still down, then plays
        // exactly one frame. For the first row it stops on 448, where INTERROG_STEP_1 must be
        // false, and enters 449, where it must be true.
        panel->gotoAndStop(c.frame - 1);
        EXPECT_FALSE(c.flag(*panel)) << c.panel << " before frame " << c.frame;
        panel->play();
        frames(1);
        EXPECT_EQ(panel->currentFrame(), c.frame);
        EXPECT_TRUE(c.flag(*panel)) << c.panel << " frame " << c.frame;
        EXPECT_EQ(panel->isPlaying(), !c.stops) << c.panel << " frame " << c.frame;
        // Each bool counts as 0 or 1, so the sum is the number of bubbles on show. It tells how
        // many are visible, not which ones.
        int visible = panel->speech1MC->visible() + panel->speech2MC->visible() + panel->speech3MC->visible();
        EXPECT_EQ(visible, c.bubbles) << c.panel << " frame " << c.frame;
        stage->removeChild(panel);
    }
}

TEST_F(SpeechPanelTest, OneAnswerQuestionsShowOnlyTheFirstBubble) {
    // Only the first entry spells out std::pair. The element type is deduced from it, and the
    // braced entries after it are converted to that type, so the first one cannot be shortened in
    // the same way.
    for (auto [panelName, frame] : {std::pair{"heroSpeechPanelLev7", 1564}, {"heroSpeechPanelLev10", 1604},
                                    {"heroSpeechPanelLev10", 1970}, {"heroSpeechPanelLev18", 1801}}) {
        auto panel = place<SpeechPanel>(panelName);
        // With all bubbles hidden beforehand, the first can only be visible because the jump to
        // this frame showed it.
        panel->hideButtons();
        panel->gotoAndStop(frame);
        EXPECT_TRUE(panel->speech1MC->visible()) << panelName << " " << frame;
        EXPECT_FALSE(panel->speech2MC->visible() || panel->speech3MC->visible()) << panelName << " " << frame;
        EXPECT_FALSE(panel->currentFrameLabel().empty());
        stage->removeChild(panel);
    }
}

// Every label a level or a frame script jumps to starts a section that runs forward to a stop
// of its own course: it never wraps round to frame 1 and never lands on a frame that jumps on.
TEST_F(SpeechPanelTest, EveryLabelRunsForwardToAStop) {
    // The two talking clips join the four speech panels here, so the loop handles every clip as a
    // plain MovieClip and uses nothing that belongs to SpeechPanel.
    std::vector<std::string> panels(std::begin(kSpeechPanels), std::end(kSpeechPanels));
    panels.push_back("tutTalking");
    panels.push_back("tutTalkingL17");
    for (const std::string& name : panels) {
        auto panel = place<platform::MovieClip>(name);
        frames(1);  // past its first frame script
        for (const auto& label : panel->currentLabels()) {
            panel->gotoAndPlay(label.name);
            // gotoAndPlay may run the script of the frame it reaches. If that script jumped
            // elsewhere, the current frame would no longer be the label's own.
            EXPECT_EQ(panel->currentFrame(), label.frame) << name << ": " << label.name << " lands on a jump";
            int last = panel->currentFrame();
            // The guard allows at most totalFrames() steps, so a clip that keeps playing ends the
            // loop and is reported by the isPlaying() check after it, instead of hanging the test.
            for (int guard = 0; panel->isPlaying() && guard < panel->totalFrames(); ++guard) {
                // The clip is stepped directly, without the stage. Its pending script must run
                // before the frame is compared, because the script is what may stop the clip or
                // send it elsewhere: a jump from frame 50 back to 10 then fails the check. Staying
                // on the same frame fails too, since the comparison is strict.
                panel->advanceFrame();
                panel->runPendingScript();
                ASSERT_GT(panel->currentFrame(), last) << name << ": " << label.name << " wraps";
                last = panel->currentFrame();
            }
            EXPECT_FALSE(panel->isPlaying()) << name << ": " << label.name << " never stops";
        }
        stage->removeChild(panel);
    }
}

TEST_F(SpeechPanelTest, TalkingClipsPlayFromTheStartToTheirFirstStop) {
    for (auto [name, stopFrame] : {std::pair{"tutTalking", 18}, {"tutTalkingL17", 108}}) {
        auto talk = place<platform::MovieClip>(name);
        // Ten frames more than needed are run, 28 for a stop at 18 and 118 for one at 108, so a
        // clip that passed its stop would be found beyond it.
        frames(stopFrame + 10);
        EXPECT_EQ(talk->currentFrame(), stopFrame) << name;
        EXPECT_FALSE(talk->isPlaying());
    }
    // Both flags must already be up on a newly placed clip; the test runs no frames for this one
    // before reading them.
    auto range = place<tutTalking>("tutTalking");
    EXPECT_TRUE(range->INTERROG_STAGE_1 && range->INTERROG_STAGE_5);
}

// Each answer the bubbles offer, played from its question to the panel's next stop: the lines it
// shows in order, the answer and what is said after it, so every reply follows the answer it
// answers. Answers that share a reply share it because both lead to it.
TEST_F(SpeechPanelTest, EachReplyFollowsTheAnswerItAnswers) {
    // Lines that several branches share are written once. The captive's lines carry their
    // quotation marks as part of the caption, so the marks must be kept here for the comparison to
    // match.
    const std::string money = "Where is the money? 1) Spent 2) In a bank 3) Ask the boss";
    const std::string trees = "Let's see if the birches loosen your tongue. Bend them.";
    const std::string boss = "So you know the boss. Good.";
    const std::string further = "Not enough. Bend them further.";
    const std::string leave = "Last question. When does he leave? 1) Dawn 2) Noon 3) Never";
    const std::string all = "\"That's all I know, I swear.\"";
    const std::string go = "\"Now let me go. Please.\"";
    struct Case {
        const char* panel;
        const char* question;
        int bubble;
        // The whole sequence is compared, so a missing, extra or misplaced line fails the case. In
        // the first panel's quest2, bubbles 1 and 3 pass through the boss line before the trees,
        // while bubble 2 goes to the trees directly.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Mission 7, the birches: every branch.
        {"heroSpeechPanel", "quest1", 1, {"\"Nobody. I was out for a walk.\"", money}},
        {"heroSpeechPanel", "quest1", 2, {"\"A friend asked me. That's all.\"", money}},
        {"heroSpeechPanel", "quest1", 3, {"\"I won't say a word.\"", money}},
        {"heroSpeechPanel", "quest2", 1, {"\"The boss spent it. All of it.\"", boss, trees}},
        {"heroSpeechPanel", "quest2", 2, {"\"In a bank, far away.\"", trees}},
        {"heroSpeechPanel", "quest2", 3, {"\"Ask the boss, not me.\"", boss, trees}},
        {"heroSpeechPanel", "quest3", 1, {"\"A banker. Big office downtown.\"", further}},
        {"heroSpeechPanel", "quest3", 2, {"\"A cop. You'll never touch him.\"", further}},
        {"heroSpeechPanel", "quest3", 3, {"\"I really don't know!\"", further}},
        {"heroSpeechPanel", "quest4", 1, {"\"By the harbour, the white house.\"", all, leave}},
        {"heroSpeechPanel", "quest4", 2, {"\"Up in the hills.\"", all, leave}},
        {"heroSpeechPanel", "quest4", 3, {"\"Old town, over the bakery.\"", all, leave}},
        {"heroSpeechPanel", "quest5", 1, {"\"At dawn, every day.\"", go}},
        {"heroSpeechPanel", "quest5", 2, {"\"At noon, with two guards.\"", go}},
        {"heroSpeechPanel", "quest5", 3, {"\"He never leaves.\"", go}},
        // The sawmill and the drive: the second questions, whose first and third answers share a reply.
        {"heroSpeechPanelLev10", "quest2", 1, {"\"The brothers from the north.\"", "The brothers. Interesting.", "Start the saw."}},
        {"heroSpeechPanelLev10", "quest2", 2, {"\"The old mill.\"", "Start the saw."}},
        {"heroSpeechPanelLev10", "quest2", 3,
         {"\"Nobody! Ask the brothers, not me!\"", "The brothers. Interesting.", "Start the saw."}},
        {"heroSpeechPanelLev18", "quest2", 1, {"\"The taxi driver.\"", "Fine. We'll find him.", "Let's go round the block again."}},
        {"heroSpeechPanelLev18", "quest2", 2, {"\"The cook at the hotel.\"", "Let's go round the block again."}},
        {"heroSpeechPanelLev18", "quest2", 3,
         {"\"The priest. I swear!\"", "Fine. We'll find him.", "Let's go round the block again."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.question + " bubble " + std::to_string(c.bubble));
        auto panel = place<SpeechPanel>(c.panel);
        panel->gotoAndStop(c.question);
        tap(bubble(*panel, c.bubble));
        // The list starts with the caption right after the tap, which must already be the answer.
        // The question's own caption is not recorded.
        std::vector<std::string> shown{caption(*panel)};
        for (int guard = 0; panel->isPlaying() && guard < panel->totalFrames(); ++guard) {
            panel->advanceFrame();
            panel->runPendingScript();
            // A caption is added only when it differs from the last one, so a line that stays up
            // for many frames counts once. The same line said twice in a row would also count
            // once, and a moment with an empty caption would add an empty entry and fail the case.
            if (caption(*panel) != shown.back()) shown.push_back(caption(*panel));
        }
        EXPECT_FALSE(panel->isPlaying());
        EXPECT_EQ(shown, c.lines);
        stage->removeChild(panel);
    }
}

// Who speaks reads at a glance: beside each line the panel shows the speaker's portrait, the
// captive's by his quoted lines and the interrogator's by all others. The interrogator is the
// same man in every panel; each captive is his own.
TEST_F(SpeechPanelTest, EachLineShowsItsSpeakersPortrait) {
    // Gives the class name of the portrait's symbol, which identifies the speaker. A portrait that
    // is absent, hidden or without a symbol gives an empty string in each case, and the caller
    // treats that as a failure.
    auto portraitShown = [](const platform::MovieClip& panel) -> std::string {
        const auto portrait = panel.getChildByName("portrait");
        if (!portrait || !portrait->visible() || !portrait->symbolDefinition()) return "";
        return portrait->symbolDefinition()->className;
    };
    std::vector<std::string> interrogators, captives;
    for (const char* name : kSpeechPanels) {
        SCOPED_TRACE(name);
        auto panel = place<SpeechPanel>(name);
        std::string interrogator, captive;
        for (const auto& label : panel->currentLabels()) {
            // Only labelled frames are visited, and the panel is stopped on each, so the caption
            // and the portrait are read from the same moment.
            panel->gotoAndStop(label.frame);
            const std::string line = caption(*panel), shown = portraitShown(*panel);
            ASSERT_FALSE(shown.empty()) << label.name << " \"" << line << "\" shows no portrait";
            // The reference picks the role by the line's first character. The first portrait seen
            // for a role becomes the expected one, and later lines of that role in the same panel
            // must show it too.
            std::string& speaker = line.starts_with('"') ? captive : interrogator;
            if (speaker.empty()) speaker = shown;
            EXPECT_EQ(shown, speaker) << label.name << " \"" << line << "\"";
        }
        EXPECT_NE(interrogator, captive) << "one portrait for both speakers";
        interrogators.push_back(interrogator);
        captives.push_back(captive);
        stage->removeChild(panel);
    }
    // Matching each interrogator with the first is enough to make them all equal. Captives must
    // differ pairwise, so each is compared with all before it: for four panels that is 1 + 2 + 3 =
    // 6 comparisons.
    for (std::size_t i = 1; i < captives.size(); ++i) {
        EXPECT_EQ(interrogators[i], interrogators[0]) << kSpeechPanels[i];
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(captives[i], captives[j]) << kSpeechPanels[i] << ", " << kSpeechPanels[j];
    }
}
