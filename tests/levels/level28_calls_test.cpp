// The hub's phone call with the daughter, the rating prompt and its gift, and the
// cross-promotion panel, through the loader; stores are read again by a new run.
#include <gtest/gtest.h>

#include <optional>

#include "levels/level28.h"
#include "main/cookie.h"
#include "platform/core/trace.h"
#include "shop_fixture.h"
#include "support/shown_text.h"
#include "support/trace_capture.h"

namespace levels::testing {
namespace {

// Shared by the hub tests: opens the level through the loader and drives it by clicks and frames.
// The tests act on `hub`, so `openHub` must run before the other helpers that use it.
class HubCallTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        trace.emplace();
    }
    void TearDown() override {
        trace.reset();
        // The hook installed by the gift test captures that test's locals by reference, so it must
        // not outlive the test, even one that ends early.
        platform::SharedObject::setBeforeReplaceHook(nullptr);
        ShopTest::TearDown();
    }
    // `INTRO1_FINISHED` is set before the load so that the level is built with it. One frame is
    // run, then the command log is emptied so that later checks see only what the test itself
    // causes.
    platform::Ref<Level28> openHub(std::int32_t step, bool afterTraining = false) {
        loader->INTRO1_FINISHED = afterTraining;
        hub = load<Level28>(28, step);
        frames(1);
        log->commands.clear();
        return hub;
    }
    // Each character becomes an index into the digit buttons, '5' giving 5, so the number may hold
    // decimal digits only; a dash would give -3 and wrap to a huge index.
    void dial(const std::string& number) {
        for (char digit : number) click(hub->cellphoneMC->digitButtons[static_cast<std::size_t>(digit - '0')]);
        click(hub->cellphoneMC->buttonCall);
    }
    void raisePhone() {
        click(hub->buttonForPhone);
        frames(30);
    }
    // Searches all that was traced since the last clear, so a test that loops must clear the trace
    // before each round.
    bool linkOpened(const std::string& address) const {
        return trace->contains(address);
    }
    // Needs an open prompt: answering drops `rateScreenMC`, so fetch the button anew for each
    // click.
    platform::Ref<platform::DisplayObject> promptButton(const char* name) { return hub->rateScreenMC->getChildByName(name); }
    static bool rated(const char* key) { return main::Cookie("rate").isKeyExist(key); }

    // Replaced by each `openHub`; anything fetched from it earlier belongs to the previous load.
    platform::Ref<Level28> hub;
    std::optional<test_support::TraceCapture> trace;
};

TEST_F(HubCallTest, TheDaughtersCallFromTheOpeningToItsEnd) {
    openHub(0, true);
    EXPECT_FALSE(hub->buttonArrow1->visible()) << "the room cannot be left during the call";
    EXPECT_TRUE(hub->hSpeechMC->visible());
    EXPECT_FALSE(hub->backButton->visible()) << "no skip the first time";
    // The speech waits at frame 327 for the phone; 330 frames reach it with a few to spare, so the
    // check proves that it stopped.
    frames(330);
    EXPECT_EQ(hub->hSpeechMC->currentFrame(), 327);
    EXPECT_TRUE(hub->buttonForPhone->visible());

    raisePhone();
    EXPECT_EQ(plays("phoneClickSound"), 1);
    EXPECT_TRUE(hub->cellphoneMC->visible());
    EXPECT_EQ(hub->buttonForPhone->currentFrame(), 2);
    dial("5550000000");
    frames(150);
    EXPECT_EQ(hub->hSpeechMC->currentFrame(), 327) << "a wrong number only resets the keypad";
    // The number is read from the level, so the test does not depend on its digits.
    dial(hub->phoneNumber);
    frames(73);
    EXPECT_GT(hub->hSpeechMC->currentFrame(), 327);
    frames(300);
    // Fatal on mismatch, because the next click only makes sense while the speech waits here.
    ASSERT_EQ(hub->hSpeechMC->currentFrame(), 602);
    click(hub->hSpeechMC->speech1MC);
    // From 602 to 1608 is 1006 frames, so 1100 leaves 94 spare and shows that the speech waits
    // again.
    frames(1100);
    ASSERT_EQ(hub->hSpeechMC->currentFrame(), 1608);
    click(hub->hSpeechMC->speech1MC);
    frames(440);
    EXPECT_EQ(hub->hSpeechMC->currentFrame(), 2036);
    EXPECT_TRUE(hub->buttonArrow1->visible());
    EXPECT_TRUE(hub->hSpeechMC->INTERROG_STEP_2);
    EXPECT_TRUE(hub->buttonForPhone->visible()) << "the phone is still up";
    click(hub->buttonForPhone);
    EXPECT_FALSE(hub->buttonForPhone->visible()) << "put away, the phone button goes";

    newRun();
    EXPECT_TRUE(main::Cookie("countForAch").isKeyExist("cutsceneDaughter"));
    openHub(0, true);
    EXPECT_TRUE(hub->backButton->visible()) << "heard once: the skip is offered";
}

// The note with her number is shown on the phone, not in the room: the line that sends the
// player to it says where it is.
TEST_F(HubCallTest, TheLineAboutTheNoteSaysItIsOnThePhone) {
    openHub(0, true);
    // Stops short of frame 327, while the line is still on screen and before the phone is raised.
    frames(260);
    EXPECT_FALSE(hub->cellphoneMC->visible());
    const std::string said = test_support::shownText(hub->hSpeechMC);
    EXPECT_NE(said.find("note"), std::string::npos) << said;
    EXPECT_NE(said.find("PHONE"), std::string::npos) << "nothing says the note is on the phone: " << said;
}

TEST_F(HubCallTest, SkippingWithThePhoneUpPutsItAwayAndStoresNothing) {
    // The stored key makes the level offer the skip button, which this test needs.
    main::Cookie("countForAch").put("cutsceneDaughter", std::int32_t(1));
    openHub(0, true);
    frames(330);
    raisePhone();
    click(hub->backButton);
    EXPECT_EQ(hub->cellphoneMCAnim->currentFrame(), Level28::kPhoneUp + 1);
    EXPECT_FALSE(hub->cellphoneMC->visible());
    EXPECT_FALSE(hub->buttonForPhone->visible());
    EXPECT_FALSE(hub->hSpeechMC->visible());
    EXPECT_TRUE(hub->buttonArrow1->visible());
    frames(60);
    EXPECT_FALSE(hub->buttonForPhone->visible()) << "a skipped call does not bring the phone back";
    // Removing the key the test planted means that a write made by the skipped call would show up
    // after the new run.
    main::Cookie("countForAch").remove("cutsceneDaughter");
    newRun();
    EXPECT_FALSE(main::Cookie("countForAch").isKeyExist("cutsceneDaughter"));
}

TEST_F(HubCallTest, RatingAnswersAndTheGiftParcel) {
    struct Row {
        const char* answer;
        std::int32_t moneyAfter;
        bool promptAgain, parcel;
    };
    const Row rows[] = {
        {"yesRateB", 900, false, true},
        {"noRateB", 400, false, false},
        {"laterRateB", 400, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        // Storage and the static money outlive a row, so each one starts again from no answer, an
        // empty save and 400.
        main::Cookie("rate").clear();
        platform::SharedObject::getLocal("savegame")->clear();
        game::GameLogic::_money = 400;
        trace->clear();
        openHub(7);
        ASSERT_TRUE(hub->rateScreenMC);
        EXPECT_EQ(hub->rateScreenMC->parentPointer(), hub.get());
        click(promptButton(row.answer));
        EXPECT_FALSE(hub->rateScreenMC);
        EXPECT_EQ(game::GameLogic::_money, row.moneyAfter);
        EXPECT_EQ(linkOpened("apps/marksman"), row.parcel);
        newRun();
        // Money is found in the save only after "yes", which adds 500 to the 400; the other
        // answers must not write it.
        EXPECT_EQ(saved("_money").isUndefined(), !row.parcel);
        openHub(7);
        EXPECT_EQ(static_cast<bool>(hub->rateScreenMC), row.promptAgain);
        click(hub->buttonArrow1);
        EXPECT_EQ(hub->rateParc->visible(), row.parcel);
        if (row.parcel) {
            // Counted before the click, so that the note shows as exactly one more child.
            const int children = hub->numChildren();
            click(hub->rateParc);
            EXPECT_FALSE(hub->rateParc->visible());
            EXPECT_EQ(hub->numChildren(), children + 1) << "the gift note";
            EXPECT_EQ(hub->moneyTxt->text(), "900$");
            EXPECT_EQ(game::GameLogic::_money, 900) << "the parcel gives no money itself";
            // An opened parcel must be remembered in storage, or it would appear again in each
            // run.
            newRun();
            openHub(7);
            click(hub->buttonArrow1);
            EXPECT_FALSE(hub->rateParc->visible());
        }
    }
}

TEST_F(HubCallTest, AnotherScreensRatingSuppressesThePromptAndShowsNoParcel) {
    // Any stored answer of this kind keeps the prompt away, but the parcel is tied to "yes", so
    // the two are checked apart.
    main::Cookie("rate").put("rateAppDLC", std::int32_t(1));
    openHub(12);
    EXPECT_FALSE(hub->rateScreenMC);
    click(hub->buttonArrow1);
    EXPECT_FALSE(hub->rateParc->visible());
}

TEST_F(HubCallTest, AStopDuringTheGiftNeitherLosesNorDoublesIt) {
    // The process dies at the n-th write and writes nothing after it.
    for (int killAt = 1; killAt <= 3; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        main::Cookie("rate").clear();
        platform::SharedObject::getLocal("savegame")->clear();
        newRun();
        game::GameLogic::_money = 400;
        openHub(19);
        int writes = 0;
        bool dead = false;
        platform::SharedObject::setBeforeReplaceHook([&] {
            // With `killAt` 2 the first write passes and the second throws; `dead` then makes
            // every later write throw too, as a stopped process would write nothing more.
            if (dead || ++writes == killAt) {
                dead = true;
                throw std::runtime_error("killed");
            }
        });
        // Nothing here catches, so an exception that left the click would fail the test.
        click(promptButton("yesRateB"));
        platform::SharedObject::setBeforeReplaceHook(nullptr);
        // The next run: money as saved; answering yes again wherever the prompt returns.
        newRun();
        // The static money still holds the dead run's value, so it is set from storage; no saved
        // money means that the gift was not stored and 400 stands.
        game::GameLogic::_money = saved("_money").isUndefined() ? 400 : saved("_money").toInt();
        openHub(19);
        if (hub->rateScreenMC) click(promptButton("yesRateB"));
        newRun();
        // Money saved without the answer would bring the prompt back and end at 1400; the answer
        // saved without the money would never reach 900. Both must be stored together or not at
        // all.
        EXPECT_EQ(saved("_money").toInt(), 900) << "the gift is paid exactly once";
        EXPECT_TRUE(rated("rateAppYes"));
    }
}

TEST_F(HubCallTest, CrossPromotionUntilTheLinkIsFollowed) {
    openHub(8);
    ASSERT_TRUE(hub->fullAppScreenPellow);
    // Holding a reference keeps the panel alive after the hub drops it, so its missing parent can
    // be checked below.
    auto first = hub->fullAppScreenPellow;
    hub->createPellowScopeScreen();
    EXPECT_EQ(hub->fullAppScreenPellow, first) << "one panel at a time";
    click(hub->fullAppScreenPellow->resumeButton);
    EXPECT_FALSE(hub->fullAppScreenPellow);
    EXPECT_FALSE(first->parentPointer());

    newRun();
    openHub(14);
    ASSERT_TRUE(hub->fullAppScreenPellow) << "closed without following: offered again";
    click(hub->fullAppScreenPellow->appButton);
    EXPECT_FALSE(hub->fullAppScreenPellow);
    EXPECT_TRUE(linkOpened("apps/pellow-scope"));

    newRun();
    // Following the link sets a flag in the stored options, read back here after a new run; merely
    // closing the panel left the offer open.
    EXPECT_TRUE(platform::SharedObject::getLocal("options")->data().get("pellowScope").toBoolean());
    openHub(18);
    EXPECT_FALSE(hub->fullAppScreenPellow);
    openHub(9);
    EXPECT_FALSE(hub->fullAppScreenPellow);
}

}  // namespace
}  // namespace levels::testing
