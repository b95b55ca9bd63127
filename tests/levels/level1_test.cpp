/*
 * Plays a mission in which a man walks in, then stands in a loop, and only a head hit from then on
 * succeeds. The tests place the scope, call the level's tap handlers directly, step frames and
 * compare the commands in the log with the frames they came in. They also cover the hint shown
 * before the shot, the title card, the magazine and the layout on different devices.
 */
#include "levels/level1.h"
#include "platform/display/text_field.h"

#include "mission_fixture.h"
#include "platform/services/capabilities.h"
#include "support/shown_text.h"

namespace levels::testing {
namespace {

using Level1Test = MissionTest;

TEST_F(Level1Test, TheRigFrameOfAHeadShotDecidesKillOrFlight) {
    struct Row {
        int rigFrame;
        bool onHead;
        std::vector<std::string> commands;
        int delayFrames;  // from the shot to the first result command
        const char* reason;
    };
    // Frames 55 and 56 are the two sides of the change from failure to success. At 24 frames a
    // second 1.5 s are 36 frames and 3 s are 72.
    const Row rows[] = {
        {55, true, {"endGame"}, 36, "a hit while he walks in makes him run; failure 1.5 s later"},
        {56, true, {"levelCompleteScreen", "level1Passed"}, 72, "a hit once he is in place kills; success 3 s later"},
        {100, true, {"levelCompleteScreen", "level1Passed"}, 72, "so does a hit in the standing loop"},
        {80, false, {"endGame"}, 36, "a miss makes him run"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = load<Level1>(1, false);
        ASSERT_TRUE(level);
        // At most 400 steps, so a rig that never shows the frame ends in the assertion below
        // instead of an endless wait.
        for (int guard = 0; guard < 400 && level->animationMan->currentFrame() != row.rigFrame; ++guard) frames(1);
        ASSERT_EQ(level->animationMan->currentFrame(), row.rigFrame);
        platform::Point target = level->headAreaMC->localToGlobal(platform::Point());
        if (!row.onHead) target.y -= 60;
        aimAt(*level->scope, *level->aimAnimMC, target);
        platform::Event tap("touchTap");
        const int shotFrame = log->frame;
        level->handleKill(tap);
        level->handleKill(tap);  // the magazine is empty: nothing more happens
        // Outlasts the longest delay, 72 frames, so a stray command after the result would show up
        // in the list as well.
        frames(120);
        EXPECT_EQ(log->commands, row.commands);
        ASSERT_FALSE(log->frames.empty());
        EXPECT_EQ(log->frames.front() - shotFrame, row.delayFrames);
        // In this table a success sends two commands and a failure one, so the count tells them
        // apart.
        const bool killed = row.commands.size() == 2;
        // A failure says why he got away and how he is stopped.
        const auto caption = level->child<platform::DisplayObjectContainer>("txtL1");
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->visible(), !killed);
        // The texts of the caption's direct children are joined in child order, so the search does
        // not depend on which field holds the words.
        std::string words;
        for (int i = 0; i < caption->numChildren(); ++i)
            if (auto field = platform::as<platform::TextField>(caption->getChildAt(i))) words += field->text();
        EXPECT_NE(words.find("hit his head once he stands still"), std::string::npos) << words;
        // A missing entry and an inactive one both count as not unlocked; the test for end() has
        // to come before the entry is read.
        auto lev1 = main::ach::db.find("lev1");
        EXPECT_EQ(lev1 != main::ach::db.end() && lev1->second.active, killed);
        if (killed) {
            EXPECT_EQ(savedStep(), 1);
            EXPECT_FALSE(level->head);  // the burst head replaced it
            EXPECT_FALSE(level->animationManMain->visible());
        } else {
            EXPECT_TRUE(level->animationManRunOut->visible());
        }
        TearDown();
    }
}

// Before the shot the roof says what the failure text would: his head, once he stands still. The
// lead stands in view, clear of the scope where it starts and wherever it rests on his head, and
// of the fire and reload buttons and the round; what it says wins, and it goes with the shot.
TEST_F(Level1Test, TheRoofSaysToHitHisHeadOnceHeStandsStillAndItsLeadWins) {
    auto level = load<Level1>(1, false);
    ASSERT_TRUE(level);
    frames(1);
    const platform::Ref<platform::DisplayObject> hint = level->getChildByName("shotHint");
    ASSERT_TRUE(hint) << "no lead on the roof";
    const std::string words = test_support::shownText(*hint);
    EXPECT_NE(words.find("Hit his head once he stands still"), std::string::npos) << words;
    EXPECT_NE(words.find("makes him run"), std::string::npos) << words;
    const auto expectClear = [&] {
        // The box equals its intersection with the 480 by 320 view only if it lies wholly inside
        // it.
        const platform::Rectangle box = hint->getBounds(stage.get());
        EXPECT_EQ(box.intersection(platform::Rectangle(0, 0, 480, 320)), box) << box.toString();
        for (const char* cover : {"aimL1", "killBut", "reloadBut", "ammIc"}) {
            const platform::Ref<platform::DisplayObject> clip = level->getChildByName(cover);
            // A failure here leaves only the lambda, not the test.
            ASSERT_TRUE(clip) << cover;
            EXPECT_FALSE(box.intersects(clip->getBounds(stage.get())))
                << cover << " " << clip->getBounds(stage.get()).toString() << " covers the lead " << box.toString();
        }
    };
    expectClear();  // the scope where it starts
    // From the frame he stands still, through his smoking loop: the scope on his head.
    while (level->animationMan->currentFrame() < Level1::kInPlaceFrame) frames(1);
    // Each round runs 1 + 5 frames, matching the step of 6, so the samples spread over his whole
    // standing loop. The scope is aimed anew each time because the head may have moved meanwhile.
    for (int frame = 0; frame < Level1::kLoopEnd - Level1::kInPlaceFrame; frame += 6) {
        SCOPED_TRACE(frame);
        aimAt(*level->scope, *level->aimAnimMC, level->headAreaMC->localToGlobal(platform::Point()));
        frames(1);
        EXPECT_TRUE(hint->visible());
        expectClear();
        frames(5);
    }
    aimAt(*level->scope, *level->aimAnimMC, level->headAreaMC->localToGlobal(platform::Point()));
    platform::Event tap("touchTap");
    level->handleKill(tap);
    // No frame has run since the tap, so handleKill itself has to hide the hint.
    EXPECT_FALSE(hint->visible()) << "the lead goes with the shot";
    frames(80);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"levelCompleteScreen", "level1Passed"}));
}

TEST_F(Level1Test, TitleCardHoldsTheManAndOnlyStartLevelSendsTheHud) {
    auto restarted = load<Level1>(1, false);
    frames(10);
    EXPECT_GT(restarted->animationMan->currentFrame(), 5);
    EXPECT_TRUE(log->commands.empty());  // a restart sends no "showHUD"

    // The second level writes to the same log as the first, so the single "showHUD" at the end
    // also proves that the restarted one stayed silent throughout.
    auto held = load<Level1>(1, true);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->SHOW_TITLE);
    const int before = held->animationMan->currentFrame();
    frames(10);
    EXPECT_EQ(held->animationMan->currentFrame(), before);
    held->startLevel();
    frames(10);
    EXPECT_GT(held->animationMan->currentFrame(), before);
    EXPECT_EQ(log->commands, std::vector<std::string>{"showHUD"});
}

TEST_F(Level1Test, MagazineCycleGatesTheKillButton) {
    auto level = load<Level1>(1, false);
    platform::Event tap("touchTap");
    aimAt(*level->scope, *level->aimAnimMC, platform::Point(20, 20));
    level->handleReload(tap);  // loaded: nothing
    EXPECT_FALSE(level->IS_RELOADING);
    level->handleKill(tap);
    // The round's icon shows frame 2 for an empty magazine and frame 1 for a loaded one.
    EXPECT_EQ(level->ammIcMC->currentFrame(), 2);
    EXPECT_TRUE(level->buttonForReload->visible());
    level->handleReload(tap);  // during the recoil: nothing
    EXPECT_FALSE(level->IS_RELOADING);
    // A reload is refused until END_SHOOT is set, so this wait must reach the end of the recoil.
    frames(20);  // the recoil ends on the scope's frame 18
    EXPECT_TRUE(level->scope->END_SHOOT);
    level->handleReload(tap);
    EXPECT_TRUE(level->IS_RELOADING);
    EXPECT_FALSE(level->buttonForReload->visible());
    frames(40);
    EXPECT_FALSE(level->IS_RELOADING);
    EXPECT_EQ(level->ammIcMC->currentFrame(), 1);
}

TEST_F(Level1Test, TheTallPhoneMovesTheControlsAndWidensTheScopeBounds) {
    struct Row {
        const char* device;
        double left, width, killShift;
    };
    // The tall phone adds 44 px on either side: the bounds start at -44 and are 480 + 2 * 44 = 568
    // wide. The kill button and the round both move left by 44, to 396 and 348.
    const Row rows[] = {{"iphone", 0, 480, 0}, {"iphone5", -44, 568, -44}, {"ipad", 0, 480, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.device);
        SetUp();
        // The device has to be chosen before the level is loaded, as the positions are checked
        // right after loading, with no frame run in between.
        ASSERT_TRUE(platform::Capabilities::selectDevice(row.device));
        auto level = load<Level1>(1, false);
        EXPECT_EQ(level->boundArea.x, row.left);
        EXPECT_EQ(level->boundArea.width, row.width);
        EXPECT_EQ(level->boundArea.y, 0);
        EXPECT_EQ(level->boundArea.height, 320);
        EXPECT_EQ(level->buttonForKill->x(), 440 + row.killShift);
        EXPECT_EQ(level->ammIcMC->x(), 392 + row.killShift);
        // The choice is not tied to the level and would outlive it, so it is put back for the
        // tests that follow.
        platform::Capabilities::selectDevice("iphone");
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
