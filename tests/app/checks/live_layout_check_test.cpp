#include <gtest/gtest.h>

#include <string>

#include "app/checks/live_layout_check.h"
#include "content/model_builder.h"
#include "package_fixture.h"
#include "platform/display/sprite.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"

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

class LiveLayoutCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        records_ = fixture::records(kScene);
        content::installPackage(records_);
        stage_ = platform::make<platform::Stage>(480, 320);
        stage_->addChild(platform::createSymbol("Scene", stage_.get()));
    }
    void TearDown() override { platform::SymbolLibrary::instance().clear(); }

    // The problems of each frame from 1 to `last`, the frame's number before each.
    std::vector<std::pair<int, std::string>> play(app::LiveLayoutCheck& check, int last) {
        std::vector<std::pair<int, std::string>> found;
        for (int frame = 1; frame <= last; ++frame) {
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
    const auto found = play(check, 12);
    ASSERT_EQ(found.size(), 1u);
    // The second button arrives on the timeline's frame 6; it rests there from the next frame on.
    EXPECT_GT(found[0].first, 5);
    EXPECT_LT(found[0].first, 9);
    const std::string& text = found[0].second;
    EXPECT_EQ(text.rfind("frame " + std::to_string(found[0].first) + ": ", 0), 0u) << text;
    EXPECT_NE(text.find("button Pin (Scene > onBut) and button Pin (Scene > leftBut) lie on each other at x 50..60, y 260..300"),
              std::string::npos)
        << text;
}

TEST_F(LiveLayoutCheckTest, ADeclaredPairOfAScreenHoldingThemIsLetThrough) {
    app::LiveLayoutCheck declared(records_, {{"Scene", "leftBut", "onBut", "a reason"}});
    app::LiveLayoutCheck otherScreen(records_, {{"Level7", "leftBut", "onBut", "a reason"}});
    std::size_t letThrough = 0, reported = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        stage_->runFrame();
        letThrough += declared.check(*stage_, frame).size();
        reported += otherScreen.check(*stage_, frame).size();
    }
    EXPECT_EQ(letThrough, 0u);
    EXPECT_EQ(reported, 1u);
}

TEST_F(LiveLayoutCheckTest, AHiddenPieceCountsForNothing) {
    app::LiveLayoutCheck check(records_, {});
    for (int frame = 1; frame <= 12; ++frame) {
        stage_->runFrame();
        // The moving button is hidden by code as soon as it exists (the timeline leaves it hidden).
        auto scene = platform::as<platform::DisplayObjectContainer>(stage_->getChildAt(0));
        if (auto moving = scene->getChildByName("leftBut")) moving->setVisible(false);
        EXPECT_TRUE(check.check(*stage_, frame).empty()) << "frame " << frame;
    }
}

// The rules of what a frame reads, each on a scene of its own: art that hides the whole view
// covers what is drawn before it and a see-through one does not, a failure text shows over a
// result screen's shade, a figure belongs under the controls, a piece at rest partly outside the stage is named, and one sliding across never is;
// unnamed pieces that share their path are each read.
TEST(LiveLayoutRules, WhatAFrameReads) {
    const std::string parts = R"(
        "Pin": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [-20, -20, 40, 40], "fill": "#444444"}]}]}},
        "Sign": {"elements": [{"art": [{"rect": [0, 0, 100, 30], "fill": "#222222"}]}, {"text": "OOPS", "x": 0, "y": 6, "width": 100}]},
        "Figure": {"elements": [{"art": [{"rect": [0, 0, 30, 12], "fill": "#111111"}]}]},
        "Shade": {"elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": {"color": "#000000", "alpha": 0.5}}]}]},
        "Back": {"elements": [{"art": [{"rect": [-10, -10, 500, 340], "fill": {"color": "#000000", "alpha": 0.85}}]}]},
        "Catcher": {"elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": {"color": "#000000", "alpha": 0}}]}]},
        "Veil": {"elements": [{"art": [{"rect": [0, 0, 480, 320], "fill": {"color": "#2a6f7a", "alpha": 0.22}}]}]},
        "Frame": {"elements": [{"art": [{"rect": [0, 0, 480, 320], "stroke": {"width": 4, "color": "#000000"}}]}]},
        "GameOverScreenArt": {"elements": [{"symbol": "Shade"}, {"symbol": "Pin", "name": "againBut", "x": 240, "y": 200}]},)";
    struct Row {
        const char* why;
        const char* scene;
        const char* expected;  // fragment of the one problem, or "" for none
    };
    const Row rows[] = {
        {"two buttons on each other", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}]})", "(Scene > onBut) and button Pin (Scene > leftBut)"},
        {"under an opaque back", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}, {"symbol": "Back"}]})", ""},
        // A keypad's key with RELOAD planted on it, under a rectangle over the whole view that only
        // catches taps: both still show.
        {"under a transparent full-view rectangle", R"("Scene": {"elements": [{"symbol": "Pin", "name": "butKey5", "x": 240, "y": 160},
             {"symbol": "Pin", "name": "reloadBut", "x": 260, "y": 170}, {"symbol": "Catcher"}]})",
         "(Scene > butKey5) and button Pin (Scene > reloadBut)"},
        {"under a water veil", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}, {"symbol": "Veil"}]})", "(Scene > onBut) and button Pin (Scene > leftBut)"},
        {"under a dialog's see-through shade", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}, {"symbol": "Shade"}]})", "(Scene > onBut) and button Pin (Scene > leftBut)"},
        {"under an opaque back placed half transparent", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}, {"symbol": "Back", "alpha": 0.5}]})",
         "(Scene > onBut) and button Pin (Scene > leftBut)"},
        {"inside an outline round the whole view", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Pin", "name": "leftBut", "x": 70, "y": 280}, {"symbol": "Frame"}]})", "(Scene > onBut) and button Pin (Scene > leftBut)"},
        {"an unnamed text beside another of its clip", R"("Scene": {"elements": [{"text": "FIRST", "x": 20, "y": 270, "width": 60},
             {"text": "SECOND", "x": 300, "y": 100, "width": 80}, {"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}]})",
         "text \"FIRST\" (Scene > TextField) and button Pin (Scene > onBut)"},
        {"an unnamed panel beside another of its symbol", R"("Scene": {"elements": [{"symbol": "Sign", "x": 20, "y": 270},
             {"symbol": "Sign", "x": 300, "y": 100}, {"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}]})",
         "text panel Sign (Scene > Sign) and button Pin (Scene > onBut)"},
        {"a failure text over the result screen's button", R"("Scene": {"elements": [{"symbol": "Sign", "name": "txtL4", "x": 200, "y": 190},
             {"symbol": "GameOverScreenArt"}]})", "text panel Sign (Scene > txtL4) and button Pin (Scene > GameOverScreenArt > againBut)"},
        {"a level's sign under the result screen", R"("Scene": {"elements": [{"symbol": "Sign", "name": "plate", "x": 200, "y": 190},
             {"symbol": "GameOverScreenArt"}]})", ""},
        {"a sign partly off the stage", R"("Scene": {"elements": [{"symbol": "Sign", "name": "plate", "x": 420, "y": 100}]})",
         "text panel Sign lies partly outside the 480 x 320 stage"},
        {"a figure drawn over a button", R"("Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
             {"symbol": "Figure", "name": "body", "x": 30, "y": 270}]})", "art of body (Scene > body > Shape) is drawn over button Pin (Scene > onBut) at x 30..60, y 270..282"},
        {"a figure drawn under a button", R"("Scene": {"elements": [{"symbol": "Figure", "name": "body", "x": 30, "y": 270},
             {"symbol": "Pin", "name": "onBut", "x": 40, "y": 280}]})", ""},
        {"a sign sliding across the edge", R"("Scene": {"layers": [{"name": "slide", "keyframes": [
             {"frame": 1, "elements": [{"symbol": "Sign", "name": "plate", "x": 420, "y": 100, "tween": true}]},
             {"frame": 30, "elements": [{"symbol": "Sign", "name": "plate", "x": 200, "y": 100}]}]}]})", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const auto records = fixture::records("{" + parts + row.scene + "}");
        content::installPackage(records);
        auto stage = platform::make<platform::Stage>(480, 320);
        stage->addChild(platform::createSymbol("Scene", stage.get()));
        app::LiveLayoutCheck check(records, {});
        std::vector<std::string> found;
        for (int frame = 1; frame <= 12; ++frame) {
            stage->runFrame();
            for (auto& problem : check.check(*stage, frame)) found.push_back(problem);
        }
        platform::SymbolLibrary::instance().clear();
        if (*row.expected == 0) {
            EXPECT_TRUE(found.empty()) << found.front();
        } else {
            EXPECT_EQ(found.size(), 1u) << (found.empty() ? "none" : found.front());
            if (!found.empty()) {
                EXPECT_NE(found[0].find(row.expected), std::string::npos) << found[0];
            }
        }
    }
}

// The rows only played runs can match are listed with whether the run let a pair through by them;
// the rows the set-up check matches are not.
TEST(LiveLayoutRules, PlayedOnlyRowsTellWhetherTheRunUsedThem) {
    const auto records = fixture::records(R"({
        "Pin": {"base": "SimpleButton", "states": {"up": [{"art": [{"rect": [-20, -20, 40, 40], "fill": "#444444"}]}]}},
        "Figure": {"elements": [{"art": [{"rect": [0, 0, 30, 12], "fill": "#111111"}]}]},
        "Scene": {"elements": [{"symbol": "Pin", "name": "onBut", "x": 40, "y": 280},
                               {"symbol": "Figure", "name": "body", "x": 30, "y": 270}]}})");
    content::installPackage(records);
    auto stage = platform::make<platform::Stage>(480, 320);
    stage->addChild(platform::createSymbol("Scene", stage.get()));
    app::DeclaredOverlap used{"Scene", "body", "onBut", "the figure leans on the button", true};
    app::DeclaredOverlap unused{"Scene", "body", "leftBut", "a button this scene never shows", true};
    app::DeclaredOverlap setUp{"Scene", "onBut", "leftBut", "a row the set-up check matches"};
    app::LiveLayoutCheck check(records, {used, unused, setUp});
    for (int frame = 1; frame <= 4; ++frame) {
        stage->runFrame();
        EXPECT_TRUE(check.check(*stage, frame).empty()) << "frame " << frame;
    }
    platform::SymbolLibrary::instance().clear();
    using Rows = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(check.playedOnlyRows(), (Rows{{"Scene: body and onBut", true}, {"Scene: body and leftBut", false}}));
}

// An object made where a freed one lay is new to the check, whatever box it has: it is at rest
// only from its second frame.
TEST(PieceRest, AnObjectMadeWhereAFreedOneLayIsNotAtRest) {
    app::PieceRest rest;
    app::layout::Box box;
    box.add(10, 10), box.add(50, 30);
    auto first = platform::make<platform::Sprite>();
    EXPECT_FALSE(rest.settle(*first, box));
    rest.nextFrame();
    EXPECT_TRUE(rest.settle(*first, box));
    rest.nextFrame();
    first = nullptr;
    auto second = platform::make<platform::Sprite>();  // most often where the first lay
    EXPECT_FALSE(rest.settle(*second, box));
    rest.nextFrame();
    EXPECT_TRUE(rest.settle(*second, box));
}

}  // namespace
