#pragma once
// Level23: the coin toss. The player drags a spring-loaded finger and lets it go; it flicks
// the coin, and when the coin rests flat on the table the face drawn at set-up (the bet side
// comes up four times in five) is shown and two seconds later the result goes to the shell.
// A coin at rest on its edge or off the table offers a restart instead.

#include "game/level_interfaces.h"
#include "kit/contact_event.h"
#include "levels/casino_table.h"
#include "objects/casino_bodies.h"

namespace levels {

class Level23 : public CasinoTable, public game::CoinChoiceLevel {
public:
    Level23();

    bool FINGER_COIN = false;
    bool TABLE_COIN = false;
    // True while the coin's body is awake.
    bool SLEEP_COIN = false;
    bool WIN = false;
    platform::Ref<platform::MovieClip> coinCasIcon;
    platform::Ref<kit::BodyShape> bodyFinger;
    platform::Ref<kit::BodyShape> bodyCoin;
    platform::Ref<platform::MovieClip> coinSide1, coinSide2;

    void create() override;
    void destroy() override;
    void addView();
    void handleContactCoin(kit::ContactEvent& event);
    void addButtonActions();
    void checkCoinSide();
    void parseInput(platform::Event& event);

    std::string className() const override { return "Level23"; }

private:
    void applyPlacedParameters();
};

// Which face overlay a resting angle in whole degrees shows: 1 (flat), 2 (upside down), or
// none (on its edge: no result).
std::optional<int> coinOverlayAt(std::int32_t degrees);

}  // namespace levels
