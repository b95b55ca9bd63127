// The magnet crane quest played through the stage: the guard's look, the crane's rules, the
// magnet's weld, the water and the hits, and the one result the shell gets.

#include <iterator>
#include <string>
#include <vector>

#include <box2d/b2_body.h>

#include "game/main.h"
#include "game/utilities.h"
#include "levels/level8.h"
#include "quest_level_fixture.h"

using levels::Level8;

namespace {

// Every test gets a newly loaded level 8. Tests steer it in three ways: through its public flags
// and handlers, by moving Box2D bodies, or through queued pointer input. They then step frames and
// read what the log recorded. Waits are counted at 24 frames to the second, so 48 frames are 2 s.
class Level8Test : public levels::testing::QuestLevelTest {
protected:
    // The base set-up must come first, because the stage and the log used below belong to the
    // fixture.
    void SetUp() override {
        QuestLevelTest::SetUp();
        // Puts the level's own win event into the log, where the winning tests look for
        // level19Passed right after levelCompleteScreen.
        stage->addEventListener(events::GameEvent::LEVEL_19_PASSED,
                                platform::listener(log.get(), &levels::testing::CommandLog::record));
        level = load<Level8>(8);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null level.
        ASSERT_TRUE(level);
    }
    // Moves a body (its centre, level pixels) and wakes it.
    static void put(kit::BodyShape& clip, double x, double y) {
        // Box2D works in metres at 30 pixels each, so x 311 becomes about 10.37. The angle is
        // kept. Setting the transform or a zero velocity does not wake a sleeping body, and a
        // sleeping body would stay where it was put instead of falling, hence the explicit wake.
        // The old velocity is cleared so that earlier motion does not carry the body off.
        b2Body* body = clip.b2body().get();
        body->SetTransform(b2Vec2(float(x / 30), float(y / 30)), body->GetAngle());
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAwake(true);
    }
    // The car (hull and wheels) dropped over the canal.
    void dropCarInWater() {
        // Hull and wheels are separate bodies, so each is moved. The wheels keep their places 21
        // pixels either side of the hull and 15 below it; change the three positions together.
        put(*level->carBMW, 311, 200);
        put(*level->carBMWWheelOne, 290, 215);
        put(*level->carBMWWheelTwo, 332, 215);
    }
    // Stops the guard's drawing on a frame of his loop.
    void guardOn(int frame) { level->animationManMain->gotoAndStop(frame); }
    // The commands sent so far, in order, without the showHUD that comes with loading. An empty
    // list means that the mission has no result yet, and a second result would show up as an extra
    // entry.
    std::vector<std::string> results() const {
        std::vector<std::string> out;
        for (const auto& c : sent())
            if (c != "showHUD") out.push_back(c);
        return out;
    }
    int frameOf(const std::string& command) const {
        for (const auto& c : commands())
            if (c.rfind(command + "@", 0) == 0) return std::stoi(c.substr(command.size() + 1));
        return -1;
    }

    // A test that calls clearLvl and loads again must assign this anew, or it would go on reading
    // the unloaded level.
    platform::Ref<Level8> level;
};

}  // namespace

TEST_F(Level8Test, StartsWithTheHudTheCarSeenAndTheRigHidden) {
    EXPECT_EQ(sent(), std::vector<std::string>{"showHUD"});
    EXPECT_TRUE(level->SEE_CAR) << "the car counts as seen until it has left the view once";
    EXPECT_FALSE(level->SEE_MAGNET || level->BOOL_MAGNET_ON || level->BOOL_ROPE_JOINT);
    EXPECT_FALSE(level->hitAreaMagnetMC->visible());
    for (const auto& body : level->rigBodies) EXPECT_FALSE(body->visible());
    // Without this count the loop above would also pass on an empty list.
    EXPECT_EQ(level->rigBodies.size(), 13u);
    EXPECT_EQ(level->buttonOnMagnet->currentFrame(), 1);
    EXPECT_EQ(level->jointR->parent(), level.get()) << "the weld's clip waits on the level";
}

// The guard smokes one cigarette and holds one torch: the clip of each one's fall draws nothing
// while it waits, and once he is knocked it falls from where he held it.
TEST_F(Level8Test, TheGuardHoldsOneCigaretteAndOneTorchUntilTheyFall) {
    frames(24);
    struct Row {
        const char* what;
        platform::Ref<platform::MovieClip> fall;
        platform::Ref<platform::DisplayObject> held;
    };
    auto watching = platform::as<platform::DisplayObjectContainer>(level->animationManMain->getChildByName("watchAnim"));
    ASSERT_TRUE(watching);
    const Row rows[] = {{"cigarette", level->sigaFallL8MC, level->sigaMC},
                        {"torch", level->torchFallL8MC, watching->getChildByName("torch")}};
    std::vector<platform::Point> heldAt;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(row.fall && row.held);
        // The clip itself must be visible, so that the empty bounds below come from what its
        // current frame draws and not from a hidden clip.
        ASSERT_TRUE(row.fall->visible());
        EXPECT_FALSE(row.fall->isPlaying());
        const platform::Rectangle waiting = row.fall->getBounds(stage.get());
        EXPECT_TRUE(waiting.width <= 0 || waiting.height <= 0) << "a second one at " << waiting.toString();
        // Taken in stage coordinates before the hit, as the guard's drawing is hidden once he is
        // struck. The order follows rows, and the loop after the hit relies on the same index.
        heldAt.push_back(row.held->localToGlobal(platform::Point(0, 0)));
    }
    b2Body* torso = level->rigBodies[10]->b2body().get();
    // Converts the torso's centre from metres back to pixels and sets the magnet 20 pixels to its
    // left, close enough for the two to touch in the next frames.
    put(*level->magnetMCBody, torso->GetWorldCenter().x * 30 - 20, torso->GetWorldCenter().y * 30);
    frames(2);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].what);
        ASSERT_TRUE(rows[i].fall->isPlaying());
        const platform::Rectangle falling = rows[i].fall->getBounds(stage.get());
        EXPECT_GT(falling.width, 0) << "it falls";
        const platform::Point start = rows[i].fall->localToGlobal(platform::Point(0, 0));
        EXPECT_NEAR(start.x, heldAt[i].x, 1) << "from where he held it";
    }
    // Height is compared for the torch alone; the cigarette is checked only sideways, in the loop
    // above.
    EXPECT_NEAR(rows[1].fall->localToGlobal(platform::Point(0, 0)).y, heldAt[1].y, 1) << "the torch from his hand";
}

// Once fallen, the cigarette and the torch lie on the yard's ground (its top at y 270), each on
// its own spot: neither is left hanging in the air, sunk into the ground or dropped on the other.
TEST_F(Level8Test, TheGuardsCigaretteAndTorchComeToLieOnTheGround) {
    constexpr double kGround = 270;
    frames(24);
    b2Body* torso = level->rigBodies[10]->b2body().get();
    put(*level->magnetMCBody, torso->GetWorldCenter().x * 30 - 20, torso->GetWorldCenter().y * 30);
    // Long enough for the hit to register and both falls to play out, so the bounds below are
    // those of the resting pose.
    frames(40);
    const struct {
        const char* what;
        platform::Ref<platform::MovieClip> fall;
    } rows[] = {{"cigarette", level->sigaFallL8MC}, {"torch", level->torchFallL8MC}};
    std::vector<platform::Rectangle> lying;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const platform::Rectangle at = row.fall->getBounds(stage.get());
        ASSERT_GT(at.width, 0) << "it is drawn";
        EXPECT_NEAR(at.bottom(), kGround, 1.5) << at.toString();
        lying.push_back(at);
    }
    // Compares whole bounding boxes, so the two must lie clearly apart and not merely avoid
    // touching in their drawn shapes.
    EXPECT_FALSE(lying[0].intersects(lying[1])) << lying[0].toString() << " on " << lying[1].toString();
}

// Each chain is tied to the magnet at a joint: a lug drawn on the magnet holds that point and runs
// down from it into the magnet's shell, so the chain reaches the load wherever it swings.
TEST_F(Level8Test, TheChainsEndOnLugsDrawnOnTheMagnet) {
    // The frames add up: the first pass looks 1 frame after loading and the second 40 frames
    // later, at 41, when the crane has had time to move.
    for (int settled : {1, 40}) {
        frames(settled);
        for (const auto& tie : {level->magnetExtraJoint1MC, level->magnetExtraJoint2MC}) {
            SCOPED_TRACE(tie->name() + " after " + std::to_string(settled) + " frames");
            // The anchor point is read below in the magnet's own coordinates, which holds only if
            // the magnet is the joint's first target.
            ASSERT_EQ(tie->target1Object.get(), level->magnetMCBody.get());
            const platform::Point eye = tie->anchorPoint;
            // Samples 13 points, one per pixel from 0 to 12. The step down is taken in the
            // magnet's coordinates, so the line turns with the magnet when it tilts.
            for (double down = 0; down <= 12; down += 1) {
                const platform::Point at = level->magnetMCBody->localToGlobal(platform::Point(eye.x, eye.y + down));
                EXPECT_TRUE(level->magnetMCBody->hitTestPoint(at.x, at.y, true)) << down << " below the chain's end";
            }
        }
    }
}

TEST_F(Level8Test, TheGuardShootsOnlyWhileHeLooksAndOnlyAtWhatHeSees) {
    struct Case {
        int frame;
        const char* sight;  // what he could see
        bool shoots;
    };
    // The guard's look covers frames 70 to 83 of his loop, both included. The rows test each edge
    // and its outer neighbour, 69 and 84, spread over the three things he can react to.
    const Case cases[] = {
        {69, "crane", false}, {70, "crane", true}, {83, "crane", true}, {84, "crane", false},
        {70, "hanging car", true}, {84, "hanging car", false}, {83, "touching car", true}, {69, "touching car", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + " " + c.sight);
        // Each row needs a fresh level, since the flags set below and a fired shot would carry
        // over. The log is emptied too, or an earlier row's endGame would count for this one.
        state->physicsGame->clearLvl();
        log->entries.clear();
        level = load<Level8>(8);
        guardOn(c.frame);
        const std::string sight = c.sight;
        if (sight == "crane") {
            level->SEE_MAGNET = true;
            level->BOOL_BUTT_DOWN = true;  // the boom starts at 5.6 degrees: "down" drives it
            // The car counts as seen from the load on, so this is cleared to leave the moving
            // crane as the one reason to shoot. The hanging car row relies on that starting value
            // instead.
            level->SEE_CAR = false;
        } else if (sight == "hanging car") {
            level->BOOL_ROPE_JOINT = true;
        } else {
            level->BOOL_MAGNET_BODY = true;
        }
        frames(2);
        EXPECT_EQ(level->BOOL_SHOOT_ANIM, c.shoots);
        if (!c.shoots) continue;
        EXPECT_EQ(level->animationManMain->currentLabel(), "Shoot");
        EXPECT_TRUE(level->heroDie->isPlaying());
        frames(2);
        // In the crane row the down flag is still set, which would otherwise drive the boom at
        // 0.2, so a speed of 0 shows that the shot overrides the controls.
        EXPECT_EQ(level->jointScrapCar1->motorSpeed(), 0) << "the crane freezes after the shot";
        // Turns the delay from seconds into frames: 4 s are 96. The 4 frames already run since the
        // guard was set take the wait past the due time.
        frames(Level8::kShotDelay * 24);
        EXPECT_EQ(results(), std::vector<std::string>{"endGame"});
    }
}

TEST_F(Level8Test, TheArmsFollowTheirControlsWithinTheBoomsAngles) {
    struct Case {
        double boom;  // degrees
        bool down, up;
        double expected;
    };
    // Down drives at 79 degrees but no longer at 80.5, and up drives at 21 but no longer at 19.5.
    // With both held the result is -0.2, as the up rule has the last word.
    const Case cases[] = {
        {79, true, false, 0.2},  {80.5, true, false, 0},   {21, false, true, -0.2},
        {19.5, false, true, 0},  {50, true, true, -0.2},   {50, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boom);
        // Starts the row from rest, so that a speed left by the row before, such as 0.2 from the
        // first, cannot pass for this row's result.
        level->jointScrapCar1->setMotorSpeed(0);
        level->scrapHand1Body->setRotation(c.boom);
        level->scrapHand1Body->syncTransform();
        level->BOOL_BUTT_DOWN = c.down;
        level->BOOL_BUTT_UP = c.up;
        platform::Event frame(platform::Event::ENTER_FRAME);
        // The handler is called directly and no frame is run, so physics cannot turn the boom away
        // from the row's angle before it is read.
        level->parseInput(frame);
        EXPECT_NEAR(level->jointScrapCar1->motorSpeed(), c.expected, 1e-6);
    }
    level->BOOL_BUTT_UP = level->BOOL_BUTT_DOWN = false;
    level->BOOL_BUTT_LEFT = level->BOOL_BUTT_RIGHT = true;
    platform::Event frame(platform::Event::ENTER_FRAME);
    level->parseInput(frame);
    EXPECT_NEAR(level->jointScrapCar2->motorSpeed(), 0.2, 1e-6) << "with both held the second rule wins";
}

TEST_F(Level8Test, TheVerticalJoystickDrivesTheBoom) {
    auto joystick = level->craneJoyVer;
    const double x = joystick->x(), y = joystick->y();
    stage->queuePointerDown(3, x, y);
    // A frame passes between press and move, so the joystick has taken hold of the pointer before
    // the pointer travels.
    frames(1);
    stage->queuePointerMove(3, x, y + 40);
    frames(2);
    EXPECT_GT(joystick->knob->y(), 20);
    EXPECT_TRUE(level->BOOL_BUTT_DOWN);
    EXPECT_NEAR(level->jointScrapCar1->motorSpeed(), 0.2, 1e-6);
    EXPECT_TRUE(level->BOOL_MOVING);
    stage->queuePointerUp(3, x, y + 40);
    // Allows time for the release to reach the controls before the flag and the motor are read.
    frames(20);
    EXPECT_FALSE(level->BOOL_BUTT_DOWN);
    EXPECT_EQ(level->jointScrapCar1->motorSpeed(), 0);
}

TEST_F(Level8Test, TheSwitchedMagnetWeldsTheCarOnContactAndDropsItWhenSwitchedOff) {
    stage->queuePointerDown(4, level->buttonOnMagnet->x(), level->buttonOnMagnet->y());
    // Press and release are queued for the same frame and together make one tap, which must toggle
    // the magnet once.
    stage->queuePointerUp(4, level->buttonOnMagnet->x(), level->buttonOnMagnet->y());
    frames(1);
    ASSERT_TRUE(level->BOOL_MAGNET_ON);
    EXPECT_EQ(level->buttonOnMagnet->currentFrame(), 2);
    EXPECT_EQ(plays("controlPanClickSound"), 1);
    // The car lifted against the magnet's underside.
    b2Body* magnet = level->magnetMCBody->b2body().get();
    // Sets the hull 36 pixels below the magnet's origin. The magnet was switched on first, because
    // a contact made while it is off does not weld later, as the end of this test shows.
    put(*level->carBMW, magnet->GetPosition().x * 30, magnet->GetPosition().y * 30 + 36);
    frames(3);
    EXPECT_TRUE(level->BOOL_ROPE_JOINT);
    EXPECT_TRUE(level->jointR->b2joint()) << "the weld holds the car";
    EXPECT_GT(plays("magnetCarContactS"), 0);
    level->onMagnetToggleClick(*platform::make<platform::TouchEvent>(platform::TouchEvent::TOUCH_TAP));
    frames(1);
    EXPECT_FALSE(level->jointR->b2joint()) << "switched off, the car drops";
    EXPECT_FALSE(level->BOOL_MAGNET_ON || level->BOOL_ROPE_JOINT);
    level->onMagnetToggleClick(*platform::make<platform::TouchEvent>(platform::TouchEvent::TOUCH_TAP));
    frames(1);
    EXPECT_FALSE(level->BOOL_ROPE_JOINT) << "on again while still touching: no weld until a new contact";
}

TEST_F(Level8Test, TheCarInTheWaterWinsOneSecondLater) {
    dropCarInWater();
    frames(20);
    ASSERT_GT(plays("splashWaterLargeS"), 0);
    EXPECT_EQ(level->animationManMain->currentLabel(), "LookDown");
    EXPECT_FALSE(level->seeAreaImg->visible());
    // The splash came at frame 20 at the latest, so its one second ends by frame 44; 20 and 26
    // frames make 46.
    frames(26);
    EXPECT_EQ(results(), (std::vector<std::string>{"levelCompleteScreen", "level19Passed"}));
}

TEST_F(Level8Test, ASplashAfterTheShotWinsOnlyIfItFallsDueFirst) {
    struct Case {
        int framesAfterShot;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {48, {"levelCompleteScreen", "level19Passed"}},  // 2 s: due at 3 s, before the shot's 4 s
        {84, {"endGame"}},                                // 3.5 s: due at 4.5 s, after it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesAfterShot);
        state->physicsGame->clearLvl();
        log->entries.clear();
        level = load<Level8>(8);
        // Frame 75 lies well inside the look, so the hanging car set next draws the shot in the
        // very first frame.
        guardOn(75);
        level->BOOL_ROPE_JOINT = true;
        frames(1);
        ASSERT_TRUE(level->BOOL_SHOOT_ANIM);
        // The car must no longer count as hanging when it is dropped into the canal below.
        level->BOOL_ROPE_JOINT = false;
        // One frame has already run since the guard was set, so 48 becomes 1 + 47.
        frames(c.framesAfterShot - 1);
        dropCarInWater();
        // 150 frames are 6.25 s, longer than both deadlines. The exact comparison below therefore
        // also proves that the result due first keeps the other from being sent.
        frames(150);
        EXPECT_EQ(results(), c.expected);
    }
}

TEST_F(Level8Test, TheMagnetOnTheGuardKillsHimAndLosesThreeSecondsLaterWithTheText) {
    b2Body* torso = level->rigBodies[10]->b2body().get();  // bodyT
    const b2Vec2 at = torso->GetWorldCenter();
    put(*level->magnetMCBody, at.x * 30 - 20, at.y * 30);
    frames(2);
    ASSERT_TRUE(level->MAN_DEATH);
    // Two frames of contact must still give a single hit sound.
    EXPECT_EQ(plays("magnetBodyHitS"), 1);
    // The rig's bodies, hidden since the load, take the place of the guard's drawing once he is
    // dead.
    for (const auto& body : level->rigBodies) EXPECT_TRUE(body->visible());
    EXPECT_FALSE(level->animationManMain->visible());
    EXPECT_TRUE(level->sigaFallL8MC->isPlaying());
    // The car's win would fall due about a second after its splash, before the hit's three seconds
    // are over. Unlike the shot, the hit does not leave the race to the earlier deadline: endGame
    // must be the sole result.
    dropCarInWater();  // too late: a hit guard loses the mission
    frames(Level8::kHitDelay * 24 + 2);
    EXPECT_EQ(results(), std::vector<std::string>{"endGame"});
    EXPECT_TRUE(level->txtL13MC->visible());
}

TEST_F(Level8Test, TheGuardInTheWaterLosesOneSecondLater) {
    // This moves one body of the rig without any blow from the magnet, so the loss comes from the
    // water alone. At y 290 it starts in the canal, and the splash is expected within two frames.
    put(*level->rigBodies[11], 311, 290);  // bodyB into the canal
    frames(2);
    EXPECT_GT(plays("splashWaterLargeS"), 0);
    frames(26);
    EXPECT_EQ(results(), std::vector<std::string>{"endGame"});
}

TEST_F(Level8Test, ControlsMoveWithTheWideScreen) {
    const double magnet = level->buttonOnMagnet->x(), horizontal = level->craneJoyHor->x(),
                 vertical = level->craneJoyVer->x();
    // The offset is static and shared by all levels. It is set before loading, because the level
    // places its controls then, and put back to 0 straight after so that later tests do not
    // inherit it.
    game::Utilities::_buttOffsetX = 44;
    state->physicsGame->clearLvl();
    level = load<Level8>(8);
    game::Utilities::_buttOffsetX = 0;
    EXPECT_EQ(level->buttonOnMagnet->x(), magnet + 44);
    // The horizontal joystick moves left by the offset while the other two controls move right, so
    // they spread towards opposite edges.
    EXPECT_EQ(level->craneJoyHor->x(), horizontal - 44);
    EXPECT_EQ(level->craneJoyVer->x(), vertical + 44);
}

TEST_F(Level8Test, TheRecordedCraneRunWeldsTheCarCarriesItOutOfViewAndWins) {
    playInput("tests/levels/inputs/level8-crane-win.txt", 175);
    EXPECT_TRUE(level->BOOL_ROPE_JOINT) << "the car hangs on the magnet";
    EXPECT_FALSE(level->SEE_CAR) << "carried out of the guard's view before his next look (frame 252)";
    EXPECT_FALSE(level->BOOL_SHOOT_ANIM);
    // Goes on from frame 176, just after the 175 already played, so that no recorded input is
    // queued twice.
    playInput("tests/levels/inputs/level8-crane-win.txt", 245, 176);
    // The frames are exact, so a change to the physics, the controls or the one second wait that
    // shifts the run shows up here.
    EXPECT_EQ(commands(), (std::vector<std::string>{"showHUD@0", "levelCompleteScreen@217", "level19Passed@217"}));
}

TEST_F(Level8Test, UnderTheShellTheRecordedWinStoresStepNineteen) {
    // The fixture's own game leaves the stage first, so that the shell's game is the one that
    // plays the recording.
    state->physicsGame->clearLvl();
    stage->removeChild(state);
    auto shell = platform::createSymbolAs<game::Main>("Main");
    ASSERT_TRUE(shell);
    stage->addChild(shell);
    shell->startAtLevel(8);
    // The shell loads its own level, so the reference has to be taken from there.
    level = platform::as<Level8>(shell->gameSprite->physicsGame->levelArt);
    ASSERT_TRUE(level);
    frames(1);
    playInput("tests/levels/inputs/level8-crane-win.txt", 245);
    EXPECT_EQ(shell->gameSprite->_levelPassed, 19);
    platform::SharedObject::closeAll();  // a later run reads the store again
    EXPECT_EQ(platform::SharedObject::getLocal("savegame")->data().get("_levelPassed").toNumber(), 19);
    // Leaves the shell's level and puts the fixture's game back on the stage, as it stood before
    // the test.
    shell->gameSprite->inMenu();
    stage->removeChild(shell);
    stage->addChild(state);
}

TEST_F(Level8Test, TheRecordedRunSeenByTheGuardLosesFourSecondsAfterTheShot) {
    playInput("tests/levels/inputs/level8-seen.txt", 200);
    // The shot's 4 s are 96 frames, which puts the shot itself at about frame 68 of the run.
    EXPECT_EQ(commands(), (std::vector<std::string>{"showHUD@0", "endGame@164"}));
}

TEST_F(Level8Test, TheRecordedRunThatLowersTheBoomOntoTheGuardLosesWithTheText) {
    playInput("tests/levels/inputs/level8-hit.txt", 330);
    EXPECT_TRUE(level->MAN_DEATH);
    // Shot and hit both end in endGame, so this flag and the text below are what tell the two
    // losses apart.
    EXPECT_FALSE(level->BOOL_SHOOT_ANIM) << "he was struck before his second look";
    EXPECT_EQ(results(), std::vector<std::string>{"endGame"});
    EXPECT_TRUE(level->txtL13MC->visible());
}
