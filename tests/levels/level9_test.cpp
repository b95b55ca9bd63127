// The birch quest played through the stage: drags with one finger per area, the two target
// pairs, the interrogation's waits and the cut's two outcomes.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "levels/dead_face.h"
#include "levels/level9.h"
#include "main/ach.h"
#include "platform/display/text_field.h"
#include "quest_level_fixture.h"
#include "script_replay.h"
#include "support/shown_text.h"

using levels::Level9;

namespace {

class Level9Test : public levels::testing::QuestLevelTest {
protected:
    void SetUp() override {
        QuestLevelTest::SetUp();
        level = load<Level9>(9);
        ASSERT_TRUE(level);
        panel = level->hSpeechMC;
    }
    // Drags an area to x with its own finger (finger 1: area 1, finger 2: area 2), and lifts.
    void dragTo(int finger, double x, bool lift = true) {
        auto area = finger == 1 ? level->dragArea1MC : level->dragArea2MC;
        double from = area->x();
        stage->queuePointerDown(finger, from, Level9::kDragY);
        frames(1);
        for (int step = 1; step <= 4; ++step) {
            stage->queuePointerMove(finger, from + (x - from) * step / 4, Level9::kDragY);
            frames(1);
        }
        if (lift) {
            stage->queuePointerUp(finger, x, Level9::kDragY);
            frames(1);
        }
    }
    void move(int finger, double x, double y) {
        stage->queuePointerMove(finger, x, y);
        frames(2);
    }
    void inPairA() {
        dragTo(1, 175);
        dragTo(2, 325);
    }
    void inPairB() {
        dragTo(1, 265);
        dragTo(2, 235);
    }
    void cut() {
        stage->queuePointerDown(7, 440, 64);
        frames(1);
        stage->queuePointerUp(7, 440, 64);
        frames(1);
    }
    // Taps the panel's answer bubble n (1..3) where the player sees it.
    void tapBubble(int n) {
        const auto bubble = n == 1 ? panel->speech1MC : n == 2 ? panel->speech2MC : panel->speech3MC;
        ASSERT_TRUE(bubble && bubble->visible()) << "bubble " << n << " is not shown";
        const platform::Rectangle box = bubble->getBounds(stage.get());
        stage->queuePointerDown(5, box.x + box.width / 2, box.y + box.height / 2);
        frames(1);
        stage->queuePointerUp(5, box.x + box.width / 2, box.y + box.height / 2);
        frames(1);
    }
    // The panel stands at the wait for pair A (steps 1 and 2 set).
    void waitForPairA() {
        panel->gotoAndStop(449);
        panel->gotoAndStop(1139);
    }

    platform::Ref<Level9> level;
    platform::Ref<panels::heroSpeechPanel> panel;
};

using test_support::shownText;

// The zone hint's words on the stage: its text lines and the plate behind them (the marks it
// also draws, each with its one letter, stand on the ground by the drag areas, where they belong).
platform::Rectangle hintWordsBox(const platform::MovieClip& hint, const platform::DisplayObject& space) {
    platform::Rectangle words;
    for (int i = 0; i < hint.numChildren(); ++i)
        if (auto field = platform::as<platform::TextField>(hint.getChildAt(i)); field && field->text().size() > 1)
            words = words.unionWith(field->getBounds(&space));
    platform::Rectangle plate = words;
    for (int i = 0; i < hint.numChildren(); ++i) {
        const platform::Rectangle part = hint.getChildAt(i)->getBounds(&space);
        if (part.intersection(words) == words) plate = plate.unionWith(part);
    }
    return plate;
}

// A message's verdict: its words up to the first stop (".", ":", "!").
std::string verdict(const std::string& text) { return text.substr(0, text.find_first_of(".:!")); }

}  // namespace

TEST_F(Level9Test, StartsWithTheHudAndTheAreasAtTheirPlaces) {
    EXPECT_EQ(sent(), std::vector<std::string>{"showHUD"});
    EXPECT_EQ(level->dragArea1MC->x(), 81);
    EXPECT_EQ(level->dragArea2MC->x(), 420);
    EXPECT_FALSE(level->inPairA() || level->inPairB());
}

// From the first frame the hint says what the fingers drag, the rope pegs, and where: the marks A.
// It stays through the first two questions and the wait, until the pegs stand on the marks.
TEST_F(Level9Test, FromTheStartTheHintSaysToDragTheRopePegs) {
    frames(1);
    for (int panelFrame : {1, 449, 1139}) {
        SCOPED_TRACE("panel frame " + std::to_string(panelFrame));
        panel->gotoAndStop(panelFrame);
        frames(1);
        ASSERT_TRUE(level->txtL13H3MC->visible()) << "nothing says what to drag";
        EXPECT_EQ(level->txtL13H3MC->currentFrame(), 1);
        const std::string hint = shownText(level->txtL13H3MC);
        EXPECT_NE(hint.find("Drag the rope pegs"), std::string::npos) << hint;
        EXPECT_NE(hint.find("the marks A"), std::string::npos) << hint;
    }
    inPairA();
    EXPECT_TRUE(level->INTERROG_STAGE_1);
    EXPECT_EQ(shownText(level->txtL13H3MC).find("marks A"), std::string::npos) << "the marks A are done with";
}

// The marks B are named as soon as the marks A are done with, while the third question plays,
// so the player knows where the pegs go next before the panel waits for them; once they stand
// there at the wait the hint goes.
TEST_F(Level9Test, TheHintNamesTheMarksBBeforeThePanelWaitsForThem) {
    waitForPairA();
    inPairA();
    ASSERT_FALSE(panel->INTERROG_STAGE_1) << "the third question plays";
    for (int panelFrame : {1189, 1651}) {  // the third question, its closing line
        SCOPED_TRACE("panel frame " + std::to_string(panelFrame));
        panel->gotoAndStop(panelFrame);
        frames(1);
        ASSERT_FALSE(panel->INTERROG_STEP_3);
        ASSERT_TRUE(level->txtL13H3MC->visible()) << "nothing names the next marks before the wait";
        EXPECT_EQ(level->txtL13H3MC->currentFrame(), 2);
        const std::string hint = shownText(level->txtL13H3MC);
        EXPECT_NE(hint.find("the marks B"), std::string::npos) << hint;
    }
    panel->gotoAndStop(1809);  // the wait for pair B
    inPairB();
    EXPECT_TRUE(level->INTERROG_STAGE_2);
    // Both pairs done, the last two questions play, and a cut before the fourth step loses: the
    // hint says what the mission waits for, the answers he picks.
    for (int panelFrame : {1852, 2081, 2240}) {  // question 4, its closing line, question 5
        SCOPED_TRACE("panel frame " + std::to_string(panelFrame));
        panel->gotoAndStop(panelFrame);
        frames(1);
        ASSERT_TRUE(level->txtL13H3MC->visible()) << "nothing says what the cut waits for";
        EXPECT_EQ(level->txtL13H3MC->currentFrame(), Level9::kAnswerHintFrame);
        EXPECT_NE(shownText(level->txtL13H3MC).find("you pick what he answers"), std::string::npos)
            << shownText(level->txtL13H3MC);
    }
}

TEST_F(Level9Test, EachAreaFollowsItsFingerOnItsRailAndMovesItsPeg) {
    dragTo(1, 160, false);
    frames(1);
    EXPECT_NEAR(level->butBerOne->x(), 160 + Level9::kPegOffset, 0.05) << "the peg follows 94 px right of its area";
    move(1, 600, 250);
    EXPECT_EQ(level->dragArea1MC->x(), 281) << "area 1 stops at its bound";
    EXPECT_EQ(level->dragArea1MC->y(), Level9::kDragY) << "and stays on its rail";
    EXPECT_NEAR(level->butBerOne->x(), 81 + Level9::kPegOffset + 150, 0.05) << "the peg stops 5 m along its slide";
    dragTo(2, 0, false);
    EXPECT_EQ(level->dragArea2MC->x(), 220);
    EXPECT_TRUE(level->HAND_1_DRAG && level->HAND_2_DRAG) << "two fingers drag the two areas";
    stage->queuePointerUp(2, 0, Level9::kDragY);
    frames(1);
    EXPECT_TRUE(level->HAND_1_DRAG) << "the other finger still drags";
    stage->queuePointerUp(1, 600, Level9::kDragY);
    frames(1);
    EXPECT_FALSE(level->HAND_1_DRAG || level->HAND_2_DRAG);
}

TEST_F(Level9Test, PairAOpensTheThirdQuestionOnlyWhileThePanelWaitsForIt) {
    inPairB();
    frames(2);
    inPairA();
    frames(2);
    EXPECT_FALSE(level->INTERROG_STAGE_1) << "before step 2 the areas do nothing";
    panel->gotoAndStop(449);
    frames(1);
    panel->gotoAndStop(1139);  // the wait for pair A, with the areas already in place
    frames(1);
    EXPECT_TRUE(level->INTERROG_STAGE_1);
    EXPECT_FALSE(panel->INTERROG_STAGE_1) << "the rule fires once";
    EXPECT_GT(panel->currentFrame(), 1139) << "the third question plays";
    EXPECT_EQ(level->txtL13H3MC->currentFrame(), 2) << "the hint goes on to the next pair's marks";
    EXPECT_EQ(plays("birchBendS"), 1);
    frames(5);
    EXPECT_EQ(plays("birchBendS"), 1);
}

TEST_F(Level9Test, WaitingForPairAShowsTheHintAndPairBDoesNotCount) {
    waitForPairA();
    frames(1);
    EXPECT_TRUE(level->txtL13H3MC->visible());
    EXPECT_EQ(level->txtL13H3MC->currentFrame(), 1);
    inPairB();
    frames(2);
    EXPECT_FALSE(level->INTERROG_STAGE_1 || level->INTERROG_STAGE_2);
    EXPECT_EQ(panel->currentFrame(), 1139);
    inPairA();
    EXPECT_TRUE(level->INTERROG_STAGE_1);
    EXPECT_EQ(level->txtL13H3MC->currentFrame(), 2);
    panel->gotoAndStop(1809);  // the wait for pair B
    frames(1);
    EXPECT_TRUE(level->txtL13H3MC->visible());
    EXPECT_EQ(level->txtL13H3MC->currentFrame(), 2);
}

TEST_F(Level9Test, TearingCutAfterTheFourthStepWinsOnceFourSecondsLater) {
    panel->gotoAndStop(2139);
    ASSERT_TRUE(panel->INTERROG_STEP_4);
    inPairA();
    int tapFrame = frame + 1;
    cut();
    EXPECT_EQ(panel->currentLabel(), "comment_end");
    EXPECT_TRUE(main::ach::db.at("interrog").active);
    EXPECT_TRUE(level->ROPE_REMOVE);
    EXPECT_FALSE(level->buttonForShoot->visible());
    EXPECT_EQ(plays("carBodyExplosion"), 1);
    EXPECT_FALSE(level->jointBodyL9->stage()) << "the torso halves come apart";
    cut();
    frames(100);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "levelCompleteScreen", "level7Passed"}));
    // Delayed calls count from the tween engine's last update, in the frame before the tap.
    EXPECT_EQ(commands()[1], "levelCompleteScreen@" + std::to_string(tapFrame + 95));
    EXPECT_FALSE(level->txtL13H2MC->visible());
    double pegX = level->butBerOne->x();
    dragTo(1, 120);
    EXPECT_NEAR(level->butBerOne->x(), pegX, 1.0) << "after a tearing cut the areas move no peg";
}

TEST_F(Level9Test, TearingCutBeforeTheFourthStepLosesWithTheSecondHint) {
    inPairB();
    cut();
    EXPECT_EQ(panel->currentLabel(), "comment_end");
    frames(100);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "endGame"}));
    EXPECT_TRUE(level->txtL13H2MC->visible());
    EXPECT_FALSE(level->txtL13MC->visible());
    EXPECT_FALSE(main::ach::db.at("interrog").active);
}

// Torn apart by either pair, the captive's head turns to the dead face; dropped by a plain cut he
// lives, and keeps his own.
TEST_F(Level9Test, TheTornCaptiveWearsTheDeadFaceAndTheDroppedOneHisOwn) {
    struct Row {
        const char* cut;
        std::function<void()> setPegs;
        bool dies;
    };
    const Row rows[] = {{"pair A", [&] { inPairA(); }, true},
                        {"pair B", [&] { inPairB(); }, true},
                        {"no pair", [&] {
                             dragTo(1, 175);
                             dragTo(2, 235);
                         },
                         false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cut);
        state->physicsGame->clearLvl();
        level = load<Level9>(9);
        panel = level->hSpeechMC;
        ASSERT_TRUE(level->head);
        EXPECT_FALSE(levels::showsDeadFace(*level->head)) << "before the cut";
        row.setPegs();
        cut();
        frames(40);
        EXPECT_EQ(level->ROPE_REMOVE, row.dies);
        EXPECT_EQ(levels::showsDeadFace(*level->head), row.dies);
        EXPECT_NE(level->head->getChildByName(levels::kLivingFace)->visible(), row.dies);
    }
}

TEST_F(Level9Test, PlainCutLosesWithTheFirstHintAndLeavesThePegsToTheAreas) {
    panel->gotoAndStop(2139);
    dragTo(1, 175);  // area 1 in its A zone, area 2 in its B zone: no pair
    dragTo(2, 235);
    cut();
    EXPECT_EQ(panel->currentLabel(), "comment_fail");
    EXPECT_EQ(plays("ropeCutS"), 1);
    EXPECT_FALSE(level->ROPE_REMOVE);
    EXPECT_TRUE(level->jointBodyL9->stage()) << "nothing tears";
    EXPECT_FALSE(level->dragTreeJointOne->stage());
    frames(100);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "endGame"}));
    EXPECT_TRUE(level->txtL13MC->visible());
    // The hero's comment in the bubble and the caption under the banner give one verdict.
    const std::string comment = shownText(panel), caption = shownText(level->txtL13MC);
    ASSERT_FALSE(caption.empty());
    EXPECT_NE(comment.find(verdict(caption)), std::string::npos) << "bubble: " << comment << "; caption: " << caption;
    dragTo(1, 240);
    EXPECT_NEAR(level->butBerOne->x(), 240 + Level9::kPegOffset, 1e-3) << "the areas still move the pegs";
}

TEST_F(Level9Test, ThePegRopesBendTheBirchesAndTheCutLetsThemSpringBack) {
    double topStart = level->treeOneBlockTop->x();
    inPairB();
    frames(24);
    double bent = level->treeOneBlockTop->x();
    EXPECT_GT(bent, topStart + 5) << "birch 1 bends toward its peg";
    EXPECT_LT(level->treeTwoBlockTop->x(), 370 - 5) << "birch 2 bends toward its peg";
    cut();
    frames(48);
    EXPECT_LT(level->treeOneBlockTop->x(), bent - 5) << "released, the top springs back";
}

TEST_F(Level9Test, TheLevelUnloadsCleanlyWithAPendingResultAndAHeldFinger) {
    dragTo(1, 200, false);
    cut();
    state->physicsGame->clearLvl();
    frames(100);
    EXPECT_EQ(sent(), std::vector<std::string>{"showHUD"}) << "a result after unloading reaches nobody";
}

TEST_F(Level9Test, WithItsTitleCardTheMissionStartsAtOnceAsWell) {
    state->physicsGame->clearLvl();
    auto carded = load<Level9>(9, true);
    ASSERT_TRUE(carded);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "showHUD"})) << "no title hold: the hud comes with the view";
    EXPECT_TRUE(carded->hSpeechMC && carded->dragArea1MC);
}

// The hint of each wait stands clear of the man and of every drawn rope, in the pose the wait
// finds them in.
TEST_F(Level9Test, TheZoneHintsStandClearOfTheManAndTheRopes) {
    auto check = [&](const char* which) {
        SCOPED_TRACE(which);
        ASSERT_TRUE(level->txtL13H3MC->visible());
        const platform::Rectangle hint = hintWordsBox(*level->txtL13H3MC, *stage);
        ASSERT_GT(hint.width, 0);
        platform::Rectangle man;
        const std::vector<const platform::DisplayObject*> parts = {level->head.get(), level->bellyMC.get(),
                                                                   level->belly2MC.get()};
        for (const platform::DisplayObject* part : parts) man = man.unionWith(part->getBounds(stage.get()));
        for (const auto& joint : {level->jointArm1L9, level->jointArm2L9, level->jointFoot1L9, level->jointFoot2L9}) {
            const platform::Point end = joint->localToGlobal(platform::Point(0, 0));
            man = man.unionWith(platform::Rectangle(end.x - 6, end.y - 6, 12, 12));
        }
        EXPECT_FALSE(hint.intersects(man)) << "the hint " << hint.toString() << " lies on the man " << man.toString();
        for (std::size_t n = 0; n < level->ropeTextures.size(); ++n) {
            const auto& rope = level->ropeTextures[n];
            if (!rope || !rope->visible()) continue;
            const platform::Rectangle box = rope->getBounds(stage.get());
            EXPECT_FALSE(hint.intersects(box)) << "the hint " << hint.toString() << " lies on rope piece " << n << " "
                                               << box.toString();
        }
    };
    frames(2);
    check("the level's start");
    waitForPairA();
    frames(2);
    check("the wait for pair A");
    inPairA();
    frames(48);  // the birches bend
    panel->gotoAndStop(1809);
    frames(2);
    check("the wait for pair B");
}

// The marks the zone hint names carry its letter, two for each pair, each standing over the spot
// where its pair scores a rope end (the hit areas), whole on the stage and clear of the pegs
// under the rail that the stage's bottom edge cuts through.
TEST_F(Level9Test, TheMarksCarryTheLetterTheHintNamesAndStandWholeInView) {
    const platform::Rectangle onStage(0, 0, 480, 320);
    auto check = [&](const std::string& letter, const std::vector<platform::Ref<platform::DisplayObject>>& spots) {
        SCOPED_TRACE("marks " + letter);
        const platform::MovieClip& hint = *level->txtL13H3MC;
        ASSERT_TRUE(hint.visible());
        EXPECT_NE(shownText(level->txtL13H3MC).find("the marks " + letter), std::string::npos);
        std::vector<platform::Rectangle> marks;
        for (int i = 0; i < hint.numChildren(); ++i) {
            auto field = platform::as<platform::TextField>(hint.getChildAt(i));
            if (!field || field->text() != letter) continue;
            const platform::Rectangle words = field->getBounds(stage.get());
            platform::Rectangle mark = words;
            const platform::Point middle(words.x + words.width / 2, words.y + words.height / 2);
            for (int j = 0; j < hint.numChildren(); ++j) {
                const platform::Rectangle part = hint.getChildAt(j)->getBounds(stage.get());
                if (part.width < 60 && part.containsPoint(middle)) mark = mark.unionWith(part);
            }
            marks.push_back(mark);
        }
        ASSERT_EQ(marks.size(), spots.size()) << "a lettered mark for each rope end";
        for (const auto& spot : spots) {
            const platform::Rectangle area = spot->getBounds(stage.get());
            const double x = area.x + area.width / 2;
            const auto over = std::find_if(marks.begin(), marks.end(), [&](const platform::Rectangle& m) {
                return std::abs(m.x + m.width / 2 - x) < 2;
            });
            ASSERT_NE(over, marks.end()) << "no mark over " << spot->name() << " at x " << x;
            EXPECT_EQ(over->intersection(onStage), *over) << "mark " << over->toString() << " leaves the stage";
            for (const auto& peg : {level->butBerOne, level->butBerTwo})
                EXPECT_FALSE(over->intersects(peg->getBounds(stage.get())))
                    << "mark " << over->toString() << " lies on a peg " << peg->getBounds(stage.get()).toString();
        }
    };
    waitForPairA();
    frames(2);
    check("A", {level->hitAreaTwoA, level->hitAreaOneA});
    inPairA();
    frames(48);
    panel->gotoAndStop(1809);
    frames(2);
    check("B", {level->hitAreaTwoB, level->hitAreaOneB});
}

// Pegs set on the marks the hint names before the panel waits for them: the hint says the
// questions come first, instead of naming the marks he has just reached; moved off, it names them
// again; at the wait the pegs already there count at once. The panel's numbered bubbles are the
// captive's answers: the hint says that the player picks what the captive answers.
TEST_F(Level9Test, PegsSetBeforeTheWaitTheHintSaysToPickHisAnswers) {
    auto hintSays = [&](const char* words) {
        EXPECT_TRUE(level->txtL13H3MC->visible());
        const std::string hint = shownText(level->txtL13H3MC);
        EXPECT_NE(hint.find(words), std::string::npos) << hint;
    };
    inPairA();  // during the first question
    frames(1);
    EXPECT_EQ(level->txtL13H3MC->currentFrame(), Level9::kAnswerHintFrame);
    hintSays("you pick what he answers");
    dragTo(1, 120);
    frames(1);
    hintSays("the marks A");
    dragTo(1, 175);
    frames(1);
    EXPECT_EQ(level->txtL13H3MC->currentFrame(), Level9::kAnswerHintFrame);
    waitForPairA();
    frames(1);
    EXPECT_FALSE(panel->INTERROG_STAGE_1) << "the pegs already set count at the wait";
    hintSays("the marks B");
    inPairB();  // during the third question
    frames(1);
    hintSays("you pick what he answers");
}

// What a first-time player must see stays whole in view wherever the fingers leave the rope ends:
// the rope pegs he drags stand at their ropes' ends, and nothing the level shows (the pegs on
// their rail under the ground are not shown) crosses the stage's edge.
TEST_F(Level9Test, TheRopePegsAndEverythingShownStayWholeInView) {
    const platform::Rectangle onStage(0, 0, 480, 320);
    auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        frames(2);
        for (const auto& [peg, area] : {std::pair{level->ropePeg1, level->dragArea1MC}, std::pair{level->ropePeg2, level->dragArea2MC}}) {
            ASSERT_TRUE(peg && peg->visible()) << "no rope peg to drag";
            EXPECT_EQ(peg->x(), area->x()) << peg->name() << " stands off its drag area";
        }
        for (int i = 0; i < level->numChildren(); ++i) {
            const auto shown = level->getChildAt(i);
            if (!shown->visible() || shown->alpha() == 0) continue;
            const platform::Rectangle box = shown->getBounds(stage.get());
            if (box.width <= 0 || box.height <= 0) continue;
            EXPECT_EQ(box.intersection(onStage), box) << shown->name() << " " << box.toString() << " is cut by the edge";
        }
    };
    check("the start");
    inPairA();
    check("pair A");
    inPairB();
    check("pair B");
    dragTo(1, 600);
    dragTo(2, -100);
    check("each area at the end of its rail");
}

// The hint says what is left as soon as the player has picked the captive's last answer, whichever
// bubble, while his last lines still play ("Now let me go. Please." runs for seconds before the
// panel rests): with both rope ends on a pair's marks, the cut; moved off them, the marks again.
// Until that pick, the last question waits for his answer. The cut then wins as ever and puts
// the hint away.
TEST_F(Level9Test, OnceTheLastAnswerIsPickedTheHintPromptsTheCut) {
    waitForPairA();
    inPairA();
    panel->gotoAndStop(1809);  // the wait for pair B
    inPairB();
    ASSERT_FALSE(panel->INTERROG_STAGE_1 || panel->INTERROG_STAGE_2) << "both waits are over";
    panel->gotoAndStop(2139);  // past the fourth step
    ASSERT_TRUE(panel->INTERROG_STEP_4);
    for (int bubble : {1, 2, 3}) {
        SCOPED_TRACE("bubble " + std::to_string(bubble));
        panel->gotoAndStop(panels::heroSpeechPanel::kLastQuestionFrame);
        frames(1);
        EXPECT_EQ(level->txtL13H3MC->currentFrame(), Level9::kAnswerHintFrame) << "the last question is open";
        tapBubble(bubble);
        ASSERT_TRUE(panel->isPlaying()) << "his answer plays";
        ASSERT_FALSE(panel->INTERROG_STEP_5);
        ASSERT_TRUE(level->txtL13H3MC->visible()) << "nothing tells the player to cut";
        EXPECT_EQ(level->txtL13H3MC->currentFrame(), Level9::kCutHintFrame);
        EXPECT_NE(shownText(level->txtL13H3MC).find("CUT"), std::string::npos) << shownText(level->txtL13H3MC);
    }
    frames(120);  // into "Now let me go. Please."
    ASSERT_EQ(panel->currentLabel(), "answer5_end");
    EXPECT_EQ(level->txtL13H3MC->currentFrame(), Level9::kCutHintFrame);
    dragTo(1, 120);
    frames(1);
    EXPECT_EQ(level->txtL13H3MC->currentFrame(), 2) << "off the marks, the hint shows them again";
    dragTo(1, 265);
    frames(1);
    EXPECT_EQ(level->txtL13H3MC->currentFrame(), Level9::kCutHintFrame);
    cut();
    EXPECT_FALSE(level->txtL13H3MC->visible());
    frames(100);
    EXPECT_FALSE(level->txtL13H3MC->visible());
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "levelCompleteScreen", "level7Passed"}));
}

// Left to rest after his last lines, the panel still leaves the cut prompted.
TEST_F(Level9Test, AfterHisLastLinesTheHintStillPromptsTheCut) {
    inPairB();
    panel->gotoAndStop(2139);
    panel->gotoAndPlay("answer5_end");
    frames(260);
    ASSERT_EQ(panel->currentFrame(), 2829);
    ASSERT_FALSE(panel->isPlaying()) << "the panel rests after \"Now let me go\"";
    ASSERT_TRUE(level->txtL13H3MC->visible());
    EXPECT_EQ(level->txtL13H3MC->currentFrame(), Level9::kCutHintFrame);
}

// The recorded win (tests/levels/inputs/level9-interrog-win.txt), replayed from the load as a
// headless run queues it: every question answered, both pairs reached, the cut after the fourth
// step; the mission is won and brings its achievement.
TEST_F(Level9Test, TheRecordedWinAnswersEveryQuestionAndBringsTheAchievement) {
    levels::testing::replayInput(*stage, levels::testing::checkoutInputScript("tests/levels/inputs/level9-interrog-win.txt"),
                                 2830, [this] { frames(1); });
    EXPECT_TRUE(main::ach::db.at("interrog").active);
    EXPECT_EQ(sent(), (std::vector<std::string>{"showHUD", "levelCompleteScreen", "level7Passed"}));
}
