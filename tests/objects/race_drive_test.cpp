/*
 * Runs whole races on the oval circuit and checks who may move, which result is sent, how the
 * button pictures follow the input, and what the opponents' random draws may yield. build puts the
 * cars on the grid and starts the race, but they stand still until a test sets light_allow. The
 * player is then steered by keyDriver through the touch flags, while the opponents drive
 * themselves. A race is over for these tests once the host has recorded a result command, or when
 * the frame budget runs out.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "main/sound_classes.h"
#include "race_fixture.h"

namespace objects::test {
namespace {

class RaceDrive : public RaceTest {
protected:
    platform::Ref<carPlayerTop> player;
    std::vector<platform::Ref<carJaguarTop>> opponents;

    // The player takes row 0 and the opponents the rows behind, with names and numbers starting at
    // 2: i = 1 gives car2 with carNum 2 in row 1. start comes last, so that the race goes on the
    // stage with its whole grid.
    void build(int opponentCount = 3) {
        player = placeCar<carPlayerTop>("carPlayerTop", "carPlayer", 0);
        for (int i = 1; i <= opponentCount; ++i) {
            opponents.push_back(placeCar<carJaguarTop>("carJaguarTop", "car" + std::to_string(i + 1), i));
            opponents.back()->carNum = i + 1;
        }
        start();
    }

    // Holds the gas and steers with the touch flags towards the player's next way point,
    // turning the wheels towards an angle in proportion to the heading error.
    void keyDriver(int& nextWayPoint, bool gas) {
        const platform::Point target = Oval::at(Oval::wayPoint(nextWayPoint));
        // OptPos is in metres, and the race's scale of 30 pixels per metre brings it to the pixels
        // of the way points.
        const double px = player->OptPos.x * 30, py = player->OptPos.y * 30;
        // Within 110 pixels the next point becomes the goal, from the following frame on. The
        // remainder wraps the count: 3 gives 4, and 10 gives 1.
        if (std::hypot(target.x - px, target.y - py) < 110) nextWayPoint = nextWayPoint % 10 + 1;
        const double wanted = std::atan2(target.y - py, target.x - px);
        // The car's angle may have grown past a full turn; remainder brings it back to between -pi
        // and pi, the range atan2 gives for the wanted one.
        const double turn = carJaguarTop::AngleRadian(wanted, std::remainder(player->OptAngle, 2 * std::numbers::pi));
        race->BOOL_BUTT_GAS = gas;
        // A heading error of 10 degrees asks for a wheel angle of 8; from 27.5 degrees on, the
        // limit of 22 holds.
        const double desired = std::clamp(turn * 180 / std::numbers::pi * 0.8, -22.0, 22.0);
        const double wheel = player->drive.wheelAngle;
        // One degree either side is left alone so that the wheels do not flutter. With 8 desired,
        // a wheel at 5 steers right, and one at 8.5 presses neither.
        race->BOOL_BUTT_LEFT = wheel > desired + 1;
        race->BOOL_BUTT_RIGHT = wheel < desired - 1;
    }

    // Runs frames with the driver (gas on one frame in `gasPeriod`) until a result arrives or the frames run out.
    void driveRace(int maxFrames, int gasPeriod) {
        int next = 1;
        for (int frame = 0; frame < maxFrames && race->commands.empty(); ++frame) {
            // A period of 1 holds the gas on every frame; 4 presses it on frames 0, 4, 8 and so
            // on. The period must not be zero.
            keyDriver(next, frame % gasPeriod == 0);
            frames(1);
        }
    }
};

TEST_F(RaceDrive, NothingMovesBeforeTheLightAllows) {
    build();
    frames(1);
    std::vector<b2Vec2> before;
    // The positions are matched by index later, which relies on PlaceArray keeping its order while
    // the cars stand.
    for (auto& car : race->PlaceArray) before.push_back(car->bodyC->b2body()->GetPosition());
    race->BOOL_BUTT_GAS = true;
    frames(30);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const b2Vec2 now = race->PlaceArray[i]->bodyC->b2body()->GetPosition();
        EXPECT_FLOAT_EQ(now.x, before[i].x) << i;
        EXPECT_FLOAT_EQ(now.y, before[i].y) << i;
    }
    EXPECT_FALSE(player->UP_CONTROL());
}

TEST_F(RaceDrive, TheDriverFinishesTheLapAndTheResultFollowsThePlace) {
    struct Case {
        const char* why;
        int opponents;
        int gasPeriod;
        const char* result;
    };
    for (const Case c : {Case{"alone, gas held", 0, 1, "showRaceScreenWin"},
                         Case{"three opponents, gas one frame in four", 3, 4, "showRaceScreenLose"}}) {
        SCOPED_TRACE(c.why);
        // Each case needs a fresh race, so the fixture is torn down and set up by hand. SetUp does
        // not empty the opponents list, which belongs to this class, hence the clear before build.
        TearDown();
        SetUp();
        opponents.clear();
        build(c.opponents);
        frames(1);
        race->light_allow = true;
        driveRace(24 * 90, c.gasPeriod);
        frames(1);
        // Compares the whole list, so a second command sent in the extra frame would fail too.
        ASSERT_EQ(race->commands, std::vector<std::string>{c.result});
        EXPECT_TRUE(player->THIS_FINISH);
        EXPECT_EQ(race->lapTxt->text(), "1/1");
        // The engine loop was stopped before the result went out.
        EXPECT_FALSE(recorder->recordsOf(platform::SoundRecord::Kind::Stop, "carLoop").empty());
    }
}

TEST_F(RaceDrive, TheButtonPicturesFollowTheInputs) {
    // Only the frame numbers matter here, so a car picture serves for all four buttons.
    race->buttonForGasImg = platform::createSymbolAs<platform::MovieClip>("carJaguarTopImg");
    race->buttonForBreakImg = platform::createSymbolAs<platform::MovieClip>("carJaguarTopImg");
    race->buttonForLeftImg = platform::createSymbolAs<platform::MovieClip>("carJaguarTopImg");
    race->buttonForRightImg = platform::createSymbolAs<platform::MovieClip>("carJaguarTopImg");
    build();
    struct Case {
        const char* why;
        bool gas, brake, left, right;
        int gasFrame, brakeFrame, leftFrame, rightFrame;
    };
    const Case cases[] = {
        {"nothing held", false, false, false, false, 1, 1, 1, 1},
        {"gas wins over brake; the brake keeps its frame", true, true, false, false, 2, 1, 1, 1},
        {"brake alone", false, true, false, false, 1, 2, 1, 1},
        {"left wins over right", false, false, true, true, 1, 1, 2, 1},
        {"right alone", false, false, false, true, 1, 1, 1, 2},
    };
    for (const Case& c : cases) {
        // One frame with nothing held lets the pictures settle first. Otherwise the brake, which
        // keeps its frame while the gas is down, could show what an earlier case left.
        race->BOOL_BUTT_GAS = race->BOOL_BUTT_BREAK = race->BOOL_BUTT_LEFT = race->BOOL_BUTT_RIGHT = false;
        frames(1);
        race->BOOL_BUTT_GAS = c.gas;
        race->BOOL_BUTT_BREAK = c.brake;
        race->BOOL_BUTT_LEFT = c.left;
        race->BOOL_BUTT_RIGHT = c.right;
        frames(1);
        EXPECT_EQ(race->buttonForGasImg->currentFrame(), c.gasFrame) << c.why;
        EXPECT_EQ(race->buttonForBreakImg->currentFrame(), c.brakeFrame) << c.why;
        EXPECT_EQ(race->buttonForLeftImg->currentFrame(), c.leftFrame) << c.why;
        EXPECT_EQ(race->buttonForRightImg->currentFrame(), c.rightFrame) << c.why;
    }
}

TEST_F(RaceDrive, TheBetCarReportsItsResultAndAFavouredCarDrawsFromTheBetterRanges) {
    build();
    frames(1);
    auto& bet = *opponents[0];
    bet.BOOL_POS = true;
    bet.RANDOM_PRIOR = true;
    // The values are random, so each range is tested over 200 draws, with the lower bound included
    // and the upper one excluded.
    for (int draw = 0; draw < 200; ++draw) {
        bet.setRandomSpeed();
        bet.setRandomZanos();
        bet.setTimeInterval();
        ASSERT_GE(bet.MaxSpeed, 5.7);
        ASSERT_LT(bet.MaxSpeed, 7.4);
        ASSERT_GE(bet.speedStep, 0.23);
        ASSERT_LT(bet.speedStep, 0.47);
        ASSERT_GE(bet.zanos, 0.75);
        ASSERT_LT(bet.zanos, 1.5);
        ASSERT_TRUE(bet.tormoz == 2 || bet.tormoz == 3);
        ASSERT_GE(bet._interval, 50);
        ASSERT_LT(bet._interval, 150);
    }
    auto& other = *opponents[1];
    for (int draw = 0; draw < 200; ++draw) {
        other.setRandomSpeed();
        other.setRandomZanos();
        ASSERT_GE(other.MaxSpeed, 5.2);
        ASSERT_LT(other.MaxSpeed, 6.8);
        ASSERT_GE(other.speedStep, 0.2);
        ASSERT_LT(other.speedStep, 0.4);
        ASSERT_GE(other.zanos, 0.3);
        ASSERT_LT(other.zanos, 1.5);
    }
    race->light_allow = true;
    for (int frame = 0; frame < 24 * 90 && race->commands.empty(); ++frame) frames(1);
    ASSERT_EQ(race->commands.size(), 1u);
    // levelPlace counts from zero, so 0 is the winner. Which car wins is left open; the command
    // must only agree with the bet car's place.
    EXPECT_EQ(race->commands[0], bet.levelPlace == 0 ? "showRace2ScreenWin" : "showRace2ScreenLose");
    EXPECT_EQ(race->finishIndex(bet), bet.levelPlace);
    EXPECT_EQ(race->posTxt->text().size(), 3u);
}

}  // namespace
}  // namespace objects::test

namespace objects::test {
namespace {

TEST_F(RaceDrive, WithEveryChannelBusyTheRaceStillEnds) {
    std::vector<platform::Ref<platform::SoundChannel>> busy;
    // Endless loops, so no channel frees itself during the race. The references are kept to stop
    // them at the end.
    for (int i = 0; i < platform::SoundMixer::kMaxChannels; ++i) {
        busy.push_back(platform::make<main::carLoop>()->play(0, platform::Sound::kLoopForever));
    }
    ASSERT_FALSE(platform::make<main::carLoop>()->play()) << "the mixer should be full";
    build(0);
    frames(1);
    // The engine has no channel here, and the race must still run to its result without one.
    EXPECT_FALSE(player->engine->driveSoundChannel);
    race->light_allow = true;
    driveRace(24 * 60, 1);
    frames(1);
    EXPECT_EQ(race->commands, std::vector<std::string>{"showRaceScreenWin"});
    for (auto& channel : busy) channel->stop();
}

}  // namespace
}  // namespace objects::test
