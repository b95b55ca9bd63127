// Level 20: the room's chain to the rifle, the checkpoint, and the shots' outcomes at the frames
// of man 1's animation that decide them (24 frames a second).
#include <box2d/b2_body.h>

#include <functional>

#include "level20_fixture.h"
#include "main/cookie.h"
#include "platform/services/capabilities.h"

namespace levels::testing {
namespace {

TEST_F(Level20Test, TheChainLeadsToTheRifleInEitherOrder) {
    for (bool lightFirst : {true, false}) {
        SCOPED_TRACE(lightFirst ? "light first" : "curtain first");
        SetUp();
        auto level = load20();
        ASSERT_TRUE(level);
        EXPECT_TRUE(level->mission().hudShown());
        EXPECT_TRUE(level->arrowAnim->visible());
        EXPECT_FALSE(level->buttonForPhone2->visible());
        EXPECT_FALSE(level->scope->visible());
        EXPECT_EQ(level->paperPhoneMC->currentFrame(), 3);
        prepareRoom(*level, lightFirst);
        EXPECT_TRUE(level->roomDarkMC->visible());
        EXPECT_FALSE(level->arrow2Anim->visible()) << "the curtain is open";
        EXPECT_TRUE(level->CELLPHONE_DONT_WORK);
        EXPECT_TRUE(level->buttonForPhone->visible()) << "the dialogue's first section has ended";
        takeHomephone(*level);
        EXPECT_FALSE(level->buttonForPhone2->visible()) << "the mobile phone went for good";
        EXPECT_TRUE(level->phoneMC->visible());
        dialHome(*level, level->phoneNumber);
        EXPECT_TRUE(loader().CHECKPOINT_LEV_20);
        frames(1);
        click(&Level20::handlePhone, *level);
        EXPECT_TRUE(level->buttonForAim->visible());
        EXPECT_FALSE(level->buttonForPhone->visible());
        EXPECT_FALSE(level->phoneMC) << "the dial left the level";
        EXPECT_FALSE(level->cellphoneMC->parentPointer());
        EXPECT_FALSE(level->arrowAnim);
        frames(2);  // the room's steps skip the removed clips
        click(&Level20::handleAim, *level);
        EXPECT_TRUE(level->scope->visible());
        EXPECT_TRUE(level->buttonForKill->visible());
        EXPECT_FALSE(level->buttonForAim->visible());
        frames(143);
        EXPECT_EQ(level->animationManMain->currentFrame(), 1) << "6 s in the dark";
        EXPECT_TRUE(level->hRoomDarkMC->visible());
        frames(2);
        EXPECT_GT(level->animationManMain->currentFrame(), 1);
        EXPECT_FALSE(level->hRoomDarkMC->visible());
        EXPECT_TRUE(log->commands.empty());
        TearDown();
    }
}

TEST_F(Level20Test, TheCurtainsBeforeTheLightShowNoPhoneUntilTheSwitch) {
    auto level = load20();
    level->_curtain->isOpen();
    frames(3);
    EXPECT_TRUE(level->_curtain->CURTAINS_OPEN);
    EXPECT_FALSE(level->buttonForPhone2->visible());
    click(&Level20::onSwitchToggleClick, *level);
    EXPECT_TRUE(level->arrow2Anim->visible()) << "shown by the switch";
    frames(1);
    EXPECT_TRUE(level->buttonForPhone2->visible());
    EXPECT_FALSE(level->arrow2Anim->visible()) << "hidden again in the next frame";
    EXPECT_EQ(sounds->plays("switchOffS").size(), 1u);
    click(&Level20::onSwitchToggleClick, *level);
    frames(1);
    EXPECT_EQ(sounds->plays("switchOffS").size(), 1u) << "the light stays off, silently";
}

// Taps while a phone slides are ignored; a wrong number on the home phone only answers "quest2",
// 3 s later, and leaves the phone up.
TEST_F(Level20Test, PhonesSlideAndAWrongNumberIsAnswered) {
    auto level = load20();
    prepareRoom(*level, true);
    click(&Level20::handlePhone2, *level);  // the mobile phone goes down
    EXPECT_EQ(level->cellphoneMCAnim->currentFrame(), 29);
    EXPECT_FALSE(level->buttonForPhone2->visible()) << "after its call its button goes";
    frames(10);
    click(&Level20::handlePhone2, *level);
    EXPECT_FALSE(level->CELLPHONE) << "a tap during the slide does nothing";
    frames(20);
    EXPECT_TRUE(level->CELLPHONE_OUT);
    click(&Level20::handlePhone, *level);
    EXPECT_TRUE(level->PHONE) << "slid out before: the home phone comes at once";
    frames(5);
    click(&Level20::handlePhone, *level);
    EXPECT_TRUE(level->PHONE) << "a tap while it slides in does nothing";
    frames(20);
    EXPECT_TRUE(level->phoneMC->visible());
    EXPECT_EQ(level->buttonForPhone->currentFrame(), 2);
    dialHome(*level, "0000000000");
    frames(71);
    EXPECT_NE(level->hSpeechMC->currentLabel(), "quest2");
    frames(1);
    EXPECT_EQ(level->hSpeechMC->currentLabel(), "quest2");
    EXPECT_FALSE(loader().CHECKPOINT_LEV_20);
    EXPECT_TRUE(level->PHONE);
    click(&Level20::handlePhone, *level);
    EXPECT_TRUE(level->buttonForPhone->visible()) << "no aim without the right call";
    EXPECT_FALSE(level->buttonForAim->visible());
}

// After the home call every load of the level starts at the home phone, the dial filled in: one
// tap on Call reaches the call again.
TEST_F(Level20Test, TheCheckpointRestartsAtTheHomePhone) {
    auto level = load20();
    prepareRoom(*level, true);
    takeHomephone(*level);
    dialHome(*level, level->phoneNumber);
    click(&Level20::handleShoot2, *level);  // a failure, then the shell's restart
    frames(80);
    ASSERT_EQ(count("endGame"), 1u);
    loader().loadLevel(20, false, false);
    auto again = platform::as<Level20>(loader().levelArt);
    ASSERT_TRUE(again);
    ASSERT_NE(again, level);
    EXPECT_TRUE(again->LIGHT_OFF);
    EXPECT_TRUE(again->roomDarkMC->visible());
    EXPECT_FALSE(again->arrowAnim->visible());
    EXPECT_TRUE(again->buttonForPhone->visible());
    EXPECT_FALSE(again->CALL_HOMEPHONE);
    EXPECT_EQ(again->phoneMC->phoneNumber->text(), again->phoneNumber);
    EXPECT_TRUE(again->hSpeechMC->visible());
    frames(2);
    EXPECT_TRUE(again->_curtain->CURTAINS_OPEN);
    EXPECT_FALSE(again->buttonForPhone2->visible()) << "the mobile phone is not offered again";
    click(&Level20::handlePhone, *again);
    frames(23);
    ASSERT_TRUE(again->phoneMC->visible());
    platform::MouseEvent e(platform::MouseEvent::CLICK);
    again->phoneMC->handleButtonCall(e);
    EXPECT_TRUE(again->CALL_HOMEPHONE);
    EXPECT_EQ(again->hSpeechMC->currentLabel(), "quest1");
}

// A hit on man 1 as his animation stands at frame f when the hit is handled (0.5 s after the
// shot): from 13 the glass breaks and the ragdoll falls; between 73 and 163 his phone drops. No
// result follows the completion.
TEST_F(Level20Test, AHitOnManOneIsReadAtItsFrame) {
    struct Row {
        int frame;
        bool ragdoll;
        bool phoneDrops;
    };
    const Row rows[] = {{12, false, false}, {13, true, false}, {72, true, false}, {73, true, true},
                        {163, true, true},  {164, true, false}, {190, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.frame);
        SetUp();
        auto level = load20();
        raiseRifle(*level);
        frames(150);
        // Held at the frame so that the hit reads it; a shot at 190 is read at 198, where he has
        // left: the timeout then no longer watches.
        if (row.frame == 190) level->animationManMain->gotoAndPlay(row.frame);
        else level->animationManMain->gotoAndStop(row.frame);
        log->frame = 0;
        shootAt(*level, headOf(level->headAreaMC));
        frames(12);
        EXPECT_TRUE(level->KILL_1);
        EXPECT_EQ(level->brokWind3MC->visible(), row.ragdoll);
        EXPECT_EQ(level->headB->visible(), row.ragdoll);
        EXPECT_EQ(level->animationManMain->visible(), !row.ragdoll);
        EXPECT_EQ(level->phoneFallLev20MC->visible(), row.phoneDrops);
        frames(24 * 8);
        EXPECT_EQ(log->commands, (std::vector<std::string>{"levelCompleteScreen", "level16Passed"}));
        EXPECT_EQ(frameOf("levelCompleteScreen"), 84) << "3.5 s after the shot";
        EXPECT_EQ(savedStep(), 16);
        TearDown();
    }
}

// Men 2 and 3 are bystanders: the hit counts an innocent and fails the mission 3.5 s later.
TEST_F(Level20Test, AHitOnAWindowManFails) {
    for (int man : {2, 3}) {
        SCOPED_TRACE(man);
        SetUp();
        auto level = load20();
        raiseRifle(*level);
        frames(10);
        const auto& area = man == 2 ? level->headAreaMC2 : level->headAreaMC3;
        log->frame = 0;
        shootAt(*level, headOf(area));
        EXPECT_EQ(sounds->plays("shootSound").size(), 1u);
        frames(11);
        EXPECT_TRUE(sounds->plays("shootWindowS").empty()) << "the outcome comes 0.5 s after the shot";
        frames(1);
        EXPECT_EQ(sounds->plays("shootWindowS").size(), 1u);
        EXPECT_TRUE(man == 2 ? level->KILL_2 : level->KILL_3);
        EXPECT_TRUE((man == 2 ? level->brokWind2MC : level->brokWind1MC)->visible());
        EXPECT_FALSE((man == 2 ? level->animationManMain2 : level->animationManMain3)->visible());
        EXPECT_TRUE((man == 2 ? level->headBM2 : level->headBM3)->visible());
        EXPECT_EQ(main::ach::find("killCitiz")->cntCur, 1);
        frames(24 * 4);
        EXPECT_EQ(log->commands, (std::vector<std::string>{"endGame"}));
        EXPECT_EQ(frameOf("endGame"), 84);
        TearDown();
    }
}

// A miss read while man 1 talks (61 < f < 170) makes him run and fails once; outside that window
// it changes nothing and the player may shoot again.
TEST_F(Level20Test, AMissWhileHeTalksMakesHimRun) {
    struct Row {
        int frame;
        bool runs;
    };
    for (const Row& row : {Row{61, false}, Row{62, true}, Row{169, true}, Row{170, false}}) {
        SCOPED_TRACE(row.frame);
        SetUp();
        auto level = load20();
        raiseRifle(*level);
        frames(150);
        level->animationManMain->gotoAndStop(row.frame);
        log->frame = 0;
        shootAt(*level, platform::Point(60, 60));
        frames(12);
        EXPECT_EQ(level->RUN, row.runs);
        EXPECT_EQ(level->phoneFallLev20MC->visible(), row.runs);
        if (row.runs) {
            EXPECT_EQ(level->animationManMain->currentFrame(), 179);
            frames(24 * 10);
            EXPECT_EQ(level->animationManMain->currentFrame(), 198);
            EXPECT_EQ(log->commands, (std::vector<std::string>{"endGame"})) << "once";
            EXPECT_EQ(frameOf("endGame"), 84);
        } else {
            EXPECT_EQ(level->animationManMain->currentFrame(), row.frame);
            reload(*level);
            EXPECT_EQ(level->ammIcMC->currentFrame(), 1);
            EXPECT_TRUE(log->commands.empty());
        }
        TearDown();
    }
}

TEST_F(Level20Test, ManOneLeavingFailsOnce) {
    auto level = load20();
    raiseRifle(*level);
    frames(144);
    for (int i = 0; i < 400 && level->animationManMain->currentFrame() < 198; ++i) frames(1);
    ASSERT_EQ(level->animationManMain->currentFrame(), 198);
    // Scheduled from the frame that shows 198, before the tween engine's own tick of that frame:
    // 3 s count from the engine's last tick, one frame earlier.
    log->frame = 0;
    frames(70);
    EXPECT_EQ(count("endGame"), 0u);
    frames(1);
    EXPECT_EQ(frameOf("endGame"), 71);
    frames(24 * 6);
    EXPECT_EQ(count("endGame"), 1u);
}

// The first result wins, and the timeout watches only while no shot has been resolved.
TEST_F(Level20Test, TheFirstResultWins) {
    struct Row {
        const char* reason;
        std::function<void(Level20&)> play;
        std::vector<std::string> commands;
    };
    const Row rows[] = {
        {"a hit before he is in view completes; his walk reaching 198 adds no failure",
         [this](Level20& level) {
             shootAt(level, headOf(level.headAreaMC));
             frames(24 * 20);
         },
         {"levelCompleteScreen", "level16Passed"}},
        {"a hit in the 3 s after he has left completes",
         [this](Level20& level) {
             level.animationManMain->gotoAndPlay(197);
             frames(2);
             shootAt(level, headOf(level.headAreaMC));
             frames(24 * 8);
         },
         {"levelCompleteScreen", "level16Passed"}},
        {"the direct buttons: the first one decides",
         [this](Level20& level) {
             click(&Level20::handleShoot2, level);
             click(&Level20::handleShoot1, level);
             click(&Level20::handleShoot3, level);
             frames(24 * 20);
         },
         {"endGame"}},
        {"a second hit schedules nothing",
         [this](Level20& level) {
             frames(150);
             level.animationManMain->gotoAndStop(100);
             shootAt(level, headOf(level.headAreaMC));
             reload(level);
             shootAt(level, headOf(level.headAreaMC2));
             frames(24 * 8);
         },
         {"levelCompleteScreen", "level16Passed"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        SetUp();
        auto level = load20();
        raiseRifle(*level);
        row.play(*level);
        EXPECT_EQ(log->commands, row.commands);
        TearDown();
    }
}

// The sniper count of this level is made once per device, and only with the first recoil part.
TEST_F(Level20Test, TheSniperCountNeedsTheFirstRecoilPart) {
    for (bool recoil : {false, true}) {
        SCOPED_TRACE(recoil);
        SetUp();
        auto level = load20();
        loader().RECOIL_ONE_EQUIP = recoil;
        click(&Level20::handleShoot1, *level);
        click(&Level20::handleShoot1, *level);
        EXPECT_EQ(main::Cookie("countForAch").isKeyExist("lev20"), recoil);
        EXPECT_EQ(main::ach::find("sniper")->cntCur, recoil ? 1 : 0);
        TearDown();
    }
}

// The read-out opens on a head in view and never for a head behind the closed curtain, where a
// shot still hits.
TEST_F(Level20Test, TheReadOutNeedsTheHeadInViewButTheShotDoesNot) {
    auto level = load20();
    level->scope->setVisible(true);
    frames(1);
    const platform::Point head2 = level->headBM2->localToGlobal(platform::Point());
    ASSERT_TRUE(level->curtainCovers(head2)) << "the closed curtain covers the heads";
    aimAt(*level->scope, *level->aimAnimMC, head2);
    frames(3);
    EXPECT_FALSE(level->readOut->visible());
    level->_curtain->isOpen();
    frames(40);
    ASSERT_FALSE(level->curtainCovers(head2));
    aimAt(*level->scope, *level->aimAnimMC, head2);
    frames(2);
    EXPECT_TRUE(level->readOut->visible());
    EXPECT_TRUE(level->aimed(2));
    EXPECT_DOUBLE_EQ(level->readOut->x(), level->headBM2->x() + level->animationMan2MC->x());
    const platform::Point head1 = level->headB->localToGlobal(platform::Point());
    aimAt(*level->scope, *level->aimAnimMC, head1);
    frames(30);
    EXPECT_FALSE(level->aimed(1)) << "man 1 at frame 1 is not in view";
}

// On the 1136 screen the controls at the screen's edges move 44 points outwards.
TEST_F(Level20Test, TheTallScreenMovesTheEdgeControls) {
    const auto xs = [](Level20& level) {
        return std::vector<double>{level.buttonForKill->x(), level.buttonForReload->x(), level.ammIcMC->x(),
                                   level.windIcMC->x(),      level.buttonForPhone2->x(), level.buttonForAim->x(),
                                   level.arrow3Anim->x(),     level.buttonForPhone->x()};
    };
    auto level = load20();
    const std::vector<double> narrow = xs(*level);
    TearDown();
    SetUp();
    ASSERT_TRUE(platform::Capabilities::selectDevice("iphone5"));
    auto tall = load20();
    const std::vector<double> wide = xs(*tall);
    platform::Capabilities::selectDevice("iphone");
    const std::vector<double> shift{-44, -44, -44, -44, 44, 44, 44, 0};
    for (std::size_t i = 0; i < shift.size(); ++i) EXPECT_EQ(wide[i] - narrow[i], shift[i]) << i;
    EXPECT_TRUE(tall->IPHONE5_MODE);
}

// Every rig stands still, asleep, until its head is pushed; then every body of it moves.
TEST_F(Level20Test, RigsStayStillUntilWoken) {
    auto level = load20();
    frames(48);
    for (const auto* bodies : {&level->man1Bodies, &level->man2Bodies, &level->man3Bodies}) {
        for (const auto& body : *bodies) {
            SCOPED_TRACE(body->name());
            EXPECT_FALSE(body->b2body()->IsAwake());
            EXPECT_TRUE(body->b2body()->IsEnabled());
        }
    }
    std::vector<b2Vec2> before;
    for (const auto& body : level->man1Bodies) before.push_back(body->b2body()->GetPosition());
    click(&Level20::handleShoot1, *level);
    level->animationManMain->gotoAndStop(100);  // in view: the ragdoll falls
    click(&Level20::handleShoot1, *level);
    frames(2);
    for (const auto& body : level->man1Bodies) EXPECT_TRUE(body->b2body()->IsAwake()) << body->name();
    frames(24);
    std::size_t moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        moved += (level->man1Bodies[i]->b2body()->GetPosition() - before[i]).Length() > 0.01f;
    EXPECT_EQ(moved, before.size());
    for (const auto& body : level->man2Bodies) EXPECT_FALSE(body->b2body()->IsAwake()) << "man 2 sleeps on";
}

}  // namespace
}  // namespace levels::testing
