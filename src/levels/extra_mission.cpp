/*
 * Gives the extra missions their common start data and scene handling. extraRecord builds the
 * record a mission starts from, and addLevelView collects the shoot buttons, wires their clicks
 * and then hands over to the mission's own addMissionView. The blood helpers share bloodLev1MC, so
 * findBlood has to run before showBlood, showBloodOn or, with censorship on, addCensors.
 */
#include "levels/extra_mission.h"

#include <utility>

#include "game/utilities.h"
#include "platform/display/symbol.h"
#include "platform/input/mouse_event.h"

namespace levels {

SniperRecord ExtraMission::extraRecord(int step, double distanceOff, double windOff) {
    SniperRecord r;
    r.passedCommand = "level" + std::to_string(step) + "PassedDLC";
    r.distanceOff = distanceOff;
    r.windOff = windOff;
    r.scopeFrame = step == 1 ? 1 : 4;
    r.windIcon = step == 1 ? "" : "windIc";
    r.tickPriority = 10;
    r.hud = {.worldCreated = true, .endOfView = false, .startLevel = false};
    r.hasStartLevel = step >= 4;
    r.censorSprite = step == 5 ? "censMC" : "";
    r.markerAtAim = true;
    // The holder number is 29 plus the step: step 2 reads "aimInfoAnimL31", step 5
    // "aimInfoAnimL34". Step 1 keeps the record's defaults.
    if (step > 1) {
        r.readOutHolder = "aimInfoAnimL" + std::to_string(29 + step);
        r.readOutDurability = 0.4;
        r.readOutHideDelay = 1;
        r.readOutFiguresWithPlacement = true;
    }
    return r;
}

ExtraMission::ExtraMission(SniperRecord record, int buttons) : SniperLevel(std::move(record)), buttonCount_(buttons) {}

void ExtraMission::create() {
    MAN_ACTIVE1 = MAN_ACTIVE2 = MAN_ACTIVE3 = true;
    SniperLevel::create();
}

void ExtraMission::addLevelView() {
    shootButtons.clear();
    const auto handlers = shootHandlers();
    for (int i = 1; i <= buttonCount_; ++i) {
        auto button = find<platform::Sprite>("shootBut" + std::to_string(i));
        shootButtons.push_back(button);
        // Buttons count from 1, handlers from 0. With three buttons and two handlers, shootBut3 is
        // still collected but gets no click.
        if (static_cast<std::size_t>(i) <= handlers.size()) {
            button->addEventListener(platform::MouseEvent::CLICK, handlers[static_cast<std::size_t>(i) - 1]);
        }
    }
    addMissionView();
}

void ExtraMission::findFailureText(const std::string& name, bool onlyAfterHead1) {
    txtL13MC = findHidden<platform::Sprite>(name);
    // MAN_ACTIVE1 is read when the failure comes, not when this is set up.
    mission().beforeFailure = [this, onlyAfterHead1] {
        if (!onlyAfterHead1 || !MAN_ACTIVE1) txtL13MC->setVisible(true);
    };
}

void ExtraMission::findBlood(const std::string& name) {
    bloodLev1MC = findHidden<platform::MovieClip>(name);
    bloodLev1MC->stop();
}

void ExtraMission::showBlood() {
    bloodLev1MC->setVisible(true);
    bloodLev1MC->play();
}

void ExtraMission::showBloodOn(const platform::DisplayObject& at, platform::Ref<platform::DisplayObject> figure) {
    // The two clips may have different parents, so the origin of `at` goes through global
    // coordinates into those of the blood clip's parent.
    const platform::Point place = bloodLev1MC->parentPointer()->globalToLocal(at.localToGlobal(platform::Point()));
    bloodLev1MC->setX(place.x);
    bloodLev1MC->setY(place.y);
    showBlood();
    bloodOnPart_->follow(bloodLev1MC, std::move(figure));
}

void ExtraMission::addCensors(std::initializer_list<const char*> classes, bool stopped) {
    // Emptied before the censorship test, so no twin of an earlier set-up stays listed.
    censors.clear();
    if (!game::Utilities::_CENSOR) return;
    for (const char* name : classes) {
        auto twin = platform::createSymbolAs<platform::MovieClip>(name);
        addChildAt(twin, getChildIndex(bloodLev1MC) + 1);
        if (stopped) twin->stop();
        censors.push_back(twin);
    }
}

void ExtraMission::playCensor(std::size_t i, const char* label) {
    // With censorship off the list is empty and the call does nothing, so callers need no test of
    // their own.
    if (i < censors.size() && censors[i]) censors[i]->gotoAndPlay(label);
}

int ExtraMission::firstHit(const std::vector<platform::Ref<platform::DisplayObject>>& areas, const platform::Point& p) {
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i]->hitTestPoint(p.x, p.y, true)) return static_cast<int>(i);
    }
    return -1;
}

void ExtraMission::removeAreas(std::initializer_list<platform::Ref<platform::DisplayObject>> areas) {
    for (const auto& area : areas) {
        // An area already taken out has no parent and is skipped.
        if (auto* parent = area->parentPointer()) parent->removeChild(area);
    }
}

}  // namespace levels
