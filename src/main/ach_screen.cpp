/*
 * Shows fourteen achievement badges with their locked state and a description panel. The
 * constructor finds the children before attaching listeners, since the listeners go on those
 * children. Unlock state is read from ach::db only in updateButtonActions, so an unlock made
 * afterwards appears at its next call. Closing merely dispatches an event and leaves the screen's
 * removal to whoever listens.
 */
#include "main/ach_screen.h"

#include "content/requirement.h"
#include "events/game_event.h"
#include "main/ach.h"
#include "main/sounds.h"
#include "platform/core/class_registry.h"
#include "platform/input/mouse_event.h"

namespace main {

// Listed by hand because ach::db is sorted by name and would put "bankrupt" first. The position
// here ties an achievement to its badge and to its description frame, so all three must keep the
// same order.
const std::array<const char*, achScreen::kBadges> achScreen::kBadgeAchievements = {
    "lev1", "killCitiz", "bankrupt", "drive", "hunt", "sim", "oneArmBand",
    "misog", "testar", "xgames", "cinema", "mistake", "sniper", "interrog",
};

namespace {

const platform::RegisterClass<achScreen> registerAchScreen(achScreen::kSymbol);

std::string badgeName(int k) { return "ach" + std::to_string(k); }

content::Requirement screenRequirement() {
    content::Requirement r;
    r.symbol = achScreen::kSymbol;
    r.declaredBy = "main::achScreen";
    r.instances = {"backButton", "achDescr"};
    for (int k = 1; k <= achScreen::kBadges; ++k) r.instances.push_back(badgeName(k));
    return r;
}

const content::RegisterRequirement screenNeeds(screenRequirement());
// Frames 1 to 14 hold the descriptions and 15 is the resting frame, hence the minimum of 15.
const content::RegisterRequirement descriptionNeeds({
    .symbol = "achDescription",
    .instances = {},
    .labels = {},
    .minimumFrames = achScreen::kNoDescriptionFrame,
    .declaredBy = "main::achScreen",
});

// Each badge has its own symbol, "achBadge1" .. "achBadge14", with an unlocked and a locked frame.
int declareBadges() {
    for (int k = 1; k <= achScreen::kBadges; ++k)
        content::require({.symbol = "achBadge" + std::to_string(k),
                          .instances = {},
                          .labels = {},
                          .minimumFrames = 2,
                          .declaredBy = "main::achScreen"});
    return 0;
}
// Exists so that declareBadges runs during static initialization; its value carries no meaning.
const int badgesDeclared = declareBadges();

}  // namespace

achScreen::achScreen() {
    addView();
    addButtonActions();
}

void achScreen::addView() {
    backButtonAch = child<platform::MovieClip>("backButton");
    for (int k = 1; k <= kBadges; ++k) achAch[k - 1] = child<platform::MovieClip>(badgeName(k));
    achDescrMC = child<platform::MovieClip>("achDescr");
    achDescrMC->gotoAndStop(kNoDescriptionFrame);
}

void achScreen::addButtonActions() {
    backButtonAch->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &achScreen::handleClose));
    for (auto& badge : achAch)
        badge->addEventListener(platform::MouseEvent::CLICK, platform::listener(this, &achScreen::handleAchDescr));
}

void achScreen::handleClose(platform::Event&) {
    sounds::PlaySnd("click2");
    dispatchEvent(platform::make<events::GameEvent>(events::GameEvent::CLOSE_ACH_SCREEN));
}

void achScreen::handleAchDescr(platform::Event& event) {
    for (int k = 1; k <= kBadges; ++k) {
        // currentTarget is the object the listener was attached to, so a tap on art nested in a
        // badge still matches the badge. A tap on "ach3" matches at k = 3 and shows frame 3.
        if (event.currentTarget() == achAch[k - 1].get()) {
            achDescrMC->gotoAndStop(k);
            return;
        }
    }
}

void achScreen::updateButtonActions() {
    achDescrMC->gotoAndStop(kNoDescriptionFrame);
    for (int k = 1; k <= kBadges; ++k) {
        // A name not in the table counts as locked. Searching db directly also avoids the trace
        // line ach::find would write.
        auto entry = ach::db.find(kBadgeAchievements[k - 1]);
        bool unlocked = entry != ach::db.end() && entry->second.active;
        achAch[k - 1]->gotoAndStop(unlocked ? 1 : 2);
    }
}

}  // namespace main
