// Level 13: the four men on the bridge under upward gravity. Loaded through the shell, seeded,
// and played by aiming the scope and firing; commands, saves, counters and sounds are checked at
// the frames they come at.
#include <box2d/b2_revolute_joint.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "game/utilities.h"
#include "kit/joint.h"
#include "levels/level13.h"
#include "misc/input.h"
#include "mission_fixture.h"
#include "platform/core/math.h"
#include "platform/input/mouse_event.h"
#include "platform/display/text_field.h"
#include "support/shown_text.h"

namespace levels::testing {
namespace {

class Level13Test : public MissionTest {
protected:
    void SetUp() override {
        misc::Input::reset();
        MissionTest::SetUp();
    }
    platform::Ref<Level13> start(bool withTitle = false) {
        auto level = load<Level13>(13, withTitle);
        loader().addEventListener("level6Passed", platform::listener(log.get(), &CommandRecorder::record));
        return level;
    }
    static platform::Point headCentre(Level13& level, int k) {
        return level.man(k).headArea->localToGlobal(platform::Point());
    }
    void fire(Level13& level) {
        platform::Event tap("touchTap");
        level.handleKill(tap);
    }
    int citizensKilled() {
        auto* counter = main::ach::find("killCitiz");
        return counter ? counter->cntCur : -1;
    }
};

// The centre of the scope, the shot point 15 px above it, and what that shot decides.
TEST_F(Level13Test, TheFirstShotDecidesOneSecondLaterAndTheMissionEndsTwoSecondsAfter) {
    struct Row {
        int man;         // whose head the scope is set on (0: off every head)
        double below;    // the scope's centre this far below the head's centre
        int killed;      // 0: a miss
        std::vector<std::string> commands;
        int citizens;
        const char* reason;
    };
    const Row rows[] = {
        {2, 15, 2, {"levelCompleteScreen", "level6Passed"}, 0, "the man with the case: success"},
        {1, 15, 1, {"endGame"}, 1, "a bystander on the left"},
        {3, 15, 3, {"endGame"}, 1, "a bystander"},
        {4, 15, 4, {"endGame"}, 1, "the last bystander"},
        {2, 0, 0, {"endGame"}, 0, "the centre on the head: the point 15 px above it misses"},
        {0, 0, 0, {"endGame"}, 0, "off every head: all four run"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        platform::math::seedRandom(13);
        auto level = start();
        ASSERT_TRUE(level);
        frames(3);
        EXPECT_TRUE(level->mission().hudShown());  // when the world was created
        EXPECT_TRUE(log->commands.empty());
        platform::Point aim = row.man ? headCentre(*level, row.man) : platform::Point(240, 260);
        aim.y += row.below;
        aimAt(*level->scope, *level->aimAnimMC, aim);
        const double caseStart = level->caseBod->b2body()->GetPosition().y * 30;
        std::vector<double> figureStart;
        if (row.killed)
            for (const auto& body : level->man(row.killed).figure) figureStart.push_back(body->b2body()->GetPosition().y * 30);
        const int shotFrame = log->frame;
        fire(*level);
        // The shot's marker: over the scope, under the controls.
        platform::Ref<platform::DisplayObject> marker;
        for (int i = 0; i < level->numChildren(); ++i)
            if (level->getChildAt(i)->className() == "Aim") marker = level->getChildAt(i);
        ASSERT_TRUE(marker);
        EXPECT_DOUBLE_EQ(marker->y(), aim.y - 15);  // the drop points up
        EXPECT_DOUBLE_EQ(marker->x(), aim.x);
        frames(23);
        EXPECT_FALSE(level->KILL_1 || level->KILL_2 || level->KILL_3 || level->KILL_4);  // not yet
        frames(1);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(level->killed(k), k == row.killed) << k;
        frames(120);
        EXPECT_EQ(log->commands, row.commands);
        ASSERT_FALSE(log->frames.empty());
        EXPECT_EQ(log->frames.front() - shotFrame, 72);  // 1 s to the outcome, 2 s to the end
        EXPECT_EQ(citizensKilled(), row.citizens);
        EXPECT_EQ(level->txtL13MC->visible(), row.commands.size() == 1);
        if (row.commands.size() == 2) {
            EXPECT_EQ(savedStep(), 6);
        }
        EXPECT_EQ(sounds->plays("headExplosSound").size(), row.killed ? 1u : 0u);
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(k);
            const Level13::Man& m = level->man(k);
            EXPECT_FALSE(m.mainAnim->visible());
            EXPECT_EQ(m.runAnim->visible(), k != row.killed);
            for (const auto& body : m.figure) {
                EXPECT_EQ(body->active(), k == row.killed);
                EXPECT_EQ(body->visible(), k == row.killed);
            }
        }
        // The woken man falls up the stage onto his ground; the case falls up in every outcome.
        for (std::size_t i = 0; i < figureStart.size(); ++i)
            EXPECT_LT(level->man(row.killed).figure[i]->b2body()->GetPosition().y * 30, figureStart[i] + 1) << i;
        EXPECT_TRUE(level->caseBod->visible());
        const double caseY = level->caseBod->b2body()->GetPosition().y * 30;
        EXPECT_LT(caseY, caseStart - 10);
        EXPECT_GT(caseY, 20);  // caught by a ground, not gone
        EXPECT_LT(std::abs(level->caseBod->b2body()->GetLinearVelocity().y), 0.5f);
        TearDown();
    }
}

using test_support::shownText;

// The scene and the shot's drop are upside down; the water says so while the player aims, clear
// of the scope, the read-out and the controls, and what it says wins: the scope just under the
// head of the man with the case. The lead goes with the shot.
TEST_F(Level13Test, TheRiverTellsThatTheShotDropsUpwardAndItsLeadWins) {
    auto level = start();
    frames(3);
    const platform::Ref<platform::DisplayObject> hint = level->getChildByName("shotHint");
    ASSERT_TRUE(hint) << "no lead in the river";
    const std::string words = shownText(*hint);
    EXPECT_NE(words.find("upside down"), std::string::npos) << words;
    EXPECT_NE(words.find("drops upward"), std::string::npos) << words;
    EXPECT_NE(words.find("aim just under the head"), std::string::npos) << words;
    const platform::Point head = headCentre(*level, 2);
    // "Just under his head": from the head's lowest point to a few pixels under it.
    for (const double under : {1.0, 6.0, 12.0}) {
        SCOPED_TRACE(under);
        const platform::Point aim(head.x, head.y + 9 + under);
        aimAt(*level->scope, *level->aimAnimMC, aim);
        frames(1);
        ASSERT_TRUE(level->readOut->visible());
        EXPECT_TRUE(level->man(2).headArea->hitTestPoint(level->shotPoint().x, level->shotPoint().y, true));
        const platform::Rectangle box = hint->getBounds(stage.get());
        EXPECT_EQ(box.intersection(platform::Rectangle(0, 0, 480, 320)), box) << box.toString();
        for (const char* cover : {"aimL13", "aimInfoAnimL13", "killBut", "reloadBut", "ammIc"}) {
            const platform::Ref<platform::DisplayObject> clip = level->getChildByName(cover);
            ASSERT_TRUE(clip) << cover;
            EXPECT_FALSE(box.intersects(clip->getBounds(stage.get())))
                << cover << " " << clip->getBounds(stage.get()).toString() << " covers the lead " << box.toString();
        }
    }
    fire(*level);
    EXPECT_FALSE(hint->visible()) << "the lead goes with the shot";
    frames(24);
    EXPECT_TRUE(level->KILL_2);
    frames(60);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"levelCompleteScreen", "level6Passed"}));
}

// Only the first shot counts; later ones still fire, spend the round and leave their marker.
TEST_F(Level13Test, LaterShotsScheduleNothing) {
    auto level = start();
    frames(2);
    aimAt(*level->scope, *level->aimAnimMC, platform::Point(240, 280));
    fire(*level);
    frames(30);
    platform::Event tap("touchTap");
    level->handleReload(tap);
    frames(40);
    ASSERT_EQ(level->ammIcMC->currentFrame(), 1);
    aimAt(*level->scope, *level->aimAnimMC, platform::Point(headCentre(*level, 2).x, headCentre(*level, 2).y + 15));
    const int markers = level->numChildren();
    fire(*level);
    EXPECT_EQ(level->numChildren(), markers + 1);
    EXPECT_EQ(sounds->plays("shootSound").size(), 2u);
    frames(100);
    EXPECT_FALSE(level->KILL_2);
    EXPECT_EQ(log->commands, std::vector<std::string>{"endGame"});
}

// Each story button plays its outcome at once; of the results they schedule only the first is
// sent. A repeated outcome finds the head markers already gone and stops there, after
// scheduling its end: the second man is never woken.
TEST_F(Level13Test, StoryButtonsActAtOnceButOnlyTheFirstResultIsSent) {
    auto level = start();
    frames(2);
    auto click = [&](const char* name) {
        level->child<platform::Sprite>(name)->dispatchEvent(
            platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    };
    const int clickFrame = log->frame;
    click("shootBut2");
    EXPECT_TRUE(level->KILL_2);
    EXPECT_TRUE(level->man(2).head().active());
    frames(12);
    click("shootBut1");
    EXPECT_TRUE(level->KILL_1);  // set before the markers are looked for
    EXPECT_FALSE(level->man(1).head().active());
    click("runBut3");  // writes its line only
    frames(100);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"levelCompleteScreen", "level6Passed"}));
    EXPECT_EQ(log->frames[0] - clickFrame, 48);
    EXPECT_EQ(citizensKilled(), 1);  // counted before the outcome stopped
}

// The read-out opens at the marker of the first man aimed at, on the side that man decides,
// until it closes 1 s after the scope left every head; markers removed by an outcome never hit.
TEST_F(Level13Test, TheReadOutFollowsTheFirstManAimedSinceItLastClosed) {
    auto level = start();
    frames(2);
    auto& holder = *level->readOut;
    aimAt(*level->scope, *level->aimAnimMC, headCentre(*level, 1));
    frames(1);
    EXPECT_TRUE(holder.visible());
    EXPECT_TRUE(holder.MIRROR);
    EXPECT_DOUBLE_EQ(holder.x(), level->man(1).marker->x());
    frames(30);
    aimAt(*level->scope, *level->aimAnimMC, headCentre(*level, 3));
    frames(1);
    EXPECT_TRUE(holder.MIRROR);  // man 1 was first since the read-out opened
    EXPECT_DOUBLE_EQ(holder.x(), level->man(1).marker->x());  // opened: it stays where it is
    EXPECT_TRUE(level->aimed(1) && level->aimed(3));
    aimAt(*level->scope, *level->aimAnimMC, platform::Point(240, 290));
    frames(25);
    EXPECT_FALSE(holder.visible());
    EXPECT_FALSE(level->aimed(1) || level->aimed(3));
    aimAt(*level->scope, *level->aimAnimMC, headCentre(*level, 4));
    frames(1);
    EXPECT_FALSE(holder.MIRROR);
    EXPECT_DOUBLE_EQ(holder.x(), level->man(4).marker->x());
    // After an outcome the markers are off the stage: the read-out no longer opens.
    aimAt(*level->scope, *level->aimAnimMC, platform::Point(240, 290));
    level->afterRun();
    frames(30);
    aimAt(*level->scope, *level->aimAnimMC, headCentre(*level, 2));
    frames(5);
    EXPECT_FALSE(level->ON_AIM);
    EXPECT_FALSE(holder.visible());
}

// Behind the title card the talk waits for startLevel; a restart plays it at once. "showHUD"
// goes when the world is created either way.
TEST_F(Level13Test, TheTalkStartsWithTheMission) {
    for (bool withTitle : {true, false}) {
        SCOPED_TRACE(withTitle);
        SetUp();
        auto level = start(withTitle);
        frames(4);
        EXPECT_TRUE(level->mission().hudShown());
        EXPECT_EQ(level->hSpeechMC->currentFrame() > 1, !withTitle);
        if (withTitle) {
            level->startLevel();
            frames(4);
            EXPECT_GT(level->hSpeechMC->currentFrame(), 1);
        }
        frames(100);
        EXPECT_EQ(level->hSpeechMC->currentFrame(), 78);
        EXPECT_EQ(level->gravityY, -10);
        TearDown();
    }
}

// With the censorship setting on, the overlay covers the killed man's head on every frame while
// he falls: his rig stands turned over, so the rig's origin less the head's offset in the rig is
// where the head is.
TEST_F(Level13Test, TheCensorOverlayFollowsTheFallingHead) {
    game::Utilities::_CENSOR = true;
    auto level = start();
    frames(2);
    EXPECT_FALSE(level->cens->visible());
    level->afterShoot3();
    EXPECT_TRUE(level->cens->visible());
    for (int i = 0; i < 20; ++i) {
        // The overlay moves before the frame's step: to where the head was at the last one.
        const platform::Point head = level->man(3).head().localToGlobal(platform::Point());
        frames(1);
        EXPECT_NEAR(level->cens->x(), head.x, 0.01);
        EXPECT_NEAR(level->cens->y(), head.y, 0.01);
    }
    game::Utilities::_CENSOR = false;
}

// The far layer moves a tenth, the near one a quarter of the scope's way, the other way.
TEST_F(Level13Test, TheBridgeLayersMoveAgainstTheScope) {
    auto level = start();
    frames(2);
    const double x1 = level->bridgeBackOneMC->x(), y1 = level->bridgeBackOneMC->y();
    const double x2 = level->bridgeBackTwoMC->x(), y2 = level->bridgeBackTwoMC->y();
    level->scope->setX(level->scope->x() + 200);
    level->scope->setY(level->scope->y() - 100);
    frames(1);
    EXPECT_DOUBLE_EQ(level->bridgeBackOneMC->x(), x1 - 20);
    EXPECT_DOUBLE_EQ(level->bridgeBackOneMC->y(), y1 + 10);
    EXPECT_DOUBLE_EQ(level->bridgeBackTwoMC->x(), x2 - 50);
    EXPECT_DOUBLE_EQ(level->bridgeBackTwoMC->y(), y2 + 25);
}

// The recorded inputs (tests/levels/inputs/level13-*.txt) played through the stage as a
// headless run queues them: the drag of the scope, then a tap on the fire button.
TEST_F(Level13Test, RecordedInputsReachTheirOutcomes) {
    struct Row {
        const char* script;
        std::vector<std::string> commands;
        int at;  // the frame of the first result
    };
    const Row rows[] = {
        {"level13-target.txt", {"levelCompleteScreen", "level6Passed"}, 80},
        {"level13-bystander.txt", {"endGame"}, 80},
        {"level13-miss.txt", {"endGame"}, 80},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        SetUp();
        platform::math::seedRandom(0);
        start();
        std::ifstream in(std::string(MARKSMAN_SOURCE_DIR) + "/tests/levels/inputs/" + row.script);
        ASSERT_TRUE(in);
        std::string line;
        std::vector<std::tuple<int, std::string, double, double>> events;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            int frame = 0;
            std::string action;
            double x = 0, y = 0;
            fields >> frame >> action >> x >> y;
            events.emplace_back(frame, action, x, y);
        }
        std::size_t next = 0;
        while (log->frame < 120) {
            for (; next < events.size() && std::get<0>(events[next]) <= log->frame + 1; ++next) {
                const auto& [frame, action, x, y] = events[next];
                if (action == "tap" || action == "down") stage->queuePointerDown(1, x, y);
                if (action == "move") stage->queuePointerMove(1, x, y);
                if (action == "tap" || action == "up") stage->queuePointerUp(1, x, y);
            }
            frames(1);
        }
        EXPECT_EQ(log->commands, row.commands);
        ASSERT_FALSE(log->frames.empty());
        EXPECT_EQ(log->frames[0], row.at);
        TearDown();
    }
}

}  // namespace
}  // namespace levels::testing
