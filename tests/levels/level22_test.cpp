/*
 * Drives the player's car through a race with a simple autopilot and checks the wiring, touch
 * buttons, device layouts, results and sounds. The autopilot reads the car's position and heading,
 * sets the same button flags that touches set, and steps one frame at a time until the holder
 * receives a command. Device names and the skid rule are tested as plain functions, without a
 * level. The device layout also depends on static values in Utilities, which must be set before
 * the level starts and put back afterwards.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/utilities.h"
#include "levels/skid_sound.h"
#include "main/sound_classes.h"
#include "race_level_fixture.h"

namespace levels::test {
namespace {

using platform::TouchEvent;

class DrivingRace : public RaceLevelTest {
protected:
    platform::Ref<Level22> level;

    void start(std::uint64_t seed = 1) {
        level = load<Level22>("Level22", seed);
        ASSERT_TRUE(level);
        holder->addChild(level);
    }

    // Steers towards the next way point (wheels turned in proportion to the heading error) and
    // holds the gas on one frame in `gasPeriod`, until a result arrives.
    void drive(int gasPeriod, int maxFrames = 1500) {
        // Way points are numbered from 1 to 10 and looked up by name, so the level must contain
        // wp1 to wp10.
        int next = 1;
        for (int frame = 0; frame < maxFrames && holder->commands.empty(); ++frame) {
            auto& car = *level->car1;
            auto point = level->getChildByName("wp" + std::to_string(next));
            // The factor 30 brings the car's position to the scale of the way points' x and y.
            const double x = car.OptPos.x * 30, y = car.OptPos.y * 30;
            // Within 150 units the target moves on: 9 % 10 + 1 gives 10, and 10 % 10 + 1 goes back
            // to 1 for the next lap.
            if (std::hypot(point->x() - x, point->y() - y) < 150) next = next % 10 + 1;
            // The remainder folds the heading into -pi to pi, since the car's angle can hold whole
            // turns after a lap.
            const double turn = objects::carJaguarTop::AngleRadian(std::atan2(point->y() - y, point->x() - x),
                                                                   std::remainder(car.OptAngle, 2 * std::numbers::pi));
            // The wanted wheel angle is 0.8 of the heading error in degrees, within 22 either way:
            // an error of 20 asks for 16, while 30 would ask for 24 and gets 22.
            const double wheel = std::clamp(turn * 180 / std::numbers::pi * 0.8, -22.0, 22.0);
            // A period of 1 holds the gas on every frame, and 4 presses it on frames 0, 4, 8 and
            // so on. Zero is not allowed, as it is the divisor.
            level->BOOL_BUTT_GAS = frame % gasPeriod == 0;
            // A dead band of 1 on each side stops the steering from flickering: for a wanted 16,
            // left is held above 17 and right below 15, so the two are never held together.
            level->BOOL_BUTT_LEFT = car.drive.wheelAngle > wheel + 1;
            level->BOOL_BUTT_RIGHT = car.drive.wheelAngle < wheel - 1;
            frames(1);
        }
    }

    // Sends the event straight to the area, with no hit test by position; the finger number tells
    // simultaneous touches apart.
    static void touch(const platform::Ref<platform::Sprite>& area, const char* type, int finger = 1) {
        area->dispatchEvent(platform::make<TouchEvent>(type, true, false, finger));
    }
};

TEST_F(DrivingRace, TheLevelWiresItsCarsAndButtons) {
    start();
    ASSERT_EQ(level->PlaceArray.size(), 4u);
    EXPECT_EQ(level->PlaceArray[0], level->car1);
    EXPECT_EQ(level->PlaceArray[1], level->car2);
    EXPECT_EQ(level->car2->carNum, 2);
    EXPECT_EQ(level->car3->carNum, 3);
    EXPECT_EQ(level->car4->carNum, 4);
    EXPECT_FALSE(level->carImgMC->visible());
    // The area that takes the touches is fully transparent; a separate image clip shows whether
    // the button is pressed.
    EXPECT_DOUBLE_EQ(level->buttonForGas->alpha(), 0);
    EXPECT_EQ(level->getChildAt(0), level->mapMC);
    // A higher child index is drawn later, so the trees cover the car that passes under them,
    // while the map at index 0 lies behind everything.
    EXPECT_EQ(level->getChildIndex(level->mapTreesMC), level->getChildIndex(level->car1) + 1);
    EXPECT_EQ(level->mapMC->symbolDefinition()->className, "mapRace");
}

TEST_F(DrivingRace, TheDeviceChoosesTheArtAndTheButtonLayout) {
    struct Case {
        const char* device;
        double dpi, offset;  // what the shell derives from the device at start-up
        const char* map;
        double groupScale;
        double groupOneX, groupTwoX;
    };
    // The offset pushes the two groups apart: 44 puts the left one at 0 - 44 = -44 and the right
    // one at 480 + 44 = 524. The dpi value becomes the scale of both groups.
    const Case cases[] = {
        {"iphone4", 1, 0, "mapRace", 1, 0, 480},
        {"iphone3gs", 1, 0, "mapRaceLowRes", 1, 0, 480},
        {"ipad", 0.6, 0, "mapRace", 0.6, 0, 480},
        {"iphone5", 1, 44, "mapRace", 1, -44, 524},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        TearDown();
        SetUp();
        // The device and both static values have to be in place before start, because the layout
        // is checked without running a frame.
        ASSERT_TRUE(platform::Capabilities::selectDevice(c.device));
        game::Utilities::_dpiFinal = c.dpi;
        game::Utilities::_buttOffsetX = c.offset;
        start();
        EXPECT_EQ(level->mapMC->symbolDefinition()->className, c.map);
        EXPECT_DOUBLE_EQ(level->buttonGroupOne->scaleX(), c.groupScale);
        EXPECT_DOUBLE_EQ(level->buttonGroupTwo->scaleY(), c.groupScale);
        EXPECT_DOUBLE_EQ(level->buttonGroupOne->x(), c.groupOneX);
        EXPECT_DOUBLE_EQ(level->buttonGroupTwo->x(), c.groupTwoX);
    }
    // These values are static and outlive the fixture, so later tests would inherit the last row's
    // offset of 44.
    game::Utilities::_dpiFinal = 1;
    game::Utilities::_buttOffsetX = 0;
}

TEST(RaceDevices, ModelsFromTheSystemDescription) {
    struct Case {
        const char* os;
        const char* model;
        bool old;
    };
    // The model is the part before the comma, so "iPhone2,1" gives "iPhone2". A description that
    // names no model gives "iPhone3", which does not count as old.
    for (const Case& c : {Case{"iPhone OS 6.1 iPhone2,1", "iPhone2", true}, Case{"iPhone OS 5 iPad1,1", "iPad1", true},
                          Case{"iPhone OS 6 iPod3,1", "iPod3", true}, Case{"iPhone OS 7 iPhone5,2", "iPhone5", false},
                          Case{"Linux 6.1", "iPhone3", false}, Case{"", "iPhone3", false}}) {
        EXPECT_EQ(RaceLevel::deviceModel(c.os), c.model) << c.os;
        EXPECT_EQ(RaceLevel::isOldModel(RaceLevel::deviceModel(c.os)), c.old) << c.os;
    }
}

TEST(RaceSkid, DriftAndSpeedDecideASkid) {
    struct Case {
        const char* why;
        double markerRotation;
        double motionDegrees;
        double speed;
        bool skid;
    };
    // Drift is a tenth of the angle between marker and motion, capped at 3: 16 degrees give 1.6
    // and 90 give 3, not 9. A skid needs a drift above 1.5 and a speed above 4. The angle is taken
    // the short way round, so -175 against 175 is 10 degrees and a drift of 1.
    const Case cases[] = {
        {"15 degrees off is a drift of exactly 1.5: no skid", 0, 15, 5, false},
        {"16 degrees off skids", 0, 16, 5, true},
        {"speed exactly 4 does not", 0, 30, 4, false},
        {"reversing never skids", 0, 30, -3, false},
        {"350 degrees counts as 10", -175, 175, 5, false},
        {"a sharp slide is capped at 3", 0, 90, 5, true},
    };
    for (const Case& c : cases) {
        const double t = c.motionDegrees * std::numbers::pi / 180;
        const double d = levels::skid::drift(0, 0, c.markerRotation, 100 * std::cos(t), 100 * std::sin(t));
        EXPECT_LE(d, 3.0) << c.why;
        EXPECT_EQ(levels::skid::skids(d, c.speed), c.skid) << c.why << " (drift " << d << ")";
    }
}

TEST_F(DrivingRace, TouchesHoldTheButtonFlags) {
    start();
    struct Step {
        const char* why;
        const char* type;
        int finger;
        bool held;
    };
    // The steps build on each other, with no reset between them. In the last one finger 1 is still
    // down, yet the flag goes false, because it is a single bool and not a count of fingers.
    const Step steps[] = {
        {"a touch slides onto the gas button", TouchEvent::TOUCH_OVER, 1, true},
        {"it slides off", TouchEvent::TOUCH_OUT, 1, false},
        {"a touch begins on it", TouchEvent::TOUCH_BEGIN, 1, true},
        {"a second finger joins", TouchEvent::TOUCH_BEGIN, 2, true},
        {"lifting one finger clears the one flag", TouchEvent::TOUCH_END, 2, false},
    };
    for (const Step& s : steps) {
        touch(level->buttonForGas, s.type, s.finger);
        EXPECT_EQ(level->BOOL_BUTT_GAS, s.held) << s.why;
    }
    touch(level->buttonForLeft, TouchEvent::TOUCH_BEGIN);
    touch(level->buttonForBreak, TouchEvent::TOUCH_BEGIN);
    touch(level->buttonForRight, TouchEvent::TOUCH_BEGIN);
    EXPECT_TRUE(level->BOOL_BUTT_LEFT && level->BOOL_BUTT_BREAK && level->BOOL_BUTT_RIGHT);
    // The images are read one frame after the flags were set. Gas was released in the last step
    // above, so its image stays on frame 1.
    frames(1);
    EXPECT_EQ(level->buttonForLeftImg->currentFrame(), 2);
    EXPECT_EQ(level->buttonForBreakImg->currentFrame(), 2);
    EXPECT_EQ(level->buttonForGasImg->currentFrame(), 1);
}

TEST_F(DrivingRace, AKeyDriverWinsAndAStingyOneLoses) {
    struct Case {
        const char* why;
        int gasPeriod;
        const char* command;
    };
    for (const Case& c : {Case{"gas held", 1, "showRaceScreenWin"}, Case{"gas one frame in four", 4, "showRaceScreenLose"}}) {
        SCOPED_TRACE(c.why);
        TearDown();
        SetUp();
        start(1);
        drive(c.gasPeriod);
        // The -1 avoids indexing an empty list when no result came; the assertion on the commands
        // then reports the failure.
        const int resultFrame = holder->commands.empty() ? -1 : holder->commands[0].frame;
        frames(30);
        ASSERT_EQ(commandTypes(), std::vector<std::string>{c.command});
        // The engine loop and the skid loop stop in the frame the result goes out.
        const double resultTime = resultFrame * 1000.0 / 24;
        for (const char* sound : {"carLoop", "Zanos"}) {
            const auto stops = recorder->recordsOf(platform::SoundRecord::Kind::Stop, sound);
            ASSERT_EQ(stops.size(), 1u) << sound;
            // A frame lasts about 41.7 ms, so a tolerance of 1 ms rejects a stop that comes even
            // one frame early or late.
            EXPECT_NEAR(stops[0].time, resultTime, 1.0) << sound;
        }
    }
}

TEST_F(DrivingRace, WithTheMixerFullTheRaceStillEndsAndTheLevelGoes) {
    std::vector<platform::Ref<platform::SoundChannel>> busy;
    // Every channel is taken before the level starts, so its skid loop gets none and the channel
    // reference stays null through the whole race.
    for (int i = 0; i < platform::SoundMixer::kMaxChannels; ++i) {
        busy.push_back(platform::make<main::carLoop>()->play(0, platform::Sound::kLoopForever));
    }
    start(1);
    EXPECT_FALSE(level->zanosSoundChannel);
    drive(1);
    frames(5);
    EXPECT_EQ(commandTypes(), std::vector<std::string>{"showRaceScreenWin"});
    holder->removeChild(level);
    EXPECT_FALSE(level->hudSpriteMC);
    EXPECT_FALSE(level->zanos->sound);
    // The loops were started to run forever, so they end only when stopped here.
    for (auto& channel : busy) channel->stop();
}

}  // namespace
}  // namespace levels::test
