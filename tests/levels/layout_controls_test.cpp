// The played layout check on the running stage of real scenes, with a fault a player would meet
// planted on it: the controls are the objects the game wires a tap to (whatever they are called),
// each is tapped at every point where it shows, and what it shows is read from its pixels.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>

#include "app/checks/live_layout_check.h"
#include "app/runner/input_script.h"
#include "content/package_reader.h"
#include "platform/display/sprite.h"
#include "platform/display/symbol.h"
#include "played_run.h"

namespace levels::testing {
namespace {

class LayoutControlsTest : public PlayedRunTest {
protected:
    static const content::PackageRecords& records() {
        static const content::PackageReading package = content::readPackage(MARKSMAN_SOURCE_DIR "/content");
        return package.records;
    }
    platform::Ref<platform::DisplayObject> piece(const char* path) {
        auto found = findPiece(stage, path);
        EXPECT_TRUE(found) << "no " << path;
        return found;
    }
    // What the check finds over `count` frames of the scene, `plant` run before each; a problem
    // a line.
    std::string check(int count, const std::function<void()>& plant) {
        app::LiveLayoutCheck check(records());
        std::string found;
        for (int frame = 1; frame <= count; ++frame) {
            if (plant) plant();
            frames(1);
            for (const auto& problem : check.check(*stage, frame)) found += problem + "\n";
        }
        return found;
    }
    // A drawing of the scene's own content placed at a stage point, over all the scene shows.
    platform::Ref<platform::DisplayObject> plantOver(const char* symbol, double x, double y, double scale = 1,
                                                     double alpha = 1) {
        auto art = platform::createSymbol(symbol, stage.get());
        EXPECT_TRUE(art) << symbol;
        if (!art) return nullptr;
        art->setName("planted");
        art->setX(x), art->setY(y), art->setScaleX(scale), art->setScaleY(scale), art->setAlpha(alpha);
        stage->addChild(art);
        return art;
    }
    // The stage box of a piece.
    platform::Rectangle boxOf(const platform::Ref<platform::DisplayObject>& object) {
        return object->getBounds(stage.get());
    }
};

// Whether one line of `found` holds every fragment.
bool named(const std::string& found, std::initializer_list<std::string> fragments) {
    std::size_t from = 0;
    while (from < found.size()) {
        const std::size_t end = found.find('\n', from);
        const std::string line = found.substr(from, end - from);
        if (std::all_of(fragments.begin(), fragments.end(), [&](const std::string& f) { return line.find(f) != std::string::npos; }))
            return true;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return false;
}

// The casino's coin cards are controls by their click listeners: the TAILS card laid on HEADS
// is named, as the pair lying on each other and as HEADS taking no tap where TAILS lies on it.
TEST_F(LayoutControlsTest, TheCoinCardsAreControlsByTheirListeners) {
    start({"CasinoSelectScreen", "0", "tools/contact-sheet/inputs/casino-bet.txt", 90});
    EXPECT_EQ(check(6, nullptr), "") << "the stake panel as the game lays it out";
    auto heads = piece("coin1Bet");
    auto tails = piece("coin2Bet");
    ASSERT_TRUE(heads && tails);
    const std::string found = check(6, [&] { tails->setX(heads->x() + 14), tails->setY(heads->y()); });
    EXPECT_TRUE(named(found, {"(", "coin1Bet)", "coin2Bet)", "lie on each other"})) << found;
    EXPECT_TRUE(named(found, {"coin1Bet) takes no tap at", "coin2Bet"})) << found;
}

// Level 9's CUT is a control by its tap listener: a crate drawn over it is named, as art over a
// button and as the tap it takes.
TEST_F(LayoutControlsTest, ACrateDrawnOverCutIsNamed) {
    start({"Level9", nullptr, nullptr, 60});
    EXPECT_EQ(check(4, nullptr), "") << "the quest as the game lays it out";
    auto cut = piece("cutOn");
    ASSERT_TRUE(cut);
    const platform::Rectangle box = boxOf(cut);
    bool planted = false;
    const std::string found = check(6, [&] {
        if (!std::exchange(planted, true)) plantOver("level9BirchCrown", box.x + box.width / 2, box.y + box.height / 2, 0.3);
    });
    EXPECT_TRUE(named(found, {"is drawn over button Tamsel2CS6_fla::buttonCut_798 (", "cutOn)"})) << found;
    EXPECT_TRUE(named(found, {"button Tamsel2CS6_fla::buttonCut_798 (", "cutOn) takes no tap at", "planted"})) << found;
}

// A catcher over the middle of a control, the rest of it free: named with what takes the tap,
// "unseen" when that draws nothing there.
TEST_F(LayoutControlsTest, ACatcherOverPartOfAControlIsNamed) {
    struct Row {
        const char* why;
        const char* scene;
        const char* control;
        double alpha;
        std::string expected;
    };
    const Row rows[] = {
        {"an unseen catcher over the middle of FIRE", "Level2", "killBut", 0, ", unseen (at alpha 0), takes it"},
        {"a seen one over the middle of FIRE", "Level2", "killBut", 1, " takes it"},
        {"an unseen catcher over the middle of CUT", "Level9", "cutOn", 0, ", unseen (at alpha 0), takes it"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        start({row.scene, nullptr, nullptr, 60});
        auto control = piece(row.control);
        ASSERT_TRUE(control);
        const platform::Rectangle box = boxOf(control);
        bool planted = false;
        const std::string found = check(4, [&] {
            if (std::exchange(planted, true)) return;
            // A fifth of the control, round its middle.
            auto catcher = platform::make<platform::Sprite>();
            catcher->setName("planted");
            catcher->graphics().beginFill(0x202020, 1);
            catcher->graphics().drawRect(box.x + box.width * 0.4, box.y + box.height * 0.4, box.width * 0.2, box.height * 0.2);
            catcher->graphics().endFill();
            catcher->setAlpha(row.alpha);
            stage->addChild(catcher);
        });
        EXPECT_TRUE(named(found, {std::string(row.control) + ") takes no tap at", ": planted" + row.expected})) << found;
    }
}

// What the player sees of FIRE and what a tap on it does agree: FIRE that shows nothing (at alpha
// 0, masked out, scaled to a speck) yet takes taps, FIRE moved off the stage, and FIRE whose hit
// area lies away from its picture are each named.
TEST_F(LayoutControlsTest, WhatAControlShowsAndWhatATapOnItDoesAgree) {
    struct Row {
        const char* why;
        std::function<void(platform::Sprite& fire)> plant;
        std::string expected;
    };
    const Row rows[] = {
        {"at alpha 0", [](platform::Sprite& fire) { fire.setAlpha(0); },
         "killBut) is tappable but not drawn (at alpha 0): a tap at"},
        {"masked out", [this](platform::Sprite& fire) {
             if (fire.mask()) return;
             auto window = platform::make<platform::Sprite>();
             window->graphics().beginFill(0, 1);
             window->graphics().drawRect(0, 0, 10, 10);
             window->graphics().endFill();
             stage->addChild(window);
             fire.setMask(window);
         }, "killBut) is tappable but not drawn (masked out): a tap at"},
        {"scaled to a speck", [](platform::Sprite& fire) { fire.setScaleX(0.05), fire.setScaleY(0.05); },
         "killBut) is tappable but not drawn (it shows"},
        {"moved off the stage", [](platform::Sprite& fire) { fire.setX(900); },
         "killBut) is wired but not drawn: it lies wholly off the stage"},
        {"its hit area away from its picture", [](platform::Sprite& fire) {
             if (fire.hitArea()) return;
             auto area = platform::make<platform::Sprite>();
             area->graphics().beginFill(0, 1);
             area->graphics().drawRect(0, 0, 30, 30);
             area->graphics().endFill();
             area->setVisible(false);
             fire.parentPointer()->addChild(area);
             fire.setHitArea(area);
         }, "killBut) is drawn but not tappable at"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        start({"Level2", nullptr, nullptr, 60});
        auto fire = platform::as<platform::Sprite>(piece("killBut"));
        ASSERT_TRUE(fire);
        const std::string found = check(4, [&] { row.plant(*fire); });
        EXPECT_TRUE(named(found, {row.expected})) << found;
    }
}

// Level 9 once the body is cut: a rope's end dragged still carries the knot drawn on it, so its
// unseen drag area stays on the knot the player sees (the knot was left behind, and the check
// named the area "tappable but not drawn").
TEST_F(LayoutControlsTest, ARopesKnotFollowsItsDragAreaAfterTheCut) {
    begin({"Level9", nullptr, nullptr, 0});
    app::InputScript script = checkoutInputScript("tests/levels/inputs/level9-pair-b-cut.txt");
    using Kind = app::ScriptedInput::Kind;
    // After the cut, the right rope's end is dragged 30 points further right and let go.
    script.events.push_back({100, Kind::PointerDown, 235, 296, 3});
    for (int step = 1; step <= 10; ++step) script.events.push_back({100 + step, Kind::PointerMove, 235 + 3.0 * step, 296, 3});
    script.events.push_back({112, Kind::PointerUp, 265, 296, 3});
    app::LiveLayoutCheck check(records());
    std::string found;
    int frame = 0;
    replayInput(*stage, script, 130, [&] {
        frames(1);
        for (const auto& problem : check.check(*stage, ++frame)) found += problem + "\n";
    });
    auto area = piece("dragArea2");
    auto knot = piece("handRope2MC");
    ASSERT_TRUE(area && knot);
    EXPECT_GT(area->x(), 250) << "the drag moved the area";
    EXPECT_DOUBLE_EQ(knot->x(), area->x());
    EXPECT_EQ(found.find("dragArea2) is tappable but not drawn"), std::string::npos) << found;
}

}  // namespace
}  // namespace levels::testing
