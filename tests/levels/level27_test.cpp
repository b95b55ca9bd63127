// The training range through the shell: the tutorial's lessons at their frames, the points tested
// per mode and target, the draws and the wind text, the read-out's side, the bursts, the skip in
// both modes, and the range reached from the weapon shop's Test with an unpaid scope.

#include <cmath>

#include "game/game_logic.h"
#include "game/hud.h"
#include "levels/level26.h"
#include "levels/level27.h"
#include "main/music_env.h"
#include "objects/triang_sim_particle.h"
#include "platform/core/math.h"
#include "platform/display/pointer_input.h"
#include "platform/display/text_field.h"
#include "platform/input/mouse_event.h"
#include "platform/services/capabilities.h"
#include "range_fixture.h"

namespace levels::testing {
namespace {

using platform::Point;

class RangeTest : public SniperShellTest {
protected:
    // A fresh save is campaign step 0: the tutorial. Any later step opens the test range.
    platform::Ref<Level27> open(int step) {
        shell->startAtLevel(27);
        listen({"intro1Finished", "startLevel28", "startLevel26", "closeTitleScreen", "showHUD", "levelCompleteScreen",
                "endGame"});
        loader()._levelPassed = step;
        shell->gameSprite->_levelPassed = step;
        loader().loadLevel(27, true, false);
        auto level = platform::as<Level27>(loader().levelArt);
        EXPECT_TRUE(level);
        frames(1);
        return level;
    }
    static platform::Ref<platform::Sprite> target(Level27& level, int k) {
        return k == 1 ? level.triangleSimBody1 : k == 2 ? level.triangleSimBody2 : level.triangleSimBody3;
    }
    // Fires with the tested point of target k (for the level's mode) on the target's centre.
    static void shootTarget(Level27& level, int k) {
        const Point centre = stagePoint(*target(level, k));
        const Point tested = level.testedPoint(k, Point(0, 0));
        aimWith(level, centre, tested);
        fire(level);
    }
    int simCount() const { return main::ach::find("sim")->cntCur; }
    static int panelFrame(Level27& level) { return level.hSpeechMC->currentFrame(); }
    // What the coach's panel reads now, its lines joined by spaces.
    static std::string said(Level27& level) {
        std::string out;
        for (int i = 0; i < level.hSpeechMC->numChildren(); ++i)
            if (auto field = platform::as<platform::TextField>(level.hSpeechMC->getChildAt(i))) out += field->text();
        for (char& c : out)
            if (c == '\n' || c == '\r') c = ' ';
        return out;
    }
    static int labelFrame(Level27& level, const char* label) {
        for (const auto& l : level.hSpeechMC->currentLabels())
            if (l.name == label) return l.frame;
        return -1;
    }
};

TEST_F(RangeTest, TheTutorialLeadsThroughTheThreeTargetsToTheHub) {
    auto level = open(0);
    ASSERT_TRUE(level->tutorial());
    EXPECT_EQ(log->commands, std::vector<std::string>{"closeTitleScreen"}) << "no HUD, no title hold";
    EXPECT_EQ(level->aimAnimMC->currentFrame(), 3) << "the tutorial's scope, whatever is fitted";
    EXPECT_EQ(level->windNumber->text(), "0");
    EXPECT_FALSE(level->triangleSimBody2->visible());

    // Lesson 1: the scope over target 1.
    frames(30);
    aimAt(*level->scope, *level->aimAnimMC, stagePoint(*level->triangleSimBody1));
    frames(1);
    EXPECT_FALSE(level->hSpeechMC->INTERROG_STAGE_1);
    EXPECT_EQ(panelFrame(*level), labelFrame(*level, "tut1")) << "played from tut1";

    // Target 1 at the centre: broken at once, the marker 75 right of and 45 below it.
    const Point centre1 = stagePoint(*level->triangleSimBody1);
    fire(*level);
    EXPECT_EQ(simCount(), 1);
    EXPECT_EQ(plays("triangExplosSound"), 1);
    EXPECT_EQ(plays("shoot8BITSound"), 1);
    EXPECT_EQ(panelFrame(*level), labelFrame(*level, "tut2")) << "tut2 that frame";
    EXPECT_EQ(markers(*level).back().x, centre1.x + 75);
    EXPECT_EQ(markers(*level).back().y, centre1.y + 45);
    EXPECT_FALSE(level->triangleSimBody1->parent());
    EXPECT_TRUE(level->triangleSimBody2->visible());
    EXPECT_TRUE(level->TRIANG_ACTIVE2);
    EXPECT_TRUE(level->arrowButForReload->visible());
    reload(*level);
    EXPECT_FALSE(level->arrowButForReload->visible());
    EXPECT_EQ(plays("reload8BITSound"), 1);

    // Lesson 3: the read-out opens on target 2 (never on target 1 in the tutorial).
    aimAt(*level->scope, *level->aimAnimMC, stagePoint(*level->triangleSimBody2));
    frames(1);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_EQ(level->readOut->aimInfo()->distanceNumber->text(), "1500");
    frames(110);
    EXPECT_TRUE(level->readOut->VIS);
    EXPECT_FALSE(level->hSpeechMC->INTERROG_STAGE_3);

    // Target 2 with the drop only: tut4 and the wind 1 s later.
    shootTarget(*level, 2);
    const int hit2 = log->frame;
    EXPECT_FALSE(level->TRIANG_ACTIVE2);
    frames(23);
    EXPECT_EQ(simCount(), 1);
    frames(1);
    EXPECT_EQ(simCount(), 2);
    EXPECT_EQ(log->frame - hit2, 24);
    EXPECT_EQ(panelFrame(*level), labelFrame(*level, "tut4"));
    EXPECT_EQ(level->windNumber->text(), "+50");
    EXPECT_TRUE(level->TRIANG_ACTIVE3);
    reload(*level);

    // Target 3 with drop and wind: tut5 1 s, the fade 4 s, the hub 5.5 s after the shot.
    shootTarget(*level, 3);
    const int hit3 = log->frame;
    frames(24);
    EXPECT_EQ(panelFrame(*level), labelFrame(*level, "tut5"));
    EXPECT_EQ(simCount(), 3);
    frames(72);
    EXPECT_EQ(level->getChildAt(level->numChildren() - 1)->className(), "introBlackScreenIn");
    frames(40);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"closeTitleScreen", "intro1Finished", "startLevel28"}));
    EXPECT_EQ(frameOf("intro1Finished") - hit3, 132);
    EXPECT_EQ(frameOf("startLevel28") - hit3, 132);
    EXPECT_FALSE(game::GameLogic::ON_TRAINING);
    EXPECT_EQ(loader().levelArt->className(), "Level28");
}

// The coach says where to aim before each shot, and what it says wins: target 2 one and a half
// of its heights above its centre (the drop of DIST 1500), target 3 two heights above and three
// widths to the left (the drop and the wind of +50). After target 1 it tells that the dot of the
// hit lies where a far shot would land, not where this one went.
TEST_F(RangeTest, TheCoachSaysWhereToAimAndWhatItSaysWins) {
    auto level = open(0);
    ASSERT_TRUE(level->tutorial());
    const auto said = [&] { return RangeTest::said(*level); };
    const auto expectSays = [&](const char* label, std::vector<const char*> words) {
        SCOPED_TRACE(label);
        level->hSpeechMC->gotoAndStop(label);
        for (const char* word : words) EXPECT_NE(said().find(word), std::string::npos) << word << ": " << said();
    };
    expectSays("tut2", {"A hit!", "dot shows where it would land far off", "second sign is far off",
                        "one and a half signs above"});
    expectSays("tut3", {"DIST 1500", "one and a half signs above"});
    expectSays("tut4", {"+50", "two signs above", "three signs to its left"});
    level->hSpeechMC->gotoAndStop(1);

    const auto aimOff = [&](int k, double widths, double heights) {
        // The sign as drawn, without its outline: its hit area.
        const platform::Rectangle sign = target(*level, k)->child<platform::Sprite>("triangSimArea")->getBounds(stage.get());
        const Point centre = stagePoint(*target(*level, k));
        aimAt(*level->scope, *level->aimAnimMC, Point(centre.x + widths * sign.width, centre.y + heights * sign.height));
        fire(*level);
    };
    aimOff(1, 0, 0);
    EXPECT_FALSE(level->triangleSimBody1->parent()) << "target 1 where the scope is";
    frames(30);
    reload(*level);
    aimOff(2, 0, -1.5);
    EXPECT_FALSE(level->TRIANG_ACTIVE2) << "target 2 one and a half signs above it";
    frames(30);
    reload(*level);
    ASSERT_TRUE(level->TRIANG_ACTIVE3);
    aimOff(3, -3, -2);
    EXPECT_FALSE(level->TRIANG_ACTIVE3) << "target 3 two signs above and three to the left";
}

// Each sign's lead stands in the panel from the moment that sign is up until it is hit, so the
// player reads it before the shot: the read-out, which opens only once the scope has rested on
// sign 2, comes too late for a quick shooter, and the lead names none of its words ("DIST") while
// it has not opened. The lead for sign 3 names that sign, never "the last sign", which could be
// the one just hit.
TEST_F(RangeTest, EachSignsLeadStandsWhileTheSignIsUp) {
    auto level = open(0);
    ASSERT_TRUE(level->tutorial());
    frames(30);
    aimAt(*level->scope, *level->aimAnimMC, stagePoint(*level->triangleSimBody1));
    frames(1);
    fire(*level);
    ASSERT_TRUE(level->TRIANG_ACTIVE2);
    reload(*level);
    // Sign 2 is up: the scope stays off it, so the read-out never opens.
    for (int frame = 0; frame < 300; frame += 20) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(level->readOut->VIS);
        EXPECT_NE(said(*level).find("one and a half signs above"), std::string::npos) << said(*level);
        EXPECT_EQ(said(*level).find("DIST"), std::string::npos) << "a read-out never seen: " << said(*level);
        frames(20);
    }
    shootTarget(*level, 2);
    frames(24);
    ASSERT_TRUE(level->TRIANG_ACTIVE3);
    reload(*level);
    for (int frame = 0; frame < 300; frame += 20) {
        SCOPED_TRACE(frame);
        EXPECT_NE(said(*level).find("two signs above the third sign"), std::string::npos) << said(*level);
        EXPECT_EQ(said(*level).find("last sign"), std::string::npos) << said(*level);
        frames(20);
    }
}

TEST_F(RangeTest, APointIsTestedByModeAndTarget) {
    struct Row {
        int step;
        int target;
        bool marker;  // aim with the marker's offset instead of the tested one
        bool hits;
    };
    const Row rows[] = {
        {0, 1, false, true},  {0, 1, true, false},   // tutorial target 1: the cross-hair itself
        {0, 2, false, true},  {0, 2, true, false},   // target 2: the drop only
        {0, 3, false, true},  {0, 3, true, true},    // target 3: drop and wind, the marker's point
        {5, 1, false, true},  {5, 1, true, false},   // range target 1: wind and a 3-point drop
        {5, 2, false, true},  {5, 3, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("step " + std::to_string(row.step) + " target " + std::to_string(row.target) +
                     (row.marker ? " at the marker's offset" : " at the tested offset"));
        SetUp();
        auto level = open(row.step);
        // On the range the marker's point must lie well off target 1's tested one: a long draw.
        for (std::uint64_t seed = 1; row.step > 0 && level->record().distanceOff < 1100 && seed < 50; ++seed) {
            platform::math::seedRandom(seed);
            level->randomDistanceWind();
        }
        level->TRIANG_ACTIVE2 = level->TRIANG_ACTIVE3 = true;
        const double drift = level->record().windOff * 1.5, drop = level->record().distanceOff * 0.03;
        const Point offset = row.marker ? Point(drift, drop) : level->testedPoint(row.target, Point(0, 0));
        if (row.step == 0) {
            EXPECT_EQ(level->testedPoint(1, Point(0, 0)), Point(0, 0));
            EXPECT_EQ(level->testedPoint(2, Point(0, 0)), Point(0, 45));
            EXPECT_EQ(level->testedPoint(3, Point(0, 0)), Point(75, 45));
        } else {
            EXPECT_EQ(level->testedPoint(1, Point(0, 0)), Point(drift, 3));
            EXPECT_EQ(level->testedPoint(2, Point(0, 0)), Point(drift, drop));
        }
        aimWith(*level, stagePoint(*target(*level, row.target)), offset);
        fire(*level);
        frames(25);
        EXPECT_EQ(simCount(), row.hits ? 1 : 0);
        EXPECT_EQ(target(*level, row.target)->parent() == nullptr, row.hits);
        TearDown();
    }
}

TEST_F(RangeTest, OnePointOnTargetsTwoAndThreeBreaksOnlyTargetTwo) {
    auto level = open(5);
    level->triangleSimBody3->setX(level->triangleSimBody2->x());
    level->triangleSimBody3->setY(level->triangleSimBody2->y());
    shootTarget(*level, 2);
    frames(30);
    EXPECT_EQ(simCount(), 1);
    EXPECT_FALSE(level->triangleSimBody2->parent());
    EXPECT_TRUE(level->triangleSimBody3->parent());
    EXPECT_TRUE(level->TRIANG_ACTIVE3);
}

TEST_F(RangeTest, ASecondHitWithinTheSecondBreaksTargetTwoOnce) {
    auto level = open(5);
    shootTarget(*level, 2);
    level->ammIcMC->gotoAndStop(1);  // as if reloaded at once
    frames(5);
    shootTarget(*level, 2);
    frames(40);
    EXPECT_EQ(simCount(), 1);
    EXPECT_EQ(plays("triangExplosSound"), 1);
}

TEST_F(RangeTest, TheDrawsRoundHalvesUpward) {
    struct Row {
        double r;
        int wind, distance;
    };
    const Row rows[] = {
        {0, -50, 200},
        {0.125, -37, 363},  // -37.5 and 362.5
        {0.375, -12, 688},  // -12.5 and 687.5
        {0.5, 0, 850},
        {0.875, 38, 1338},  // 37.5 and 1337.5
        {std::nextafter(1.0, 0.0), 50, 1500},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Level27::drawnWind(row.r), row.wind) << row.r;
        EXPECT_EQ(Level27::drawnDistance(row.r), row.distance) << row.r;
    }
}

TEST_F(RangeTest, TheWindTextSignsOnlyPositiveWinds) {
    const std::pair<int, const char*> rows[] = {{50, "+50"}, {1, "+1"}, {0, "0"}, {-1, "-1"}, {-50, "-50"}};
    for (const auto& [wind, text] : rows) EXPECT_EQ(Level27::windText(wind), text);
}

TEST_F(RangeTest, TheTestRangeDrawsOnceAndShowsItsFigures) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        SetUp();
        platform::math::seedRandom(seed);
        auto level = open(5);
        const int wind = static_cast<int>(level->record().windOff);
        const int distance = static_cast<int>(level->record().distanceOff);
        EXPECT_GE(wind, -50);
        EXPECT_LE(wind, 50);
        EXPECT_GE(distance, 200);
        EXPECT_LE(distance, 1500);
        EXPECT_EQ(level->windNumber->text(), Level27::windText(wind));
        EXPECT_FALSE(level->hSpeechMC->visible());
        EXPECT_TRUE(level->triangleSimBody2->visible() && level->triangleSimBody3->visible());
        for (int k : {1, 2, 3}) {
            aimAt(*level->scope, *level->aimAnimMC, stagePoint(*target(*level, k)));
            frames(1);
            EXPECT_EQ(level->readOut->aimInfo()->distanceNumber->text(), std::to_string(k == 1 ? 100 : distance));
            EXPECT_EQ(level->readOut->aimInfo()->durabilityNumber->text(), "1");
            aimAt(*level->scope, *level->aimAnimMC, Point(460, 10));
            frames(30);
            EXPECT_FALSE(level->readOut->visible()) << "closed 1 s after leaving target " << k;
        }
        TearDown();
    }
}

// Each target's read-out, once open (on either side of its holder), lies wholly on the stage: its
// figures are not cut by the stage's edges.
TEST_F(RangeTest, EachTargetsOpenReadOutLiesOnTheStage) {
    for (int k : {1, 2, 3}) {
        SCOPED_TRACE(k);
        SetUp();
        auto level = open(5);
        aimAt(*level->scope, *level->aimAnimMC, stagePoint(*target(*level, k)));
        frames(110);
        ASSERT_TRUE(level->readOut->VIS);
        const platform::Rectangle box = level->readOut->aimInfo()->getBounds(level->stage().get());
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, 480);
        EXPECT_GE(box.y, 0);
        TearDown();
    }
}

// The tutorial's talk panel stands clear of the scope wherever the tutorial has it rest: at its
// start and at each of the three aims of the recorded tutorial (the last one into the wind).
TEST_F(RangeTest, TheTutorialPanelStandsClearOfTheScopeAtEachRest) {
    auto level = open(0);
    ASSERT_TRUE(level->tutorial());
    for (const Point rest : {Point(240, 120), Point(112, 236), Point(252, 141), Point(297, 101)}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<double>{rest.x, rest.y}));
        level->scope->setX(rest.x);
        level->scope->setY(rest.y);
        frames(1);
        const platform::Rectangle scope = level->scope->getBounds(level->stage().get());
        const platform::Rectangle panel = level->hSpeechMC->getBounds(level->stage().get());
        EXPECT_FALSE(panel.intersects(scope)) << "panel " << panel.x << "," << panel.y << " " << panel.width << "x"
                                              << panel.height << "; scope " << scope.x << "," << scope.y;
    }
}

// MIRROR comes from the first target aimed at since the read-out closed: targets 1 and 2 open it
// mirrored, target 3 not.
TEST_F(RangeTest, TheReadOutsSideFollowsTheFirstTargetSinceItClosed) {
    struct Row {
        std::vector<int> targets;  // aimed one after another, without a close between
        bool mirror;
    };
    const Row rows[] = {{{1}, true}, {{2}, true}, {{3}, false}, {{3, 2}, false}, {{3, 1}, false},
                        {{1, 3}, true}, {{2, 3}, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.targets));
        SetUp();
        auto level = open(5);
        for (int k : row.targets) {
            aimAt(*level->scope, *level->aimAnimMC, stagePoint(*target(*level, k)));
            frames(2);
        }
        EXPECT_EQ(level->readOut->MIRROR, row.mirror);
        EXPECT_EQ(level->AIM3(), std::find(row.targets.begin(), row.targets.end(), 1) != row.targets.end());
        // After a close the side is chosen afresh.
        aimAt(*level->scope, *level->aimAnimMC, Point(460, 10));
        frames(30);
        EXPECT_FALSE(level->AIM1() || level->AIM2() || level->AIM3());
        aimAt(*level->scope, *level->aimAnimMC, stagePoint(*target(*level, 3)));
        frames(1);
        EXPECT_FALSE(level->readOut->MIRROR);
        TearDown();
    }
}

TEST_F(RangeTest, ABurstTakesTheTargetsPlaceAndScaleUnderTheScope) {
    auto level = open(5);
    const Point at(level->triangleSimBody2->x(), level->triangleSimBody2->y());
    const double scale = level->triangleSimBody2->scaleX();
    level->triangleSimBody2->setScaleY(scale * 2);  // an uneven target gives an even burst
    const int scopeIndex = level->getChildIndex(level->scope);
    const auto below = level->getChildAt(scopeIndex - 1);
    shootTarget(*level, 2);
    frames(25);
    // The target left the level below the scope: the scope's index is one less again.
    EXPECT_EQ(level->getChildIndex(level->scope), scopeIndex);
    EXPECT_EQ(level->getChildIndex(below), scopeIndex - 1) << "the child that lay below the scope still does";
    auto burst = platform::as<objects::triangSimParticle>(level->getChildAt(scopeIndex - 2));
    ASSERT_TRUE(burst) << "the burst lies under it";
    EXPECT_EQ(burst->x(), at.x);
    EXPECT_EQ(burst->y(), at.y);
    EXPECT_EQ(burst->scaleX(), scale);
    EXPECT_EQ(burst->scaleY(), scale);
    ASSERT_TRUE(burst->gutBody1 && burst->gutBody1->b2body());
    EXPECT_GT(burst->gutBody1->b2body()->GetLinearVelocity().Length(), 0) << "the shards fly";
    EXPECT_TRUE(level->sparkSim->visible());
    EXPECT_EQ(level->sparkSim->x(), at.x);
}

TEST_F(RangeTest, SkipEndsTheTutorialAtOnceAndLeavesTheTestRangeForTheShop) {
    {
        auto level = open(0);
        game::GameLogic::ON_TRAINING = true;
        level->skipButtonMC->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
        EXPECT_EQ(log->commands, (std::vector<std::string>{"closeTitleScreen", "intro1Finished", "startLevel28"}));
        EXPECT_FALSE(game::GameLogic::ON_TRAINING);
        EXPECT_EQ(plays("clickSound"), 1);
        TearDown();
    }
    SetUp();
    auto level = open(5);
    log->commands.clear();
    level->skipButtonMC->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    EXPECT_EQ(log->commands, std::vector<std::string>{"startLevel26"}) << "never intro1Finished";
    EXPECT_EQ(main::musicEnv::curMusName, "weapon");
    EXPECT_DOUBLE_EQ(main::musicEnv::vol, 0.7);
    EXPECT_EQ(loader().levelArt->className(), "Level26");
}

TEST_F(RangeTest, TheSimAchievementUnlocksOnTheTwelfthTargetAcrossRuns) {
    for (int run = 0; run < 4; ++run) {
        auto level = open(5);
        for (int k : {1, 2, 3}) {
            shootTarget(*level, k);
            frames(25);
            reload(*level);
        }
        EXPECT_EQ(simCount(), 3 * (run + 1));
        EXPECT_EQ(main::ach::find("sim")->active, run == 3);
    }
}

// On the 1136-pixel phone the skip button moves right, the wind text and the reload arrow left.
TEST_F(RangeTest, TheTallPhoneMovesTheSkipButtonRight) {
    auto level = open(5);
    const double skip = level->skipButtonMC->x(), wind = level->windNumber->x();
    ASSERT_TRUE(platform::Capabilities::selectDevice("iphone5"));
    SetUp();
    auto tall = open(5);
    EXPECT_TRUE(tall->IPHONE5_MODE);
    EXPECT_EQ(tall->skipButtonMC->x(), skip + 44);
    EXPECT_EQ(tall->windNumber->x(), wind - 44);
    platform::Capabilities::selectDevice(platform::Capabilities::kDefaultDevice);
}

}  // namespace
}  // namespace levels::testing

namespace levels::testing {
namespace {

class RangeFromTheShellTest : public RangeTest {};

TEST_F(RangeFromTheShellTest, ANewGamePlaysTheTutorialThenOpensTheHub) {
    platform::Event go("click");
    shell->startNewGame(go);
    listen({"intro1Finished", "startLevel28", "closeTitleScreen", "showHUD"});
    shell->startGameAfterIntro(go);
    auto level = platform::as<Level27>(loader().levelArt);
    ASSERT_TRUE(level);
    EXPECT_TRUE(game::GameLogic::ON_TRAINING);
    EXPECT_TRUE(level->tutorial());
    frames(2);
    for (int k : {1, 2, 3}) {
        shootTarget(*level, k);
        frames(25);
        reload(*level);
    }
    frames(140);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"closeTitleScreen", "intro1Finished", "startLevel28"}));
    EXPECT_FALSE(game::GameLogic::ON_TRAINING);
    EXPECT_EQ(loader().levelArt->className(), "Level28");
}

// The mission display lies above the level: when the tutorial's closing fade starts, its pause
// button goes with it, so it is neither seen over the black nor pressed into a closing range.
TEST_F(RangeFromTheShellTest, TheClosingFadeTakesThePauseButtonAway) {
    platform::Event go("click");
    shell->startNewGame(go);
    listen({"hideHUD", "startLevel28"});
    shell->startGameAfterIntro(go);
    shell->introScreen->setVisible(false);  // the cutscene that sent the start has closed
    auto level = platform::as<Level27>(loader().levelArt);
    ASSERT_TRUE(level);
    frames(2);
    game::HUD& hud = *shell->gameSprite->hud;
    const Point pause = stagePoint(*hud.pauseButton);
    auto underPause = [&] { return stage->pointerInput().findTarget(pause.x, pause.y); };
    auto tapPause = [&] {
        stage->queuePointerDown(1, pause.x, pause.y);
        stage->queuePointerUp(1, pause.x, pause.y);
        frames(1);
    };
    ASSERT_TRUE(hud.visible());
    EXPECT_EQ(underPause().get(), static_cast<platform::InteractiveObject*>(hud.pauseButton.get()))
        << "during the lessons the button is there";
    tapPause();
    EXPECT_TRUE(game::HUD::_paused) << "and opens the list";
    tapPause();
    ASSERT_FALSE(game::HUD::_paused);

    for (int k : {1, 2, 3}) {
        shootTarget(*level, k);
        frames(25);
        reload(*level);
    }
    auto fading = [&] { return level->getChildAt(level->numChildren() - 1)->className() == "introBlackScreenIn"; };
    for (int i = 0; i < 120 && !fading(); ++i) {
        ASSERT_TRUE(hud.visible()) << "up to the fade";
        frames(1);
    }
    ASSERT_TRUE(fading());
    EXPECT_FALSE(hud.visible()) << "the frame the fade starts";
    EXPECT_EQ(log->commands, std::vector<std::string>{"hideHUD"});
    for (int i = 0; i < 2; ++i) {
        const auto target = underPause();
        EXPECT_FALSE(hud.contains(target.get())) << "fade frame " << log->frame;
        tapPause();
        EXPECT_FALSE(game::HUD::_paused) << "the list stays shut";
        frames(10);  // and once the black covers the range
    }
    frames(30);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"hideHUD", "startLevel28", "hideHUD"})) << "the hub's own last";
    EXPECT_EQ(loader().levelArt->className(), "Level28");
}

// The shop's Test opens the range with the fitted scope, paid or not; skip goes back to the shop,
// where the scope is still fitted and still unpaid.
TEST_F(RangeFromTheShellTest, TheShopsTestOpensTheRangeWithTheUnpaidScopeAndSkipReturns) {
    shell->startAtLevel(5);
    shell->gameSprite->_levelPassed = 5;
    listen({"startLevel26", "startLevel27", "intro1Finished"});
    shell->startLevel(26);
    auto shop = platform::as<Level26>(loader().levelArt);
    ASSERT_TRUE(shop);
    frames(1);
    auto scope3 = shop->scopeArray[2].first;
    scope3->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::MOUSE_DOWN));
    ASSERT_EQ(shop->draggedPart(), scope3);
    const auto target = shop->scopeTargetMC->parentPointer()->localToGlobal({shop->scopeTargetMC->x(), shop->scopeTargetMC->y()});
    const auto local = scope3->parentPointer()->globalToLocal(target);
    scope3->setX(local.x);
    scope3->setY(local.y);
    scope3->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::MOUSE_UP));
    ASSERT_TRUE(loader().SCOPE_THREE_EQUIP);
    ASSERT_FALSE(loader().SCOPE_THREE);

    shop->testBut->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    auto range = platform::as<Level27>(loader().levelArt);
    ASSERT_TRUE(range);
    frames(1);
    EXPECT_FALSE(range->tutorial());
    EXPECT_EQ(range->aimAnimMC->currentFrame(), 3) << "the unpaid scope's look";

    range->skipButtonMC->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    EXPECT_EQ(log->commands, (std::vector<std::string>{"startLevel27", "startLevel26"}));
    shop = platform::as<Level26>(loader().levelArt);
    ASSERT_TRUE(shop);
    frames(1);
    EXPECT_TRUE(loader().SCOPE_THREE_EQUIP) << "the part stays fitted";
    shop->homeBut->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::CLICK));
    EXPECT_EQ(shop->weaponWarningMC->currentFrame(), Level26::kWarnUnpaid) << "Home refuses the unpaid part";
}

}  // namespace
}  // namespace levels::testing
