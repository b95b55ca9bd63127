/*
 * Plays small scenes written as JSON on a 480 x 320 stage and compares the layout problems the
 * live check reports with those expected. A scene's records are installed in the shared symbol
 * library, its symbols are created on a stage, and then each frame is first run and then handed to
 * the check. The check carries state from frame to frame, since it has to tell resting pieces from
 * moving ones and name a problem once, so one check object follows one stage. The library is
 * shared by the whole program, so tests that install a package clear it afterwards. The last test
 * exercises the rest tracking alone, without a scene.
 */
#include <gtest/gtest.h>

#include "platform/display/pointer_input.h"

#include <string>

#include "app/checks/live_layout_check.h"
#include "content/model_builder.h"
#include "kit/body_shape.h"
#include "package_fixture.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/display/text_field.h"

namespace {

// A 40 x 40 button standing at the bottom left; a second one that waits at x 200 and, from frame
// 6 of the scene's timeline, stands 30 points right of the first: 10 points of each on the other.
const char* const kScene = R"({
    "Pin": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [-20, -20, 40, 40], "fill": "#444444"}]}]}},
    "Scene": {"layers": [
        {"name": "fixed", "keyframes": [{"frame": 1, "elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}]},
                                        {"frame": 20, "elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}]}]},
        {"name": "moving", "keyframes": [{"frame": 1, "elements": [{"symbol": "Pin", "name": "leftBut", "x": 200, "y": 280}]},
                                         {"frame": 6, "elements": [{"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}]}]}]}
})";

// Sets up the two-button scene on a new stage for each test. The records stay in a member because
// the checks are built from them, apart from the installed symbols.
class LiveLayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        records_ = fixture::records(kScene);
        // The symbols must be in the library before createSymbol can find Scene and the Pin it
        // places.
        content::installPackage(records_);
        stage_ = platform::make<platform::Stage>(480, 320);
        stage_->addChild(platform::createSymbol("Scene", stage_.get()));
    }
    // Without this the next test would start with this scene's Pin and Scene still in the library.
    void TearDown() override { platform::SymbolLibrary::instance().clear(); }

    // The problems of each frame from 1 to `last`, the frame's number before each.
    std::vector<std::pair<int, std::string>> play(app::LiveLayoutCheck& check, int last) {
        std::vector<std::pair<int, std::string>> found;
        for (int frame = 1; frame <= last; ++frame) {
            // The frame is run before the check reads the stage, so a problem found carries the
            // number of the frame that produced it.
            stage_->runFrame();
            for (auto& problem : check.check(*stage_, frame)) found.emplace_back(frame, problem);
        }
        return found;
    }

    content::PackageRecords records_;
    platform::Ref<platform::Stage> stage_;
};

TEST_F(LiveLayoutCheckTest, TwoButtonsThatComeToLieOnEachOtherAreNamedOnceOnTheFirstFrameTheyRest) {
    app::LiveLayoutCheck check(records_, {});
    // The buttons stay on each other from their meeting to frame 12, so a count of two also shows
    // that nothing is reported again on later frames.
    const auto found = play(check, 12);
    // The pair, and the first taking the taps meant for the second where they meet.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].first, found[0].first);
    // Pin reaches 20 points to each side of its place, so onBut covers x 20 to 60 and y 260 to
    // 300. The point 56, 264 lies 4 points inside its top right corner, within the strip shared
    // with leftBut, which is in the later layer and so on top.
    EXPECT_NE(found[1].second.find("button Pin (Scene > onBut) takes no tap at x 56, y 264: Scene > leftBut takes it"),
              std::string::npos)
        << found[1].second;
    // The second button arrives on the timeline's frame 6; it rests there from the next frame on.
    EXPECT_GT(found[0].first, 5);
    EXPECT_LT(found[0].first, 9);
    const std::string& text = found[0].second;
    // rfind with position 0 can match only at the start, so this asks for the frame number as a
    // prefix.
    EXPECT_EQ(text.rfind("frame " + std::to_string(found[0].first) + ": ", 0), 0u) << text;
    // leftBut at x 70 covers 50 to 90 and onBut covers 20 to 60, which leaves 50 to 60 in common;
    // both stand at y 280, so the shared height is the full 260 to 300.
    EXPECT_NE(text.find("button Pin (Scene > onBut) and button Pin (Scene > leftBut) lie on each other at x 50..60, y 260..300"),
              std::string::npos)
        << text;
}

TEST_F(LiveLayoutCheckTest, ADeclaredPairOfAScreenHoldingThemIsLetThrough) {
    // The row names the buttons in the opposite order to the one the report uses, so a declared
    // pair has to match either way round.
    app::LiveLayoutCheck declared(records_, {{"Scene", "leftBut", "onBut", "a reason"}});
    // Same pair, but declared for a screen that is not on the stage, so the row must not apply.
    app::LiveLayoutCheck otherScreen(records_, {{"Level7", "leftBut", "onBut", "a reason"}});
    std::size_t letThrough = 0, reported = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        stage_->runFrame();
        // Both checks read the same stage on the same frames, so the screen named in their rows is
        // the only thing that can make their counts differ.
        letThrough += declared.check(*stage_, frame).size();
        reported += otherScreen.check(*stage_, frame).size();
    }
    // Zero means the row silences the taken tap as well as the overlap itself.
    EXPECT_EQ(letThrough, 0u);
    EXPECT_EQ(reported, 2u);  // the pair, and the tap one takes from the other
}

TEST_F(LiveLayoutCheckTest, AHiddenPieceCountsForNothing) {
    app::LiveLayoutCheck check(records_, {});
    for (int frame = 1; frame <= 12; ++frame) {
        stage_->runFrame();
        // The moving button is hidden by code as soon as it exists (the timeline leaves it hidden).
        auto scene = platform::as<platform::DisplayObjectContainer>(stage_->getChildAt(0));
        // Hiding happens between running the frame and checking it, so the check never sees the
        // button visible. The empty result also means a hidden button is not reported for taking
        // taps.
        if (auto moving = scene->getChildByName("leftBut")) moving->setVisible(false);
        EXPECT_TRUE(check.check(*stage_, frame).empty()) << "frame " << frame;
    }
}

// The rules of what a frame reads, each on a scene of its own: art that hides the whole view
// covers what is drawn before it and a see-through one does not, a failure text shows over a
// result screen's shade, a figure belongs under the controls, a piece at rest partly outside the stage is named, and one sliding across never is;
// unnamed pieces that share their path are each read.
TEST(LiveLayoutRules, WhatAFrameReads) {
    // Symbols the scenes below draw on. The text ends in a comma because each row's Scene is
    // appended straight after it to make one JSON object. The fills differ in opacity on purpose:
    // Back 0.85, Shade 0.5, Veil 0.22 and Catcher 0, while Frame has only a stroke and so leaves
    // its inside empty.
    const std::string parts = R"(
        "Pin": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [-20, -20, 40, 40], "fill": "#444444"}]}]}},
        "Sign": {"elements": [{"art": [{"rect": [0, 0, 100, 30], "fill": "#222222"}]}, {"text": "OOPS", "x": 0, "y": 6, "width": 100}]},
        "Figure": {"elements": [{"art": [{"rect": [0, 0, 30, 12], "fill": "#111111"}]}]},
        "Shade": {"elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": {"color": "#000000", "alpha": 0.5}}]}]},
        "Back": {"elements": [{"art": [{"rect": [-10, -10, 500, 340], "fill": {"color": "#000000", "alpha": 0.85}}]}]},
        "Catcher": {"elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": {"color": "#000000", "alpha": 0}}]}]},
        "Veil": {"elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": {"color": "#2a6f7a", "alpha": 0.22}}]}]},
        "Frame": {"elements": [{"art": [{"rect": [0, 0, 480, 320], "stroke": {"width": 4, "color": "#000000"}}]}]},
        "GameOverScreenArt": {"elements": [{"symbol": "Shade"}, {"symbol": "Pin", "name": "againBut", "x": 240, "y": 200}]},
        "Rect": {"elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": "#000000"}]}]},
        "Dialog": {"elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": {"color": "#000000", "alpha": 0.5}}]},
                                {"symbol": "Pin", "name": "closeBut", "x": 400, "y": 60}]},
        "Reload": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [0, 0, 40, 40], "fill": "#2f6b3a"}]},
                   {"text": "RELOAD THE RIFLE NOW", "x": 0, "y": 12, "width": 40, "height": 16, "size": 9}]}},
        "ZoneHint": {"elements": [{"art": [{"roundRect": [2, 241, 74, 48, 8], "fill": "#000000"}]},
                                  {"art": [{"polygon": [167, 292, 183, 292, 175, 306], "fill": "#ffd166"},
                                           {"polygon": [317, 292, 333, 292, 325, 306], "fill": "#ffd166"}]},
                                  {"text": "Drag both", "x": 3, "y": 244, "width": 72, "height": 14, "size": 10}]},)";
    struct Row {
        const char* why;
        const char* scene;
        // An empty list means the scene must give no problem at all. The order counts, since the
        // fragments are compared one by one with the problems as they were reported.
        std::vector<std::string> expected;  // a fragment of each problem found, in order
    };
    // What a tap on either button meets when a full-view rectangle lies over both.
    const auto deadUnder = [](const std::string& cover) {
        return std::vector<std::string>{"(Scene > onBut) takes no tap at x 40, y 280: Scene > " + cover + " takes it",
                                        "(Scene > leftBut) takes no tap at x 70, y 280: Scene > " + cover + " takes it"};
    };
    // Where the second button lies on the first, a tap on the first goes to the second.
    const std::string underLeft = "(Scene > onBut) takes no tap at x 56, y 264: Scene > leftBut takes it";
    // Puts the overlap in front of the taken taps, the order in which the check reports them.
    const auto with = [](std::string first, std::vector<std::string> rest) {
        rest.insert(rest.begin(), std::move(first));
        return rest;
    };
    const std::string pair = "(Scene > onBut) and button Pin (Scene > leftBut)";
    // Opacity multiplies: Back's 0.85 hides the overlap beneath it, but placed at 0.5 it comes to
    // 0.425 and the pair is named again. Taps are judged apart from that, so buttons under Back
    // are still reported dead, and only the wholly opaque Rect silences them. A hint is read by
    // its parts: they span x 2 to 333 together, yet a Sign at 190, 250 covers x 190 to 290 and y
    // 250 to 280, touching neither the plate, which ends at x 76, nor the markers, which start at
    // y 292.
    const Row rows[] = {
        {"two buttons on each other", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}]})", {pair, underLeft}},
        {"under an opaque back", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}, {"symbol": "Back"}]})", deadUnder("Back > Shape")},
        // A keypad's key with RELOAD planted on it, under a rectangle over the whole view that only
        // catches taps: both still show.
        {"under a transparent full-view rectangle", R"("Scene": {"elements": [{"symbol": "Pin", "name": "butKey5", "x": 240, "y": 160},
             {"symbol": "Pin", "name": "reloadBut", "x": 260, "y": 170}, {"symbol": "Catcher"}]})",
         {"(Scene > butKey5) and button Pin (Scene > reloadBut)",
          "(Scene > butKey5) takes no tap at x 240, y 160: Scene > Catcher > Shape, unseen (it draws nothing there), takes it",
          "(Scene > reloadBut) takes no tap at x 260, y 170: Scene > Catcher > Shape, unseen (it draws nothing there), takes it"}},
        {"under a water veil", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}, {"symbol": "Veil"}]})",
         with(pair, {"(Scene > onBut) takes no tap at x 40, y 280: Scene > Veil > Shape, unseen (all but transparent there), takes it",
                   "(Scene > leftBut) takes no tap at x 70, y 280: Scene > Veil > Shape, unseen (all but transparent there), takes it"})},
        {"under a dialog's see-through shade", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}, {"symbol": "Shade"}]})", with(pair, deadUnder("Shade > Shape"))},
        {"under an opaque back placed half transparent", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}, {"symbol": "Back", "alpha": 0.5}]})",
         with(pair, deadUnder("Back > Shape"))},
        {"inside an outline round the whole view", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}, {"symbol": "Frame"}]})", {pair, underLeft}},
        {"an unnamed text beside another of its clip", R"("Scene": {"elements": [{"text": "FIRST", "x": 20, "y": 270, "width": 60},
             {"text": "SECOND", "x": 300, "y": 100, "width": 80}, {"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}]})",
         {"text \"FIRST\" (Scene > TextField) and button Pin (Scene > onBut)"}},
        {"an unnamed panel beside another of its symbol", R"("Scene": {"elements": [{"symbol": "Sign", "x": 20, "y": 270},
             {"symbol": "Sign", "x": 300, "y": 100}, {"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}]})",
         {"text panel Sign (Scene > Sign) and button Pin (Scene > onBut)"}},
        {"a failure text over the result screen's button", R"("Scene": {"elements": [{"symbol": "Sign", "name": "txtL4", "x": 200, "y": 190},
             {"symbol": "GameOverScreenArt"}]})", {"text panel Sign (Scene > txtL4) and button Pin (Scene > GameOverScreenArt > againBut)"}},
        {"a level's sign under the result screen", R"("Scene": {"elements": [{"symbol": "Sign", "name": "plate", "x": 200, "y": 190},
             {"symbol": "GameOverScreenArt"}]})", {}},
        {"a sign partly off the stage", R"("Scene": {"elements": [{"symbol": "Sign", "name": "plate", "x": 420, "y": 100}]})",
         {"text panel Sign lies partly outside the 480 x 320 stage"}},
        {"a figure drawn over a button", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Figure", "name": "body", "x": 30, "y": 270}]})", {"art of body (Scene > body > Shape) is drawn over button Pin (Scene > onBut) at x 30..60, y 270..282",
          "(Scene > onBut) takes no tap at x 40, y 280: Scene > body > Shape takes it"}},
        {"a figure drawn under a button", R"("Scene": {"elements": [{"symbol": "Figure", "name": "body", "x": 30, "y": 270},
             {"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}]})", {}},
        // A full-view rectangle on top leaves the controls under it dead at any opacity the player
        // sees them through; wholly opaque, it shows none of them to tap.
        {"under a full-view rectangle at alpha 0", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Rect", "alpha": 0}]})", {"(Scene > onBut) takes no tap at x 40, y 280: Scene > Rect > Shape, unseen (at alpha 0), takes it"}},
        {"under a full-view rectangle at alpha 0.79", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Rect", "alpha": 0.79}]})", {"(Scene > onBut) takes no tap at x 40, y 280: Scene > Rect > Shape takes it"}},
        {"under a full-view rectangle at alpha 0.81", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Rect", "alpha": 0.81}]})", {"(Scene > onBut) takes no tap at x 40, y 280: Scene > Rect > Shape takes it"}},
        {"under a full-view rectangle at alpha 1", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Rect"}]})", {}},
        {"under a dialog, whose shade takes the taps meant for what lies under it", R"("Scene": {"elements": [
             {"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}, {"symbol": "Dialog"}]})", {}},
        {"an unseen clip over RELOAD", R"("Scene": {"elements": [{"symbol": "Pin", "name": "reloadBut", "x": 260, "y": 170},
             {"symbol": "Figure", "name": "ghost", "x": 230, "y": 140, "scaleX": 3, "scaleY": 5, "alpha": 0}]})",
         {"(Scene > reloadBut) takes no tap at x 260, y 170: Scene > ghost > Shape, unseen (at alpha 0), takes it"}},
        {"a masked-out button over RELOAD", R"("Scene": {"elements": [{"symbol": "Pin", "name": "reloadBut", "x": 260, "y": 170},
             {"symbol": "Pin", "name": "pauseBut", "x": 260, "y": 170, "mask": "window"},
             {"art": [{"rect": [0, 0, 40, 40], "fill": "#000000"}], "name": "window"}]})",
         {"button Pin (Scene > pauseBut) is tappable but not drawn (masked out): a tap at x 260, y 170 reaches it",
          "(Scene > reloadBut) takes no tap at x 260, y 170: Scene > pauseBut, unseen (masked out), takes it"}},
        {"a button half under its mask", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280, "mask": "window"},
             {"art": [{"rect": [0, 240, 40, 80], "fill": "#000000"}], "name": "window"}]})",
         {"button Pin (Scene > onBut) is cut by a mask: it draws x 20..60, y 260..300, the mask leaves x 20..40, y 260..300"}},
        {"a screen's plate run off the corner, with its text on it", R"("Scene": {"elements": [
             {"art": [{"roundRect": [290, -8, 196, 40, 8], "fill": "#1c0f22"}]}, {"text": "MONEY:", "x": 300, "y": 8, "width": 80}]})",
         {"art of the scene runs past the 480 x 320 stage's edge by more than 4 points, at x 290..486, y -8..32"}},
        {"a button's label wider than its field", R"("Scene": {"elements": [{"symbol": "Reload", "name": "reloadBut", "x": 400, "y": 200}]})",
         {"text \"RELOAD THE RIFLE NOW\" is 113 pt wide at 9 pt; its field (width 40) holds 36 (shown through Scene > reloadBut > TextField)"}},
        // A hint's plate and its markers stand apart: the failure plate between them lies on neither.
        {"a plate between a hint's parts", R"("Scene": {"elements": [{"symbol": "ZoneHint", "name": "txtL9H3"},
             {"symbol": "Sign", "name": "txtL9H1", "x": 190, "y": 250}]})", {}},
        {"a plate on a hint's marker", R"("Scene": {"elements": [{"symbol": "ZoneHint", "name": "txtL9H3"},
             {"symbol": "Sign", "name": "txtL9H1", "x": 160, "y": 280}]})",
         {"text panel ZoneHint (Scene > txtL9H3) and text panel Sign (Scene > txtL9H1) lie on each other at x 167..183, y 292..306"}},
        {"a sign sliding across the edge", R"("Scene": {"layers": [{"name": "slide", "keyframes": [
             {"frame": 1, "elements": [{"symbol": "Sign", "name": "plate", "x": 420, "y": 100, "tween": true}]},
             {"frame": 30, "elements": [{"symbol": "Sign", "name": "plate", "x": 200, "y": 100}]}]}]})", {}},
    };
    // Every row gets its own package, stage and check, so a problem already named in one scene
    // cannot be held back in the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const auto records = fixture::records("{" + parts + row.scene + "}");
        content::installPackage(records);
        auto stage = platform::make<platform::Stage>(480, 320);
        stage->addChild(platform::createSymbol("Scene", stage.get()));
        // No overlap is declared, so everything the rules find in the scene comes through.
        app::LiveLayoutCheck check(records, {});
        std::vector<std::string> found;
        // Twelve frames are more than a still scene needs to come to rest, and they would expose a
        // problem reported twice. They also give the sliding sign, which starts with its right
        // edge at 520, time to come wholly onto the stage.
        for (int frame = 1; frame <= 12; ++frame) {
            stage->runFrame();
            for (auto& problem : check.check(*stage, frame)) found.push_back(problem);
        }
        // Cleared before the comparison, so the early continue below cannot leave this row's
        // symbols to the next one.
        platform::SymbolLibrary::instance().clear();
        std::string all;
        for (const auto& problem : found) all += problem + "\n";
        EXPECT_EQ(found.size(), row.expected.size()) << all;
        // A wrong count has already failed with the full list printed; going on would index past
        // the shorter list. The remaining rows still run.
        if (found.size() != row.expected.size()) continue;
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NE(found[i].find(row.expected[i]), std::string::npos) << all;
    }
}

// Art a finger holds down is carried, not resting: over a button it is named only once let go.
TEST(LiveLayoutRules, ArtHeldUnderAFingerIsNotArtAtRest) {
    // The part covers x 30 to 60 and y 270 to 282, wholly inside buyBut, which covers x 20 to 60
    // and y 260 to 300, and is drawn after it. Only the finger can make the two runs differ.
    const auto records = fixture::records(R"({
        "Pin": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [-20, -20, 40, 40], "fill": "#444444"}]}]}},
        "Part": {"elements": [{"art": [{"rect": [0, 0, 30, 12], "fill": "#111111"}]}]},
        "Scene": {"elements": [{"symbol": "Pin", "name": "buyBut", "x": 40, "y": 280},
                               {"symbol": "Part", "name": "scope1", "x": 30, "y": 270}]}})");
    content::installPackage(records);
    // The held case comes first, each case on a new stage with a new check, so neither the press
    // nor anything already reported carries over.
    for (const bool heldDown : {true, false}) {
        SCOPED_TRACE(heldDown ? "held down" : "let go");
        auto stage = platform::make<platform::Stage>(480, 320);
        stage->addChild(platform::createSymbol("Scene", stage.get()));
        stage->pointerInput().pointerDown(1, 45, 276);  // on the part
        // The release comes before the first frame and at the same point as the press, so the part
        // has not been moved and is free on every frame checked.
        if (!heldDown) stage->pointerInput().pointerUp(1, 45, 276);
        app::LiveLayoutCheck check(records, {});
        std::vector<std::string> found;
        for (int frame = 1; frame <= 4; ++frame) {
            stage->runFrame();
            // Only the art rule is under test here, so other reports, such as the part taking a
            // tap meant for the button, are left out of the count.
            for (auto& problem : check.check(*stage, frame))
                if (problem.find("is drawn over") != std::string::npos) found.push_back(problem);
        }
        // Held down must give nothing and let go must give something, so emptiness has to equal
        // heldDown. The message asks for the first problem only when there is one.
        EXPECT_EQ(found.empty(), heldDown) << (found.empty() ? "" : found.front());
    }
    // Both runs use the package installed before the loop, so it is cleared only after the second.
    platform::SymbolLibrary::instance().clear();
}

// A label a physics body carries (placed by the body's symbol; here on a body made by hand),
// drawn across the body's own art, is named; the same label beside the body is not. Text the code writes is measured in its field on every frame.
TEST(LiveLayoutRules, ALabelOnTheBodyItNamesAndTextTheCodeWrites) {
    // CoinBody is never created here. It puts a SideLabel named side into the records, the same
    // symbol and name the hand-made coin is given below.
    const auto records = fixture::records(R"({
        "SideLabel": {"elements": [{"art": [{"rect": [-24, -8, 48, 16], "fill": "#333333"}]},
                                   {"text": "TAILS", "x": -24, "y": -7, "width": 48, "height": 14, "size": 8, "align": "center"}]},
        "CoinBody": {"elements": [{"symbol": "SideLabel", "name": "side"}]},
        "Counter": {"elements": [{"text": "0", "name": "moneyVal", "x": 300, "y": 8, "width": 60, "height": 20, "size": 13}]}})");
    content::installPackage(records);
    struct Row {
        const char* why;
        double labelY;
        std::string written;
        std::vector<std::string> expected;
    };
    // The coin reaches 22 points from its centre and the label 8 above and below its own place. At
    // labelY 10 the label covers 2 to 18, across the coin; at 40 it covers 32 to 48, clear of the
    // edge by 10. A field 60 wide holds 56 points of text, so ten digits measuring 80 do not fit,
    // while 400 raises nothing.
    const Row rows[] = {
        {"a label across the coin", 10, "400", {"text panel SideLabel (coin > side) is drawn across the art of coin, which holds it"}},
        {"a label beside the coin", 40, "400", {}},
        {"the most money the field shows", 40, "2147483647",
         {"text \"2147483647\" is 80 pt wide at 13 pt; its field (width 60) holds 56 (shown through Counter > moneyVal)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        auto stage = platform::make<platform::Stage>(480, 320);
        // The coin goes straight onto the stage and not into a kit::World, so it stays where it is
        // put.
        auto coin = platform::make<kit::BodyShape>();
        coin->setName("coin");
        coin->setX(200), coin->setY(150);
        coin->graphics().beginFill(0xf2d36b);
        coin->graphics().drawCircle(0, 0, 22);
        coin->graphics().endFill();
        auto side = platform::createSymbol("SideLabel", stage.get());
        // The name appears in the expected text (coin > side) and matches the one CoinBody uses in
        // the records.
        side->setName("side");
        side->setY(row.labelY);
        coin->addChild(side);
        stage->addChild(coin);
        auto counter = platform::as<platform::DisplayObjectContainer>(platform::createSymbol("Counter", stage.get()));
        stage->addChild(counter);
        app::LiveLayoutCheck check(records, {});
        std::vector<std::string> found;
        for (int frame = 1; frame <= 4; ++frame) {
            // Written again before every frame, as running code would do; with one problem
            // expected over four frames, setting the same text again must not report it again.
            platform::as<platform::TextField>(counter->getChildByName("moneyVal"))->setText(row.written);
            stage->runFrame();
            for (auto& problem : check.check(*stage, frame)) found.push_back(problem);
        }
        std::string all;
        for (const auto& problem : found) all += problem + "\n";
        EXPECT_EQ(found.size(), row.expected.size()) << all;
        if (found.size() != row.expected.size()) continue;
        for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NE(found[i].find(row.expected[i]), std::string::npos) << all;
    }
    // The package is shared by all rows, so it is cleared once, after the last.
    platform::SymbolLibrary::instance().clear();
}

// The rows only played runs can match are listed with whether the run let a pair through by them;
// the rows the set-up check matches are not.
TEST(LiveLayoutRules, PlayedOnlyRowsTellWhetherTheRunUsedThem) {
    // The figure lies on the button, an arrangement that without a declared row gives two
    // problems: art drawn over the button, and the tap the art takes at the button's centre.
    const auto records = fixture::records(R"({
        "Pin": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [-20, -20, 40, 40], "fill": "#444444"}]}]}},
        "Figure": {"elements": [{"art": [{"rect": [0, 0, 30, 12], "fill": "#111111"}]}]},
        "Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
                               {"symbol": "Figure", "name": "body", "x": 30, "y": 270}]}})");
    content::installPackage(records);
    auto stage = platform::make<platform::Stage>(480, 320);
    stage->addChild(platform::createSymbol("Scene", stage.get()));
    // The closing true marks a row that only a played run can match; this one fits the scene.
    app::DeclaredOverlap used{"Scene", "body", "onBut", "the figure leans on the button", true};
    // Scene has no leftBut, so this row can never be used and must be listed as false.
    app::DeclaredOverlap unused{"Scene", "body", "leftBut", "a button this scene never shows", true};
    // Leaves out the closing flag, so it must not appear in the list at the end, although it names
    // the same screen.
    app::DeclaredOverlap setUp{"Scene", "onBut", "leftBut", "a row the set-up check matches"};
    app::LiveLayoutCheck check(records, {used, unused, setUp});
    for (int frame = 1; frame <= 4; ++frame) {
        stage->runFrame();
        // One row lets through both the drawn-over art and the tap it takes, so nothing is left to
        // report.
        EXPECT_TRUE(check.check(*stage, frame).empty()) << "frame " << frame;
    }
    platform::SymbolLibrary::instance().clear();
    using Rows = std::vector<std::pair<std::string, bool>>;
    // Asked only after the frames have run, since the flags record what the checks matched. The
    // rows come back in the order they were given, as screen, then the two names.
    EXPECT_EQ(check.playedOnlyRows(), (Rows{{"Scene: body and onBut", true}, {"Scene: body and leftBut", false}}));
}

// An object made where a freed one lay is new to the check, whatever box it has: it is at rest
// only from its second frame.
TEST(PieceRest, AnObjectMadeWhereAFreedOneLayIsNotAtRest) {
    app::PieceRest rest;
    app::layout::Box box;
    // The box grows to hold each point added, so these two corners make it span x 10 to 50 and y
    // 10 to 30.
    box.add(10, 10), box.add(50, 30);
    auto first = platform::make<platform::Sprite>();
    // settle answers whether the piece is at rest: false on first sight, because there is no
    // earlier frame to compare with, and true on the next frame with the same box.
    EXPECT_FALSE(rest.settle(*first, box));
    // Separates two frames; the tracker has to be told of each one, as settle itself takes no
    // frame number.
    rest.nextFrame();
    EXPECT_TRUE(rest.settle(*first, box));
    rest.nextFrame();
    // Drops the only reference and so frees the sprite. The allocator may then give its address to
    // the next one, and with the same box as well, a tracker that knew pieces by address alone
    // would take the new sprite for the old one and call it resting at once.
    first = nullptr;
    auto second = platform::make<platform::Sprite>();  // most often where the first lay
    EXPECT_FALSE(rest.settle(*second, box));
    rest.nextFrame();
    // The new sprite is then treated like any other: one more frame with an unchanged box and it
    // rests.
    EXPECT_TRUE(rest.settle(*second, box));
}

}  // namespace
