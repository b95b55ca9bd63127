// The weapon shop's fitting: parts are pressed, dragged onto their kind's target on the rifle
// (fitted at once, bought or not) or off it (back to the panel), and after every drop the
// fitted flags and keys of all twelve parts are written again.
#include "levels/level26.h"

#include "main/sounds.h"
#include "platform/display/stage.h"

namespace levels {

using platform::MouseEvent;
using platform::Ref;

// Linear search by objName. The result also indexes scopeArray, which keeps the order of the parts
// table. An unknown name gives -1, and both callers return on it before using it as an index.
int Level26::indexOf(const Scope& part) const {
    const auto& rows = riflePartRows();
    for (int i = 0; i < kRifleParts; ++i) {
        if (part.objName == rows[static_cast<std::size_t>(i)].objName) return i;
    }
    return -1;
}

// The filters run before anything changes, so a refused press leaves sound, depths and dragged_
// untouched. At the tutorial step the part's place decides; at other steps its kind does, and
// recoil parts cannot be dragged.
void Level26::mousePress(MouseEvent& event) {
    auto part = Ref<Scope>(dynamic_cast<Scope*>(event.currentTarget()));
    if (!part) return;
    const int index = indexOf(*part);
    if (index < 0) return;
    const RifleKind kind = riflePartRows()[static_cast<std::size_t>(index)].kind;
    if (_levelPassed == kTutorialStep) {
        // The tutorial lets only a scope lying in its panel be picked up.
        if (part->val != kPlaceScopePanel) return;
    } else if (kind == RifleKind::Recoil) {
        return;
    }
    main::sounds::PlaySnd("weapGrab");
    part->startDrag();
    part->setScaleX(part->scaleFactor);
    part->setScaleY(part->scaleFactor);
    if (_levelPassed == kTutorialStep) {
        // Three raises in this order: the scope within its panel, the panel within the level, then
        // weapTalking, which so ends up above the panel.
        scopesPan->setChildIndex(part, scopesPan->numChildren() - 1);
        setChildIndex(scopesPan, numChildren() - 1);
        setChildIndex(weapTalking, numChildren() - 1);
    } else if (part->val == kPlaceScopePanel || part->val == kPlaceDamagePanel) {
        const auto& panel = part->val == kPlaceScopePanel ? scopesPan : damagePan;
        panel->setChildIndex(part, panel->numChildren() - 1);
        setChildIndex(panel, numChildren() - 1);
    } else if (part->val == kPlaceFitted) {
        restorePanelDepths();
    }
    dragged_ = part;
    // A release anywhere ends the drag, also over a clip lying on top of the part.
    if (auto stage = this->stage(); stage && !watchedStage_.lock()) {
        stage->addEventListener(MouseEvent::MOUSE_UP, platform::listener(this, &Level26::stageRelease));
        watchedStage_ = stage;
    }
}

void Level26::mouseRelease(MouseEvent& event) {
    // During a drag the release belongs to the dragged part, wherever it lands.
    Ref<Scope> part = dragged_.lock();
    if (!part) part = Ref<Scope>(dynamic_cast<Scope*>(event.currentTarget()));
    if (!part) return;
    dropPart(part);
}

void Level26::stageRelease(MouseEvent&) {
    // mouseRelease may already have dropped the part. dropPart empties dragged_, so the part is
    // then not dropped again and just the watch ends.
    if (auto part = dragged_.lock()) dropPart(part);
    endStageWatch();
}

void Level26::endStageWatch() {
    if (auto stage = watchedStage_.lock()) {
        stage->removeEventListener(MouseEvent::MOUSE_UP, platform::listener(this, &Level26::stageRelease));
    }
    watchedStage_ = nullptr;
}

void Level26::dropPart(const Ref<Scope>& part) {
    dragged_ = nullptr;
    part->stopDrag();
    const int index = indexOf(*part);
    if (index < 0) return;
    const auto& rows = riflePartRows();
    const RiflePartRow& row = rows[static_cast<std::size_t>(index)];
    KindView kind = view(row.kind);
    if (kind.target->hitTestObject(part)) {
        if (row.kind != RifleKind::Recoil) {
            if (_levelPassed == kTutorialStep && index == 1) weapTalking->gotoAndStop("tutStep3");
            main::sounds::PlaySnd("weapOn");
        }
        // The other parts of this kind lose their fitted place before updateShape runs, since it
        // fits whatever stands at kPlaceFitted. With part 0 on the rifle and part 1 of the same
        // kind dropped there, part 0 gets its panel place and part 1 alone is left to fit.
        for (std::size_t i = 0; i < scopeArray.size(); ++i) {
            if (rows[i].kind == row.kind && static_cast<int>(i) != index) scopeArray[i].first->val = panelPlace(row.kind);
        }
        updateShape(part, kind.target);
    } else {
        if (index == 1) main::sounds::PlaySnd("weapGrab");
        kind.panel->addChild(part);
        part->EQUIP = false;
        part->setScaleX(1);
        part->setScaleY(1);
        part->setX(part->initX);
        part->setY(part->initY);
        part->val = panelPlace(row.kind);
        bool anyFitted = false;
        for (std::size_t i = 0; i < scopeArray.size(); ++i) {
            if (rows[i].kind == row.kind && scopeArray[i].first->val == kPlaceFitted) anyFitted = true;
        }
        // The rating falls to 0 when no part of this kind is fitted any more. If a part from the
        // panel misses while another stays on the rifle, that one's rating stands.
        if (!anyFitted) *kind.rating = 0;
        (this->*kind.readOut)();
    }
    writeBack();
    updateCostTxt();
}

// Places the dropped part, then goes through the parts of every kind at kPlaceFitted and renews
// rating, read-out, depth and EQUIP. Others of the same kind are moved back to the panel here, but
// their val is left alone, so the caller must have reset it.
void Level26::updateShape(const Ref<Scope>& part, const Ref<platform::MovieClip>& target) {
    part->setX(target->x());
    part->setY(target->y());
    part->val = kPlaceFitted;
    const auto& rows = riflePartRows();
    for (std::size_t i = 0; i < scopeArray.size(); ++i) {
        const auto& fitted = scopeArray[i].first;
        if (fitted->val != kPlaceFitted) continue;
        KindView kind = view(rows[i].kind);
        fitted->setScaleX(fitted->scaleFactor);
        fitted->setScaleY(fitted->scaleFactor);
        *kind.rating = static_cast<std::int32_t>(fitted->amount);
        (this->*kind.readOut)();
        for (std::size_t other = 0; other < scopeArray.size(); ++other) {
            if (other == i || rows[other].kind != rows[i].kind) continue;
            const auto& back = scopeArray[other].first;
            kind.panel->addChild(back);
            back->setX(back->initX);
            back->setY(back->initY);
            back->setScaleX(1);
            back->setScaleY(1);
            back->EQUIP = false;
        }
        fitted->EQUIP = true;
        const platform::Point global = localToGlobal({fitted->x(), fitted->y()});
        fitted->setX(global.x);
        fitted->setY(global.y);
        // The index is worked out before the part joins the level. A part coming from a panel
        // therefore lands just under the topmost child: with 20 children it takes index 19 and the
        // former top moves to 20.
        addChildAt(fitted, numChildren() - 1);
    }
    writeBack();
}

// EQUIP is the source of both the loader's flag and the saved key, so it must be settled before
// this call. The keys are set in the shared object without a flush.
void Level26::writeBack() {
    auto loader = game::PhysicsGame::of(*this);
    const auto& rows = riflePartRows();
    for (std::size_t i = 0; i < scopeArray.size(); ++i) {
        const bool fitted = scopeArray[i].first->EQUIP;
        loader->rifleFlag(rows[i].kind, rows[i].number, true) = fitted;
        shared->data().set(game::PhysicsGame::rifleKey(rows[i].kind, rows[i].number, true), fitted);
    }
}

}  // namespace levels
