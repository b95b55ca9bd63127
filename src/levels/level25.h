#pragma once
// Level25: the information shop. At fourteen campaign steps the player buys the information on
// one person; the purchase counts the person, shows the photo page with its spoken description,
// saves money and count in one write and tells the shell which map buttons the next map shows.
// Only a person on sale at the (count, step) pair can be bought.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "facts/level25.h"
#include "game/level_interfaces.h"
#include "kit/world.h"
#include "panels/information_panels.h"
#include "platform/display/text_field.h"
#include "platform/input/mouse_event.h"
#include "platform/saves/shared_object.h"

namespace levels {

// One person of the shop: the step at which person k is on sale, the price and the commands the
// purchase sends (after "hideAllLevels").
struct PersonOffer {
    std::int32_t person = 0;  // 1 .. 14
    std::int32_t step = 0;
    std::int32_t price = 0;
    std::vector<std::string> mapCommands;  // "hideAllLevels" first
    bool advertised = false;               // "showChartAds" when offered
};

// Person k on sale at this pair: exactly k - 1 bought at person k's step.
std::optional<PersonOffer> personOnSale(std::int32_t personBuy, std::int32_t step);
// Person k already bought at its own step (k bought at person k's step).
std::optional<PersonOffer> personBoughtAt(std::int32_t personBuy, std::int32_t step);
// "10$", or "free" for a price of 0.
std::string priceText(std::int32_t price);

class Level25 : public kit::World, public game::PersonAwareLevel, public game::ProgressAwareLevel {
public:
    // The shop's art has a dossier page for each (tools/facts/level25.json).
    static constexpr std::int32_t kPersons = facts::level25::persons;

    Level25() = default;

    std::int64_t _money = 0;
    std::int64_t buy_sum = 0;
    bool BUY_PERMIT = false;
    std::int32_t _personBuy = 0;
    std::int32_t _levelPassed = 0;

    platform::Ref<platform::DisplayObject> buyBut, homeBut;
    platform::Ref<platform::TextField> buyButTxt, moneyTxt;
    platform::Ref<panels::pagePaper> pagePap;
    platform::Ref<panels::panelInformation> pageInf;
    platform::Ref<platform::SharedObject> shared;
    platform::Ref<platform::MovieClip> weaponWarningMC;

    void create() override;
    void destroy() override;
    void addView();
    void checkPerson(std::int32_t personBuy) override;
    void checkLevel(std::int32_t levelPassed) override;
    void addButtonActions();
    void onPersBut(platform::MouseEvent& event);
    void onHomeButton(platform::MouseEvent& event);
    void onFinishTween();
    void onBuyButton(platform::MouseEvent& event);
    void updateMoneyTxt();
    void parseInput(platform::Event&) {}

    std::string className() const override { return "Level25"; }

private:
    void showBought(std::int32_t person);
    // The money warning's frame: it names where money is won on the map at this step.
    int warningFrame() const;
    void hideBuying();
    void send(const std::string& type);
};

}  // namespace levels
