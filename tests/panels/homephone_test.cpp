// The house telephone: dialling by turning the rotary dial hole by hole onto the finger stop,
// the call button, the return of the wheel, and what its removal ends (its own work only).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "content/content.h"
#include "main/sounds.h"
#include "panels/homephone.h"
#include "platform/core/clock.h"
#include "platform/display/stage.h"
#include "platform/display/symbol.h"
#include "platform/sound/sound_asset.h"
#include "platform/sound/sound_mixer.h"
#include "platform/sound/sound_recorder.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace panels::test {
namespace {

// A stand-in for the mission that carries the home phone: it records its calls.
class HomephoneLevel : public platform::Sprite, public HomephoneHost {
public:
    // Calls are counted, not just noted, so a test can tell a second report from the first.
    int mainCalls = 0;
    int wrongCalls = 0;
    void callHomephoneMain() override { ++mainCalls; }
    void callHomephoneWrong() override { ++wrongCalls; }
};

// Where hole k (1 .. 9, then 0 as 10) lies and how far the wheel turns to bring it to the
// stop: the content's layout (tools/contentgen/levels/hub_calls.py).
constexpr double kStopAngle = -12, kHoleFirst = 40, kHoleStep = 28, kTrack = 58;
// Angles run clockwise from the right, so holes lie at negative ones. Hole 5 is at -12 - 40 - 28 *
// 4 = -164, and hole 0, counted as the tenth, at -304.
double holeAngle(int digit) { return kStopAngle - kHoleFirst - kHoleStep * ((digit == 0 ? 10 : digit) - 1); }
// The clockwise turn that ends at the stop: 40 for hole 1, 152 for hole 5 and 292 for hole 0.
double turnFor(int digit) { return kStopAngle - holeAngle(digit); }

class HomephoneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        // The package is loaded once for the suite. A failure is kept in the statics, so each
        // test's SetUp reports the same message instead of running without content.
        loaded = content::loadPackage(MARKSMAN_SOURCE_DIR "/content", error);
        loadError = error;
    }
    void SetUp() override {
        ASSERT_TRUE(loaded) << loadError;
        tween::resetEngine();
        platform::Clock::instance().setMode(platform::Clock::Mode::Virtual);
        platform::Clock::instance().reset();
        platform::SoundLibrary::instance().setDirectory(MARKSMAN_SOURCE_DIR "/content/sounds/game");
        // The recorder is chosen before the sounds are set up, so what the phone plays is recorded
        // and plays() can count it.
        recorder = &platform::SoundMixer::useRecorder();
        main::sounds::sndEnable = true;
        main::sounds::init(480, 320);
        place(0, 0);
    }
    void TearDown() override { tween::resetEngine(); }

    // Puts a new level with a new phone on the stage. A test may call it again to start from an
    // empty number and a dial on which no hole has been taken.
    void place(double x, double y) {
        if (level && level->parentPointer()) stage->removeChild(level);
        level = platform::make<HomephoneLevel>();
        level->setX(x);
        level->setY(y);
        phone = platform::createSymbolAs<homephone>("homephone");
        ASSERT_TRUE(phone);
        level->addChild(phone);
        // The phone refers to its level only weakly; the fixture's own reference keeps the level
        // alive. It is set before the level joins the stage, so the phone arrives there already
        // knowing it.
        phone->levelParent = platform::WeakRef<platform::Object>(level.get());
        stage->addChild(level);
        stage->runFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->runFrame();
    }
    // A stage point on the dial at a screen angle (degrees clockwise from the right).
    platform::Point onDial(double degrees, double radius = kTrack) const {
        // The wheel's centre is mapped through the phone to the stage, so the point stays on the
        // dial when place() has moved the level.
        const auto centre = phone->localToGlobal({phone->spinningWheelMC->x(), phone->spinningWheelMC->y()});
        const double a = degrees * std::numbers::pi / 180;
        // Stage y grows downwards, so plain cosine and sine give clockwise angles: 90 degrees is
        // below the centre.
        return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }
    void pointer(const platform::Ref<platform::DisplayObject>& on, const char* type, platform::Point p) {
        on->dispatchEvent(platform::make<platform::MouseEvent>(type, true, false, 0, 0, p.x, p.y));
    }
    // Takes a hole (or any point) at `from` and turns the finger clockwise by `turn` degrees in
    // small moves, then lets go and waits for the wheel to come back.
    void drag(double from, double turn, bool wait = true) {
        // The press goes to the wheel, but the moves and the release go to the stage, where the
        // phone must follow a finger that may have left the wheel.
        pointer(phone->spinningWheelMC, platform::MouseEvent::MOUSE_DOWN, onDial(from));
        for (double done = 0; done < turn;) {
            // Steps are 8 degrees and the last one is cut to end exactly at the turn: 40 takes
            // five moves, while 68 takes eight and a ninth of 4.
            done = std::min(turn, done + 8);
            pointer(stage, platform::MouseEvent::MOUSE_MOVE, onDial(from + done));
            frames(1);
        }
        frames(3);
        pointer(stage, platform::MouseEvent::MOUSE_UP, onDial(from + turn));
        // 26 frames cover the wheel's return. Passing false for wait leaves it on its way back,
        // for tests that look at that state.
        if (wait) frames(26);
    }
    void dial(const std::string& number) {
        // Each digit waits for the wheel to come back, because a press during the return is
        // ignored and the next digit would be lost.
        for (char c : number) drag(holeAngle(c - '0'), turnFor(c - '0'));
    }
    int plays(const std::string& sound) const { return static_cast<int>(recorder->plays(sound).size()); }
    static void click(const platform::Ref<platform::DisplayObject>& clip) {
        clip->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }

    static inline bool loaded = false;
    static inline std::string loadError;
    platform::Ref<platform::Stage> stage = platform::make<platform::Stage>(480, 320);
    platform::Ref<HomephoneLevel> level;
    platform::Ref<homephone> phone;
    platform::SoundRecorder* recorder = nullptr;
};

TEST_F(HomephoneTest, TheMainNumberConnectsAtOnceAndStaysOnTheDisplay) {
    dial(kHomephoneMainNumber);
    EXPECT_EQ(phone->phoneNumber->getRawText(), kHomephoneMainNumber);
    EXPECT_NEAR(phone->spinningWheelMC->rotation(), 0, 1e-9) << "back at rest";
    EXPECT_NEAR(phone->spinningWheelMCImg->rotation(), 0, 1e-9);
    click(phone->buttonCall);
    // No frame runs between the click and this check, so the main number has to connect within the
    // click itself.
    EXPECT_EQ(level->mainCalls, 1);
    EXPECT_TRUE(level->CALL_HOMEPHONE);
    EXPECT_EQ(phone->phoneNumber->getRawText(), kHomephoneMainNumber);
    EXPECT_EQ(plays("phoneRingBackS"), 1);
}

TEST_F(HomephoneTest, OnlyTheGrabbedHoleTurnedOntoTheStopDials) {
    struct Row {
        const char* why;
        double from, turn;
        const char* dialled;
    };
    // Hole 5 needs 152 degrees, so 122 leaves it at -42, short of the stop at -12. The last row
    // presses at -94, halfway between hole 2 at -80 and hole 3 at -108.
    const Row rows[] = {
        {"hole 5 onto the stop", holeAngle(5), turnFor(5), "5"},
        {"hole 0, the longest turn", holeAngle(0), turnFor(0), "0"},
        {"hole 5 let go short of the stop", holeAngle(5), turnFor(5) - 30, ""},
        {"a press between holes 2 and 3 before any hole", holeAngle(2) - 14, turnFor(2), ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // Each row needs a new phone: digits add up on the display, and the last row depends on no
        // hole having been pressed before.
        place(0, 0);
        drag(row.from, row.turn);
        EXPECT_EQ(phone->phoneNumber->getRawText(), row.dialled);
        EXPECT_FALSE(phone->ROTATION_REV) << "the wheel is back and takes presses again";
    }
    // After a press on hole 7, a press between holes counts hole 7 again.
    place(0, 0);
    // Ten degrees dial nothing, but the phone now remembers hole 7. The next press, at -234
    // between holes 7 and 8, is counted as that hole and dials it.
    drag(holeAngle(7), 10);
    drag(holeAngle(7) - 14, turnFor(7));
    EXPECT_EQ(phone->phoneNumber->getRawText(), "7");
}

TEST_F(HomephoneTest, TheWheelTurnsClockwiseOnlyAndBelow330) {
    // A finger carried round almost the whole dial: the wheel stops following under 330.
    drag(holeAngle(0), 340, false);
    // A rotation reported as negative is brought into 0 to 360 before the comparison: -40 counts
    // as 320, which a plain "less than 330" would not have tested.
    EXPECT_LT(std::fmod(phone->spinningWheelMC->rotation() + 360, 360), 330);
    EXPECT_TRUE(phone->ROTATION_REV);
    // A press during the return is ignored.
    pointer(phone->spinningWheelMC, platform::MouseEvent::MOUSE_DOWN, onDial(holeAngle(1)));
    EXPECT_FALSE(phone->dragging());
    frames(26);
    EXPECT_NEAR(phone->spinningWheelMC->rotation(), 0, 1e-9);
    // Counter-clockwise from rest the wheel does not move.
    drag(holeAngle(3), -40, false);
    EXPECT_DOUBLE_EQ(phone->spinningWheelMC->rotation(), 0);
}

TEST_F(HomephoneTest, WrongNumbersAreReportedThreeSecondsLaterEachTime) {
    dial("55");
    click(phone->buttonCall);
    frames(24);
    // A second report is started while the first is still pending; it must neither replace nor
    // restart it.
    click(phone->buttonCall);
    frames(50);
    // The first click is now 74 frames old and the second only 50, so just one report is due. The
    // 25 frames that follow bring the second to 75.
    EXPECT_EQ(level->wrongCalls, 1);
    frames(25);
    EXPECT_EQ(level->wrongCalls, 2);
    EXPECT_EQ(level->mainCalls, 0);
    click(phone->buttonBackspace);
    click(phone->buttonBackspace);
    // The number has two digits, so the third backspace meets an empty display and must leave it
    // empty.
    click(phone->buttonBackspace);
    EXPECT_EQ(phone->phoneNumber->getRawText(), "");
}

TEST_F(HomephoneTest, RemovalEndsOnlyThePhonesOwnWork) {
    // This tween and the delayed call below belong to no phone; clearing the whole tween engine on
    // removal would end them as well.
    auto other = platform::make<platform::Sprite>();
    stage->addChild(other);
    tween::TweenPlus::to(other, 2, tween::vars({{"x", 100.0}}));
    bool otherCalled = false;
    tween::TweenPlus::delayedCall(2, platform::make<tween::Callback>([&](const tween::Arguments&) {
        otherCalled = true;
        return platform::Value();
    }));
    click(phone->buttonCall);  // a wrong number, reported in 3 s
    // The phone is removed with a report pending and the wheel held, so it has two things of its
    // own to end.
    pointer(phone->spinningWheelMC, platform::MouseEvent::MOUSE_DOWN, onDial(holeAngle(4)));
    pointer(stage, platform::MouseEvent::MOUSE_MOVE, onDial(holeAngle(4) + 30));
    frames(1);
    level->removeChild(phone);
    // The finger goes on moving and lifts after the removal; these stage events must no longer
    // reach the dial.
    pointer(stage, platform::MouseEvent::MOUSE_MOVE, onDial(holeAngle(4) + 60));
    pointer(stage, platform::MouseEvent::MOUSE_UP, onDial(holeAngle(4) + 60));
    frames(80);
    EXPECT_EQ(level->wrongCalls, 0) << "the pending report went with the phone";
    EXPECT_FALSE(phone->dragging());
    EXPECT_EQ(phone->phoneNumber->getRawText(), "");
    EXPECT_DOUBLE_EQ(other->x(), 100) << "other tweens run on";
    EXPECT_TRUE(otherCalled) << "other delayed calls run on";
}

TEST_F(HomephoneTest, APanelAwayFromTheOriginMapsTouchesIntoItsOwnSpace) {
    // The dial points now come shifted by (60, -20). A phone that took them as its own coordinates
    // would measure wrong angles and dial other digits or none.
    place(60, -20);
    dial("31");
    EXPECT_EQ(phone->phoneNumber->getRawText(), "31");
}

TEST(HomephoneDial, AnglesAndReturnTurns) {
    struct AngleRow {
        double dx, dy, angle;
    };
    // These angles run counter-clockwise, unlike those of onDial: straight up is 90. The seam lies
    // at the right, where exactly right gives 360 and a hair above it nearly 0.
    for (const AngleRow& row : {AngleRow{1, 0, 360}, AngleRow{0, -1, 90}, AngleRow{-1, 0, 180}, AngleRow{0, 1, 270},
                                AngleRow{1, -1e-9, 0}}) {
        EXPECT_NEAR(dialAngle(row.dx, row.dy), row.angle, 1e-6) << row.dx << "," << row.dy;
    }
    struct TurnRow {
        double rotation, target;
        bool clockwise;
        const char* change;
    };
    // With clockwise false the wheel goes back the way it was turned: -160 stands for 200, so the
    // change is -200, not the shorter 160. With clockwise true, 90 goes on by 270 to the full
    // circle.
    for (const TurnRow& row : {TurnRow{90, 0, false, "-90"}, TurnRow{-160, 0, false, "-200"}, TurnRow{0, 0, false, "0"},
                               TurnRow{-90, 0, true, "90"}, TurnRow{90, 0, true, "270"}}) {
        EXPECT_EQ(rotationChange(row.rotation, row.target, row.clockwise), row.change) << row.rotation;
    }
}

TEST_F(HomephoneTest, TheTalkStopsAtTheEndOfEachPart) {
    auto talk = platform::createSymbolAs<homephoneTalking>("homephoneTalking");
    ASSERT_TRUE(talk);
    level->addChild(talk);
    // More frames than the part needs, so resting on 208 shows that the talk stopped there and did
    // not merely pass by.
    frames(220);
    EXPECT_EQ(talk->currentFrame(), 208);
    EXPECT_TRUE(talk->INTERROG_STEP_1);
    talk->gotoAndPlay("quest1");
    frames(60);
    EXPECT_EQ(talk->currentFrame(), 253);
    talk->gotoAndPlay("quest2");
    frames(60);
    EXPECT_EQ(talk->currentFrame(), 293);
    talk->gotoAndStop("blankFrame");
    EXPECT_EQ(talk->currentFrame(), 295);
}

}  // namespace
}  // namespace panels::test
