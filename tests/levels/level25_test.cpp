// The information shop through the level loader: what is on sale at each (count, step) pair,
// purchases paid in signed money, one save per purchase, and a stale or idle page that sells
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "levels/level25.h"
#include "platform/display/text_field.h"
#include "shop_fixture.h"
#include "stage_pixels.h"
#include "support/shown_text.h"

namespace levels::testing {
namespace {

class InformationShopTest : public ShopTest {
protected:
    platform::Ref<Level25> open(std::int32_t step, std::int32_t persons, std::int32_t money) {
        platform::SharedObject::getLocal("savegame")->clear();
        game::GameLogic::_money = money;
        auto shop = load<Level25>(25, step, persons);
        frames(1);
        log->commands.clear();
        return shop;
    }
    platform::Ref<platform::MovieClip> speech(const platform::Ref<Level25>& shop, int person) {
        return shop->pagePap->portrait->child<platform::MovieClip>("persDescr" + std::to_string(person));
    }
};

// The money box reads as one value, "400 $" as the weapon shop writes it: the figures end where
// the "$" begins, with no more than a space between them.
TEST_F(InformationShopTest, TheMoneyAndItsDollarSignReadAsOneValue) {
    for (std::int32_t money : {0, 400, 12500}) {
        SCOPED_TRACE(money);
        auto shop = open(2, 0, money);
        ASSERT_EQ(shop->moneyTxt->text(), std::to_string(money));
        const StagePixels picture(*stage);
        const auto gold = [](Rgb c) { return c.r > 170 && c.g > 130 && c.b < 150 && c.r - c.b > 70; };
        const std::vector<int> inked = picture.columns(10, 289, 122, 311, gold);
        ASSERT_GE(inked.size(), 2u);
        int widest = 0;
        for (std::size_t i = 1; i < inked.size(); ++i) widest = std::max(widest, inked[i] - inked[i - 1] - 1);
        EXPECT_LE(widest, 8) << "a gap of " << widest << " px inside the money box";
    }
}

TEST_F(InformationShopTest, PersonOneAtStepTwoIsBoughtAndSavedInOneRun) {
    game::GameLogic::_money = 400;
    auto shop = load<Level25>(25, 2, 0);
    frames(1);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"showChartAds"}));
    EXPECT_EQ(shop->pageInf->currentFrame(), 1);
    EXPECT_FALSE(shop->pagePap->visible());
    EXPECT_EQ(shop->moneyTxt->text(), "400");

    click(shop->pageInf->persBut1);
    EXPECT_TRUE(shop->pagePap->visible());
    EXPECT_EQ(shop->buyButTxt->text(), "10$");
    log->commands.clear();
    click(shop->buyBut);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"hideAllLevels", "showLevel6", "showLevel25"}));
    EXPECT_EQ(game::GameLogic::_money, 390);
    EXPECT_EQ(shop->moneyTxt->text(), "390");
    EXPECT_EQ(loader->_personBuy, 1);
    EXPECT_EQ(state->_personBuy, 1);
    EXPECT_EQ(shop->buy_sum, 0);
    EXPECT_FALSE(shop->BUY_PERMIT);
    EXPECT_TRUE(shop->pagePap->portrait->visible());
    EXPECT_FALSE(shop->pagePap->portraitNon->visible());
    EXPECT_FALSE(shop->buyBut->visible());
    EXPECT_EQ(plays("clickSound"), 2);
    frames(100);
    EXPECT_EQ(speech(shop, 1)->currentFrame(), 84) << "the description plays once to its stop";

    // A second press of the (hidden) button sells nothing more.
    click(shop->buyBut);
    EXPECT_EQ(loader->_personBuy, 1);

    newRun();
    EXPECT_EQ(saved("_money").toInt(), 390);
    EXPECT_EQ(saved("_personBuy").toInt(), 1);
    game::GameLogic::_money = 390;
    auto again = load<Level25>(25, 2, 1);
    EXPECT_TRUE(again->pagePap->visible()) << "the next visit opens on the bought page";
    EXPECT_EQ(again->pagePap->portrait->currentFrame(), 1);
    EXPECT_FALSE(again->buyBut->visible());
    EXPECT_FALSE(again->buyButTxt->visible());
}

TEST_F(InformationShopTest, EntryStateByCountAndStep) {
    struct Row {
        std::int32_t step, persons;
        std::vector<std::string> commands;
        int page;
        bool paperOpen, buyShown;
    };
    const Row rows[] = {
        {3, 1, {}, 2, false, true},               // person 2 on sale, no advertising
        {4, 2, {"showChartAds"}, 3, false, true},  // person 3 on sale
        {19, 13, {"showChartAds"}, 14, false, true},
        {5, 4, {}, 4, true, false},  // person 4 already bought at its step
        {7, 5, {}, 1, false, false},  // nobody on sale: the idle page sells nothing
        {2, 3, {}, 1, false, false},  // stored values that disagree
    };
    for (const auto& row : rows) {
        game::GameLogic::_money = 400;
        log->commands.clear();
        auto shop = load<Level25>(25, row.step, row.persons);
        SCOPED_TRACE("step " + std::to_string(row.step) + " persons " + std::to_string(row.persons));
        EXPECT_EQ(log->commands, row.commands);
        EXPECT_EQ(shop->pageInf->currentFrame(), row.page);
        EXPECT_EQ(shop->pagePap->visible(), row.paperOpen);
        EXPECT_EQ(shop->buyBut->visible(), row.buyShown);
    }
}

// Coming back to a person bought at this step plays that person's description to its stop: the
// photo page built for this visit has its own first script (which stops person 1's speech) behind it.
TEST_F(InformationShopTest, EveryBoughtPersonsDescriptionPlaysOnTheNextVisit) {
    struct Row {
        std::int32_t person, step, stopFrame;
    };
    const Row rows[] = {{1, 2, 84},   {2, 3, 86},    {3, 4, 199},   {4, 5, 139},   {5, 6, 71},
                        {6, 8, 132},  {7, 9, 75},    {8, 11, 158},  {9, 12, 133},  {10, 13, 156},
                        {11, 15, 182}, {12, 16, 167}, {13, 17, 154}, {14, 19, 251}};
    for (const Row& row : rows) {
        SCOPED_TRACE("person " + std::to_string(row.person));
        game::GameLogic::_money = 400;
        auto shop = load<Level25>(25, row.step, row.person);
        ASSERT_TRUE(shop->pagePap->visible());
        frames(row.stopFrame + 10);
        EXPECT_EQ(shop->pagePap->portrait->currentFrame(), row.person);
        EXPECT_EQ(speech(shop, row.person)->currentFrame(), row.stopFrame) << "the description types its text in";
    }
}

TEST_F(InformationShopTest, APurchaseNeedsThePriceInSignedMoney) {
    struct Row {
        const char* why;
        std::int32_t step, persons, money;
        const char* priceText;
        bool accepted;
        std::int32_t moneyAfter;
    };
    const Row rows[] = {
        {"exactly the price", 3, 1, 120, "120$", true, 0},
        {"one less", 3, 1, 119, "120$", false, 119},
        {"free with nothing", 9, 6, 0, "free", true, 0},
        {"free with a debt", 9, 6, -5, "free", false, -5},
        {"a large debt never wraps", 2, 0, -2147483647 - 1, "10$", false, -2147483647 - 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        auto shop = open(row.step, row.persons, row.money);
        recorder = &platform::SoundMixer::useRecorder();
        click(shop->pageInf->persBut1);
        EXPECT_EQ(shop->buyButTxt->text(), row.priceText);
        click(shop->buyBut);
        EXPECT_EQ(game::GameLogic::_money, row.moneyAfter);
        EXPECT_EQ(loader->_personBuy, row.persons + (row.accepted ? 1 : 0));
        EXPECT_EQ(plays("buyErrorSound"), row.accepted ? 0 : 1);
        EXPECT_EQ(log->commands.empty(), !row.accepted);
        newRun();
        EXPECT_EQ(saved("_personBuy").isUndefined(), !row.accepted) << "a refusal stores nothing";
    }
}

TEST_F(InformationShopTest, ARefusalSlidesTheWarningInAndBackOut) {
    auto shop = open(3, 1, 119);
    const double restY = shop->weaponWarningMC->y();
    click(shop->pageInf->persBut1);
    click(shop->buyBut);
    frames(15);  // 0.6 s
    EXPECT_DOUBLE_EQ(shop->weaponWarningMC->y(), 40);
    frames(72);  // 3 s more: the window still waits
    EXPECT_DOUBLE_EQ(shop->weaponWarningMC->y(), 40);
    frames(15);
    EXPECT_DOUBLE_EQ(shop->weaponWarningMC->y(), -30);
    EXPECT_DOUBLE_EQ(restY, -30);
}

using test_support::shownText;

// The refusal says where money is won, as far as the map offers it at this step: nothing before
// the casino opens, the casino (the purchase before mission 7, whose money the earlier purchases
// leave short), the casino and the races once their pin is up. The money rules stay: nothing sold.
TEST_F(InformationShopTest, TheRefusalSaysWhereMoneyIsWon) {
    struct Row {
        const char* when;
        std::int32_t step, persons, money;
        bool casino, races;
    };
    const Row rows[] = {
        {"person 2, before the casino", 3, 1, 119, false, false},
        {"person 5, with 90 $ left", 6, 4, 90, true, false},
        {"person 10, with the races open", 13, 9, 10, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.when);
        auto shop = open(row.step, row.persons, row.money);
        click(shop->pageInf->persBut1);
        click(shop->buyBut);
        frames(15);
        ASSERT_DOUBLE_EQ(shop->weaponWarningMC->y(), 40);
        const std::string words = shownText(*shop->weaponWarningMC);
        EXPECT_NE(words.find("Not enough money!"), std::string::npos) << words;
        EXPECT_EQ(words.find("casino") != std::string::npos, row.casino) << words;
        EXPECT_EQ(words.find("races") != std::string::npos, row.races) << words;
        EXPECT_EQ(game::GameLogic::_money, row.money);
        EXPECT_EQ(loader->_personBuy, row.persons);
        loader->clearLvl();
    }
}

// The dossiers give the leads their missions need: mission 5's names the target's car the way that
// holds in every run (its colour) and says when the charge goes off; mission 6's says the bridge
// is seen upside down and where to aim for it.
TEST_F(InformationShopTest, TheDossiersGiveTheLeadsTheMissionsNeed) {
    struct Row {
        std::int32_t step, persons;
        int person;
        std::vector<const char*> says;
    };
    const Row rows[] = {
        {4, 3, 3, {"red car", "manhole", "two seconds after the call"}},
        {5, 4, 4, {"Carries the case", "Upside down", "drops up", "aim just under his head"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.person);
        game::GameLogic::_money = 400;
        auto shop = load<Level25>(25, row.step, row.persons);
        frames(260);
        const std::string words = shownText(*speech(shop, row.person));
        for (const char* said : row.says) EXPECT_NE(words.find(said), std::string::npos) << said << ": " << words;
        loader->clearLvl();
    }
}

TEST_F(InformationShopTest, ThePurchaseAtStepSixOpensTheCasinoToo) {
    auto shop = open(6, 4, 400);
    click(shop->pageInf->persBut1);
    click(shop->buyBut);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"hideAllLevels", "showLevel9", "showLevel25", "showLevelCasino"}));
    newRun();
    EXPECT_EQ(saved("_money").toInt(), 280);
    EXPECT_EQ(saved("_personBuy").toInt(), 5);
}

TEST_F(InformationShopTest, AStopDuringTheSaveKeepsTheWholePurchaseOrNone) {
    // The process dies at the n-th write and writes nothing after it.
    for (int killAt = 1; killAt <= 3; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        auto shop = open(2, 0, 400);
        int writes = 0;
        bool dead = false;
        platform::SharedObject::setBeforeReplaceHook([&] {
            if (dead || ++writes == killAt) {
                dead = true;
                throw std::runtime_error("killed");
            }
        });
        click(shop->pageInf->persBut1);
        click(shop->buyBut);
        platform::SharedObject::setBeforeReplaceHook(nullptr);
        newRun();
        const bool paid = saved("_money").toInt() == 390;
        const bool counted = saved("_personBuy").toInt() == 1;
        EXPECT_EQ(paid, counted);
    }
}

TEST_F(InformationShopTest, HomeLeavesForTheMap) {
    auto shop = open(2, 0, 400);
    click(shop->homeBut);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"showLevelScreen"}));
}

TEST(InformationShopTable, EveryPersonIsOnSaleAtExactlyOnePair) {
    int onSale = 0;
    for (std::int32_t step = -1; step <= 21; ++step) {
        for (std::int32_t persons = -1; persons <= 15; ++persons) {
            auto offer = personOnSale(persons, step);
            if (!offer) continue;
            ++onSale;
            EXPECT_EQ(offer->person, persons + 1);
            EXPECT_LE(offer->person, Level25::kPersons);
            EXPECT_EQ(offer->mapCommands.front(), "hideAllLevels");
        }
    }
    EXPECT_EQ(onSale, Level25::kPersons);
    EXPECT_EQ(priceText(0), "free");
    EXPECT_EQ(priceText(120), "120$");
}

}  // namespace
}  // namespace levels::testing
