#pragma once
// What the two casino tables share: the weighted draw that decides the outcome in advance, the
// one-time tutorial overlay, the result command two seconds after a counted reading, and the
// restart button. A table never touches money: the shell settles the stake on its commands.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/body_shape.h"
#include "kit/world.h"
#include "main/cookie.h"
#include "platform/display/sprite.h"
#include "platform/input/mouse_event.h"

namespace levels {

// [value, weight] pairs with weights of 0 or more.
using WeightedTable = std::vector<std::pair<double, double>>;

// The value of the first pair whose running share of the total reaches r (r in [0, 1));
// nothing when no pair does (rounding, or an empty or weightless table).
std::optional<double> pickWeighted(const WeightedTable& table, double r);
// The draw with the runtime's random generator; nothing drawn reads as 0.
std::int32_t pseudoRandom(const WeightedTable& table);

// A body's resting angle in whole degrees, read from its clip as the runtime rounds it.
std::int32_t restingDegrees(const kit::BodyShape& clip);

class CasinoTable : public kit::World {
public:
    struct Commands {
        const char* win;
        const char* lose;
    };
    CasinoTable(Commands commands, const char* tutorialKey) : commands_(commands), tutorialKey_(tutorialKey) {}

    std::int32_t opponentScoreVar = 0;
    bool CHECK_COIN_SIDE = false;
    platform::Ref<platform::DisplayObject> tutorCoin;
    platform::Ref<platform::DisplayObject> buttonForRestart;
    std::optional<main::Cookie> myCookie;

    void tutorEnd();
    void restartLevel();
    void handleRestart(platform::MouseEvent& event);
    void showStartScreenWin();
    void showStartScreenLose();

    // A reading has counted: its result is on the way and the table cannot be restarted.
    bool resultCounted() const { return resultCounted_; }

protected:
    // The overlay "name": hidden at once after the first visit, else faded out after 2.5 s.
    void setUpTutorial(const char* overlayName);
    void rememberTutorial();
    // Shows the result of a counted reading after 2 s.
    void countResult(bool win);
    void cacheAsBitmap(platform::DisplayObject& clip);

private:
    Commands commands_;
    const char* tutorialKey_;
    bool resultCounted_ = false;
};

}  // namespace levels
