/*
 * Runs the race betting screen: a choice panel in the middle and a betting panel for each of two
 * races, sliding in from either side. init() reads the last bets from the save, builds the view,
 * attaches the handlers and then fills in both bet fields. The arrows change a race's bet, and its
 * start button compares that bet with the player's money before sending the commands that start
 * the level. The panels object tracks which panel is in front, and the sliding handlers act only
 * when it accepts the move.
 */
#include "screens/race_select_screen.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "platform/core/class_registry.h"
#include "platform/display/symbol.h"
#include "screens/bet_support.h"
#include "screens/game_state.h"
#include "screens/screen_support.h"

namespace screens {

using events::GameEvent;

namespace {
const platform::RegisterClass<RaceSelectScreen> registerRaceScreen("RaceSelectScreen");
const content::RegisterRequirement artNeeds(
    {.symbol = "RaceSelectScreenArt",
     .instances = {"moneyVal", "moneyValOld", "moneyWarning", "raceScr1", "raceScr2", "raceScr3"},
     .labels = {},
     .minimumFrames = 1,
     .declaredBy = "screens::RaceSelectScreen"});
const content::RegisterRequirement choiceNeeds({.symbol = "raceChoicePanel",
                                                .instances = {"raceSelect1", "raceSelect2", "backButton"},
                                                .labels = {},
                                                .minimumFrames = 1,
                                                .declaredBy = "screens::RaceSelectScreen"});
const content::RegisterRequirement race1Needs({.symbol = "raceBetPanel1",
                                               .instances = {"upButton", "downButton", "backButton", "startButton",
                                                             "betTxt"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "screens::RaceSelectScreen"});
// Race two's panel has the same controls as race one's plus the four car buttons, since its bet is
// placed on a car.
const content::RegisterRequirement race2Needs({.symbol = "raceBetPanel2",
                                               .instances = {"upButton", "downButton", "backButton", "startButton",
                                                             "betTxt", "car1Bet", "car2Bet", "car3Bet", "car4Bet"},
                                               .labels = {},
                                               .minimumFrames = 1,
                                               .declaredBy = "screens::RaceSelectScreen"});
// The labels are the two states of a car button: addView() uses "_selected" and
// updateCarToggleButtons() uses "_up".
const content::RegisterRequirement carButtonNeeds({.symbol = "Tamsel2CS6_fla::carBetButton_1262",
                                                   .instances = {},
                                                   .labels = {"_up", "_selected"},
                                                   .minimumFrames = 2,
                                                   .declaredBy = "screens::RaceSelectScreen"});
const content::RegisterRequirement warningNeeds({.symbol = "Tamsel2CS6_fla::moneyWarningWindow_1024",
                                                 .instances = {},
                                                 .labels = {},
                                                 .minimumFrames = kWarningNoMoney,
                                                 .declaredBy = "screens::RaceSelectScreen"});
}  // namespace

RaceSelectScreen::RaceSelectScreen() { initWhenOnStage(this); }

void RaceSelectScreen::init() {
    stopWaitingForStage(this);
    shared = platform::SharedObject::getLocal("savegame");
    // Each race keeps its own last bet under its own key, so changing one leaves the other as it
    // was.
    betRaceOne = storedBet(shared->data().get("_lastBet1Rac"), kRaceBets);
    betRaceTwo = storedBet(shared->data().get("_lastBet2Rac"), kRaceBets);
    addView();
    addButtonActions();
    updateBetRace1Txt();
    updateBetRace2Txt();
}

void RaceSelectScreen::addView() {
    view = platform::createSymbolAs<platform::Sprite>("RaceSelectScreenArt");
    // Despite the field's name this is the money warning; it also carries the frame asking for a
    // car to be chosen.
    weaponWarningMC = part<platform::MovieClip>(*view, "moneyWarning");
    weaponWarningMC->stop();
    raceScreen1 = part<platform::Sprite>(*view, "raceScr1");
    raceScreen2 = part<platform::Sprite>(*view, "raceScr2");
    raceScreen3 = part<platform::Sprite>(*view, "raceScr3");
    // The panels reuse instance names such as "backButton" and "betTxt", so each control is looked
    // up in its own panel, not in the whole view.
    raceSelectOne = part<platform::Sprite>(*raceScreen1, "raceSelect1");
    raceSelectTwo = part<platform::Sprite>(*raceScreen1, "raceSelect2");
    raceScreen1Back = part<platform::Sprite>(*raceScreen1, "backButton");
    raceScreen2UpAr = part<platform::SimpleButton>(*raceScreen2, "upButton");
    raceScreen2DownAr = part<platform::SimpleButton>(*raceScreen2, "downButton");
    raceScreen2Back = part<platform::Sprite>(*raceScreen2, "backButton");
    raceScreen2Start = part<platform::Sprite>(*raceScreen2, "startButton");
    betScreen2Amount = part<platform::TextField>(*raceScreen2, "betTxt");
    raceScreen3UpAr = part<platform::SimpleButton>(*raceScreen3, "upButton");
    raceScreen3DownAr = part<platform::SimpleButton>(*raceScreen3, "downButton");
    raceScreen3Back = part<platform::Sprite>(*raceScreen3, "backButton");
    raceScreen3Start = part<platform::Sprite>(*raceScreen3, "startButton");
    betScreen3Amount = part<platform::TextField>(*raceScreen3, "betTxt");
    moneyAmount = part<platform::TextField>(*view, "moneyVal");
    // Must come after moneyAmount is fetched, because it writes to that field.
    updateMoneyTxt();
    carOneBet = part<platform::MovieClip>(*raceScreen3, "car1Bet");
    carTwoBet = part<platform::MovieClip>(*raceScreen3, "car2Bet");
    carThreeBet = part<platform::MovieClip>(*raceScreen3, "car3Bet");
    carFourBet = part<platform::MovieClip>(*raceScreen3, "car4Bet");
    // Car one is chosen from the start. The frame and the flag are set together because the player
    // sees the frame while handleLevelRace2() checks the flag.
    carOneBet->gotoAndStop("_selected");
    CAR1_SEL = true;
    addChild(view);
}

void RaceSelectScreen::addButtonActions() {
    onClick(raceScreen1Back, this, &RaceSelectScreen::handleClose);
    onClick(raceSelectOne, this, &RaceSelectScreen::onRace1Click);
    onClick(raceSelectTwo, this, &RaceSelectScreen::onRace2Click);
    onClick(raceScreen2Back, this, &RaceSelectScreen::onScreen2Back);
    onClick(raceScreen3Back, this, &RaceSelectScreen::onScreen3Back);
    onClick(carOneBet, this, &RaceSelectScreen::onCar1ToggleClick);
    onClick(carTwoBet, this, &RaceSelectScreen::onCar2ToggleClick);
    onClick(carThreeBet, this, &RaceSelectScreen::onCar3ToggleClick);
    onClick(carFourBet, this, &RaceSelectScreen::onCar4ToggleClick);
    onClick(raceScreen2Start, this, &RaceSelectScreen::handleLevelRace1);
    onClick(raceScreen3Start, this, &RaceSelectScreen::handleLevelRace2);
    onClick(raceScreen2UpAr, this, &RaceSelectScreen::onRace2UpArrow);
    onClick(raceScreen2DownAr, this, &RaceSelectScreen::onRace2DownArrow);
    onClick(raceScreen3UpAr, this, &RaceSelectScreen::onRace3UpArrow);
    onClick(raceScreen3DownAr, this, &RaceSelectScreen::onRace3DownArrow);
}

// Reads the balance at the time of the call; the field does not follow later changes, so call this
// again after one.
void RaceSelectScreen::updateMoneyTxt() { moneyAmount->setText(decimal(GameState::money())); }

// The number in the arrow handlers' names is the panel's, not the race's: panel 2 holds the bet of
// race one, panel 3 that of race two. When raiseBet() returns false, the tap ends without a sound
// or a redraw.
void RaceSelectScreen::onRace2UpArrow(platform::Event&) {
    if (!raiseBet(betRaceOne, kRaceBets)) return;
    playButtonSound(kSecondary);
    updateBetRace1Txt();
}

void RaceSelectScreen::onRace2DownArrow(platform::Event&) {
    if (!lowerBet(betRaceOne, kRaceBets)) return;
    playButtonSound(kSecondary);
    updateBetRace1Txt();
}

// Panel 3, therefore betRaceTwo and its own text field.
void RaceSelectScreen::onRace3UpArrow(platform::Event&) {
    if (!raiseBet(betRaceTwo, kRaceBets)) return;
    playButtonSound(kSecondary);
    updateBetRace2Txt();
}

void RaceSelectScreen::onRace3DownArrow(platform::Event&) {
    if (!lowerBet(betRaceTwo, kRaceBets)) return;
    playButtonSound(kSecondary);
    updateBetRace2Txt();
}

// Called once a bet has been found too high. With a balance of 50 the frame says the bet exceeds
// the money; with exactly 0 it is the no-money frame instead.
void RaceSelectScreen::warnAboutMoney() {
    platform::trace("RACESCREEN", "Warning money");
    playButtonSound(kRefused);
    if (GameState::money() != 0) {
        weaponWarningMC->gotoAndStop(kWarningBetAboveMoney);
    } else {
        platform::trace("RACESCREEN", "Go to casino");
        weaponWarningMC->gotoAndStop(kWarningNoMoney);
    }
    // onFinishTween() is handed over as the callback that slides the warning out again.
    slideWarningIn(weaponWarningMC, tween::callback(this, &RaceSelectScreen::onFinishTween));
}

// Race one starts level 22 and race two level 21, so the level numbers run opposite to the race
// numbers. The money check comes first, so a refused bet sends no command and leaves the screen
// open.
void RaceSelectScreen::handleLevelRace1(platform::Event&) {
    if (betAboveMoney(betRaceOne, GameState::money())) {
        warnAboutMoney();
        return;
    }
    playButtonSound(kAccepted);
    sendCommands(*this, {GameEvent::HIDE_START_SCREEN, GameEvent::CHECK_RACE, GameEvent::START_LEVEL_22,
                         GameEvent::SHOW_RACE_HUD, GameEvent::CLOSE_RACE_SCREEN});
}

// Checks the money before the car, so a player failing both sees only the money warning. Race two
// also sends CHECK_RACE_BET, ahead of the CHECK_RACE that both races send.
void RaceSelectScreen::handleLevelRace2(platform::Event&) {
    if (betAboveMoney(betRaceTwo, GameState::money())) {
        warnAboutMoney();
        return;
    }
    if (!oneChosen({&CAR1_SEL, &CAR2_SEL, &CAR3_SEL, &CAR4_SEL})) {
        playButtonSound(kRefused);
        platform::trace("RACESCREEN", "Choose variant");
        weaponWarningMC->gotoAndStop(kWarningMakeAChoice);
        slideWarningIn(weaponWarningMC, tween::callback(this, &RaceSelectScreen::onFinishTween));
        return;
    }
    playButtonSound(kAccepted);
    sendCommands(*this, {GameEvent::HIDE_START_SCREEN, GameEvent::CHECK_RACE_BET, GameEvent::CHECK_RACE,
                         GameEvent::START_LEVEL_21, GameEvent::SHOW_RACE_HUD, GameEvent::CLOSE_RACE_SCREEN});
}

void RaceSelectScreen::onFinishTween() { slideWarningOut(weaponWarningMC); }

// The arrows go along with the text field, so call this after each change of the bet rather than
// setting the text directly.
void RaceSelectScreen::updateBetRace1Txt() {
    showBet(betScreen2Amount, betRaceOne, kRaceBets, raceScreen2UpAr, raceScreen2DownAr);
}

void RaceSelectScreen::updateBetRace2Txt() {
    showBet(betScreen3Amount, betRaceTwo, kRaceBets, raceScreen3UpAr, raceScreen3DownAr);
}

// Clears the choice altogether, flags and frames alike. Until a car is chosen again,
// handleLevelRace2() refuses to start.
void RaceSelectScreen::updateCarToggleButtons() {
    CAR1_SEL = CAR2_SEL = CAR3_SEL = CAR4_SEL = false;
    for (auto* car : {&carOneBet, &carTwoBet, &carThreeBet, &carFourBet}) (*car)->gotoAndStop("_up");
}

// k counts from 0 and picks from both lists, so flags and clips must stay in the same order. The
// flags are passed by address so that toggleChoice() can change them.
void RaceSelectScreen::toggleCar(std::size_t k) {
    toggleChoice({&CAR1_SEL, &CAR2_SEL, &CAR3_SEL, &CAR4_SEL}, {carOneBet, carTwoBet, carThreeBet, carFourBet}, k);
}

// Car numbers start at 1 and indexes at 0, so car four passes 3.
void RaceSelectScreen::onCar1ToggleClick(platform::Event&) { toggleCar(0); }
void RaceSelectScreen::onCar2ToggleClick(platform::Event&) { toggleCar(1); }
void RaceSelectScreen::onCar3ToggleClick(platform::Event&) { toggleCar(2); }
void RaceSelectScreen::onCar4ToggleClick(platform::Event&) { toggleCar(3); }

// A refused open() drops the tap before any sound or slide, which keeps the panel positions in
// step with the recorded state. Race one's panel rests on the left, so the choice panel leaves to
// the right.
void RaceSelectScreen::onRace1Click(platform::Event&) {
    if (!panels.open(MenuPanels::Panel::First)) return;
    playButtonSound(kAccepted);
    slidePanels(raceScreen1, kRightX, raceScreen2, kShownX);
}

// The mirror image: race two's panel rests on the right and the choice panel leaves to the left.
void RaceSelectScreen::onRace2Click(platform::Event&) {
    if (!panels.open(MenuPanels::Panel::Second)) return;
    playButtonSound(kAccepted);
    slidePanels(raceScreen1, kLeftX, raceScreen3, kShownX);
}

// Sends the panel back to the side it rests on, left for race one; onScreen3Back() does the same
// to the right. A mismatched side here would make the next opening slide start from the wrong
// place.
void RaceSelectScreen::onScreen2Back(platform::Event&) {
    if (!panels.back(MenuPanels::Panel::First)) return;
    playButtonSound(kAccepted);
    slidePanels(raceScreen1, kShownX, raceScreen2, kLeftX);
}

void RaceSelectScreen::onScreen3Back(platform::Event&) {
    if (!panels.back(MenuPanels::Panel::Second)) return;
    playButtonSound(kAccepted);
    slidePanels(raceScreen1, kShownX, raceScreen3, kRightX);
}

// Leaves only while the choice panel is in front, so a tap on its back button after a betting
// panel has been opened is ignored. The race HUD is hidden before the music changes, and the map
// is requested before this screen closes.
void RaceSelectScreen::handleClose(platform::Event&) {
    if (panels.front() != MenuPanels::Panel::Choice) return;
    playButtonSound(kAccepted);
    sendCommand(*this, GameEvent::HIDE_RACE_HUD);
    changeMusic("map", 0.6);
    sendCommands(*this, {GameEvent::SHOW_LEVEL_SCREEN, GameEvent::CLOSE_RACE_SCREEN});
}

}  // namespace screens
