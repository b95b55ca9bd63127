// Seeded random sessions across the shops and the hub's rating gift, checked against a model of
// money, persons and parts: in memory after every action and in the stores after every restart.
#include <gtest/gtest.h>

#include <random>

#include "levels/level25.h"
#include "levels/level26.h"
#include "levels/level28.h"
#include "main/cookie.h"
#include "shop_fixture.h"

namespace levels::testing {
namespace {

// What the game should hold, kept apart from it. The parts lie in three groups of four by index (0
// to 3, 4 to 7, 8 to 11), and the first of each group is owned from the start. The test replaces
// the starting money for each seed.
struct Model {
    std::int64_t money = 400;
    std::int32_t persons = 0;
    std::array<bool, kRifleParts> bought{true, false, false, false, true, false, false, false, true, false, false, false};
    bool rated = false;
};

class ShopPropertyTest : public ShopTest {
protected:
    void buyPerson(std::mt19937& random, Model& model) {
        // Mostly the step of the next person; now and then any step (stale or idle pages).
        std::int32_t step = static_cast<std::int32_t>(random() % 21);
        // Three times in four the drawn step gives way to one at which the next person is on sale.
        // If several steps fit, the last wins; if none does, the drawn one stays.
        if (random() % 4 != 0) {
            for (std::int32_t s = 0; s <= 20; ++s) {
                if (personOnSale(model.persons, s)) step = s;
            }
        }
        game::GameLogic::_money = static_cast<std::int32_t>(model.money);
        auto shop = load<Level25>(25, step, model.persons);
        frames(1);
        click(shop->pageInf->persBut1);
        click(shop->buyBut);
        // A purchase counts only with an offer at this step and enough money; an exact match is
        // enough and leaves 0. Otherwise the two clicks must change nothing.
        if (auto offer = personOnSale(model.persons, step); offer && model.money >= offer->price) {
            model.money -= offer->price;
            model.persons = offer->person;
        }
    }
    void fitAndBuy(std::mt19937& random, Model& model) {
        game::GameLogic::_money = static_cast<std::int32_t>(model.money);
        auto shop = load<Level26>(26, 5);
        // The draw gives 0 to 3 or 8 to 11, for example 1 * 8 + 2 = 10; the middle group is never
        // dragged.
        frames(1);
        // One part of a kind that can be taken (scopes or damage parts) onto its target.
        const int index = static_cast<int>(random() % 2) * 8 + static_cast<int>(random() % 4);
        auto part = shop->scopeArray[static_cast<std::size_t>(index)].first;
        part->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::MOUSE_DOWN));
        const auto& target = index < 4 ? shop->scopeTargetMC : shop->damageTargetMC;
        // The target's place is in the shop's space and the part's in its parent's, so the point
        // goes through stage coordinates. Copying x and y straight across would miss if the parent
        // is shifted.
        const auto point = part->parentPointer()->globalToLocal(shop->localToGlobal({target->x(), target->y()}));
        part->setX(point.x);
        part->setY(point.y);
        part->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::MOUSE_UP));
        // Summed before the click, while the model still tells owned parts from new ones. Every
        // equipped part counts, not just the dragged one, and owned parts cost nothing.
        std::int64_t total = 0;
        for (int i = 0; i < kRifleParts; ++i) {
            if (shop->scopeArray[static_cast<std::size_t>(i)].first->EQUIP && !model.bought[static_cast<std::size_t>(i)])
                total += riflePartRows()[static_cast<std::size_t>(i)].cost;
        }
        click(shop->buyBut);
        // With only owned parts fitted the total is 0, and the model stays as it was. In debt, say
        // at -50, even a total of 0 is not covered.
        if (model.money >= total) {
            model.money -= total;
            for (int i = 0; i < kRifleParts; ++i) {
                if (shop->scopeArray[static_cast<std::size_t>(i)].first->EQUIP) model.bought[static_cast<std::size_t>(i)] = true;
            }
        }
    }
    void answerRating(std::mt19937& random, Model& model) {
        game::GameLogic::_money = static_cast<std::int32_t>(model.money);
        auto hub = load<Level28>(28, 12);
        frames(1);
        // The hub does not ask on every visit; without the question there is nothing to answer and
        // the model stays.
        if (!hub->rateScreenMC) return;
        const char* answers[] = {"yesRateB", "noRateB", "laterRateB"};
        const char* answer = answers[random() % 3];
        click(hub->rateScreenMC->getChildByName(answer));
        // Only yes pays the gift. Yes and no both settle the question, while later leaves it open
        // for another visit.
        if (std::string(answer) == "yesRateB") model.money += Level28::kGift;
        if (std::string(answer) != "laterRateB") model.rated = true;
    }
};

TEST_F(ShopPropertyTest, RandomSessionsKeepMoneyCountAndPartsAsTheModel) {
    // Fixed seeds make a failing session repeat exactly; the trace names the seed and the message
    // below names the action.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The stores are emptied before the restart, so nothing from the previous seed reaches
        // this one.
        platform::SharedObject::getLocal("savegame")->clear();
        main::Cookie("rate").clear();
        newRun();
        std::mt19937 random(seed);
        Model model;
        // The range is -100 to 499: a draw of 30 gives -70. The cast comes before the subtraction
        // because the draw is unsigned and would wrap instead of going below zero.
        model.money = static_cast<std::int64_t>(random() % 600) - 100;  // now and then a debt
        // Saved as well as set in memory, since a restart may be the very first action and reads
        // the money back from the store.
        platform::SharedObject::getLocal("savegame")->data().set("_money", static_cast<std::int32_t>(model.money));
        platform::SharedObject::getLocal("savegame")->flush();
        game::GameLogic::_money = static_cast<std::int32_t>(model.money);
        for (int step = 0; step < 25; ++step) {
            switch (random() % 4) {
            case 0: buyPerson(random, model); break;
            case 1: fitAndBuy(random, model); break;
            case 2: answerRating(random, model); break;
            default: {
                newRun();
                // The continue reads the money back from the save.
                game::GameLogic::_money = saved("_money").toInt();
                // The count may not have been saved yet in this session, so an undefined value is
                // passed over.
                if (!saved("_personBuy").isUndefined()) {
                    EXPECT_EQ(saved("_personBuy").toInt(), model.persons);
                }
                break;
            }
            }
            // Checked after refused purchases and restarts too, so money taken without a sale
            // shows at the action that took it.
            EXPECT_EQ(game::GameLogic::_money, model.money) << "action " << step;
            EXPECT_LE(model.persons, Level25::kPersons);
        }
        newRun();
        for (const char* store : {"savegame", "rate", "options", "countForAch"}) {
            EXPECT_FALSE(std::filesystem::exists(saves.path() / (std::string(store) + ".bad")));
        }
        for (int i = 0; i < kRifleParts; ++i) {
            const auto& row = riflePartRows()[static_cast<std::size_t>(i)];
            const auto key = saved(game::PhysicsGame::rifleKey(row.kind, row.number, false));
            // Only the parts the save has a key for are compared.
            if (!key.isUndefined()) {
                EXPECT_EQ(key.toBoolean(), model.bought[static_cast<std::size_t>(i)]) << row.objName;
            }
        }
        // Either key means the question was settled; after nothing but later answers neither may
        // exist.
        EXPECT_EQ(main::Cookie("rate").isKeyExist("rateAppYes") || main::Cookie("rate").isKeyExist("rateAppNo"), model.rated);
    }
}

}  // namespace
}  // namespace levels::testing
