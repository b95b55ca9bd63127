#pragma once
// MissionLifeCycle: what every mission shares between the level loader and its own rules.
//
// - Title hold: a mission started with its title card (SHOW_TITLE) waits for startLevel; a
//   restart runs at once. `titleHeld()` tells the level which case it is in.
// - "showHUD": sent once, bubbling from the level, at the moment the level chooses.
// - Ends: the mission schedules its result with `scheduleComplete` / `scheduleFailure` (a
//   delayed call of the tween engine). The first scheduled result wins: once one is pending
//   or sent, later requests schedule nothing and report false. The commands of a result are
//   sent once: "levelCompleteScreen" then the passed command, or "endGame".
// - Hooks run just before a result's commands (ending the scope drag, showing a failure
//   text); a completion veto lets a mission suppress its success at the last moment.
// A pending result outlives the level: when it comes due after the level was unloaded, its
// commands bubble from the detached level and reach nobody.

#include <functional>
#include <string>

#include "kit/world.h"
#include "platform/core/object.h"

namespace levels {

class MissionLifeCycle : public platform::Object {
public:
    // `passedCommand` follows "levelCompleteScreen" on success ("level1Passed"; empty: none).
    MissionLifeCycle(kit::World& level, std::string passedCommand);

    // The level was started with its title card and waits for startLevel.
    bool titleHeld() const;

    // Sends "showHUD" from the level, the first time only.
    void showHud();
    bool hudShown() const { return hudShown_; }
    // Sends "showHUD" even when it has gone out before (a level that shows its HUD at two moments).
    void showHudAgain();

    // Schedules the result after `seconds`; false when a result is already pending or sent.
    bool scheduleComplete(double seconds);
    bool scheduleFailure(double seconds);
    // A failure that overrides a success still pending (an innocent killed before the success
    // went out); false once a result has been sent or a failure is already pending.
    bool overrideWithFailure(double seconds);
    // A result has been scheduled (or sent directly).
    bool ended() const { return outcome_ != Outcome::None; }
    bool completed() const { return outcome_ == Outcome::Complete; }
    bool failed() const { return outcome_ == Outcome::Failure; }
    // The result's commands have gone out.
    bool sent() const { return sent_; }

    // Send the result now (the delayed calls land here). Each sends at most once per mission,
    // and only the scheduled kind when one was scheduled.
    void levelCompleteScreen();
    void gameOverScreen();

    // Run before the commands of any result (the sniper levels end the scope drag here).
    std::function<void()> beforeEnd;
    // Run before "endGame" (a failure text clip is shown here).
    std::function<void()> beforeFailure;
    // Asked before the success is sent; false sends nothing.
    std::function<bool()> mayComplete;

    const std::string& passedCommand() const { return passedCommand_; }
    std::string className() const override { return "MissionLifeCycle"; }

private:
    enum class Outcome { None, Complete, Failure };
    bool claim(Outcome outcome);
    void send(const char* type);

    platform::WeakRef<kit::World> level_;
    std::string passedCommand_;
    Outcome outcome_ = Outcome::None;
    bool hudShown_ = false;
    bool sent_ = false;
};

}  // namespace levels
