#include "platform/display/player_notice.h"

#include <gtest/gtest.h>

#include <optional>

#include "display_fixture.h"
#include "platform/core/trace.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"
#include "platform/input/mouse_event.h"
#include "support/trace_capture.h"

namespace display_test {
namespace {

class PlayerNoticeTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        PlayerNotice::discardWaiting();
        trace.emplace();
    }
    void TearDown() override {
        trace.reset();
        PlayerNotice::discardWaiting();
        DisplayTest::TearDown();
    }
    // A frame as the application runs it: the stage's steps, then the notice.
    void frame() {
        stage->runFrame();
        PlayerNotice::updateOn(*stage);
    }
    Ref<Sprite> gameButton() {
        auto button = make<Sprite>();
        button->graphics().beginFill(0x00ff00);
        button->graphics().drawRect(0, 0, 480, 320);
        button->graphics().endFill();
        button->addEventListener(MouseEvent::MOUSE_DOWN, Listener([this](Event&) { ++taps; }, &taps));
        return button;
    }

    std::optional<test_support::TraceCapture> trace;
    int taps = 0;
};

// A notice shows above everything the game puts on the stage, before or after it, reads as
// posted, lets every tap through to the game, and goes after its time.
TEST_F(PlayerNoticeTest, ANoticeShowsOnTopForItsTimeAndNeverTakesATap) {
    stage->addChild(gameButton());
    PlayerNotice::post("Progress is not being saved: the save folder /x is read-only.");
    EXPECT_EQ(trace->lines(), std::vector<std::string>{"[notice] Progress is not being saved: the save folder /x is read-only."})
        << "a headless run prints the words at once";
    frame();
    Ref<PlayerNotice> notice = PlayerNotice::showingOn(*stage);
    ASSERT_TRUE(notice);
    EXPECT_EQ(stage->getChildIndex(notice), stage->numChildren() - 1);
    auto text = as<TextField>(notice->getChildAt(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Progress is not being saved: the save folder /x is read-only.");
    Rectangle bounds = notice->getBounds(stage.get());
    EXPECT_GE(bounds.x, 0);
    EXPECT_LE(bounds.x + bounds.width, stage->stageWidth());
    const PlayerNotice longer(std::string(100, 'w'));
    EXPECT_GT(longer.height(), notice->height()) << "a longer text gets more lines";

    stage->addChild(gameButton());  // a screen opened later
    stage->queuePointerDown(0, 100, 20);
    stage->queuePointerUp(0, 100, 20);
    frame();
    EXPECT_EQ(stage->getChildIndex(notice), stage->numChildren() - 1) << "still on top";
    EXPECT_EQ(taps, 1) << "the tap on the notice reached the game";

    const int frames = static_cast<int>(PlayerNotice::kShowMs / stage->frameInterval()) + 1;
    for (int i = 0; i < frames; ++i) frame();
    EXPECT_FALSE(PlayerNotice::showingOn(*stage));
}

// The stage knows no notice: only the application's frame puts one up.
TEST_F(PlayerNoticeTest, TheStageAloneShowsNoNotice) {
    PlayerNotice::post("first");
    stage->runFrame();
    EXPECT_FALSE(PlayerNotice::showingOn(*stage));
    frame();
    EXPECT_TRUE(PlayerNotice::showingOn(*stage));
}

TEST_F(PlayerNoticeTest, NoticesPostedTogetherShowOneAfterAnother) {
    PlayerNotice::post("first");
    PlayerNotice::post("second");
    frame();
    ASSERT_TRUE(PlayerNotice::showingOn(*stage));
    EXPECT_EQ(PlayerNotice::showingOn(*stage)->words(), "first");
    const int frames = static_cast<int>(PlayerNotice::kShowMs / stage->frameInterval()) + 1;
    for (int i = 0; i < frames; ++i) frame();
    ASSERT_TRUE(PlayerNotice::showingOn(*stage));
    EXPECT_EQ(PlayerNotice::showingOn(*stage)->words(), "second");
}

// Where the application says what is taken, the notice stands at its home while that is clear,
// moves to the clear place nearest home when something comes under it, and narrows when no place
// is clear at its full width.
TEST_F(PlayerNoticeTest, ANoticeStandsClearOfWhatTheApplicationSaysIsTaken) {
    std::vector<Rectangle> taken;
    const Point home{472, 140};
    PlayerNotice::setPlaces({home, [&](const Stage&, const DisplayObject&) {
                                 return NoticeRoom{{4, 4, 472, 312}, taken};
                             }});
    PlayerNotice::post("Progress is not being saved: the save path is not a folder: /tmp/f");
    frame();
    Ref<PlayerNotice> notice = PlayerNotice::showingOn(*stage);
    ASSERT_TRUE(notice);
    const auto panel = [&] { return Rectangle(notice->x(), notice->y(), notice->panelWidth(), notice->panelHeight()); };
    EXPECT_DOUBLE_EQ(panel().right(), home.x);
    EXPECT_DOUBLE_EQ(panel().top(), home.y);
    const double fullWidth = notice->panelWidth();

    struct Case {
        const char* why;
        std::vector<Rectangle> taken;
        bool narrower;
    };
    const std::vector<Case> cases{
        {"a keypad raised under it", {{180, 100, 140, 150}}, false},
        {"a column of keys on the right and a bar on the left", {{330, 0, 150, 320}, {0, 0, 150, 320}}, true},
        {"all but a strip at the bottom", {{0, 0, 480, 260}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        taken = c.taken;
        frame();
        for (const Rectangle& t : taken) EXPECT_FALSE(panel().intersects(t)) << panel().toString();
        EXPECT_GE(panel().left(), 4);
        EXPECT_LE(panel().right(), 476);
        EXPECT_LE(panel().bottom(), 316);
        EXPECT_EQ(notice->panelWidth() < fullWidth, c.narrower);
        const Rectangle stood = panel();
        frame();
        EXPECT_EQ(panel(), stood) << "a clear place is kept";
    }
}

// What comes under the notice at home sends it to the clear place nearest home (just below
// what is taken, not above it nor in a far corner), kClearance points off what it must not cover.
TEST_F(PlayerNoticeTest, ANoticeMovesToTheNearestClearPlaceAndKeepsItsClearanceThere) {
    const Rectangle keypad{300, 60, 176, 100};
    std::vector<Rectangle> taken;
    const Point home{472, 140};
    PlayerNotice::setPlaces({home, [&](const Stage&, const DisplayObject&) {
                                 return NoticeRoom{{4, 4, 472, 312}, taken};
                             }});
    PlayerNotice::post("Progress is not being saved: the save folder is read-only: /tmp/f");
    frame();
    Ref<PlayerNotice> notice = PlayerNotice::showingOn(*stage);
    ASSERT_TRUE(notice);
    taken = {keypad};
    frame();
    EXPECT_DOUBLE_EQ(notice->x() + notice->panelWidth(), home.x) << "moved sideways";
    EXPECT_DOUBLE_EQ(notice->y(), keypad.bottom() + PlayerNotice::kClearance);

    // Where what is taken comes within the clearance of the place it stands, it moves again.
    taken = {keypad, {100, notice->y() + notice->panelHeight() + PlayerNotice::kClearance / 2, 300, 20}};
    const double stood = notice->y();
    frame();
    EXPECT_NE(notice->y(), stood) << "it stood within the clearance";
}

// Where no place is clear the notice waits unseen, and its time runs only while it is seen.
TEST_F(PlayerNoticeTest, WithNoClearPlaceANoticeWaitsUnseenAndItsTimeStands) {
    std::vector<Rectangle> taken{{0, 0, 480, 320}};
    PlayerNotice::setPlaces({{472, 140}, [&](const Stage&, const DisplayObject&) {
                                 return NoticeRoom{{4, 4, 472, 312}, taken};
                             }});
    PlayerNotice::post("Progress is not being saved.");
    const int frames = static_cast<int>(PlayerNotice::kShowMs / stage->frameInterval()) + 1;
    for (int i = 0; i < frames; ++i) frame();
    Ref<PlayerNotice> notice = PlayerNotice::showingOn(*stage);
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->visible());
    taken = {{0, 0, 480, 100}};
    frame();
    EXPECT_TRUE(notice->visible());
    EXPECT_GE(notice->y(), 100);
    for (int i = 0; i < frames / 2; ++i) frame();
    EXPECT_TRUE(PlayerNotice::showingOn(*stage)) << "half its time seen";
    for (int i = 0; i < frames; ++i) frame();
    EXPECT_FALSE(PlayerNotice::showingOn(*stage));
}

}  // namespace
}  // namespace display_test
