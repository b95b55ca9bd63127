/*
 * Holds the shop's offer table and runs one visit on it. The pair (_personBuy, _levelPassed)
 * decides the page: a person is on sale, was already bought at this step, or nothing can be
 * bought. Both numbers must arrive through checkPerson and checkLevel before create(), because
 * addView picks the page from them. A tap on the person opens the photo page with the price; the
 * buy button then looks the offer up again, takes the money, saves and sends the map commands.
 */
#include "levels/level25.h"

#include <algorithm>
#include <array>

#include "content/requirement.h"
#include "events/game_event.h"
#include "game/game_logic.h"
#include "game/physics_game.h"
#include "levels/level28.h"
#include "levels/shop_support.h"
#include "main/music_env.h"
#include "main/sounds.h"
#include "platform/core/assert.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "tween/callback.h"

namespace levels {

using events::GameEvent;

namespace {

const platform::RegisterClass<Level25> registerLevel25("Level25");

// The money warning's frames: where the map offers money to win at this step.
constexpr int kWarnNowhere = 1, kWarnCasino = 2, kWarnCasinoAndRaces = 3;
// The frame count is the highest number warningFrame() can return, so its jump stays inside the
// clip.
const content::RegisterRequirement warningNeeds({.symbol = "infoMoneyWarning",
                                                 .instances = {},
                                                 .labels = {},
                                                 .minimumFrames = kWarnCasinoAndRaces,
                                                 .declaredBy = "Level25"});

// These are the names addView looks up on the level itself, so a renamed child has to change in
// both places.
const content::RegisterRequirement shopNeeds({.symbol = "Level25",
                                              .instances = {"moneyTxt", "pageInfMC", "pagePapMC", "homeButMC",
                                                            "moneyWarning"},
                                              .labels = {},
                                              .minimumFrames = 1,
                                              .declaredBy = "Level25"});

// mission is the number put behind "showLevel"; weapons, casino and race each add one map command.
// advertised matters only while the person is on offer, when addView sends the ad command.
struct OfferRow {
    std::int32_t step;
    std::int32_t price;
    std::int32_t mission;
    bool weapons, casino, race, advertised;
};

// Person k is row k - 1. The purchase opens the next step's mission.
constexpr std::array<OfferRow, Level25::kPersons> kOffers{{
    {2, 10, 6, false, false, false, true},
    {3, 120, 17, false, false, false, false},
    {4, 30, 4, false, false, false, true},
    {5, 50, 13, false, false, false, true},
    {6, 120, 9, false, true, false, false},
    {8, 20, 5, true, true, false, true},
    {9, 0, 18, true, true, false, false},
    {11, 10, 3, true, true, false, true},
    {12, 0, 12, true, true, true, false},
    {13, 80, 7, true, true, true, true},
    {15, 0, 20, true, true, true, false},
    {16, 20, 14, true, true, true, true},
    {17, 30, 10, true, true, true, false},
    {19, 0, 19, true, true, true, true},
}};

// Turns a row into the commands in sending order, with the hide first so that it cannot undo the
// shows. Person 6 gives the hide, showLevel5, then levels 25, 26 and the casino, but no race.
PersonOffer offerOf(std::int32_t person) {
    MARKSMAN_ASSERT(person >= 1 && person <= Level25::kPersons);
    const OfferRow& row = kOffers[static_cast<std::size_t>(person - 1)];
    PersonOffer offer{person, row.step, row.price, {GameEvent::HIDE_ALL_LEVELS}, row.advertised};
    offer.mapCommands.push_back("showLevel" + std::to_string(row.mission));
    offer.mapCommands.emplace_back(GameEvent::SHOW_LEVEL_25);
    if (row.weapons) offer.mapCommands.emplace_back(GameEvent::SHOW_LEVEL_26);
    if (row.casino) offer.mapCommands.emplace_back(GameEvent::SHOW_LEVEL_CASINO);
    if (row.race) offer.mapCommands.emplace_back(GameEvent::SHOW_LEVEL_RACE);
    return offer;
}

// The range test has to come before the table access: with all 14 bought, personOnSale asks for
// person 15, and with none bought, personBoughtAt asks for person 0. Both get nullopt, as does a
// step that is not the person's own.
std::optional<PersonOffer> offerAtStep(std::int32_t person, std::int32_t step) {
    if (person < 1 || person > Level25::kPersons) return std::nullopt;
    if (kOffers[static_cast<std::size_t>(person - 1)].step != step) return std::nullopt;
    return offerOf(person);
}

}  // namespace

// With 5 bought at step 8 this finds person 6, price 20. With 6 bought at step 8 it looks at
// person 7, whose step is 9, and finds nobody.
std::optional<PersonOffer> personOnSale(std::int32_t personBuy, std::int32_t step) {
    return offerAtStep(personBuy + 1, step);
}

// Here the count itself is the person, so 6 bought at step 8 finds person 6. No two rows share a
// step, so at most one of the two lookups succeeds for a pair.
std::optional<PersonOffer> personBoughtAt(std::int32_t personBuy, std::int32_t step) {
    return offerAtStep(personBuy, step);
}

std::string priceText(std::int32_t price) { return price == 0 ? "free" : std::to_string(price) + "$"; }

void Level25::checkPerson(std::int32_t personBuy) {
    platform::trace(std::to_string(personBuy));
    _personBuy = personBuy;
}

void Level25::checkLevel(std::int32_t levelPassed) {
    platform::trace(std::to_string(levelPassed));
    _levelPassed = levelPassed;
}

// addView has to run before addButtonActions, which attaches listeners to the references addView
// fills.
void Level25::create() {
    World::create();
    BUY_PERMIT = false;
    _money = game::GameLogic::_money;
    addView();
    addButtonActions();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level25::parseInput), false, 10);
}

void Level25::destroy() { World::destroy(); }

void Level25::addView() {
    shared = platform::SharedObject::getLocal("savegame");
    moneyTxt = child<platform::TextField>("moneyTxt");
    pageInf = child<panels::panelInformation>("pageInfMC");
    pagePap = child<panels::pagePaper>("pagePapMC");
    pagePap->setVisible(false);
    buyBut = pagePap->getChildByName("buyButton");
    buyButTxt = pagePap->child<platform::TextField>("buyButtonTxt");
    homeBut = getChildByName("homeButMC");
    weaponWarningMC = child<platform::MovieClip>("moneyWarning");
    weaponWarningMC->stop();
    updateMoneyTxt();
    if (auto offer = personOnSale(_personBuy, _levelPassed)) {
        if (offer->advertised) send(GameEvent::SHOW_CHARTBOOST_ADS);
        // Person 1 needs no jump, as the page is left on the frame it starts with. onPersBut
        // compares that frame number with the person before it shows a price.
        if (offer->person >= 2) pageInf->gotoAndStop(offer->person);
    } else if (auto bought = personBoughtAt(_personBuy, _levelPassed)) {
        showBought(bought->person);
    } else {
        // Nobody is on sale at this pair: the page offers nothing to buy.
        hideBuying();
    }
}

void Level25::showBought(std::int32_t person) {
    pagePap->setVisible(true);
    pageInf->gotoAndStop(person);
    pagePap->portrait->setVisible(true);
    if (person >= 2) {
        pagePap->portrait->gotoAndStop(person);
    } else {
        // The photo page stays on frame 1. Built with this visit, it has not run that frame's
        // script yet (a new clip runs it in the stage's next script phase), and the script stops
        // person 1's speech: it runs now, so the speech played below goes on.
        pagePap->portrait->runPendingScript();
    }
    // The speech clip is looked up once the portrait stands on the person's frame; for person 6
    // its name is persDescr6.
    pagePap->portrait->child<platform::MovieClip>("persDescr" + std::to_string(person))->play();
    pagePap->portraitNon->setVisible(false);
    hideBuying();
}

void Level25::hideBuying() {
    buyBut->setVisible(false);
    buyButTxt->setVisible(false);
}

void Level25::addButtonActions() {
    using platform::listener;
    using platform::MouseEvent;
    pageInf->persBut1->addEventListener(MouseEvent::CLICK, listener(this, &Level25::onPersBut));
    buyBut->addEventListener(MouseEvent::CLICK, listener(this, &Level25::onBuyButton));
    homeBut->addEventListener(MouseEvent::CLICK, listener(this, &Level25::onHomeButton));
}

// The page opens on every tap, but the price is set only when someone is on sale and the page
// stands on that person's frame.
void Level25::onPersBut(platform::MouseEvent&) {
    main::sounds::PlaySnd("click1");
    pagePap->setVisible(true);
    platform::trace("Pers");
    auto offer = personOnSale(_personBuy, _levelPassed);
    if (offer && pageInf->currentFrame() == offer->person) {
        buy_sum = offer->price;
        buyButTxt->setText(priceText(offer->price));
    }
}

void Level25::onBuyButton(platform::MouseEvent&) {
    platform::trace("Buy");
    // The offer is looked up again instead of relying on buy_sum, which stays 0 until onPersBut
    // has run.
    auto offer = personOnSale(_personBuy, _levelPassed);
    if (!offer) {
        // A stale button (the count has moved on, or the stored values disagree) sells nothing.
        platform::trace("Nothing on sale");
        return;
    }
    buy_sum = offer->price;
    // A refusal leaves money, count and save as they were, so the player can try again later in
    // the same visit.
    if (!canAfford(_money, buy_sum)) {
        main::sounds::PlaySnd("buyErr");
        BUY_PERMIT = false;
        weaponWarningMC->gotoAndStop(warningFrame());
        slideWarningIn(weaponWarningMC, tween::callback(this, &Level25::onFinishTween));
        platform::trace("No money");
        return;
    }
    main::sounds::PlaySnd("click1");
    BUY_PERMIT = true;
    _money -= buy_sum;
    game::GameLogic::setMoney(_money);
    // Raising the count also closes the sale: a second tap asks for the next person, whose step is
    // a different one, and ends at the test above.
    _personBuy = offer->person;
    // Money and count are one action: one write, so a stop in between cannot keep one alone.
    shared->data().set("_money", game::GameLogic::_money);
    shared->data().set("_personBuy", _personBuy);
    shared->flush();
    // The save is already written here, so the purchase stands even if no game object is found.
    // The count is handed over before checkPersonBuy, which gets no argument.
    if (auto loader = game::PhysicsGame::of(*this)) {
        loader->_personBuy = _personBuy;
        loader->checkPersonBuy();
        platform::trace(std::to_string(_personBuy));
        platform::trace(std::to_string(loader->_personBuy));
    }
    for (const auto& command : offer->mapCommands) send(command);
    updateMoneyTxt();
    buy_sum = 0;
    BUY_PERMIT = false;
    pagePap->portrait->gotoAndStop(_personBuy);
    pagePap->portrait->setVisible(true);
    pagePap->portraitNon->setVisible(false);
    hideBuying();
    pagePap->portrait->child<platform::MovieClip>("persDescr" + std::to_string(_personBuy))->play();
}

void Level25::onFinishTween() { slideWarningOut(weaponWarningMC); }

// The frame follows the map for the current step and count. Without the casino pin it is 1, even
// if the race pin is there; casino alone gives 2, casino and race give 3.
int Level25::warningFrame() const {
    const std::vector<std::string> map = mapCommandsAt(_levelPassed, _personBuy, false);
    // The list holds std::string, so the search compares the text of the commands and not
    // pointers.
    const auto shows = [&](const char* pin) { return std::find(map.begin(), map.end(), pin) != map.end(); };
    if (!shows(GameEvent::SHOW_LEVEL_CASINO)) return kWarnNowhere;
    return shows(GameEvent::SHOW_LEVEL_RACE) ? kWarnCasinoAndRaces : kWarnCasino;
}

void Level25::onHomeButton(platform::MouseEvent&) {
    main::sounds::PlaySnd("click1");
    main::musicEnv::fadeTo("map");
    main::musicEnv::vol = 0.6;
    send(GameEvent::SHOW_LEVEL_SCREEN);
}

// Shows the shared amount and not this level's _money, so after a purchase it has to follow
// setMoney.
void Level25::updateMoneyTxt() { moneyTxt->setText(std::to_string(game::GameLogic::_money)); }

void Level25::send(const std::string& type) { sendCommand(*this, type); }

}  // namespace levels
