// Main: race and casino bets. Stakes and money are added and compared in 64 bits; the money
// itself stays a 32-bit value and is clamped into that range.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/game_logic.h"
#include "game/main.h"
#include "game/screen_access.h"
#include "game/screen_interfaces.h"
#include "main/ach.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace game {

namespace {
constexpr std::int32_t kLossCredit = 200;
constexpr std::int32_t kCasinoEntryCredit = 30;
constexpr double kReopenDelaySeconds = 3;

// Race games share one betting screen and casino games the other, so this test picks the screen,
// the field and the achievement counter.
bool isRace(Main::BetGame game) { return game == Main::BetGame::DrivingRace || game == Main::BetGame::BettingRace; }

// A stake as the betting screen reports it, kept within what money can be.
std::int64_t boundedStake(std::int64_t stake) {
    return std::clamp<std::int64_t>(stake, 0, std::numeric_limits<std::int32_t>::max());
}

// The last bet as the save keeps it: an unsigned 32-bit integer, the screen's bet unchanged.
platform::Value storedBet(std::int64_t stake) {
    // Clamping before the cast keeps a negative stake from wrapping: -5 is stored as 0. A bet of
    // 3,000,000,000, which boundedStake cuts to 2,147,483,647, is stored whole.
    return platform::Value(
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(stake, 0, std::numeric_limits<std::uint32_t>::max())));
}
}  // namespace

// Returns the field itself, so openBettingScreen can assign the new screen through it.
platform::Ref<platform::DisplayObject>& Main::bettingField(BetGame game) { return isRace(game) ? raceScreen : casinoScreen; }

// Reads the stakes that checkRace and checkCasino recorded, so the matching one must run before a
// bet is settled.
std::int64_t Main::stakeOf(BetGame game) const {
    switch (game) {
    case BetGame::DrivingRace: return betRacOne;
    case BetGame::BettingRace: return betRacTwo;
    case BetGame::CoinGame: return betCasOne;
    case BetGame::DiceGame: return betCasTwo;
    }
    return 0;
}

void Main::openBettingScreen(BetGame game, bool updateMoney) {
    auto& field = bettingField(game);
    field = insertScreen(isRace(game) ? "RaceSelectScreen" : "CasinoSelectScreen");
    if (updateMoney) screenApi<BettingScreenApi>(field, "the betting screen").updateMoneyTxt();
}

void Main::storeMoney() { shared->data().set("_money", GameLogic::_money); }

void Main::showRaceScreen(platform::Event&) { openBettingScreen(BetGame::DrivingRace, true); }
void Main::closeRaceScreen(platform::Event&) { removeScreen(raceScreen); }
void Main::showRaceScr() { openBettingScreen(BetGame::DrivingRace, true); }
void Main::showCasScr() { openBettingScreen(BetGame::CoinGame, true); }
void Main::closeCasinoScreen(platform::Event&) { removeScreen(casinoScreen); }

// Each stake is kept twice: bounded in the member that stakeOf reads for settling, and through
// storedBet in the save. Stake one belongs to DrivingRace, stake two to BettingRace.
void Main::checkRace(platform::Event&) {
    auto& screen = screenApi<BettingScreenApi>(raceScreen, "the race betting screen");
    betRacTwo = boundedStake(screen.stakeTwo());
    betRacOne = boundedStake(screen.stakeOne());
    shared->data().set("_lastBet1Rac", storedBet(screen.stakeOne()));
    shared->data().set("_lastBet2Rac", storedBet(screen.stakeTwo()));
    shared->flush();
}

void Main::checkCasino(platform::Event&) {
    auto& screen = screenApi<BettingScreenApi>(casinoScreen, "the casino betting screen");
    betCasTwo = boundedStake(screen.stakeTwo());
    betCasOne = boundedStake(screen.stakeOne());
    shared->data().set("_lastBet1Cas", storedBet(screen.stakeOne()));
    shared->data().set("_lastBet2Cas", storedBet(screen.stakeTwo()));
    shared->flush();
}

// The first selected choice wins and clears the other flags, so choice 3 leaves false, false,
// true, false. With nothing selected the earlier flags stand. PhysicsGame::configure reads them
// when level 21 loads.
void Main::checkRaceBet(platform::Event&) {
    auto& screen = screenApi<BettingScreenApi>(raceScreen, "the race betting screen");
    GameLogic& game = state();
    bool* cars[] = {&game.CAR1_SEL, &game.CAR2_SEL, &game.CAR3_SEL, &game.CAR4_SEL};
    for (int n = 1; n <= 4; ++n) {
        if (!screen.choiceSelected(n)) continue;
        for (int other = 1; other <= 4; ++other) *cars[other - 1] = other == n;
        return;
    }
}

void Main::checkCasinoBet(platform::Event&) {
    auto& screen = screenApi<BettingScreenApi>(casinoScreen, "the casino betting screen");
    GameLogic& game = state();
    if (screen.choiceSelected(1)) {
        game.COIN1_SEL = true;
        game.COIN2_SEL = false;
    } else if (screen.choiceSelected(2)) {
        game.COIN1_SEL = false;
        game.COIN2_SEL = true;
    }
}

// The screen opens without a money refresh because the winnings are not yet added. The refresh
// comes last, once the new balance is set and saved.
void Main::settleWin(BetGame game) {
    main::ach::incAchCnt(isRace(game) ? "drive" : "oneArmBand");
    openBettingScreen(game, false);
    GameLogic::addMoney(stakeOf(game));
    storeMoney();
    shared->flush();
    screenApi<BettingScreenApi>(bettingField(game), "the betting screen").updateMoneyTxt();
}

// Sets the balance to the amount instead of adding to it, which also wipes out any shortfall. It
// does not flush the save; both callers do that afterwards.
void Main::grantCredit(std::int32_t amount) {
    main::ach::incAchCnt("bankrupt");
    insertScreen("paperBankCreditOnceMC");
    GameLogic::setMoney(amount);
    storeMoney();
}

// A balance of 80 with a stake of 80 falls to 0, so the credit makes it 200 and the betting screen
// waits for the delay. A balance of 100 falls to 20, and the screen opens at once.
void Main::settleLoss(BetGame game) {
    GameLogic::addMoney(-stakeOf(game));
    storeMoney();
    if (GameLogic::_money < 1) {
        grantCredit(kLossCredit);
        // The callback holds this reference, so Main stays alive until the delayed call has run.
        platform::Ref<Main> self(this);
        auto reopen = platform::make<tween::Callback>([self, game](const tween::Arguments&) {
            if (isRace(game)) self->showRaceScr();
            else self->showCasScr();
            return platform::Value();
        });
        // Never cancelled: the screen opens after 3 s whatever is shown then.
        tween::TweenPlus::delayedCall(kReopenDelaySeconds, reopen);
    } else {
        openBettingScreen(game, true);
    }
    // One flush covers both branches, including the balance that grantCredit stored.
    shared->flush();
}

void Main::showCasinoScreen(platform::Event&) {
    openBettingScreen(BetGame::CoinGame, true);
    if (GameLogic::_money > 0) return;
    grantCredit(kCasinoEntryCredit);
    shared->flush();
    // The refresh made on opening ran before the credit, so the text needs a second one to show
    // 30.
    screenApi<BettingScreenApi>(casinoScreen, "the casino betting screen").updateMoneyTxt();
}

}  // namespace game
