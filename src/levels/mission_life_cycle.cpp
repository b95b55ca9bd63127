/*
 * Brings a mission to one result and reports it through events that bubble from its level. A
 * schedule call claims the outcome and leaves a delayed call with the tween engine; when that
 * comes due it checks the outcome again, runs the hooks and sends the commands. `outcome_` settles
 * which result counts, `sent_` that it goes out once.
 */
#include "levels/mission_life_cycle.h"

#include "events/game_event.h"
#include "game/level_interfaces.h"
#include "tween/callback.h"
#include "tween/tween_plus.h"

namespace levels {

using events::GameEvent;

MissionLifeCycle::MissionLifeCycle(kit::World& level, std::string passedCommand)
    : level_(&level), passedCommand_(std::move(passedCommand)) {}

// A level that is gone, or that has no TitleCardFlag, counts as not held.
bool MissionLifeCycle::titleHeld() const {
    auto level = level_.lock();
    const auto* flag = dynamic_cast<const game::TitleCardFlag*>(level.get());
    return flag && flag->SHOW_TITLE;
}

void MissionLifeCycle::showHud() {
    if (hudShown_) return;
    hudShown_ = true;
    send(GameEvent::SHOW_HUD);
}

void MissionLifeCycle::showHudAgain() {
    hudShown_ = true;
    send(GameEvent::SHOW_HUD);
}

// With a success claimed for 4 s from now, a failure requested at 1 s gets false here and no
// delayed call is made.
bool MissionLifeCycle::claim(Outcome outcome) {
    if (outcome_ != Outcome::None) return false;
    outcome_ = outcome;
    return true;
}

bool MissionLifeCycle::scheduleComplete(double seconds) {
    if (!claim(Outcome::Complete)) return false;
    tween::TweenPlus::delayedCall(seconds, tween::callback(this, &MissionLifeCycle::levelCompleteScreen));
    return true;
}

bool MissionLifeCycle::scheduleFailure(double seconds) {
    if (!claim(Outcome::Failure)) return false;
    tween::TweenPlus::delayedCall(seconds, tween::callback(this, &MissionLifeCycle::gameOverScreen));
    return true;
}

bool MissionLifeCycle::overrideWithFailure(double seconds) {
    if (sent_ || outcome_ == Outcome::Failure) return false;
    // The pending success's delayed call still comes due; it finds the failure and sends nothing.
    outcome_ = Outcome::Failure;
    tween::TweenPlus::delayedCall(seconds, tween::callback(this, &MissionLifeCycle::gameOverScreen));
    return true;
}

void MissionLifeCycle::levelCompleteScreen() {
    if (sent_ || outcome_ == Outcome::Failure) return;
    // A level freed before its result came due: its hooks have nothing to act on and its
    // commands nobody to reach.
    const platform::Ref<kit::World> level = level_.lock();
    // The strong reference keeps the level alive while the hooks run and the commands go out.
    if (!level) return;
    // A veto leaves `outcome_` and `sent_` untouched. After a scheduled success the claim
    // therefore stands: new schedule calls are still refused, and overrideWithFailure is the way
    // to a result.
    if (mayComplete && !mayComplete()) return;
    outcome_ = Outcome::Complete;
    // Set before the hooks, so a hook that calls back into either result method cannot send a
    // second one.
    sent_ = true;
    if (beforeEnd) beforeEnd();
    send(GameEvent::LEVEL_COMPLETE_SCREEN);
    if (!passedCommand_.empty()) send(passedCommand_.c_str());
}

void MissionLifeCycle::gameOverScreen() {
    if (sent_ || outcome_ == Outcome::Complete) return;
    const platform::Ref<kit::World> level = level_.lock();
    if (!level) return;
    outcome_ = Outcome::Failure;
    sent_ = true;
    if (beforeFailure) beforeFailure();
    if (beforeEnd) beforeEnd();
    send(GameEvent::GAME_OVER);
}

void MissionLifeCycle::send(const char* type) {
    auto level = level_.lock();
    if (!level) return;  // the level is gone: the command reaches nobody
    level->dispatchEvent(platform::make<GameEvent>(type, true, false));
}

}  // namespace levels
