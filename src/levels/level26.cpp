/*
 * Runs the weapon shop, where parts are taken from three sliding panels, fitted to the rifle, paid
 * for and tried out. addView pairs each part with its icon in scopeArray, in the same order as
 * riflePartRows(), and the other methods rely on that shared index. A part's val tells whether it
 * is fitted and BOUGHT whether it is paid; the price, the permission to test and the permission to
 * leave are all worked out from these two. checkLevel must run before create(), since addView
 * reads the step to decide on the tutorial talk.
 */
#include "levels/level26.h"


#include "content/requirement.h"
#include "events/game_event.h"
#include "game/game_logic.h"
#include "levels/shop_support.h"
#include "main/music_env.h"
#include "main/sounds.h"
#include "platform/core/assert.h"
#include "platform/core/class_registry.h"
#include "platform/core/trace.h"
#include "platform/display/stage.h"
#include "tween/easing/ease.h"
#include "tween/easing/expo.h"
#include "tween/tween.h"
#include "tween/vars.h"

namespace levels {

using events::GameEvent;
using platform::MouseEvent;
using platform::MovieClip;
using platform::Ref;

namespace {

const platform::RegisterClass<Level26> registerLevel26("Level26");

// Lists the names addView builds for one panel: "scope" gives scope1, scope1Icon and so on up to
// scope4Icon, eight in all. The 4 here and the 4 in addView's loop have to agree.
std::vector<std::string> panelInstances(const std::string& kind) {
    std::vector<std::string> names;
    for (int n = 1; n <= 4; ++n) {
        names.push_back(kind + std::to_string(n));
        names.push_back(kind + std::to_string(n) + "Icon");
    }
    return names;
}

content::Requirement needs(std::string symbol, std::vector<std::string> instances) {
    return {.symbol = std::move(symbol), .instances = std::move(instances), .labels = {}, .minimumFrames = 1,
            .declaredBy = "Level26"};
}

const content::RegisterRequirement weaponShopNeeds[] = {
    content::RegisterRequirement(needs("Level26", {"weapTalkingMC", "weaponWarning", "homeButMC", "backButtonMC",
                                                   "buttonsPanel", "buyButton", "testButton", "cost", "money",
                                                   "horBuy", "damBuy", "scopesPanel", "recoilPanel", "damagePanel",
                                                   "scopeTarget", "recoilTarget", "damageTarget"})),
    // The panels and the bar the shop's symbol places.
    content::RegisterRequirement(needs("weaponPanel_scope", panelInstances("scope"))),
    content::RegisterRequirement(needs("weaponPanel_recoil", panelInstances("recoil"))),
    content::RegisterRequirement(needs("weaponPanel_damage", panelInstances("damage"))),
    content::RegisterRequirement(needs("weaponButtonsBar", {"buttonHor", "buttonRec", "buttonDam"})),
    content::RegisterRequirement({.symbol = "Tamsel2CS6_fla::weaponWarningWindow_1062",
                                  .instances = {},
                                  .labels = {},
                                  .minimumFrames = 4,
                                  .declaredBy = "Level26"}),
    content::RegisterRequirement({.symbol = "weaponTutorialTalk",
                                  .instances = {},
                                  .labels = {"tutStep2", "tutStep3", "tutStep4"},
                                  .minimumFrames = 4,
                                  .declaredBy = "Level26"}),
};

constexpr double kSlideSeconds = 0.7;

// Moves a clip only up or down: x is given its present value as the target. The ease-out covers
// most of the way early and settles slowly.
void slide(const Ref<platform::DisplayObject>& clip, double y) {
    tween::Tween::to(clip, kSlideSeconds,
                     tween::vars({{"x", clip->x()}, {"y", y}, {"ease", tween::easing::ease(tween::easing::Expo::easeOut)}}));
}

}  // namespace

void Level26::checkLevel(std::int32_t levelPassed) {
    platform::trace(std::to_string(levelPassed));
    _levelPassed = levelPassed;
}

// A HIDE_ flag that is true means that kind's panel is closed, so the shop starts with all three
// closed. The flags are reset here and not only at construction, so a repeated create() does not
// inherit an open panel.
void Level26::create() {
    HIDE_DAMAGE = true;
    TEST_PERMIT = true;
    HIDE_HORIZON = true;
    HIDE_RECOIL = true;
    BUY_PERMIT = false;
    World::create();
    _money = game::GameLogic::_money;
    addView();
    addButtonActions();
    listenWhileVisible(this, platform::Event::ENTER_FRAME, platform::listener(this, &Level26::parseInput), false, 10);
}

void Level26::destroy() {
    endStageWatch();
    World::destroy();
}

void Level26::addView() {
    shared = platform::SharedObject::getLocal("savegame");
    auto loader = game::PhysicsGame::of(*this);
    // This comes before updateValsImgs, further down, reads the rifle flags from the same object.
    loader->checkWeapon();
    weapTalking = child<MovieClip>("weapTalkingMC");
    weapTalking->gotoAndStop(1);
    weapTalking->setVisible(false);
    weaponWarningMC = child<MovieClip>("weaponWarning");
    weaponWarningMC->stop();
    // The warning only tells: on its slide past BUY and TEST a tap is still theirs.
    weaponWarningMC->setMouseEnabled(false);
    weaponWarningMC->setMouseChildren(false);
    homeBut = getChildByName("homeButMC");
    backButton = getChildByName("backButtonMC");
    backButton->setVisible(false);
    buttonsPan = child<platform::Sprite>("buttonsPanel");
    buttonHorizon = buttonsPan->getChildByName("buttonHor");
    buttonRecoil = buttonsPan->getChildByName("buttonRec");
    buttonDamage = buttonsPan->getChildByName("buttonDam");
    buttonsPanStartPos = kBarStartY;
    if (_levelPassed == kTutorialStep) weapTalking->setVisible(true);
    buyBut = getChildByName("buyButton");
    testBut = getChildByName("testButton");
    buyBut->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level26::onBuyButton));
    testBut->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level26::onTestButton));
    costTxt = child<platform::TextField>("cost");
    moneyTxt = child<platform::TextField>("money");

    const auto& rows = riflePartRows();
    std::vector<std::pair<Ref<Scope>, Ref<MovieClip>>> items;
    const std::pair<RifleKind, const char*> panels[] = {
        {RifleKind::Scope, "scopesPanel"}, {RifleKind::Recoil, "recoilPanel"}, {RifleKind::Damage, "damagePanel"}};
    // The order of the panels has to match the order of the rows. With four parts a panel, recoil2
    // is item 5: four scopes come before it, then recoil1.
    for (const auto& [kind, panelName] : panels) {
        auto panel = child<platform::Sprite>(panelName);
        // The depth is noted before any fitted part becomes a child of the level, and
        // restorePanelDepths returns the panel to it.
        const int depth = getChildIndex(panel);
        const std::string prefix = rifleKindName(kind);
        auto target = child<MovieClip>(prefix + "Target");
        for (int n = 1; n <= 4; ++n) {
            MARKSMAN_ASSERT(items.size() < rows.size() && "a row for every part the panels hold");
            const RiflePartRow& row = rows[static_cast<std::size_t>(items.size())];
            auto part = panel->child<Scope>(prefix + std::to_string(n));
            auto icon = panel->child<MovieClip>(prefix + std::to_string(n) + "Icon");
            part->objName = row.objName;
            // The part's place inside its panel is kept now, because updateValsImgs overwrites x
            // and y of a part that is already fitted.
            part->initX = part->x();
            part->initY = part->y();
            // val says where the part is: its kind's panel place for now, kPlaceFitted once it
            // sits on the rifle.
            part->val = panelPlace(kind);
            part->cost = row.cost;
            part->scaleFactor = row.scaleFactor;
            part->amount = row.amount;
            // The first scope belongs to the player from the start whatever the flags say, so it
            // never adds to the cost.
            if (kind == RifleKind::Scope && n == 1) part->BOUGHT = true;
            icon->gotoAndStop(1);
            part->addEventListener(MouseEvent::MOUSE_DOWN, platform::listener(this, &Level26::mousePress));
            part->addEventListener(MouseEvent::MOUSE_UP, platform::listener(this, &Level26::mouseRelease));
            items.emplace_back(part, icon);
        }
        switch (kind) {
        case RifleKind::Scope:
            scopesPan = panel;
            scopesPanChildIndex = depth;
            scopeTargetMC = target;
            horizonTxt = child<platform::TextField>("horBuy");
            break;
        case RifleKind::Recoil:
            recoilPan = panel;
            recoilPanChildIndex = depth;
            recoilTargetMC = target;
            break;
        case RifleKind::Damage:
            damagePan = panel;
            damagePanChildIndex = depth;
            damageTargetMC = target;
            damageTxt = child<platform::TextField>("damBuy");
            break;
        }
    }
    // The targets only mark where a part belongs; their coordinates are still read while they are
    // hidden.
    for (const auto& target : {scopeTargetMC, recoilTargetMC, damageTargetMC}) target->setVisible(false);
    // The list has to be in place before updateValsImgs, which walks scopeArray and not the local
    // items.
    scopeArray = std::move(items);
    updateMoneyTxt();
    updateValsImgs();
    buttonHorizon->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level26::handleButtonHorizon));
    buttonRecoil->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level26::handleButtonRecoil));
    buttonDamage->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level26::handleButtonDamage));
    backButton->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level26::handleButtonBack));
}

void Level26::addButtonActions() {
    homeBut->addEventListener(MouseEvent::CLICK, platform::listener(this, &Level26::onHomeButton));
}

// Gathers what differs between the kinds, so that callers need no switch of their own. The rating
// is a pointer to this level's own value, so writing through it changes what the matching text
// shows at its next update.
Level26::KindView Level26::view(RifleKind kind) {
    switch (kind) {
    case RifleKind::Scope: return {scopeTargetMC, scopesPan, &horizonVal, &Level26::updateHorizonTxt};
    case RifleKind::Recoil: return {recoilTargetMC, recoilPan, &recoilVal, &Level26::updateRecoilTxt};
    case RifleKind::Damage: return {damageTargetMC, damagePan, &damageVal, &Level26::updateDamageTxt};
    }
    return {};
}

// Brings the stored rifle onto the screen in three passes: what is bought, what is equipped with
// its rating, then icons and positions. The last argument of rifleFlag picks the flag, false for
// bought and true for equipped.
void Level26::updateValsImgs() {
    auto loader = game::PhysicsGame::of(*this);
    const auto& rows = riflePartRows();
    for (std::size_t i = 0; i < scopeArray.size(); ++i) {
        // The flag can only switch BOUGHT on, so the first scope keeps the value addView gave it.
        if (loader->rifleFlag(rows[i].kind, rows[i].number, false)) scopeArray[i].first->BOUGHT = true;
    }
    for (std::size_t i = 0; i < scopeArray.size(); ++i) {
        if (!loader->rifleFlag(rows[i].kind, rows[i].number, true)) continue;
        scopeArray[i].first->EQUIP = true;
        *view(rows[i].kind).rating = static_cast<std::int32_t>(scopeArray[i].first->amount);
    }
    for (std::size_t i = 0; i < scopeArray.size(); ++i) {
        const auto& [part, icon] = scopeArray[i];
        if (part->BOUGHT) icon->gotoAndStop(2);
        if (!part->EQUIP) continue;
        const auto& target = view(rows[i].kind).target;
        // The target is a child of the level, so its coordinates fit the part only once the part
        // is a child of the level too, which the addChildAt below brings about.
        part->setX(target->x());
        part->setY(target->y());
        part->val = kPlaceFitted;
        part->setScaleX(part->scaleFactor);
        part->setScaleY(part->scaleFactor);
        // Taking the part out of its panel keeps it on the rifle when the panel slides away. It
        // goes in just under the topmost child: with 20 children it gets index 19 and the former
        // top moves to 20.
        addChildAt(part, numChildren() - 1);
    }
    updateHorizonTxt();
    updateDamageTxt();
    updateRecoilTxt();
    updateCostTxt();
}

void Level26::updateMoneyTxt() { moneyTxt->setText(std::to_string(game::GameLogic::_money)); }
void Level26::updateHorizonTxt() { horizonTxt->setText(std::to_string(horizonVal)); }
void Level26::updateDamageTxt() { damageTxt->setText(std::to_string(damageVal)); }

// Adds up the parts that are fitted but not paid for: two unpaid parts at 30 and 50 beside a paid
// one give 80. The total is built anew each time, so it has to be called after a change to val or
// BOUGHT. It also writes the save, which onBuyButton relies on.
void Level26::updateCostTxt() {
    buy_sum = 0;
    for (const auto& [part, icon] : scopeArray) {
        if (part->val == kPlaceFitted && !part->BOUGHT) buy_sum += part->cost;
    }
    costTxt->setText(std::to_string(buy_sum));
    shared->flush();
}

// hidden refers to the level's own flag for that kind, so clearing it here marks the panel as
// open. A tap for a panel that is already open moves nothing and only makes sure BACK is visible.
void Level26::openPanel(bool& hidden, const Ref<platform::Sprite>& panel, bool scopes) {
    // One kind's panel at a time: another kind tapped with it (two fingers, or while its panel
    // slides in over the bar) waits for BACK, which would otherwise leave one panel behind.
    if (hidden && !(HIDE_HORIZON && HIDE_RECOIL && HIDE_DAMAGE)) return;
    main::sounds::PlaySnd("click1");
    platform::trace("Gangnam");
    if (hidden) {
        slide(buttonsPan, kBarAwayY);
        slide(panel, kPanelOpenY);
        if (scopes && _levelPassed == kTutorialStep) weapTalking->gotoAndStop("tutStep2");
        hidden = false;
    }
    backButton->setVisible(true);
}

void Level26::handleButtonHorizon(MouseEvent&) { openPanel(HIDE_HORIZON, scopesPan, true); }
void Level26::handleButtonRecoil(MouseEvent&) { openPanel(HIDE_RECOIL, recoilPan, false); }
void Level26::handleButtonDamage(MouseEvent&) { openPanel(HIDE_DAMAGE, damagePan, false); }

void Level26::restorePanelDepths() {
    setChildIndex(scopesPan, scopesPanChildIndex);
    setChildIndex(recoilPan, recoilPanChildIndex);
    setChildIndex(damagePan, damagePanChildIndex);
}

// openPanel lets only one panel be open, so the search can stop at the first flag that is false.
// The pairs hold pointers to the flags, so closing a panel here is what allows openPanel to open
// another.
void Level26::handleButtonBack(MouseEvent&) {
    main::sounds::PlaySnd("click1");
    backButton->setVisible(false);
    restorePanelDepths();
    const std::pair<bool*, Ref<platform::Sprite>> panels[] = {
        {&HIDE_HORIZON, scopesPan}, {&HIDE_RECOIL, recoilPan}, {&HIDE_DAMAGE, damagePan}};
    for (const auto& [hidden, panel] : panels) {
        if (*hidden) continue;
        slide(buttonsPan, buttonsPanStartPos);
        slide(panel, kPanelClosedY);
        *hidden = true;
        return;
    }
}

// Counts the fitted parts other than recoil, and how many of them are unpaid. A paid scope, an
// unpaid damage part and an unpaid recoil part give {2, 1}. Callers take 2 to mean ready to fire,
// which holds as long as no kind has more than one part fitted.
std::pair<int, int> Level26::fittedForFiring() const {
    int fitted = 0;
    int unpaid = 0;
    const auto& rows = riflePartRows();
    for (std::size_t i = 0; i < scopeArray.size(); ++i) {
        const auto& part = scopeArray[i].first;
        if (rows[i].kind == RifleKind::Recoil || part->val != kPlaceFitted) continue;
        ++fitted;
        if (!part->BOUGHT) ++unpaid;
    }
    return {fitted, unpaid};
}

// Passes the parts on as an array of [part, icon] pairs in the order of scopeArray, so an index
// means the same row there as here.
void Level26::handOverItems() {
    auto list = platform::make<platform::Array>();
    for (const auto& [part, icon] : scopeArray) {
        list->items.emplace_back(platform::make<platform::Array>(std::vector<platform::Value>{part, icon}));
    }
    game::PhysicsGame::of(*this)->scopeArray = platform::Value(list);
}

// Pays for everything fitted and unpaid in one go, using the sum updateCostTxt left in buy_sum.
// With 100 in hand and parts at 30 and 50 the player keeps 20. A refusal returns before money,
// flags or save are touched.
void Level26::onBuyButton(MouseEvent&) {
    platform::trace("You bought");
    if (!canAfford(_money, buy_sum)) {
        main::sounds::PlaySnd("buyErr");
        BUY_PERMIT = false;
        return;
    }
    BUY_PERMIT = true;
    _money -= buy_sum;
    game::GameLogic::setMoney(_money);
    shared->data().set("_money", game::GameLogic::_money);
    main::sounds::PlaySnd("weapBuy");
    auto loader = game::PhysicsGame::of(*this);
    const auto& rows = riflePartRows();
    for (std::size_t i = 0; i < scopeArray.size(); ++i) {
        const auto& [part, icon] = scopeArray[i];
        // Skips the same parts that updateCostTxt left out of the sum, so what is marked as bought
        // is exactly what was paid for.
        if (part->val != kPlaceFitted || part->BOUGHT) continue;
        platform::trace(part->objName);
        part->BOUGHT = true;
        icon->gotoAndStop(2);
        // rifleFlag returns a reference, so this sets the flag in the running game; the line after
        // it sets the same fact in the save data under the part's key.
        loader->rifleFlag(rows[i].kind, rows[i].number, false) = true;
        shared->data().set(game::PhysicsGame::rifleKey(rows[i].kind, rows[i].number, false), true);
        handOverItems();
        // In the tutorial a purchase moves the talk to its last step and sends the player on: the
        // map is cleared first, then level 25 is shown.
        if (_levelPassed == kTutorialStep) {
            weapTalking->gotoAndStop("tutStep4");
            send(GameEvent::HIDE_ALL_LEVELS);
            send(GameEvent::SHOW_LEVEL_25);
        }
    }
    updateMoneyTxt();
    // Recomputes the total (now 0) and writes money and keys in one flush.
    updateCostTxt();
    buy_sum = 0;
    BUY_PERMIT = false;
}

// Only the number of fitted parts counts here, so a part can be tried before it is paid for. The
// items are handed over before the command that starts level 27.
void Level26::onTestButton(MouseEvent&) {
    if (fittedForFiring().first != 2) TEST_PERMIT = false;
    if (TEST_PERMIT) {
        main::sounds::PlaySnd("click1");
        platform::trace("Test");
        handOverItems();
        send(GameEvent::START_LEVEL_27);
    } else {
        main::sounds::PlaySnd("buyErr");
        showWarning(kWarnNoTest);
        platform::trace("No test");
    }
    // The permit is set back after each tap, so one refusal does not block the next try.
    TEST_PERMIT = true;
}

// The player can leave only with a complete and paid rifle. Completeness is checked first, so a
// lone unpaid scope brings the warning about the missing part and not the one about payment.
void Level26::onHomeButton(MouseEvent&) {
    const auto [fitted, unpaid] = fittedForFiring();
    if (fitted != 2) {
        main::sounds::PlaySnd("buyErr");
        showWarning(kWarnIncomplete);
    } else if (unpaid > 0) {
        main::sounds::PlaySnd("buyErr");
        showWarning(kWarnUnpaid);
    } else {
        main::sounds::PlaySnd("click1");
        main::musicEnv::fadeTo("map");
        main::musicEnv::vol = 0.6;
        send(GameEvent::SHOW_LEVEL_SCREEN);
        shared->flush();
    }
}

void Level26::showWarning(int frame) {
    weaponWarningMC->gotoAndStop(frame);
    // Over everything the shop shows: the fitted parts and an opened panel come to the top as they
    // are placed, and a large scope's rings would lie on the warning's words.
    addChild(weaponWarningMC);
    slideWarningIn(weaponWarningMC, tween::callback(this, &Level26::onFinishTween), kWarningShownY);
}

// Passed to slideWarningIn as its callback, so the warning leaves again without a tap.
void Level26::onFinishTween() { slideWarningOut(weaponWarningMC); }

void Level26::send(const std::string& type) { sendCommand(*this, type); }

}  // namespace levels
