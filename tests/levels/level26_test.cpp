// The weapon shop through the level loader: fitting parts by dragging them onto the rifle and
// off it, buying the fitted parts in signed money, the Home and Test checks, the tutorial of
// step 3, and what the next run reads from the save.
#include <gtest/gtest.h>

#include "levels/level26.h"
#include "platform/display/pointer_input.h"
#include "platform/display/text_field.h"
#include "shop_fixture.h"

namespace levels::testing {
namespace {

using Kind = game::PhysicsGame::RifleKind;

class WeaponShopTest : public ShopTest {
protected:
    platform::Ref<Level26> open(std::int32_t step, std::int32_t money) {
        game::GameLogic::_money = money;
        shop = load<Level26>(26, step);
        frames(1);
        log->commands.clear();
        recorder = &platform::SoundMixer::useRecorder();
        return shop;
    }
    platform::Ref<Scope> part(int index) { return shop->scopeArray[static_cast<std::size_t>(index)].first; }
    platform::Ref<platform::MovieClip> icon(int index) { return shop->scopeArray[static_cast<std::size_t>(index)].second; }
    platform::Ref<platform::MovieClip> targetOf(Kind kind) {
        return kind == Kind::Scope ? shop->scopeTargetMC : kind == Kind::Recoil ? shop->recoilTargetMC : shop->damageTargetMC;
    }
    void press(const platform::Ref<Scope>& item) {
        item->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::MOUSE_DOWN));
    }
    // Moves the held part so that its centre lies on a stage point.
    void moveTo(const platform::Ref<Scope>& item, platform::Point stagePoint) {
        const auto local = item->parentPointer()->globalToLocal(stagePoint);
        item->setX(local.x);
        item->setY(local.y);
    }
    // Press, carry over the target of `kind` (or to an empty spot) and release over `releaseOn`.
    void drop(int index, std::optional<Kind> onto, platform::Ref<platform::DisplayObject> releaseOn = nullptr) {
        auto item = part(index);
        press(item);
        // Only a part that the shop lets the finger take moves with it.
        if (shop->draggedPart() != item) {
        } else if (onto) {
            const auto& target = targetOf(*onto);
            moveTo(item, target->parentPointer()->localToGlobal({target->x(), target->y()}));
        } else {
            moveTo(item, {240, 60});
        }
        if (!releaseOn) releaseOn = item;
        releaseOn->dispatchEvent(platform::make<platform::MouseEvent>(platform::MouseEvent::MOUSE_UP));
    }
    bool fittedKey(Kind kind, int number) { return saved(game::PhysicsGame::rifleKey(kind, number, true)).toBoolean(); }
    bool boughtKey(Kind kind, int number) { return saved(game::PhysicsGame::rifleKey(kind, number, false)).toBoolean(); }

    platform::Ref<Level26> shop;
};

constexpr int kScope1 = 0, kScope2 = 1, kScope4 = 3, kRecoil2 = 5, kDamage1 = 8, kDamage3 = 10;

TEST_F(WeaponShopTest, AFreshPlayerOwnsPartOneOfEachKindAndLeavesAtOnce) {
    open(5, 400);
    EXPECT_EQ(shop->costTxt->text(), "0");
    EXPECT_EQ(shop->horizonTxt->text(), "100");
    EXPECT_EQ(shop->damageTxt->text(), "500");
    EXPECT_EQ(shop->moneyTxt->text(), "400");
    for (int index : {kScope1, kDamage1}) {
        EXPECT_EQ(part(index)->val, kPlaceFitted);
        EXPECT_EQ(part(index)->parentPointer(), shop.get()) << "fitted parts lie on the rifle, in the shop";
        EXPECT_EQ(icon(index)->currentFrame(), 2);
    }
    EXPECT_EQ(icon(kScope2)->currentFrame(), 1);
    click(shop->homeBut);
    EXPECT_EQ(log->commands, (std::vector<std::string>{"showLevelScreen"}));
}

TEST_F(WeaponShopTest, FittingScopeTwoAndDamageThreeThenBuyingBoth) {
    open(5, 400);
    drop(kScope2, Kind::Scope);
    drop(kDamage3, Kind::Damage);
    EXPECT_EQ(shop->costTxt->text(), "230");
    EXPECT_EQ(shop->horizonTxt->text(), "500");
    EXPECT_EQ(plays("weapOnSound"), 2);
    EXPECT_EQ(part(kScope1)->val, kPlaceScopePanel) << "the scope fitted before goes back";
    EXPECT_DOUBLE_EQ(part(kScope1)->scaleX(), 1);
    EXPECT_DOUBLE_EQ(part(kScope1)->x(), part(kScope1)->initX);
    EXPECT_TRUE(fittedKey(Kind::Scope, 2));
    EXPECT_FALSE(fittedKey(Kind::Scope, 1));

    click(shop->homeBut);  // fitted but unpaid
    EXPECT_EQ(shop->weaponWarningMC->currentFrame(), Level26::kWarnUnpaid);
    click(shop->buyBut);
    EXPECT_EQ(game::GameLogic::_money, 170);
    EXPECT_EQ(shop->costTxt->text(), "0");
    EXPECT_EQ(icon(kScope2)->currentFrame(), 2);
    EXPECT_EQ(icon(kDamage3)->currentFrame(), 2);
    EXPECT_EQ(plays("weapBuySound"), 1);
    EXPECT_TRUE(loader->SCOPE_TWO);
    EXPECT_TRUE(loader->DAMAGE_THREE_EQUIP);

    newRun();
    EXPECT_EQ(saved("_money").toInt(), 170);
    EXPECT_TRUE(boughtKey(Kind::Scope, 2));
    EXPECT_TRUE(boughtKey(Kind::Damage, 3));
    EXPECT_TRUE(fittedKey(Kind::Damage, 3));
    open(5, 170);
    EXPECT_EQ(part(kScope2)->val, kPlaceFitted) << "the next visit opens with the saved fitting";
    EXPECT_EQ(shop->horizonTxt->text(), "500");
}

// The warning slides from above the shop down past BUY: on every frame of its way a tap on BUY
// reaches BUY, through the stage's own pointer routing.
TEST_F(WeaponShopTest, TheSlidingWarningTakesNoTapMeantForBuy) {
    open(5, 400);
    drop(kScope2, Kind::Scope);
    click(shop->homeBut);  // fitted but unpaid: the warning slides in
    ASSERT_EQ(shop->weaponWarningMC->currentFrame(), Level26::kWarnUnpaid);
    const platform::Rectangle buy = shop->buyBut->getBounds(stage.get());
    const double x = buy.x + buy.width / 2, y = buy.y + buy.height / 2;
    bool crossed = false;
    for (int frame = 0; frame < 48; ++frame) {
        frames(1);
        crossed |= shop->weaponWarningMC->hitTestPoint(x, y, true);
        const platform::Ref<platform::InteractiveObject> target = stage->pointerInput().findTarget(x, y);
        bool reachesBuy = false;
        for (const platform::DisplayObject* at = target.get(); at; at = at->parentPointer())
            reachesBuy |= at == shop->buyBut.get();
        EXPECT_TRUE(reachesBuy) << "frame " << frame << ": " << target->name() << " takes the tap";
    }
    EXPECT_TRUE(crossed) << "the warning passes over BUY";
}

// The warning reads whole over whatever is fitted: nothing the shop draws above it lies on its
// words (scopes 3 and 4 reach below the rifle's top into the warning's row).
TEST_F(WeaponShopTest, TheWarningsWordsLieUnderNoFittedPart) {
    for (int scope : {kScope2, kScope2 + 1, kScope4}) {
        SCOPED_TRACE("scope " + std::to_string(scope + 1));
        open(5, 400);
        drop(scope, Kind::Scope);
        click(shop->homeBut);  // fitted but unpaid
        frames(20);
        ASSERT_EQ(shop->weaponWarningMC->currentFrame(), Level26::kWarnUnpaid);
        platform::Rectangle words;
        for (int i = 0; i < shop->weaponWarningMC->numChildren(); ++i)
            if (auto field = platform::as<platform::TextField>(shop->weaponWarningMC->getChildAt(i)))
                words = field->getBounds(stage.get());
        ASSERT_GT(words.width, 0);
        for (int i = shop->getChildIndex(shop->weaponWarningMC) + 1; i < shop->numChildren(); ++i) {
            const auto above = shop->getChildAt(i);
            if (!above->visible()) continue;
            EXPECT_FALSE(above->getBounds(stage.get()).intersects(words))
                << above->name() << " " << above->getBounds(stage.get()).toString() << " lies on the words "
                << words.toString();
        }
        loader->clearLvl();
    }
}

TEST_F(WeaponShopTest, DropsAndChecks) {
    struct Row {
        const char* why;
        std::int32_t money;
        std::vector<std::pair<int, std::optional<Kind>>> drops;
        bool buy;
        const char* cost;
        std::int32_t moneyAfter;
        const char* scopeRating;
        int homeWarning;   // 0: Home leaves
        bool testAllowed;  // Test opens the range
    };
    const Row rows[] = {
        {"scope 4 with too little money", 900, {{kScope4, Kind::Scope}}, true, "950", 900, "1500", Level26::kWarnUnpaid, true},
        {"buying with a total of 0", 400, {}, true, "0", 400, "100", 0, true},
        {"a debt never buys", -5, {{kScope2, Kind::Scope}}, true, "100", -5, "500", Level26::kWarnUnpaid, true},
        {"the fitted scope taken off", 400, {{kScope1, std::nullopt}}, false, "0", 400, "0", Level26::kWarnIncomplete, false},
        {"a scope on the damage target", 400, {{kScope2, Kind::Damage}}, false, "0", 400, "100", 0, true},
        {"the fitted scope on its target again", 400, {{kScope1, Kind::Scope}}, false, "0", 400, "100", 0, true},
        {"a tap on a panel scope", 400, {{kScope2, std::nullopt}}, false, "0", 400, "100", 0, true},
        {"recoil parts cannot be moved", 400, {{kRecoil2, Kind::Recoil}}, false, "0", 400, "100", 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        platform::SharedObject::getLocal("savegame")->clear();
        newRun();
        open(5, row.money);
        for (const auto& [index, onto] : row.drops) drop(index, onto);
        if (row.buy) click(shop->buyBut);
        EXPECT_EQ(shop->costTxt->text(), row.cost);
        EXPECT_EQ(game::GameLogic::_money, row.moneyAfter);
        EXPECT_EQ(shop->horizonTxt->text(), row.scopeRating);
        EXPECT_EQ(shop->draggedPart(), nullptr);
        log->commands.clear();
        click(shop->testBut);
        EXPECT_EQ(log->commands, row.testAllowed ? std::vector<std::string>{"startLevel27"} : std::vector<std::string>{});
        if (!row.testAllowed) {
            EXPECT_EQ(shop->weaponWarningMC->currentFrame(), Level26::kWarnNoTest);
        }
        log->commands.clear();
        click(shop->homeBut);
        if (row.homeWarning == 0) {
            EXPECT_EQ(log->commands, std::vector<std::string>{"showLevelScreen"});
        } else {
            EXPECT_TRUE(log->commands.empty());
            EXPECT_EQ(shop->weaponWarningMC->currentFrame(), row.homeWarning);
        }
        for (int i = 0; i < kRifleParts; ++i) {
            const auto& r = riflePartRows()[static_cast<std::size_t>(i)];
            EXPECT_EQ(loader->rifleFlag(r.kind, r.number, true), part(i)->EQUIP) << r.objName;
        }
    }
}

TEST_F(WeaponShopTest, StepThreeTutorialLeadsToTheInformationShop) {
    open(3, 400);
    EXPECT_TRUE(shop->weapTalking->visible());
    click(shop->buttonHorizon);
    EXPECT_EQ(shop->weapTalking->currentLabel(), "tutStep2");
    EXPECT_TRUE(shop->backButton->visible());
    // Only a scope lying in its panel can be picked up.
    for (int index : {kScope1, kRecoil2, kDamage1}) {
        press(part(index));
        EXPECT_EQ(shop->draggedPart(), nullptr) << part(index)->objName;
    }
    drop(kScope2, Kind::Scope);
    EXPECT_EQ(shop->weapTalking->currentLabel(), "tutStep3");
    click(shop->buyBut);
    EXPECT_EQ(shop->weapTalking->currentLabel(), "tutStep4");
    EXPECT_EQ(log->commands, (std::vector<std::string>{"hideAllLevels", "showLevel25"}));
    EXPECT_EQ(game::GameLogic::_money, 300);
}

// A part's icon reads what the part is to the player: its price until it is bought ("FREE" for
// a price of 0), then OWNED. The tutor of step 3 asks for scope 2, which is for sale, not locked.
TEST_F(WeaponShopTest, EachIconReadsThePriceOfItsPartUntilItIsBought) {
    open(3, 400);
    const auto label = [&](int index) {
        const auto& clip = icon(index);
        for (int i = 0; i < clip->numChildren(); ++i)
            if (auto text = platform::as<platform::TextField>(clip->getChildAt(i))) return text->text();
        return std::string("(no text)");
    };
    for (int index = 0; index < 12; ++index) {
        SCOPED_TRACE(part(index)->objName);
        const std::string price = part(index)->cost == 0 ? "FREE" : std::to_string(part(index)->cost) + " $";
        EXPECT_EQ(label(index), part(index)->BOUGHT ? "OWNED" : price);
    }
    click(shop->buttonHorizon);
    drop(kScope2, Kind::Scope);
    click(shop->buyBut);
    EXPECT_EQ(label(kScope2), "OWNED");
}

TEST_F(WeaponShopTest, AReleaseOverTheTutorialEndsTheDrag) {
    open(3, 400);
    // The part is carried to the rifle and let go over the tutorial clip lying on top.
    drop(kScope2, Kind::Scope, shop->weapTalking);
    EXPECT_EQ(shop->draggedPart(), nullptr);
    EXPECT_EQ(part(kScope2)->val, kPlaceFitted);
    EXPECT_TRUE(fittedKey(Kind::Scope, 2));
    // Let go anywhere else: back in the panel.
    platform::SharedObject::getLocal("savegame")->clear();
    newRun();
    open(3, 400);
    drop(kScope2, std::nullopt, shop->weapTalking);
    EXPECT_EQ(shop->draggedPart(), nullptr);
    EXPECT_EQ(part(kScope2)->val, kPlaceScopePanel);
    EXPECT_DOUBLE_EQ(part(kScope2)->x(), part(kScope2)->initX);
}

// One kind's panel at a time: a second kind tapped with the first (two fingers, one frame) stays
// shut, so BACK leaves no panel behind; the second kind opens after BACK.
TEST_F(WeaponShopTest, CategoryPanelsOpenOneAtATimeAndBackShutsIt) {
    open(5, 400);
    click(shop->buttonHorizon);
    click(shop->buttonDamage);
    click(shop->buttonHorizon);  // already open: nothing moves again
    frames(30);
    EXPECT_DOUBLE_EQ(shop->scopesPan->y(), Level26::kPanelOpenY);
    EXPECT_DOUBLE_EQ(shop->damagePan->y(), Level26::kPanelClosedY);
    EXPECT_TRUE(shop->HIDE_DAMAGE);
    EXPECT_DOUBLE_EQ(shop->buttonsPan->y(), Level26::kBarAwayY);
    click(shop->backButton);
    frames(30);
    EXPECT_DOUBLE_EQ(shop->scopesPan->y(), Level26::kPanelClosedY);
    EXPECT_DOUBLE_EQ(shop->damagePan->y(), Level26::kPanelClosedY);
    EXPECT_NEAR(shop->buttonsPan->y(), shop->buttonsPanStartPos, 1e-9);
    EXPECT_FALSE(shop->backButton->visible());
    click(shop->buttonDamage);
    frames(30);
    EXPECT_DOUBLE_EQ(shop->damagePan->y(), Level26::kPanelOpenY);
    EXPECT_TRUE(shop->backButton->visible());
}

}  // namespace
}  // namespace levels::testing
