/*
 * Carries a table round from the weighted draw to the result command. pickWeighted maps a number
 * to an outcome, and pseudoRandom feeds it a random one. setUpTutorial has to run before
 * rememberTutorial, because it creates the cookie the latter writes to. countResult sets
 * resultCounted_, which shuts both restart paths, and a delayed call then sends the win or lose
 * command.
 */
#include "levels/casino_table.h"

#include "events/game_event.h"
#include "levels/shop_support.h"
#include "main/sounds.h"
#include "platform/core/math.h"
#include "platform/core/trace.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace levels {

namespace {
constexpr double kTutorialHoldSeconds = 2.5;
constexpr double kTutorialFadeSeconds = 1;
constexpr double kResultDelaySeconds = 2;
}  // namespace

std::optional<double> pickWeighted(const WeightedTable& table, double r) {
    double total = 0;
    for (const auto& [value, weight] : table) total += weight;
    double running = 0;
    for (const auto& [value, weight] : table) {
        // Weights 1 and 3 give running shares 0.25 and 1, so r = 0.25 still takes the first value
        // and r = 0.3 the second. A total of 0 makes the share NaN, which fails the comparison, so
        // nothing is picked.
        running += weight / total;
        if (r <= running) return value;
    }
    return std::nullopt;
}

std::int32_t pseudoRandom(const WeightedTable& table) {
    const double r = platform::math::random();
    const auto drawn = pickWeighted(table, r);
    return drawn ? static_cast<std::int32_t>(*drawn) : 0;
}

std::int32_t restingDegrees(const kit::BodyShape& clip) {
    return static_cast<std::int32_t>(platform::math::round(clip.rotation()));
}

void CasinoTable::setUpTutorial(const char* overlayName) {
    myCookie.emplace("countForAch");
    tutorCoin = getChildByName(overlayName);
    if (myCookie->isKeyExist(tutorialKey_)) {
        tutorCoin->setVisible(false);
    } else {
        // The fade starts after the hold, so tutorEnd hides the overlay about 3.5 seconds from
        // here. The key is not written here: until rememberTutorial runs, the overlay shows again
        // on the next set-up.
        tween::TweenPlus::to(tutorCoin, kTutorialFadeSeconds,
                             tween::vars({{"alpha", 0.0},
                                          {"delay", kTutorialHoldSeconds},
                                          {"onComplete", platform::Value(tween::callback(this, &CasinoTable::tutorEnd))}}));
    }
}

void CasinoTable::rememberTutorial() { myCookie->put(tutorialKey_, std::int32_t(1)); }

void CasinoTable::tutorEnd() { tutorCoin->setVisible(false); }

void CasinoTable::cacheAsBitmap(platform::DisplayObject& clip) {
    clip.setCacheAsBitmap(true);
    clip.setCacheAsBitmapMatrix(platform::Matrix());
}

void CasinoTable::restartLevel() {
    // Once a reading has counted, its result stands: no restart is offered any more.
    if (resultCounted_) return;
    buttonForRestart->setVisible(true);
}

void CasinoTable::handleRestart(platform::MouseEvent&) {
    if (resultCounted_) return;
    main::sounds::PlaySnd("click1");
    platform::trace("Restart");
    sendCommand(*this, events::GameEvent::RESET_LEVEL);
}

void CasinoTable::countResult(bool win) {
    // Set before the delay starts, so that a restart asked for while the result is pending is
    // refused.
    resultCounted_ = true;
    buttonForRestart->setVisible(false);
    if (win) {
        tween::TweenPlus::delayedCall(kResultDelaySeconds, tween::callback(this, &CasinoTable::showStartScreenWin));
    } else {
        tween::TweenPlus::delayedCall(kResultDelaySeconds, tween::callback(this, &CasinoTable::showStartScreenLose));
    }
}

void CasinoTable::showStartScreenWin() { sendCommand(*this, commands_.win); }
void CasinoTable::showStartScreenLose() { sendCommand(*this, commands_.lose); }

}  // namespace levels
