/*
 * Runs the casino's betting screen: init() builds the view, attaches the handlers and loads the
 * last bets, and from then on clicks drive everything. Arrow clicks change a bet and refresh its
 * read-out. Panel clicks must first get a yes from the shared MenuPanels before anything sounds or
 * slides. A start click checks the stake against GameState's money, and in game 1 also the coin
 * choice, before it sends the commands that start the level and close this screen. Either start
 * goes to handleShortage() when the money is too low.
 */
#include "screens/casino_select_screen.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "main/ach.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"
#include "screens/bet_support.h"
#include "screens/game_state.h"
#include "screens/screen_support.h"

namespace screens {

using events::GameEvent;

namespace {
// Registered during static initialisation, under the same name that className() returns.
const platform::RegisterClass<CasinoSelectScreen> registerCasinoScreen("CasinoSelectScreen");
// addView() looks its parts up by these names, so a part renamed in the art or there must be
// renamed here as well.
const content::RegisterRequirement artNeeds(
    {.symbol = "CasinoSelectScreenArt",
     .instances = {"casinoScr1", "casinoScr2", "casinoScr3", "moneyVal", "moneyValOld", "moneyWarning"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "screens::CasinoSelectScreen"});
const content::RegisterRequirement choiceNeeds({.symbol = "casinoChoicePanel",
                                                .instances = {"casinoSelect1", "casinoSelect2", "backButton"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "screens::CasinoSelectScreen"});
// This stake panel has the two coin buttons; the panel of game 2 below has none, and so needs no
// choice before its start.
const content::RegisterRequirement game1Needs({.symbol = "casinoBetPanel1",
                                               .instances = {"upButton", "downButton", "backButton", "startButton",
                                                             "betTxt", "coin1Bet", "coin2Bet"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "screens::CasinoSelectScreen"});
const content::RegisterRequirement game2Needs({.symbol = "casinoBetPanel2",
                                               .instances = {"upButton", "downButton", "backButton", "startButton",
                                                             "betTxt"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "screens::CasinoSelectScreen"});
// Both labels are needed: toggleChoice() stops a coin button at "_selected" when it is chosen and
// at "_up" when it is cleared.
const content::RegisterRequirement coinButtonNeeds({.symbol = "Tamsel2CS6_fla::coinBetButton_1163",
                                                    .instances = {},
                                                    .labels = {"_up", "_selected"},
                                                    .minimumFrames = 2,
                                                    .declaredBy = "screens::CasinoSelectScreen"});
}  // namespace

// Builds nothing itself: the view and its parts are filled in by addView(), which runs from
// init().
CasinoSelectScreen::CasinoSelectScreen() { initWhenOnStage(this); }

// The order matters: addView() finds the parts that the handlers are attached to and the read-outs
// write to, and the bets must be loaded before they are shown. Without a stored bet the value is
// 10, the lowest, so the down arrow starts dimmed.
void CasinoSelectScreen::init() {
    stopWaitingForStage(this);
    addView();
    addButtonActions();
    shared = platform::SharedObject::getLocal("savegame");
    betCasinoOne = storedBet(shared->data().get("_lastBet1Cas"), kCasinoBets);
    betCasinoTwo = storedBet(shared->data().get("_lastBet2Cas"), kCasinoBets);
    updateBetCasino1Txt();
    updateBetCasino2Txt();
}

void CasinoSelectScreen::addView() {
    view = platform::createSymbolAs<platform::Sprite>("CasinoSelectScreenArt");
    weaponWarningMC = part<platform::MovieClip>(*view, "moneyWarning");
    // The frames of this clip are the different warnings, so it must not play through them;
    // gotoAndStop() picks one when it is needed.
    weaponWarningMC->stop();
    // The numbers are shifted by one: casinoScreen1 is the choice of game, casinoScreen2 the stake
    // panel of game 1 (betCasinoOne) and casinoScreen3 that of game 2 (betCasinoTwo).
    casinoScreen1 = part<platform::Sprite>(*view, "casinoScr1");
    casinoScreen2 = part<platform::Sprite>(*view, "casinoScr2");
    casinoScreen3 = part<platform::Sprite>(*view, "casinoScr3");
    casinoSelectOne = part<platform::Sprite>(*casinoScreen1, "casinoSelect1");
    casinoSelectTwo = part<platform::Sprite>(*casinoScreen1, "casinoSelect2");
    casinoScreen1Back = part<platform::Sprite>(*casinoScreen1, "backButton");
    casinoScreen2UpAr = part<platform::SimpleButton>(*casinoScreen2, "upButton");
    casinoScreen2DownAr = part<platform::SimpleButton>(*casinoScreen2, "downButton");
    casinoScreen2Back = part<platform::Sprite>(*casinoScreen2, "backButton");
    casinoScreen2Start = part<platform::Sprite>(*casinoScreen2, "startButton");
    betScreen2Amount = part<platform::TextField>(*casinoScreen2, "betTxt");
    casinoScreen3UpAr = part<platform::SimpleButton>(*casinoScreen3, "upButton");
    casinoScreen3DownAr = part<platform::SimpleButton>(*casinoScreen3, "downButton");
    casinoScreen3Back = part<platform::Sprite>(*casinoScreen3, "backButton");
    casinoScreen3Start = part<platform::Sprite>(*casinoScreen3, "startButton");
    betScreen3Amount = part<platform::TextField>(*casinoScreen3, "betTxt");
    moneyAmount = part<platform::TextField>(*view, "moneyVal");
    updateMoneyTxt();
    carOneBet = part<platform::MovieClip>(*casinoScreen2, "coin1Bet");
    carTwoBet = part<platform::MovieClip>(*casinoScreen2, "coin2Bet");
    // The first coin starts chosen, so game 1 can be started without touching the coins. Frame and
    // flag are set together because the start checks the flag while the player sees the frame.
    carOneBet->gotoAndStop("_selected");
    CAR1_SEL = true;
    addChild(view);
}

void CasinoSelectScreen::addButtonActions() {
    onClick(casinoScreen1Back, this, &CasinoSelectScreen::handleClose);
    onClick(casinoSelectOne, this, &CasinoSelectScreen::onCasino1Click);
    onClick(casinoSelectTwo, this, &CasinoSelectScreen::onCasino2Click);
    onClick(casinoScreen2Back, this, &CasinoSelectScreen::onScreen2Back);
    onClick(casinoScreen3Back, this, &CasinoSelectScreen::onScreen3Back);
    onClick(carOneBet, this, &CasinoSelectScreen::onCar1ToggleClick);
    onClick(carTwoBet, this, &CasinoSelectScreen::onCar2ToggleClick);
    onClick(casinoScreen2Start, this, &CasinoSelectScreen::handleLevelCasino1);
    onClick(casinoScreen3Start, this, &CasinoSelectScreen::handleLevelCasino2);
    // The arrow handlers are named after the panel, not the game: onCasino2UpArrow() changes
    // betCasinoOne, and onCasino3UpArrow() changes betCasinoTwo.
    onClick(casinoScreen2UpAr, this, &CasinoSelectScreen::onCasino2UpArrow);
    onClick(casinoScreen2DownAr, this, &CasinoSelectScreen::onCasino2DownArrow);
    onClick(casinoScreen3UpAr, this, &CasinoSelectScreen::onCasino3UpArrow);
    onClick(casinoScreen3DownAr, this, &CasinoSelectScreen::onCasino3DownArrow);
}

// Reads GameState on each call, so it must follow any change of the money.
void CasinoSelectScreen::updateMoneyTxt() { moneyAmount->setText(decimal(GameState::money())); }

// At the bound nothing happens, not even a sound. Example: from 90 a tap gives 100 and dims the up
// arrow, and the next tap would give 110 and is refused.
void CasinoSelectScreen::onCasino2UpArrow(platform::Event&) {
    if (!raiseBet(betCasinoOne, kCasinoBets)) return;
    playButtonSound(kSecondary);
    updateBetCasino1Txt();
}

void CasinoSelectScreen::onCasino2DownArrow(platform::Event&) {
    if (!lowerBet(betCasinoOne, kCasinoBets)) return;
    playButtonSound(kSecondary);
    updateBetCasino1Txt();
}

void CasinoSelectScreen::onCasino3UpArrow(platform::Event&) {
    if (!raiseBet(betCasinoTwo, kCasinoBets)) return;
    playButtonSound(kSecondary);
    updateBetCasino2Txt();
}

// Lowers the stake of game 2. At 10 the limit of 10 + 10 refuses the step, so the bet cannot reach
// 0.
void CasinoSelectScreen::onCasino3DownArrow(platform::Event&) {
    if (!lowerBet(betCasinoTwo, kCasinoBets)) return;
    playButtonSound(kSecondary);
    updateBetCasino2Txt();
}

// Called when the stake is above the money. With 5 left and a bet of 10 the warning slides in;
// with exactly 0 the player gets the credit. Neither case starts the level, so the player has to
// press start again, and a bet of 40 would still be refused after the credit of 30.
void CasinoSelectScreen::handleShortage() {
    platform::trace("CASINOSCREEN", "Warning money");
    if (GameState::money() != 0) {
        playButtonSound(kRefused);
        weaponWarningMC->gotoAndStop(kWarningBetAboveMoney);
        slideWarningIn(weaponWarningMC, tween::callback(this, &CasinoSelectScreen::onFinishTween));
        return;
    }
    // The casino's own bank credit: no sound, no warning.
    main::ach::incAchCnt("bankrupt");
    addChild(platform::createSymbol("paperBankCreditOnceMC"));
    // The new amount goes to three places: GameState, which the stake checks read, the saved data,
    // and the read-out. updateMoneyTxt() has to come after setMoney(), and flush() after the save
    // entry is set.
    GameState::setMoney(kCredit);
    shared->data().set("_money", platform::Value(static_cast<std::int32_t>(kCredit)));
    updateMoneyTxt();
    shared->flush();
}

// Money is checked before the coin, so a player with both problems is told about the money only. A
// stake equal to the money is accepted.
void CasinoSelectScreen::handleLevelCasino1(platform::Event&) {
    if (betAboveMoney(betCasinoOne, GameState::money())) {
        handleShortage();
        return;
    }
    // Tapping the chosen coin clears it, which can leave no coin chosen; that start is refused
    // here.
    if (!oneChosen({&CAR1_SEL, &CAR2_SEL})) {
        playButtonSound(kRefused);
        platform::trace("CASINOSCREEN", "Choose variant");
        weaponWarningMC->gotoAndStop(kWarningMakeAChoice);
        slideWarningIn(weaponWarningMC, tween::callback(this, &CasinoSelectScreen::onFinishTween));
        return;
    }
    playButtonSound(kAccepted);
    sendCommands(*this, {GameEvent::HIDE_START_SCREEN, GameEvent::CHECK_CASINO_BET, GameEvent::CHECK_CASINO,
                         GameEvent::START_LEVEL_23, GameEvent::CLOSE_CASINO_SCREEN});
}

// Differs from game 1 in having no coin check and no CHECK_CASINO_BET in its list of commands.
void CasinoSelectScreen::handleLevelCasino2(platform::Event&) {
    if (betAboveMoney(betCasinoTwo, GameState::money())) {
        handleShortage();
        return;
    }
    playButtonSound(kAccepted);
    sendCommands(*this, {GameEvent::HIDE_START_SCREEN, GameEvent::CHECK_CASINO, GameEvent::START_LEVEL_24,
                         GameEvent::CLOSE_CASINO_SCREEN});
}

// Runs when the warning has arrived, and starts the tween that holds it and then takes it away.
void CasinoSelectScreen::onFinishTween() { slideWarningOut(weaponWarningMC); }

void CasinoSelectScreen::updateBetCasino1Txt() {
    showBet(betScreen2Amount, betCasinoOne, kCasinoBets, casinoScreen2UpAr, casinoScreen2DownAr);
}

void CasinoSelectScreen::updateBetCasino2Txt() {
    showBet(betScreen3Amount, betCasinoTwo, kCasinoBets, casinoScreen3UpAr, casinoScreen3DownAr);
}

// Clears flags and frames together, leaving no coin chosen; a start of game 1 is then refused
// until one is tapped.
void CasinoSelectScreen::updateCarToggleButtons() {
    CAR1_SEL = CAR2_SEL = false;
    carOneBet->gotoAndStop("_up");
    carTwoBet->gotoAndStop("_up");
}

void CasinoSelectScreen::onCar1ToggleClick(platform::Event&) {
    // Flags and buttons must be listed in the same order, since the index 0 picks from both lists.
    toggleChoice({&CAR1_SEL, &CAR2_SEL}, {carOneBet, carTwoBet}, 0);
}

void CasinoSelectScreen::onCar2ToggleClick(platform::Event&) {
    toggleChoice({&CAR1_SEL, &CAR2_SEL}, {carOneBet, carTwoBet}, 1);
}

// A refused open() ends the click before any sound or slide, so two taps in one frame cannot bring
// in both stake panels. The choice leaves to the right while the stake panel takes its place at
// kShownX.
void CasinoSelectScreen::onCasino1Click(platform::Event&) {
    if (!panels.open(MenuPanels::Panel::First)) return;
    playButtonSound(kAccepted);
    slidePanels(casinoScreen1, kRightX, casinoScreen2, kShownX);
}

void CasinoSelectScreen::onCasino2Click(platform::Event&) {
    if (!panels.open(MenuPanels::Panel::Second)) return;
    playButtonSound(kAccepted);
    // Mirrors game 1: here the choice leaves to the left, and game 2's panel belongs on the right.
    slidePanels(casinoScreen1, kLeftX, casinoScreen3, kShownX);
}

void CasinoSelectScreen::onScreen2Back(platform::Event&) {
    if (!panels.back(MenuPanels::Panel::First)) return;
    playButtonSound(kAccepted);
    // Game 1's panel goes back to the left and the choice returns from the right, the reverse of
    // onCasino1Click().
    slidePanels(casinoScreen1, kShownX, casinoScreen2, kLeftX);
}

void CasinoSelectScreen::onScreen3Back(platform::Event&) {
    if (!panels.back(MenuPanels::Panel::Second)) return;
    playButtonSound(kAccepted);
    slidePanels(casinoScreen1, kShownX, casinoScreen3, kRightX);
}

void CasinoSelectScreen::handleClose(platform::Event&) {
    // The choice panel's BACK can still be hit while that panel slides away; by then a stake panel
    // is in front and the tap is ignored.
    if (panels.front() != MenuPanels::Panel::Choice) return;
    playButtonSound(kAccepted);
    changeMusic("map", 0.6);
    sendCommands(*this, {GameEvent::SHOW_LEVEL_SCREEN, GameEvent::CLOSE_CASINO_SCREEN});
}

}  // namespace screens
