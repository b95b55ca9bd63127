/*
 * Checks level 12, where one shot at four bikers decides the mission, along with its phone call,
 * read-out, story buttons and layout on two devices. Shots go through shootAt() and the level's
 * own kill handler, while some tests call afterShoot() to apply an outcome without firing. The
 * outcome is applied 24 frames after a shot and the command follows 120 frames later, so the tests
 * step to either side of those points. Bikers are numbered from 1 in shots and rows but stored
 * from index 0, so the target, biker 2, is bikers[1].
 */
#include "levels/level12.h"

#include <box2d/b2_body.h>

#include "main/cookie.h"
#include "mission_fixture.h"
#include "platform/services/capabilities.h"

namespace levels::testing {
namespace {

class Level12Test : public MissionTest {
protected:
    platform::Ref<Level12> start() {
        auto level = load<Level12>(12, false);
        // Added after the load, on top of the commands the fixture's log already receives.
        loader().addEventListener("level13Passed", platform::listener(log.get(), &CommandRecorder::record));
        return level;
    }
    // Fires so that the shot (39 left of and 3 below the cross-hair) lands on the point.
    void shootAt(Level12& level, platform::Point target) {
        // Undoes the shot's offset: to hit (200, 100) the cross-hair is placed at (239, 97).
        aimAt(*level.scope, *level.aimAnimMC, platform::Point(target.x + 39, target.y - 3));
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
    void reload(Level12& level) {
        platform::Event tap("touchTap");
        // The wait lets the last shot finish before the reload starts, and the 40 frames after it
        // let the reload finish; a call costs 60 frames in total.
        frames(20);
        level.handleReload(tap);
        frames(40);
    }
    static platform::Point head(Level12& level, int biker) {
        return level.bikers[static_cast<std::size_t>(biker - 1)].headArea->localToGlobal(platform::Point());
    }
    static bool active(const Level12::Biker& biker) {
        for (const auto& body : biker.bodies)
            if (!body->b2body()->IsEnabled()) return false;
        return true;
    }
    // Not the opposite of active(): a biker with some bodies enabled and some not fails both, so
    // checking the two together catches one who was only partly woken.
    static bool dormant(const Level12::Biker& biker) {
        for (const auto& body : biker.bodies)
            if (body->b2body()->IsEnabled()) return false;
        return true;
    }
    int achCount(const char* name) { return main::ach::find(name)->cntCur; }
    int frameOf(const std::string& command) {
        for (std::size_t i = 0; i < log->commands.size(); ++i)
            if (log->commands[i] == command) return log->frames[i];
        return -1;
    }
    void click(platform::DisplayObject& button) {
        // Dispatching a real click runs whatever the level has registered on the button, so the
        // wiring is tested as well as the handler.
        button.dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    }
};

// One shot decides: the target's head completes, another head or no head fails; whoever was
// not hit rides off. The outcome comes 1 s after the shot, the end screen 5 s after that.
TEST_F(Level12Test, OneShotDecidesTheMission) {
    struct Row {
        const char* reason;
        int biker;   // 0: a miss
        int second;  // a later shot after a reload (0 none, -1 a miss)
        std::vector<std::string> commands;
        int killCitiz;
    };
    // killCitiz rises by one for a wrong head, but not for a miss, nor for biker 1 when he is hit
    // after the target. In the last row the target's head comes too late to undo the miss.
    const Row rows[] = {
        {"biker 1", 1, 0, {"endGame"}, 1},
        {"the target", 2, 0, {"levelCompleteScreen", "level13Passed"}, 0},
        {"biker 3", 3, 0, {"endGame"}, 1},
        {"biker 4", 4, 0, {"endGame"}, 1},
        {"a miss", 0, 0, {"endGame"}, 0},
        {"the target, then biker 1: the second shot decides nothing", 2, 1, {"levelCompleteScreen", "level13Passed"}, 0},
        {"a miss, then the target", 0, 2, {"endGame"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = start();
        ASSERT_TRUE(level);
        frames(24);
        // Drops what was logged while loading, so that the list can be compared as a whole; both
        // lists are cleared to keep their indexes matched.
        log->commands.clear();
        log->frames.clear();
        const int shot = log->frame;
        // Both 0 and -1 mean a miss, fired at a point away from the heads.
        auto fire = [&](int biker) { shootAt(*level, biker > 0 ? head(*level, biker) : platform::Point(240, 60)); };
        sounds->clearRecords();
        fire(row.biker);
        frames(23);
        EXPECT_FALSE(level->KILL_2) << "not before 1 s";
        EXPECT_TRUE(sounds->plays("motoLeavesS").empty());
        frames(1);
        // KILL_2 is set in every row, misses and wrong heads included: it says that the outcome
        // has been applied, not that the target was hit.
        EXPECT_TRUE(level->KILL_2) << "the outcome 1 s after the shot";
        EXPECT_EQ(sounds->plays("motoLeavesS").size(), 1u);
        EXPECT_EQ(sounds->plays("headExplosSound").size(), row.biker > 0 ? 1u : 0u);
        if (row.second != 0) {
            // The second shot falls 24 + 60 = 84 frames after the first, when the outcome is
            // settled but the command, due at 144, has not been sent. That is the window in which
            // a second shot could still do harm.
            reload(*level);
            fire(row.second);
        }
        frames(200);
        EXPECT_EQ(log->commands, row.commands);
        EXPECT_EQ(frameOf(row.commands.front()) - shot, 144) << "6 s after the shot";
        EXPECT_EQ(achCount("killCitiz"), row.killCitiz);
        // Expectations follow the first shot alone. After a miss row.biker is 0, which matches no
        // k, so all four must stay dormant and ride off; a biker hit by the second shot is not
        // woken.
        for (int k = 1; k <= 4; ++k) {
            const auto& biker = level->bikers[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(active(biker), k == row.biker) << "biker " << k << " woken";
            EXPECT_EQ(dormant(biker), k != row.biker) << "biker " << k << " dormant";
            EXPECT_EQ(biker.ride->visible(), k != row.biker) << "biker " << k << " rides off";
            EXPECT_EQ(biker.ride->currentFrame() == 76, k != row.biker) << "biker " << k;
            EXPECT_FALSE(biker.drawing->visible());
            EXPECT_EQ(biker.moto()->visible(), k == row.biker);
        }
        if (row.commands.size() == 2) {
            EXPECT_EQ(savedStep(), 13);
        }
        TearDown();
    }
}

// The "sniper" count: the target hit with the first recoil part, once per device.
TEST_F(Level12Test, TheTargetCountsForTheSniperOnceAndOnlyWithTheFirstRecoilPart) {
    // No SetUp() between the rounds, so the stored count carries over. The first hit, without the
    // part, must leave no key; the second sets it, and the third must not raise the count to 2.
    for (bool recoilOne : {false, true, true}) {
        auto level = start();
        loader().RECOIL_ONE_EQUIP = recoilOne;
        frames(2);
        shootAt(*level, head(*level, 2));
        // Past the 24 frames the outcome needs, since the count is checked only once that has been
        // applied.
        frames(30);
        EXPECT_EQ(main::Cookie("countForAch").isKeyExist("lev12"), recoilOne);
    }
    EXPECT_EQ(achCount("sniper"), 1);
}

// The story buttons decide at once and at every click; only the first result reaches the shell.
TEST_F(Level12Test, StoryButtonsGiveTheShellOnlyTheFirstResult) {
    struct Row {
        const char* first;
        const char* second;
        std::vector<std::string> commands;
    };
    const Row rows[] = {
        {"shootBut2", "shootBut1", {"levelCompleteScreen", "level13Passed"}},
        {"shootBut3", "shootBut2", {"endGame"}},
        {"shootBut4", "shootBut4", {"endGame"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.first) + " then " + row.second);
        SetUp();
        auto level = start();
        frames(2);
        // Only the commands are cleared, so from here the two lists no longer match by index and
        // frameOf() must not be used in this test.
        log->commands.clear();
        click(*level->getChildByName(row.first));
        // The second click comes one second after the first, before the 120 frames to the end
        // screen are over; the 200 frames that follow leave time for a second result to show
        // itself.
        frames(24);
        click(*level->getChildByName(row.second));
        frames(200);
        EXPECT_EQ(log->commands, row.commands);
        TearDown();
    }
}

// A right number rings the target's phone about 4 s after Call; he holds it from frame 90 to
// 157 of his drawing, and a hit then drops it.
TEST_F(Level12Test, TheCallRingsTheTargetAndAHitWhileHeHoldsThePhoneDropsIt) {
    auto level = start();
    frames(2);
    auto& phone = *level->cellphoneMC;
    platform::MouseEvent press(platform::MouseEvent::CLICK);
    const std::string number = Level12::kPhoneNumber;
    // Each digit is pressed on its own button in order. The default branch takes 9, so the number
    // must consist of digits only.
    for (char digit : number) {
        switch (digit) {
            case '0': phone.handleButton0(press); break;
            case '1': phone.handleButton1(press); break;
            case '2': phone.handleButton2(press); break;
            case '3': phone.handleButton3(press); break;
            case '4': phone.handleButton4(press); break;
            case '5': phone.handleButton5(press); break;
            case '6': phone.handleButton6(press); break;
            case '7': phone.handleButton7(press); break;
            case '8': phone.handleButton8(press); break;
            default: phone.handleButton9(press); break;
        }
    }
    phone.handleButtonCall(press);
    const auto& drawing = *level->bikers[1].drawing;
    // Stays -1 if he does not ring within 150 frames, which then fails the check against 96 (4 s
    // at 24 frames a second).
    int rang = -1;
    for (int frame = 1; frame <= 150 && rang < 0; ++frame) {
        frames(1);
        if (drawing.currentFrame() >= 68) rang = frame;
    }
    EXPECT_NEAR(rang, 96, 2) << "about 4 s after Call";
    EXPECT_GE(level->bikers[1].rig->currentFrame(), 6) << "his rig plays its \"Ring\" stretch too";

    struct Row {
        int frame;
        bool drops;
    };
    // The rows sit on both sides of each end of the stretch: 90 and 157 still drop the phone, 89
    // and 158 do not.
    for (const Row& row : {Row{89, false}, Row{90, true}, Row{157, true}, Row{158, false}}) {
        SCOPED_TRACE(row.frame);
        SetUp();
        auto again = start();
        frames(2);
        // Puts the drawing straight on the frame under test, with no call or waiting, and then
        // applies the hit on the target directly.
        again->bikers[1].drawing->gotoAndStop(row.frame);
        again->afterShoot(2);
        EXPECT_EQ(again->phoneFallL12MC->visible(), row.drops);
        TearDown();
    }
}

// The read-out opens over the first head aimed at and stays there while it plays; no head
// counts once the outcome is applied.
TEST_F(Level12Test, TheReadOutOpensOverTheFirstHeadAndStaysThere) {
    auto level = start();
    frames(2);
    aimAt(*level->scope, *level->aimAnimMC, head(*level, 3));
    frames(1);
    // Must hold before going on, as the position and texts below mean nothing for a read-out that
    // did not open.
    ASSERT_TRUE(level->readOut->visible());
    EXPECT_FALSE(level->readOut->MIRROR);
    const platform::Point area = head(*level, 3);
    EXPECT_NEAR(level->readOut->x(), area.x, 0.01);
    EXPECT_NEAR(level->readOut->y(), area.y, 0.01);
    EXPECT_EQ(level->readOut->aimInfo()->durabilityNumber->text(), "0.4");
    aimAt(*level->scope, *level->aimAnimMC, head(*level, 1));
    frames(3);
    EXPECT_NEAR(level->readOut->x(), area.x, 0.01) << "it stays where it opened";
    // The argument counts from 0, so these are bikers 1 and 3. Both heads are noted although the
    // read-out stayed over the first one.
    EXPECT_TRUE(level->aimedSinceHide(0) && level->aimedSinceHide(2));
    level->afterShoot(1);
    // The cross-hair stays on biker 1's head all this time, so the cleared flags also show that a
    // head aimed at after the outcome is not noted again.
    frames(30);
    EXPECT_FALSE(level->readOut->visible()) << "closed 1 s after the outcome";
    EXPECT_FALSE(level->aimedSinceHide(0) || level->aimedSinceHide(2)) << "the hide clears AIM1 to AIM4";
}

// On the 1136-high phone the phone button sits 44 points further right and the fire button 44
// further left; the scope may then be dragged from -44 to 524.
TEST_F(Level12Test, TheTallPhoneMovesThePhoneButtonRightAndTheFireButtonLeft) {
    for (const char* device : {"iphone", "iphone5"}) {
        SCOPED_TRACE(device);
        SetUp();
        // Half of the extra width: 1136 pixels are 568 points, and (568 - 480) / 2 = 44 on each
        // side.
        const double shift = std::string(device) == "iphone5" ? 44 : 0;
        // The device has to be chosen before start(), because the positions are checked straight
        // after the load without running a frame.
        ASSERT_TRUE(platform::Capabilities::selectDevice(device));
        auto level = start();
        EXPECT_EQ(level->buttonForPhone->x(), 36 + shift);
        EXPECT_EQ(level->buttonForKill->x(), 440 - shift);
        EXPECT_EQ(level->boundArea.x, -shift);
        // The width grows on both sides: 480 + 88 = 568, which from -44 ends at 524.
        EXPECT_EQ(level->boundArea.width, 480 + 2 * shift);
        // The chosen device is static state, so it is set back here to keep the tall layout out of
        // later tests.
        platform::Capabilities::selectDevice("iphone");
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
