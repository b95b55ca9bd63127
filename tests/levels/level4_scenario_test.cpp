// Level 4 played headless by scripted input: each outcome reached through the phone, with the
// commands sent once, in order, at exact frames of the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>

#include "level4_fixture.h"
#include "stage_pixels.h"
#include "platform/display/text_field.h"
#include "platform/services/capabilities.h"
#include "support/shown_text.h"

namespace levels::test {
namespace {

constexpr int kFramesPerSecond = 24;

// A delayed call made in frame `from` comes due `seconds` later: in the frame whose clock
// reaches that time, or the next one where the engine's sum of seconds rounds just below it.
void expectDue(int frame, int from, double seconds, const char* what) {
    const int exact = from + static_cast<int>(seconds * kFramesPerSecond);
    EXPECT_GE(frame, exact) << what;
    EXPECT_LE(frame, exact + 1) << what;
}

// Frames after loading until the blast has gone off (or -1 within the limit).
int runUntilBlast(Level4Test& test, Level4& level, double limitSeconds) {
    while (!level.explosAnimMC->visible() && test.seconds() < limitSeconds) test.stage->runFrame();
    return level.explosAnimMC->visible() ? static_cast<int>(test.stage->frameCount() - test.loadFrame) : -1;
}

// A fresh level in which the right number is called at `callAt` seconds, the phone raised 1.5 s
// before, and six seconds are run after the call.
void callTheChargeAt(Level4Test& test, double callAt) {
    test.SetUp();
    test.load(false);
    test.runUntil(callAt - 1.5);
    test.raisePhone();
    test.runUntil(callAt);
    test.dial(Level4::kPhoneNumber);
    test.dial("C");
    test.runUntil(test.seconds() + 6);
}

TEST_F(Level4Test, EachOutcomeOfACall) {
    struct Row {
        bool withTitle;
        double callAt;  // seconds after the timetable started
        const char* dialled;
        std::vector<std::string> commands;
        int caughtCar;  // 0: none
        int killCitiz;
        const char* reason;
    };
    const Row rows[] = {
        {false, 18.9, Level4::kPhoneNumber, {"showHUD", "levelCompleteScreen", "level5Passed"}, 3, 0,
         "the target over the charge: complete 3 s after the blast"},
        {true, 18.9, Level4::kPhoneNumber, {"showHUD", "levelCompleteScreen", "level5Passed"}, 3, 0,
         "the same after a title card"},
        {false, 6.0, Level4::kPhoneNumber, {"showHUD", "endGame"}, 1, 1,
         "car 1 waiting over the charge: a bystander dies, failure 3 s after the blast"},
        {false, 12.8, Level4::kPhoneNumber, {"showHUD", "endGame"}, 2, 1, "car 2 passing over the charge"},
        {false, 16.0, Level4::kPhoneNumber, {"showHUD", "endGame"}, 0, 0,
         "no car over the charge: failure 3 s after the blast"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        load(row.withTitle);
        double start = Level4::kRestartDelay;
        if (row.withTitle) {
            runUntil(2);  // the title card
            EXPECT_NEAR(carX(*level->carDodgeMC), 570, 0.5) << "nothing moves before the title card ends";
            loader->titleFinished(4);  // the title card ends
            start = seconds();
        }
        runUntil(start + row.callAt - 1.5);
        raisePhone();
        ASSERT_TRUE(level->cellphoneMC->visible());
        runUntil(start + row.callAt);
        dial(row.dialled);
        dial("C");
        const int callFrame = static_cast<int>(stage->frameCount() - loadFrame);
        const int blastFrame = runUntilBlast(*this, *level, 60);
        expectDue(blastFrame, callFrame, 2, "the blast");
        runUntil(seconds() + 4);
        EXPECT_EQ(commandTypes(), row.commands);
        const std::string result = row.commands.back() == "endGame" ? "endGame" : "levelCompleteScreen";
        expectDue(frameOf(result), blastFrame, 3, "the result");
        EXPECT_EQ(frameOf("level5Passed"), row.caughtCar == 3 ? frameOf(result) : -1) << "right after levelCompleteScreen";
        EXPECT_EQ(level->CAR1_EXPL, row.caughtCar == 1);
        EXPECT_EQ(level->CAR2_EXPL, row.caughtCar == 2);
        EXPECT_EQ(level->CAR3_EXPL, row.caughtCar == 3);
        ASSERT_TRUE(main::ach::find("killCitiz"));
        EXPECT_EQ(main::ach::find("killCitiz")->cntCur, row.killCitiz);
        EXPECT_EQ(level->txtL4MC->visible(), result == "endGame");
        EXPECT_FALSE(level->groundRemoveBody->parentPointer()) << "the road over the charge is gone";
        runUntil(seconds() + 10);
        EXPECT_EQ(holder->commands.size(), row.commands.size()) << "one result only";
        TearDown();
    }
}

// The calls that catch the target: made from 18.55 s to 19.29 s after the level loaded (without a
// title card), while it drives over the charge.
constexpr double kWindowFirst = 18.55, kWindowLast = 19.29;

TEST_F(Level4Test, ACallCatchesTheTargetFromTheWindowsFirstMomentToItsLast) {
    const struct {
        double callAt;
        bool caught;
    } rows[] = {{kWindowFirst - 0.1, false}, {kWindowFirst, true}, {kWindowLast, true}, {kWindowLast + 0.15, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "call at " << row.callAt << " s");
        callTheChargeAt(*this, row.callAt);
        EXPECT_EQ(level->CAR3_EXPL, row.caught);
        TearDown();
    }
}

// The blast throws the car that stands over the charge: a car whose body is clear of the hole is
// not caught, and a target caught over it comes down where the player sees it.
TEST_F(Level4Test, TheBlastCatchesTheCarOverTheChargeAndItLandsInView) {
    const struct {
        double callAt;
        bool caught;
        const char* reason;
    } rows[] = {{18.5, false, "the target still short of the hole"}, {19.05, true, "the target over the charge"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        callTheChargeAt(*this, row.callAt);
        EXPECT_EQ(level->CAR3_EXPL, row.caught);
        const platform::Rectangle car = level->carAudiMC->bodyClip()->getBounds(stage.get());
        const double inView = std::min(car.right(), 480.0) - std::max(car.x, 0.0);
        EXPECT_GE(inView, car.width / 2) << "the car rests at x " << car.x << " .. " << car.right();
        TearDown();
    }
}

// The raised phone leaves the target in view all through the window, or the player dials blind.
TEST_F(Level4Test, TheTargetStaysInViewBesideTheRaisedPhoneWhileACallCanCatchIt) {
    load(false);
    runUntil(kWindowFirst - 1.5);
    raisePhone();
    ASSERT_TRUE(level->cellphoneMC->visible());
    int frames = 0;
    for (runUntil(kWindowFirst); seconds() <= kWindowLast + 1e-9; stage->runFrame(), ++frames) {
        SCOPED_TRACE(::testing::Message() << "at " << seconds() << " s");
        const platform::Rectangle car = level->carAudiMC->bodyClip()->getBounds(stage.get());
        const double inView = std::min(car.right(), 480.0) - std::max(car.x, 0.0);
        EXPECT_GE(inView, 12) << "car 3 shows: x " << car.x << " .. " << car.right();
        const std::vector<const platform::DisplayObject*> covers = {level->cellphoneMC.get(), level->cellphoneMCAnim.get(),
                                                                    level->paperPhoneMCAnim.get()};
        for (const platform::DisplayObject* cover : covers) {
            const platform::Rectangle box = cover->getBounds(stage.get());
            const bool meets = box.x < car.right() && car.x < box.right() && box.y < car.bottom() && car.y < box.bottom();
            EXPECT_FALSE(meets) << cover->name() << " (x " << box.x << " .. " << box.right() << ", y " << box.y
                                << " .. " << box.bottom() << ") covers car 3 (x " << car.x << " .. " << car.right()
                                << ", y " << car.y << " .. " << car.bottom() << ")";
        }
    }
    EXPECT_GE(frames, static_cast<int>((kWindowLast - kWindowFirst) * kFramesPerSecond));
}

using test_support::shownText;

// The lead the charge needs is on the street before the call: the blast comes two seconds after
// it. It stands clear of the raised phone and its note, and goes with the blast.
TEST_F(Level4Test, TheStreetTellsThatTheChargeGoesOffTwoSecondsAfterTheCall) {
    load(false);
    stage->runFrame();
    const platform::Ref<platform::DisplayObject> hint = level->getChildByName("callHint");
    ASSERT_TRUE(hint) << "no lead on the street";
    EXPECT_NE(shownText(*hint).find("two seconds after the call"), std::string::npos) << shownText(*hint);
    // The target is named by what holds in every run, its colour, not its place in the line.
    EXPECT_NE(shownText(*hint).find("the red car"), std::string::npos) << shownText(*hint);
    EXPECT_EQ(shownText(*hint).find("third"), std::string::npos) << shownText(*hint);
    // What to tap, by the names on the buttons, in order: the phone only slides in after PHONE.
    {
        const std::string said = shownText(*hint);
        std::size_t at = 0;
        for (const char* step : {"Tap PHONE", "the number on the note", "Tap CALL as the front of the red car comes under the phone"}) {
            at = said.find(step, at);
            EXPECT_NE(at, std::string::npos) << step << " after the step before it: " << said;
            if (at == std::string::npos) break;
        }
    }
    runUntil(kWindowFirst - 1.5);
    raisePhone();
    runUntil(kWindowFirst);
    ASSERT_TRUE(hint->visible()) << "the lead is there while the player dials";
    {
        // The car the lead names: the target's is the red one, and no other car in view is red.
        const levels::testing::StagePixels picture(*stage);
        const auto red = [](levels::testing::Rgb c) { return c.r > 170 && c.g < 90 && c.b < 90; };
        const auto redIn = [&](const platform::DisplayObject& car) {
            const platform::Rectangle seen = car.getBounds(stage.get()).intersection(platform::Rectangle(0, 0, 480, 320));
            if (seen.isEmpty()) return 0;
            return picture.count(static_cast<int>(seen.x), static_cast<int>(seen.y), static_cast<int>(seen.right()),
                                 static_cast<int>(seen.bottom()), red);
        };
        EXPECT_GT(redIn(*level->carAudiMC), 300) << "the target's car is red";
        EXPECT_LT(redIn(*level->carDodgeMC), 30);
        EXPECT_LT(redIn(*level->carBuickMC), 30);
    }
    const platform::Rectangle words = hint->getBounds(stage.get());
    EXPECT_EQ(words.intersection(platform::Rectangle(0, 0, 480, 320)), words) << words.toString();
    const std::vector<const platform::DisplayObject*> covers = {level->cellphoneMC.get(), level->cellphoneMCAnim.get(),
                                                                level->paperPhoneMCAnim.get()};
    for (const platform::DisplayObject* cover : covers)
        EXPECT_FALSE(words.intersects(cover->getBounds(stage.get())))
            << cover->name() << " " << cover->getBounds(stage.get()).toString() << " covers the lead " << words.toString();
    dial(Level4::kPhoneNumber);
    dial("C");
    ASSERT_GT(runUntilBlast(*this, *level, kWindowFirst + 3), 0);
    EXPECT_FALSE(hint->visible()) << "the lead goes with the blast";
}

// Only the target's car is near red: the car that halts over the manhole was orange and read as
// the target. Each car is looked at every half second while it is in view, up to the target's
// window over the charge.
TEST_F(Level4Test, NoCarButTheTargetsIsNearRed) {
    load(false);
    const auto warm = [](levels::testing::Rgb c) { return c.r > c.g + 50 && c.r > c.b + 50; };
    const objects::SideViewCar* cars[] = {level->carDodgeMC.get(), level->carBuickMC.get(), level->carAudiMC.get()};
    int mostWarm[3] = {0, 0, 0};
    int looks[3] = {0, 0, 0};
    while (seconds() < kWindowLast) {
        runUntil(seconds() + 0.5);
        const levels::testing::StagePixels picture(*stage);
        for (int i = 0; i < 3; ++i) {
            const platform::Rectangle bounds = cars[i]->getBounds(stage.get());
            const platform::Rectangle seen = bounds.intersection(platform::Rectangle(0, 0, 480, 320));
            if (seen.width < bounds.width / 2) continue;  // mostly out of view
            ++looks[i];
            mostWarm[i] = std::max(mostWarm[i], picture.count(static_cast<int>(seen.x), static_cast<int>(seen.y),
                                                              static_cast<int>(seen.right()),
                                                              static_cast<int>(seen.bottom()), warm));
        }
    }
    for (int i = 0; i < 3; ++i) EXPECT_GT(looks[i], 0) << "car " << i + 1 << " was in view";
    EXPECT_LT(mostWarm[0], 60) << "car 1, which halts over the manhole";
    EXPECT_LT(mostWarm[1], 60) << "car 2";
    EXPECT_GT(mostWarm[2], 300) << "the target's car";
}

// The lead's moment catches the target: CALL tapped as the front of the red car comes under the
// raised phone, from the phone's middle to its left edge (a player taps a little after the
// front meets the phone).
TEST_F(Level4Test, ACallAsTheRedCarsFrontComesUnderThePhoneCatchesIt) {
    for (double share : {0.5, 0.25, 0.0}) {
        SCOPED_TRACE(::testing::Message() << "front at " << share << " of the phone's width");
        SetUp();
        load(false);
        runUntil(kWindowFirst - 2);
        raisePhone();
        dial(Level4::kPhoneNumber);
        const platform::Rectangle phone = level->cellphoneMC->getBounds(stage.get());
        const double mark = phone.x + share * phone.width;
        while (level->carAudiMC->bodyClip()->getBounds(stage.get()).x > mark && seconds() < 30) stage->runFrame();
        dial("C");
        runUntil(seconds() + 6);
        EXPECT_TRUE(level->CAR3_EXPL) << "called at " << seconds() - 6 << " s";
        TearDown();
    }
}

TEST_F(Level4Test, WithoutACallTheTargetEscapes) {
    load(false);
    while (!level->carAudiMC->GAME_OVER_CONTACT && seconds() < 40) stage->runFrame();
    ASSERT_TRUE(level->carAudiMC->GAME_OVER_CONTACT);
    const int contactFrame = static_cast<int>(stage->frameCount() - loadFrame);
    runUntil(seconds() + 5);
    EXPECT_EQ(commandTypes(), (std::vector<std::string>{"showHUD", "endGame"}));
    EXPECT_EQ(frameOf("endGame"), contactFrame + 1) << "the next frame rule sees the contact";
    EXPECT_TRUE(level->txtL4MC->visible());
}

TEST_F(Level4Test, AWrongNumberCostsNothing) {
    load(false);
    runUntil(2);
    raisePhone();
    dial("*376#C");
    runUntil(seconds() + 6.1);
    EXPECT_TRUE(level->cellphoneMC->ENTER_DIAL) << "the keypad is open again";
    EXPECT_FALSE(level->explosAnimMC->visible());
    EXPECT_EQ(commandTypes(), std::vector<std::string>{"showHUD"});
}

TEST_F(Level4Test, ARestartStartsTheTimetableAfterThreeTenths) {
    load(false);
    while (!level->carDodgeMC->START && !level->carDodgeMC->ON_ENGINE && seconds() < 2) stage->runFrame();
    EXPECT_NEAR(seconds(), Level4::kRestartDelay, 1.0 / kFramesPerSecond + 1e-9);
    EXPECT_EQ(frameOf("showHUD"), 0) << "showHUD comes with the set-up";
}

TEST_F(Level4Test, PhoneButtonDuringASlideChangesNothing) {
    load(false);
    runUntil(1);
    click(*level->buttonForPhone);
    stage->runFrame();
    stage->runFrame();
    const int frame = level->cellphoneMCAnim->currentFrame();
    click(*level->buttonForPhone);  // the phone is still rising
    EXPECT_TRUE(level->PHONE);
    EXPECT_FALSE(level->PHONE_SWITCH);
    stage->runFrame();
    EXPECT_EQ(level->cellphoneMCAnim->currentFrame(), frame + 1);
    runUntil(seconds() + 1.5);
    EXPECT_EQ(level->cellphoneMCAnim->currentFrame(), 28);
    EXPECT_TRUE(level->cellphoneMC->visible());
    EXPECT_EQ(level->buttonForPhone->currentFrame(), 2);
    click(*level->buttonForPhone);  // up: lower it
    EXPECT_FALSE(level->cellphoneMC->visible());
    runUntil(seconds() + 1.5);
    EXPECT_EQ(level->cellphoneMCAnim->currentFrame(), 55);
    EXPECT_EQ(level->buttonForPhone->currentFrame(), 1);
    EXPECT_EQ(level->paperPhoneMCAnim->currentFrame(), 55) << "the note moves with the phone";
    EXPECT_EQ(level->paperPhoneMC->currentFrame(), 1) << "Level 4's page of the note";
}

TEST_F(Level4Test, OnTheTallPhoneScreenThePhoneButtonStandsFurtherRight) {
    load(false);
    const double layoutX = level->buttonForPhone->x();
    const double shopX = level->buttonForShoot->x();
    TearDown();
    ASSERT_TRUE(platform::Capabilities::selectDevice("iphone5"));
    SetUp();
    load(false);
    EXPECT_EQ(level->buttonForPhone->x(), layoutX + 44);
    EXPECT_EQ(level->buttonForShoot->x(), shopX) << "nothing else moves";
    platform::Capabilities::selectDevice(platform::Capabilities::kDefaultDevice);
}

}  // namespace
}  // namespace levels::test
