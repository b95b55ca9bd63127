#pragma once
// Level26: the weapon shop. The player fits one scope, one recoil part and one damage part on
// the rifle by dragging them from three sliding panels, buys the fitted parts not yet owned,
// tries the fitting in the range (level 27) and goes back to the map. The shop writes the
// loader's bought and fitted flags and the matching "savegame" keys; one action, one flush.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/level_interfaces.h"
#include "game/physics_game.h"
#include "kit/world.h"
#include "levels/rifle_parts.h"
#include "platform/display/text_field.h"
#include "platform/input/mouse_event.h"
#include "platform/saves/shared_object.h"

namespace levels {

class Level26 : public kit::World, public game::ProgressAwareLevel {
public:
    using RifleKind = game::PhysicsGame::RifleKind;
    static constexpr std::int32_t kTutorialStep = 3;
    static constexpr double kBarStartY = 25.85;
    static constexpr double kBarAwayY = -264.15;
    static constexpr double kPanelOpenY = 17;
    static constexpr double kPanelClosedY = 320;
    // The warning stands over the rifle: clear of the read-outs and BUY and TEST above it, of MAP and
    // BACK beside it and of the bar or the parts' panel below it.
    static constexpr double kWarningShownY = 140;
    // Warning window frames.
    static constexpr int kWarnIncomplete = 1;
    static constexpr int kWarnUnpaid = 2;
    static constexpr int kWarnNoTest = 4;

    Level26() = default;

    std::int32_t horizonVal = 0;
    std::int32_t recoilVal = 0;
    std::int32_t damageVal = 0;
    std::int64_t _money = 0;
    std::int64_t buy_sum = 0;
    bool BUY_PERMIT = false;
    bool TEST_PERMIT = true;
    bool HIDE_HORIZON = true;
    bool HIDE_RECOIL = true;
    bool HIDE_DAMAGE = true;
    int scopesPanChildIndex = 0;
    int recoilPanChildIndex = 0;
    int damagePanChildIndex = 0;
    std::int32_t _levelPassed = 0;
    double buttonsPanStartPos = 0;

    platform::Ref<platform::Sprite> scopesPan, recoilPan, damagePan, buttonsPan;
    platform::Ref<platform::MovieClip> scopeTargetMC, recoilTargetMC, damageTargetMC;
    platform::Ref<platform::DisplayObject> buttonHorizon, buttonRecoil, buttonDamage, backButton, buyBut, testBut, homeBut;
    platform::Ref<platform::TextField> costTxt, moneyTxt, horizonTxt, damageTxt;
    platform::Ref<platform::MovieClip> weapTalking, weaponWarningMC;
    // The item list: [part, icon] in the order of the parts table.
    std::vector<std::pair<platform::Ref<Scope>, platform::Ref<platform::MovieClip>>> scopeArray;
    platform::Ref<platform::SharedObject> shared;

    void create() override;
    void destroy() override;
    void checkLevel(std::int32_t levelPassed) override;
    void addView();
    void updateValsImgs();
    void handleButtonBack(platform::MouseEvent& event);
    void handleButtonHorizon(platform::MouseEvent& event);
    void handleButtonRecoil(platform::MouseEvent& event);
    void handleButtonDamage(platform::MouseEvent& event);
    void updateCostTxt();
    void onTestButton(platform::MouseEvent& event);
    void onBuyButton(platform::MouseEvent& event);
    void mousePress(platform::MouseEvent& event);
    void updateMoneyTxt();
    void updateHorizonTxt();
    void updateRecoilTxt() {}
    void updateDamageTxt();
    void mouseRelease(platform::MouseEvent& event);
    void updateShape(const platform::Ref<Scope>& part, const platform::Ref<platform::MovieClip>& target);
    void addButtonActions();
    void onHomeButton(platform::MouseEvent& event);
    void onFinishTween();
    void parseInput(platform::Event&) {}

    // The part being dragged, if any.
    platform::Ref<Scope> draggedPart() const { return dragged_.lock(); }

    std::string className() const override { return "Level26"; }

private:
    struct KindView {
        platform::Ref<platform::MovieClip> target;
        platform::Ref<platform::Sprite> panel;
        std::int32_t* rating;
        void (Level26::*readOut)();
    };
    KindView view(RifleKind kind);
    int indexOf(const Scope& part) const;
    void openPanel(bool& hidden, const platform::Ref<platform::Sprite>& panel, bool scopes);
    void restorePanelDepths();
    void showWarning(int frame);
    // Fitted parts that are not recoil parts, and among them the unpaid ones.
    std::pair<int, int> fittedForFiring() const;
    void handOverItems();
    void writeBack();
    void dropPart(const platform::Ref<Scope>& part);
    void stageRelease(platform::MouseEvent& event);
    void endStageWatch();
    void send(const std::string& type);

    platform::WeakRef<Scope> dragged_;
    platform::WeakRef<platform::Stage> watchedStage_;
};

}  // namespace levels
