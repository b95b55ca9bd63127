/*
 * Lets a loaded level report only one outcome, so repeated or conflicting result commands are
 * dropped. The state starts open; completion moves it on and still allows one passed command,
 * while failure or passed closes it.
 */
#include "game/result_gate.h"

#include <string>

#include "game/physics_game.h"
#include "platform/core/trace.h"

namespace game {

namespace {
// The loader that holds the sender, or null when the sender is not inside a level.
const PhysicsGame* loaderAbove(const platform::DisplayObject* sender) {
    for (const platform::DisplayObject* at = sender; at; at = at->parentPointer()) {
        if (auto* loader = dynamic_cast<const PhysicsGame*>(at)) return loader;
    }
    return nullptr;
}
}  // namespace

bool ResultGate::admit(Result result, const platform::DisplayObject* sender, std::string_view command) {
    const PhysicsGame* loader = loaderAbove(sender);
    // Senders outside a level are admitted without touching the state.
    if (!loader) return true;
    // A new generation means another load, even of the same level number, so the gate opens again.
    if (!known_ || generation_ != loader->levelGeneration()) {
        known_ = true;
        generation_ = loader->levelGeneration();
        state_ = State::Open;
    }
    bool admitted = false;
    switch (result) {
    case Result::Complete:
        admitted = state_ == State::Open;
        if (admitted) state_ = State::Completed;
        break;
    case Result::Failed:
        admitted = state_ == State::Open;
        if (admitted) state_ = State::Closed;
        break;
    case Result::Passed:
        // Accepted both directly and after Complete, but not after a failure or a second time.
        admitted = state_ != State::Closed;
        if (admitted) state_ = State::Closed;
        break;
    }
    if (!admitted) platform::trace("MAIN", "ignored \"" + std::string(command) + "\": the level already sent its result");
    return admitted;
}

}  // namespace game
