// The home hub's phone call with the daughter, the rating prompt with its gift, and the
// cross-promotion panel.
#include "levels/level28.h"

#include "game/game_logic.h"
#include "main/sounds.h"
#include "platform/core/trace.h"
#include "platform/display/symbol.h"

namespace levels {

using platform::MouseEvent;
using platform::MovieClip;

namespace {

constexpr std::int32_t kDaughterStep = 0;
// No step is in both this list and the promotion list, so one call of offerRatingAndPromotion
// opens at most one of the two screens. Keep the lists disjoint when adding steps.
constexpr std::int32_t kRatingSteps[] = {7, 12, 19};
constexpr std::int32_t kPromotionSteps[] = {8, 14, 18};
// Written with the gift's money in one save: a later visit that finds it without "rateAppYes"
// finishes the answer instead of paying again.
constexpr const char* kGiftMarker = "_rateGift";

// The array length N is deduced from the argument, so a step list can grow or shrink without a
// count to update.
template <std::size_t N>
bool stepIn(std::int32_t step, const std::int32_t (&steps)[N]) {
    for (std::int32_t s : steps) {
        if (s == step) return true;
    }
    return false;
}

}  // namespace

// --- the daughter's call -------------------------------------------------------------------

void Level28::intro1Finished() {
    // With arrow 1 hidden the player stays in this view until endTalking or handleCloseButton
    // brings it back.
    buttonArrow1->setVisible(false);
    hSpeechMC->play();
    hSpeechMC->setVisible(true);
    // The skip button shows only once an earlier call has been heard to its end: endTalking writes
    // this key, while skipping leaves it unwritten.
    if (myCookie->isKeyExist("cutsceneDaughter")) backButton->setVisible(true);
}

// INTERROG_STEP_2 is raised by endTalking or handleCloseButton. Lowering the phone before that
// leaves the button up, so the player can raise it again and go on with the call.
void Level28::handlePhone(MouseEvent&) {
    // Put away after the call, the phone is done with: its button goes.
    if (phone.tap() == panels::CarriedPhone::Tap::PutAway && hSpeechMC->INTERROG_STEP_2) buttonForPhone->setVisible(false);
}

void Level28::callPhone() {
    platform::trace("daughter");
    hSpeechMC->gotoAndPlay("quest0");
}

void Level28::endTalking() {
    buttonArrow1->setVisible(true);
    cellphoneMC->hideSpeech2();
    // This flag lets handlePhone retire the phone button at the next put-away.
    hSpeechMC->INTERROG_STEP_2 = true;
    myCookie->put("cutsceneDaughter", std::int32_t(1));
    backButton->setVisible(false);
    // A phone still raised keeps its button, since the player needs it to put the phone away;
    // handlePhone then hides it. A phone already lowered has no further use for it.
    if (!PHONE) buttonForPhone->setVisible(false);
}

void Level28::handleCloseButton(MouseEvent&) {
    main::sounds::PlaySnd("click2");
    // Keeps parseInput from showing the phone button if INTERROG_STEP_1 is still set when the call
    // is skipped.
    SKIP_DAUGHTER = true;
    backButton->setVisible(false);
    buttonArrow1->setVisible(true);
    cellphoneMC->hideSpeech2();
    hSpeechMC->INTERROG_STEP_2 = true;
    hSpeechMC->stop();
    hSpeechMC->setVisible(false);
    // Here the phone goes down without a tap, so unlike in endTalking the button can be hidden
    // whatever the phone's state.
    if (PHONE) phone.putAway();
    buttonForPhone->setVisible(false);
}

void Level28::parseInput(platform::Event&) {
    if (_levelPassed == kDaughterStep && hSpeechMC->INTERROG_STEP_1 && !SKIP_DAUGHTER) {
        buttonForPhone->setVisible(true);
        // The request is used up once. Left set, it would show the button again on every run and
        // undo the hiding done after the call.
        hSpeechMC->INTERROG_STEP_1 = false;
    }
    // Runs at every campaign step, outside the daughter condition, because the phone's movement
    // has to advance in any case.
    phone.step();
}

// --- rating and cross-promotion -------------------------------------------------------------

void Level28::offerRatingAndPromotion() {
    // A gift saved by a visit that stopped before it could note the answer: note it now.
    if (shared->data().get(kGiftMarker).toBoolean() && !myCookieRate->isKeyExist("rateAppYes")) {
        myCookieRate->put("rateAppYes", std::int32_t(1));
    }
    if (stepIn(_levelPassed, kRatingSteps)) {
        bool answered = false;
        // Any one of the four keys counts as an answer. "Later" writes none of them, so a prompt
        // put off at step 7 is offered again on another entry at step 7, or at 12 or 19.
        for (const char* key : {"rateAppYes", "rateAppNo", "rateApp", "rateAppDLC"}) answered = answered || myCookieRate->isKeyExist(key);
        if (!answered) openRatePrompt();
    }
    // "pellowScope" is stored only when the player follows the link, so a panel that was merely
    // closed comes back on a later entry at a listed step.
    if (stepIn(_levelPassed, kPromotionSteps) && sharedOptions->data().get("pellowScope").isUndefined()) {
        createPellowScopeScreen();
    }
}

void Level28::openRatePrompt() {
    rateScreenMC = platform::createSymbolAs<platform::Sprite>("rateScreen");
    addChild(rateScreenMC);
    rateScreenMC->getChildByName("laterRateB")->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level28::handleLaterRate));
    rateScreenMC->getChildByName("noRateB")->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level28::handleNoRate));
    rateScreenMC->getChildByName("yesRateB")->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level28::handleYesRate));
}

void Level28::closeRatePrompt() {
    // Makes a second call harmless, as the reference is cleared at the end.
    if (!rateScreenMC) return;
    rateScreenMC->getChildByName("laterRateB")->removeEventListener(MouseEvent::CLICK, platform::listener(this, &Level28::handleLaterRate));
    rateScreenMC->getChildByName("noRateB")->removeEventListener(MouseEvent::CLICK, platform::listener(this, &Level28::handleNoRate));
    rateScreenMC->getChildByName("yesRateB")->removeEventListener(MouseEvent::CLICK, platform::listener(this, &Level28::handleYesRate));
    // The prompt is taken off only while it is still this level's child, since it may have been
    // detached by then.
    if (rateScreenMC->parentPointer() == this) removeChild(rateScreenMC);
    rateScreenMC = nullptr;
}

void Level28::handleYesRate(MouseEvent&) {
    main::sounds::PlaySnd("click2");
    myCookieRate.emplace("rate");
    // The money and the marker go in one save before the answer is noted, so a stop between
    // the two stores can neither lose the gift nor pay it twice.
    game::GameLogic::addMoney(kGift);
    // Read after addMoney, so that the stored sum already includes the gift.
    shared->data().set("_money", game::GameLogic::_money);
    shared->data().set(kGiftMarker, true);
    shared->flush();
    myCookieRate->put("rateAppYes", std::int32_t(1));
    platform::navigateToURL(goAppstore);
    closeRatePrompt();
}

void Level28::handleNoRate(MouseEvent&) {
    main::sounds::PlaySnd("click2");
    myCookieRate.emplace("rate");
    myCookieRate->put("rateAppNo", std::int32_t(1));
    closeRatePrompt();
}

// Stores nothing, which is what leaves the question open for offerRatingAndPromotion.
void Level28::handleLaterRate(MouseEvent&) {
    main::sounds::PlaySnd("click2");
    closeRatePrompt();
}

void Level28::handleRateParc(MouseEvent&) {
    myCookieRate.emplace("rate");
    // This key is separate from the four that offerRatingAndPromotion checks, so opening the
    // parcel does not count as answering the prompt.
    myCookieRate->put("parcelRateApp", std::int32_t(1));
    rateParc->setVisible(false);
    addChild(platform::createSymbol("paperRateGiftMC"));
    updateMoneyTxt();
}

void Level28::createPellowScopeScreen() {
    // A second panel would overwrite the only reference to the first, which could then no longer
    // be closed.
    if (fullAppScreenPellow) return;
    fullAppScreenPellow = platform::createSymbolAs<fullAppPellow>("fullAppPellow");
    addChild(fullAppScreenPellow);
    fullAppScreenPellow->resumeButton->addEventListener(MouseEvent::CLICK,
                                                        platform::listener(this, &Level28::handleCloseFullAppPellow));
    fullAppScreenPellow->appButton->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level28::handleGoAppstorePellow));
}

void Level28::handleGoAppstorePellow(MouseEvent&) {
    main::sounds::PlaySnd("click1");
    // Noted and flushed before the link is opened, so the choice is kept even if the game does not
    // return from the browser or store.
    sharedOptions->data().set("pellowScope", true);
    sharedOptions->flush();
    platform::navigateToURL(goAppsQuorvel);
    closePellowScreen();
}

void Level28::handleCloseFullAppPellow(MouseEvent&) {
    main::sounds::PlaySnd("click1");
    closePellowScreen();
}

// Undoes createPellowScopeScreen: both listeners go, then the panel, then the reference, whose
// null value allows a new panel to be created.
void Level28::closePellowScreen() {
    if (!fullAppScreenPellow) return;
    fullAppScreenPellow->resumeButton->removeEventListener(MouseEvent::CLICK,
                                                           platform::listener(this, &Level28::handleCloseFullAppPellow));
    fullAppScreenPellow->appButton->removeEventListener(MouseEvent::CLICK, platform::listener(this, &Level28::handleGoAppstorePellow));
    if (fullAppScreenPellow->parentPointer() == this) removeChild(fullAppScreenPellow);
    fullAppScreenPellow = nullptr;
}

}  // namespace levels
