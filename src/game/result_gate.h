#pragma once
// The rule that a mission's first result wins. A mission may send both a success
// ("levelCompleteScreen" and its passed command) and a failure ("endGame"), for instance a shot
// and a splash close together. Results sent from inside the level loader belong to its current
// level; per level (per load: a load or unload opens a fresh gate):
// - after "levelCompleteScreen" the first passed command still counts; later
//   "levelCompleteScreen", "endGame" and passed commands do not;
// - after "endGame" none of the three counts;
// - after a passed command none of the three counts.
// Results from outside the loader (screens) are not gated. Ignored results are traced.

#include <cstdint>
#include <string_view>

#include "platform/display/display_object.h"

namespace game {

class ResultGate {
public:
    enum class Result { Complete, Failed, Passed };

    // True when the result sent from `sender` (the event's target) is to be handled.
    bool admit(Result result, const platform::DisplayObject* sender, std::string_view command);

private:
    enum class State { Open, Completed, Closed };
    std::uint64_t generation_ = 0;
    bool known_ = false;
    State state_ = State::Open;
};

}  // namespace game
