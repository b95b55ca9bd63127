/*
 * Holds the rules for stakes and choices that betting screens share, apart from the screens' own
 * state. The bet, the choice flags and the display objects belong to the caller and are changed
 * through references and pointers; only MenuPanels keeps state of its own. A screen changes a bet
 * with raiseBet() or lowerBet() and then calls showBet() to bring the read-out and arrows into
 * line. The warning takes two calls, with slideWarningOut() meant to follow when slideWarningIn()
 * reports its arrival.
 */
#include "screens/bet_support.h"



#include "platform/core/assert.h"
#include "screens/screen_support.h"
#include "tween/easing/ease.h"
#include "tween/easing/expo.h"
#include "tween/tween.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace screens {

namespace {
constexpr double kDimmed = 0.6;
constexpr double kSlideSeconds = 0.7;
constexpr double kWarningSeconds = 0.6;
constexpr double kWarningHiddenY = -30;
constexpr double kWarningHold = 3;
}  // namespace

std::uint32_t storedBet(const platform::Value& stored, const BetRange& range) {
    if (isMissing(stored)) return range.initial;
    return stored.toUint();
}

bool betAboveMoney(std::uint32_t bet, std::int64_t money) { return static_cast<std::int64_t>(bet) > money; }

// Race example: 450 + 50 is 500 and passes, while 500 + 50 is refused. In 32 bits 4294967290 + 50
// would wrap to 44 and pass.
bool raiseBet(std::uint32_t& bet, const BetRange& range) {
    // In 64 bits: a stored bet near the top of the unsigned range must not wrap round to a small one.
    if (std::uint64_t{bet} + range.step > range.highest) return false;
    bet += range.step;
    return true;
}

bool lowerBet(std::uint32_t& bet, const BetRange& range) {
    // Comparing before subtracting keeps the unsigned bet from going below zero. With race bets
    // the limit is 150: 150 goes down to 100, and 149 stays.
    if (bet < range.lowest + range.step) return false;
    bet -= range.step;
    return true;
}

void showBet(const platform::Ref<platform::TextField>& readOut, std::uint32_t bet, const BetRange& range,
             const platform::Ref<platform::DisplayObject>& up, const platform::Ref<platform::DisplayObject>& down) {
    readOut->setText(decimal(bet));
    if (bet == range.lowest) {
        down->setAlpha(kDimmed);
    } else if (bet == range.highest) {
        up->setAlpha(kDimmed);
    } else {
        up->setAlpha(1);
        down->setAlpha(1);
    }
}

void slidePanels(const platform::Ref<platform::Sprite>& first, double firstX,
                 const platform::Ref<platform::Sprite>& second, double secondX) {
    auto ease = tween::easing::ease(tween::easing::Expo::easeOut);
    tween::Tween::to(first, kSlideSeconds, tween::vars({{"x", firstX}, {"y", first->y()}, {"ease", ease}}));
    tween::Tween::to(second, kSlideSeconds, tween::vars({{"x", secondX}, {"y", second->y()}, {"ease", ease}}));
}

void slideWarningIn(const platform::Ref<platform::MovieClip>& warning, const platform::Ref<tween::Callback>& arrived) {
    tween::TweenPlus::to(warning, kWarningSeconds,
                         tween::vars({{"y", kWarningShownY},
                                      {"ease", tween::easing::ease(tween::easing::Expo::easeOut)},
                                      {"onComplete", platform::Value(arrived)}}));
}

void slideWarningOut(const platform::Ref<platform::MovieClip>& warning) {
    // The delay is the time the warning rests on screen. When started on arrival, the whole run
    // takes 0.6 + 3 + 0.6 = 4.2 s.
    tween::TweenPlus::to(warning, kWarningSeconds,
                         tween::vars({{"y", kWarningHiddenY},
                                      {"ease", tween::easing::ease(tween::easing::Expo::easeIn)},
                                      {"delay", kWarningHold}}));
}

bool MenuPanels::open(Panel panel) {
    // front_ changes at once, not when the slide ends, so a second tap during the animation
    // already gets false.
    if (front_ != Panel::Choice || panel == Panel::Choice) return false;
    front_ = panel;
    return true;
}

bool MenuPanels::back(Panel panel) {
    if (front_ != panel || panel == Panel::Choice) return false;
    front_ = Panel::Choice;
    return true;
}

void toggleChoice(const std::vector<bool*>& chosen, const std::vector<platform::Ref<platform::MovieClip>>& buttons,
                  std::size_t tapped) {
    MARKSMAN_ASSERT(chosen.size() == buttons.size() && "a flag for every button");
    playButtonSound(kSecondary);
    // at() checks the index before the unchecked accesses further down.
    if (*chosen.at(tapped)) {
        buttons.at(tapped)->gotoAndStop("_up");
        *chosen[tapped] = false;
        return;
    }
    // Every flag and button is reset first, so one choice remains even if several were set before.
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        *chosen[k] = false;
        buttons.at(k)->gotoAndStop("_up");
    }
    buttons[tapped]->gotoAndStop("_selected");
    *chosen[tapped] = true;
}

bool oneChosen(const std::vector<bool*>& chosen) {
    int count = 0;
    for (bool* flag : chosen) count += *flag ? 1 : 0;
    return count == 1;
}

}  // namespace screens
