// Fast taps on Level 4's raised keypad, as the stage receives them from the window: a press and
// its release in one frame, taps on consecutive frames, two taps in one frame, one key tapped
// again while its press still plays, and a release a little off the key's middle. Every tap
// dials its key; only taps before the phone stands raised are refused (the keypad is not shown).

#include <gtest/gtest.h>

#include "level4_fixture.h"
#include "platform/display/text_field.h"

namespace levels::test {
namespace {

class Level4KeypadTapTest : public Level4Test {
protected:
    platform::Point middleOf(char c) {
        const platform::Rectangle b = key(c).getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    platform::DisplayObject& key(char c) {
        auto& phone = *level->cellphoneMC;
        if (c == '*') return *phone.buttonStar;
        if (c == '#') return *phone.buttonSharp;
        return *phone.digitButtons.at(static_cast<std::size_t>(c - '0'));
    }
    void press(char c) {
        const platform::Point p = middleOf(c);
        stage->queuePointerDown(0, p.x, p.y);
    }
    void release(char c, double dx = 0) {
        const platform::Point p = middleOf(c);
        stage->queuePointerUp(0, p.x + dx, p.y);
    }
    std::string dialled() const { return level->cellphoneMC->phoneNumber->getRawText(); }
};

TEST_F(Level4KeypadTapTest, EveryFastTapOnTheRaisedKeypadDials) {
    load(false);
    runUntil(2);
    // Tapped while the phone still rises: the keypad is not there yet.
    click(*level->buttonForPhone);
    stage->runFrame();
    ASSERT_FALSE(level->cellphoneMC->visible());
    press('1');
    release('1');
    stage->runFrame();
    EXPECT_EQ(dialled(), "") << "no key before the phone stands";
    for (int i = 0; i < 40 && !level->cellphoneMC->visible(); ++i) stage->runFrame();
    ASSERT_TRUE(level->cellphoneMC->visible());

    std::string expected;
    // Press and release in one frame, one key a frame.
    for (char c : std::string("*375#")) {
        press(c);
        release(c);
        stage->runFrame();
        expected += c;
        EXPECT_EQ(dialled(), expected) << "one-frame tap on " << c;
    }
    // Press on one frame, release on the next, the same key again at once: its press still plays.
    for (int i = 0; i < 3; ++i) {
        press('1');
        stage->runFrame();
        release('1');
        stage->runFrame();
        expected += '1';
        EXPECT_EQ(dialled(), expected) << "tap " << i + 1 << " on 1 on consecutive frames";
    }
    // Two whole taps in one frame.
    press('2');
    release('2');
    press('3');
    release('3');
    stage->runFrame();
    expected += "23";
    EXPECT_EQ(dialled(), expected) << "two taps in one frame";
    // Released a little off the middle, still on the key.
    for (double dx : {-6.0, 6.0}) {
        press('4');
        release('4', dx);
        stage->runFrame();
        expected += '4';
        EXPECT_EQ(dialled(), expected) << "released " << dx << " off the middle";
    }
}

}  // namespace
}  // namespace levels::test
