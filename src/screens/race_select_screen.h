#pragma once
// RaceSelectScreen: choose race 1 (level 22, driven) or race 2 (level 21, a bet on one of four
// cars) and the stake, 100 to 500 in steps of 50. A start above the money is refused with the
// sliding warning; an accepted start records the bets (and the car) through commands and
// starts the level. The screen never changes the money.

#include "game/screen_interfaces.h"
#include "platform/display/movie_clip.h"
#include "platform/display/simple_button.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"
#include "platform/saves/shared_object.h"
#include "screens/bet_support.h"

namespace screens {

class RaceSelectScreen : public platform::Sprite, public game::BettingScreenApi {
public:
    static constexpr double kShownX = 109;
    static constexpr double kLeftX = -320;
    static constexpr double kRightX = 530;

    RaceSelectScreen();

    std::uint32_t betRaceOne = 0;
    std::uint32_t betRaceTwo = 0;
    bool CAR1_SEL = false, CAR2_SEL = false, CAR3_SEL = false, CAR4_SEL = false;
    platform::Ref<platform::Sprite> view;
    platform::Ref<platform::Sprite> raceScreen1, raceScreen2, raceScreen3;
    platform::Ref<platform::Sprite> raceSelectOne, raceSelectTwo;
    platform::Ref<platform::Sprite> raceScreen1Back;
    platform::Ref<platform::SimpleButton> raceScreen2UpAr, raceScreen2DownAr;
    platform::Ref<platform::Sprite> raceScreen2Back, raceScreen2Start;
    platform::Ref<platform::SimpleButton> raceScreen3UpAr, raceScreen3DownAr;
    platform::Ref<platform::Sprite> raceScreen3Back, raceScreen3Start;
    platform::Ref<platform::TextField> betScreen2Amount, betScreen3Amount;
    platform::Ref<platform::TextField> moneyAmount;
    platform::Ref<platform::MovieClip> carOneBet, carTwoBet, carThreeBet, carFourBet;
    platform::Ref<platform::MovieClip> weaponWarningMC;
    platform::Ref<platform::SharedObject> shared;
    MenuPanels panels;  // the one in front

    void init();
    void addView();
    void addButtonActions();
    void updateMoneyTxt() override;
    std::int64_t stakeOne() const override { return betRaceOne; }
    std::int64_t stakeTwo() const override { return betRaceTwo; }
    bool choiceSelected(std::int32_t n) const override { return n == 1 ? CAR1_SEL : n == 2 ? CAR2_SEL : n == 3 ? CAR3_SEL : n == 4 ? CAR4_SEL : false; }
    void onRace2UpArrow(platform::Event& event);
    void onRace2DownArrow(platform::Event& event);
    void onRace3UpArrow(platform::Event& event);
    void onRace3DownArrow(platform::Event& event);
    void handleLevelRace1(platform::Event& event);
    void handleLevelRace2(platform::Event& event);
    void onFinishTween();
    void updateBetRace1Txt();
    void updateBetRace2Txt();
    void updateCarToggleButtons();
    void onCar1ToggleClick(platform::Event& event);
    void onCar2ToggleClick(platform::Event& event);
    void onCar3ToggleClick(platform::Event& event);
    void onCar4ToggleClick(platform::Event& event);
    void onRace1Click(platform::Event& event);
    void onRace2Click(platform::Event& event);
    void onScreen2Back(platform::Event& event);
    void onScreen3Back(platform::Event& event);
    void handleClose(platform::Event& event);

    std::string className() const override { return "RaceSelectScreen"; }

private:
    void warnAboutMoney();
    void toggleCar(std::size_t k);
};

}  // namespace screens
