/*
 * Declares the screen's state and its click handlers, and answers questions about stakes and coin
 * choice through game::BettingScreenApi. The handlers change the bets, the coin flags and the
 * panel state, and the API methods read the bets and flags directly, so their answers are current
 * at each call. The display references are usable only after init() has run addView().
 */
#pragma once
// CasinoSelectScreen: choose game 1 (level 23, a coin side) or game 2 (level 24, dice) and the
// stake, 10 to 100 in steps of 10. A start above the money is refused with the sliding warning;
// a start with no money at all gives the player the casino's credit of 30 instead.

#include "game/screen_interfaces.h"
#include "platform/display/movie_clip.h"
#include "platform/display/simple_button.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"
#include "platform/saves/shared_object.h"
#include "screens/bet_support.h"

namespace screens {

class CasinoSelectScreen : public platform::Sprite, public game::BettingScreenApi {
public:
    // The x positions between which panels slide. The panel in front rests at kShownX; game 1's
    // panel is parked at kLeftX and game 2's at kRightX, and the choice leaves to the side
    // opposite the panel that opens.
    static constexpr double kShownX = 98;
    static constexpr double kLeftX = -360;
    static constexpr double kRightX = 540;
    // Covers a stake of 10, 20 or 30, so the lowest bet is affordable again.
    static constexpr std::int64_t kCredit = 30;

    CasinoSelectScreen();

    // Both stay 0 until init() loads the stored bets.
    std::uint32_t betCasinoOne = 0;
    std::uint32_t betCasinoTwo = 0;
    // Which coin side is chosen in game 1. toggleChoice() gets pointers to both and leaves at most
    // one true.
    bool CAR1_SEL = false, CAR2_SEL = false;
    platform::Ref<platform::Sprite> view;
    platform::Ref<platform::Sprite> casinoScreen1, casinoScreen2, casinoScreen3;
    platform::Ref<platform::Sprite> casinoSelectOne, casinoSelectTwo;
    platform::Ref<platform::Sprite> casinoScreen1Back;
    platform::Ref<platform::SimpleButton> casinoScreen2UpAr, casinoScreen2DownAr;
    platform::Ref<platform::Sprite> casinoScreen2Back, casinoScreen2Start;
    platform::Ref<platform::SimpleButton> casinoScreen3UpAr, casinoScreen3DownAr;
    platform::Ref<platform::Sprite> casinoScreen3Back, casinoScreen3Start;
    platform::Ref<platform::TextField> betScreen2Amount, betScreen3Amount;
    platform::Ref<platform::TextField> moneyAmount;
    platform::Ref<platform::MovieClip> carOneBet, carTwoBet;
    platform::Ref<platform::MovieClip> weaponWarningMC;
    platform::Ref<platform::SharedObject> shared;
    MenuPanels panels;  // the one in front

    void init();
    void addView();
    void addButtonActions();
    void updateMoneyTxt() override;
    std::int64_t stakeOne() const override { return betCasinoOne; }
    std::int64_t stakeTwo() const override { return betCasinoTwo; }
    // Sides are numbered from 1, while toggleChoice() counts from 0; any other number gives false.
    bool choiceSelected(std::int32_t n) const override { return n == 1 ? CAR1_SEL : n == 2 ? CAR2_SEL : false; }
    void onCasino2UpArrow(platform::Event& event);
    void onCasino2DownArrow(platform::Event& event);
    void onCasino3UpArrow(platform::Event& event);
    void onCasino3DownArrow(platform::Event& event);
    void handleLevelCasino1(platform::Event& event);
    void handleLevelCasino2(platform::Event& event);
    void onFinishTween();
    void updateBetCasino1Txt();
    void updateBetCasino2Txt();
    void updateCarToggleButtons();
    void onCar1ToggleClick(platform::Event& event);
    void onCar2ToggleClick(platform::Event& event);
    void onCasino1Click(platform::Event& event);
    void onCasino2Click(platform::Event& event);
    void onScreen2Back(platform::Event& event);
    void onScreen3Back(platform::Event& event);
    void handleClose(platform::Event& event);

    std::string className() const override { return "CasinoSelectScreen"; }

private:
    // Expects a stake above the money and does not check that itself.
    void handleShortage();
};

}  // namespace screens
