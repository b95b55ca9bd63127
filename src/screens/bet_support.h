#pragma once
// What the race and casino betting screens share: the bet ranges and their stored values, the
// money check, the arrows' dimming, the sliding panels, the money warning and the choice
// toggles (cars or coin sides, at most one chosen), and which of a menu's panels is in front.

#include <cstdint>
#include <vector>

#include "platform/core/value.h"
#include "platform/display/display_object.h"
#include "platform/display/movie_clip.h"
#include "platform/display/simple_button.h"
#include "platform/display/sprite.h"
#include "platform/display/text_field.h"
#include "tween/callback.h"

namespace screens {

struct BetRange {
    std::uint32_t lowest;
    std::uint32_t highest;
    std::uint32_t step;
    std::uint32_t initial;  // a new player's bet
};
inline constexpr BetRange kRaceBets{100, 500, 50, 100};
inline constexpr BetRange kCasinoBets{10, 100, 10, 10};

// A stored bet, converted to an unsigned integer as stored: neither held to the range nor
// rounded to the step (a start above the money is refused anyway). Missing or null, it reads
// as the initial bet.
std::uint32_t storedBet(const platform::Value& stored, const BetRange& range);
// A bet above the money is refused; both are compared as signed 64-bit numbers, so a negative
// money never passes.
bool betAboveMoney(std::uint32_t bet, std::int64_t money);
// One step up or down within the range; false (and no change) at the bound. A bet outside the
// range (as stored) moves only towards it.
bool raiseBet(std::uint32_t& bet, const BetRange& range);
bool lowerBet(std::uint32_t& bet, const BetRange& range);
// Writes the read-out and dims the arrow that has nothing left to do (alpha 0.6); between the
// bounds both arrows get alpha 1, at a bound the other arrow keeps its alpha.
void showBet(const platform::Ref<platform::TextField>& readOut, std::uint32_t bet, const BetRange& range,
             const platform::Ref<platform::DisplayObject>& up, const platform::Ref<platform::DisplayObject>& down);

// Two panel slides at once, 0.7 s each, easing out; each panel keeps its own y.
void slidePanels(const platform::Ref<platform::Sprite>& first, double firstX,
                 const platform::Ref<platform::Sprite>& second, double secondX);

inline constexpr int kWarningBetAboveMoney = 1;
inline constexpr int kWarningMakeAChoice = 2;
inline constexpr int kWarningNoMoney = 3;
// Where the warning comes to rest.
inline constexpr double kWarningShownY = 40;
// Slides the warning in (0.6 s to y kWarningShownY) and calls `arrived` at the end.
void slideWarningIn(const platform::Ref<platform::MovieClip>& warning, const platform::Ref<tween::Callback>& arrived);
// After 3 s, slides it back out of sight (0.6 s to y -30).
void slideWarningOut(const platform::Ref<platform::MovieClip>& warning);

// Which panel of a betting menu is in front: the choice of game, or the stake panel of game 1
// or 2. A game opens from the choice only, and BACK returns from the panel in front only, so taps
// landing together (two fingers, one frame) open one panel at a time and leave none behind.
class MenuPanels {
public:
    enum class Panel { Choice, First, Second };

    // True (and `panel` is then in front) when the choice is in front.
    bool open(Panel panel);
    // True (and the choice is then in front) when `panel` is in front.
    bool back(Panel panel);
    Panel front() const { return front_; }

private:
    Panel front_ = Panel::Choice;
};

// The choice toggles: tapping the chosen one clears every choice; tapping another chooses it
// alone. `chosen[k]` is the flag of `buttons[k]`.
void toggleChoice(const std::vector<bool*>& chosen, const std::vector<platform::Ref<platform::MovieClip>>& buttons,
                  std::size_t tapped);
// Exactly one choice made.
bool oneChosen(const std::vector<bool*>& chosen);

}  // namespace screens
