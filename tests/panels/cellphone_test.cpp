// The mobile phone panel: keys, the comparison, the follow-ups by host level, the call timer,
// and its steps cancelled when the panel leaves the stage.

#include <gtest/gtest.h>

#include "phone_fixture.h"

namespace panels::test {
namespace {

// Stand-ins of the levels that carry the phone, registered in this test binary only.
constexpr char kLevel4[] = "Level4";
// A string literal cannot be a template argument, so each level name needs an array of its own to
// pass to NamedHost.
constexpr char kLevel12[] = "Level12";
constexpr char kLevel20[] = "Level20";
constexpr char kLevel28[] = "Level28";
constexpr char kLevel5[] = "Level5";
// These objects register the host classes as they are constructed at program start, so placePanel
// can ask for a level by name in any test.
const platform::RegisterClass<NamedHost<kLevel4>> registerLevel4("Level4");
const platform::RegisterClass<NamedHost<kLevel12>> registerLevel12("Level12");
const platform::RegisterClass<NamedHost<kLevel20>> registerLevel20("Level20");
const platform::RegisterClass<NamedHost<kLevel28>> registerLevel28("Level28");
const platform::RegisterClass<NamedHost<kLevel5>> registerLevel5("Level5");

// What the phone and its host must show at one moment. Times within a row have to ascend, because
// the clock only runs forward.
struct Checkpoint {
    double time;  // seconds after the call key
    int menuFrame;
    // Total calls the host has received so far, not the calls since the previous checkpoint.
    std::size_t calls;
    bool enterDial;
    bool callRight;
};

TEST_F(PhoneTest, TimeLineAfterTheCallKeyFollowsTheHostLevel) {
    struct Row {
        const char* hostClass;
        const char* dialled;
        std::vector<Checkpoint> checkpoints;
        const char* reason;
    };
    const char* number = "4155550173";
    // The checkpoints sit 0.1 s either side of a change to pin it down: 2.9 and 3.1 enclose the
    // step at 3 s. The last one in several rows lies much later, to show that nothing more
    // happens.
    const Row rows[] = {
        {"Level4", "9", {{0.1, 2, 0, false, false}, {2.9, 2, 0, false, false}, {3.1, 5, 0, false, false},
                         {5.9, 5, 0, false, false}, {6.1, 1, 0, true, false}},
         "a wrong number fails at 3 s and reopens the keypad at 6 s"},
        {"Level4", number, {{1.9, 2, 0, false, false}, {2.1, 3, 1, false, true}, {2.9, 3, 1, false, true},
                            {3.1, 5, 1, false, true}, {6.1, 1, 1, false, true}, {12, 1, 1, false, true}},
         "Level4 is called together with frame 3; the keypad stays closed"},
        {"Level12", number, {{2.1, 3, 0, false, false}, {3.9, 3, 0, false, false}, {4.1, 5, 1, false, true},
                             {6.9, 5, 1, false, true}, {7.1, 1, 1, false, true}},
         "Level12 is called when the two-tick timer completes, 2 s after frame 3"},
        {"Level20", number, {{2.1, 3, 0, false, false}, {4.1, 5, 1, false, true}, {7.1, 1, 1, false, true}},
         "Level20 as Level12"},
        {"Level28", number, {{2.9, 2, 0, false, false}, {3.1, 3, 1, false, true}, {12, 3, 1, false, true}},
         "the hub is called at 3 s and the phone stays connected until the hub ends the call"},
        {"Level5", number, {{12, 2, 0, false, false}},
         "any other level gets no follow-up: the phone stays dialling"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        // Every row needs a new panel and clock, so the loop calls SetUp and TearDown itself,
        // inside the pair GoogleTest runs around the whole test.
        SetUp();
        placePanel(row.hostClass, number);
        type(row.dialled);
        // C presses the call key. Right or wrong, the number is cleared and hidden at once and the
        // menu goes to frame 2; the outcome shows only later.
        type("C");
        EXPECT_EQ(phone->menuMC->currentFrame(), 2);
        EXPECT_EQ(phone->phoneNumber->text(), "");
        EXPECT_FALSE(phone->phoneNumber->visible());
        for (const Checkpoint& point : row.checkpoints) {
            runUntil(point.time);
            SCOPED_TRACE(point.time);
            EXPECT_EQ(phone->menuMC->currentFrame(), point.menuFrame);
            EXPECT_EQ(host->callTimes.size(), point.calls);
            EXPECT_EQ(phone->ENTER_DIAL, point.enterDial);
            EXPECT_EQ(phone->CALL_RIGHT, point.callRight);
        }
        TearDown();
    }
}

TEST_F(PhoneTest, TheRingingTimerWritesTheCallTimeAndResetsIt) {
    placePanel("Level12", "4155550173");
    type("4155550173C");
    // The timer starts with frame 3 at 2 s and ticks each second, so by 3.5 s it has ticked once.
    // The second tick, at 4 s, completes it, resets the text and calls the host.
    runUntil(3.5);
    EXPECT_EQ(phone->timeNumber->text(), "00:01");
    EXPECT_FALSE(phone->timeNumber->visible());
    runUntil(4.5);
    EXPECT_EQ(phone->timeNumber->text(), "00:00");
    EXPECT_EQ(phone->seconds, 0);
    ASSERT_EQ(host->callTimes.size(), 1u);
    EXPECT_NEAR(host->callTimes[0] - startTime, 4.0, 0.05);
}

TEST_F(PhoneTest, OnlyTheExactNumberIsRight) {
    struct Row {
        const char* dialled;
        const char* reason;
    };
    const Row rows[] = {
        {"*375", "its beginning only"},
        {"*375##", "longer"},
        {"", "empty"},
        {"*376#", "one character differs"},
        {"375#", "without the star"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        placePanel("Level4", "*375#");
        type(row.dialled);
        type("C");
        // A wrong number reopens the keypad at 6 s, so at 6.1 s ENTER_DIAL must be true again.
        runUntil(6.1);
        EXPECT_TRUE(host->callTimes.empty());
        EXPECT_TRUE(phone->ENTER_DIAL);
        EXPECT_FALSE(phone->CALL_RIGHT);
        TearDown();
    }
    // No TearDown follows this SetUp, because GoogleTest's own comes after the test body.
    SetUp();
    placePanel("Level4", "*375#");
    type("*375#C");
    runUntil(2.1);
    EXPECT_EQ(host->callTimes.size(), 1u) << "and the exact number is right";
}

TEST_F(PhoneTest, KeysTypeTheirCharacterWithTheirSound) {
    placePanel("Level4", "*375#");
    type("*3758#");
    EXPECT_EQ(phone->phoneNumber->text(), "*3758#");
    // One sound for each key in the order pressed: the star, 8 and # play dynBut2, while 3, 7 and
    // 5 play dynBut1.
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"dynBut2", "dynBut1", "dynBut1", "dynBut1", "dynBut2", "dynBut2"}));
    EXPECT_TRUE(phone->buttonStar->isPlaying()) << "a pressed key plays its press";
    EXPECT_FALSE(phone->digitButtons[0]->isPlaying()) << "the others rest";
    // Each < removes one character from the end, here the # and then the 8.
    type("<<");
    EXPECT_EQ(phone->phoneNumber->text(), "*375");
}

TEST_F(PhoneTest, BackspaceOnAnEmptyNumberOnlySoundsAndPlays) {
    placePanel("Level4", "*375#");
    type("<");
    EXPECT_EQ(phone->phoneNumber->text(), "");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"dynCallBut"});
    EXPECT_TRUE(phone->buttonBackspace->isPlaying());
}

TEST_F(PhoneTest, ALongNumberKeepsGrowingWithItsEndInView) {
    placePanel("Level4", "*375#");
    type("1234567890123");
    EXPECT_EQ(phone->phoneNumber->text(), "1234567890123");
    // The text must really be wider than the field; otherwise the comparison below would hold
    // trivially with both values at 0.
    EXPECT_GT(phone->phoneNumber->maxScrollH(), 0);
    EXPECT_EQ(phone->phoneNumber->scrollH(), phone->phoneNumber->maxScrollH());
}

TEST_F(PhoneTest, ClosedKeypadIgnoresKeysAndCallOnlyClearsTheNumber) {
    placePanel("Level4", "*375#");
    type("*375#C");
    runUntil(6.5);  // the right call is over: locked
    // Drops the sounds of the first call, so that only keys pressed on the closed keypad could
    // leave a record.
    recorder->clearRecords();
    type("12<*#");
    EXPECT_EQ(phone->phoneNumber->text(), "");
    EXPECT_TRUE(recorder->plays({}).empty()) << "no sound while closed";
    EXPECT_FALSE(phone->digitButtons[1]->isPlaying()) << "no key animation while closed";
    // Typed keys are ignored now, so the text is set directly to give the call key something to
    // clear.
    phone->phoneNumber->setText("99");
    type("C");
    EXPECT_EQ(phone->phoneNumber->text(), "");
    EXPECT_TRUE(recorder->plays({}).empty());
    EXPECT_EQ(phone->menuMC->currentFrame(), 1);
    runUntil(20);
    // The one call is the one made at 2 s, before the keypad was locked.
    EXPECT_EQ(host->callTimes.size(), 1u) << "a locked phone never calls again";
}

TEST_F(PhoneTest, WithoutALevelTheCallKeyOnlySoundsAndTheNumberStays) {
    placePanel("Level4", "*375#");
    // Cleared after the panel is placed, so the call key finds no level to follow up with. It must
    // then leave the number, the menu and the open keypad as they were.
    phone->levelParent = {};
    type("*375#C");
    EXPECT_TRUE(phone->ENTER_DIAL);
    EXPECT_EQ(phone->phoneNumber->text(), "*375#");
    EXPECT_EQ(phone->menuMC->currentFrame(), 1);
    EXPECT_EQ(effectsPlayed().back(), "dynCallBut");
}

TEST_F(PhoneTest, StepsAndTimerEndWhenThePanelLeavesTheStage) {
    struct Row {
        const char* hostClass;
        double removedAt;
        const char* reason;
    };
    // Each time falls between two steps: Level4 is called at 2 s and changes frame again at 3 s,
    // the Level12 timer runs from 2 s to 4 s, and the Level28 call is due at 3 s.
    const Row rows[] = {
        {"Level4", 1.0, "a pending explosion call"},
        {"Level12", 3.5, "a running ringing timer"},
        {"Level28", 1.0, "a pending hub call"},
        {"Level4", 2.5, "the steps after the call"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        placePanel(row.hostClass, "*375#");
        type("*375#C");
        runUntil(row.removedAt);
        // Taken just before the removal: no calls yet in the first three rows, one in the last.
        const std::size_t callsBefore = host->callTimes.size();
        const int frameBefore = phone->menuMC->currentFrame();
        // The panel leaves the stage together with its host.
        stage->removeChild(host);
        // Runs well past 7 s, when the latest step of these time lines would have come, so a step
        // that survived would show.
        runUntil(15);
        EXPECT_EQ(host->callTimes.size(), callsBefore);
        EXPECT_EQ(phone->menuMC->currentFrame(), frameBefore);
        EXPECT_FALSE(phone->updateTimer->running());
        TearDown();
    }
}

}  // namespace
}  // namespace panels::test
