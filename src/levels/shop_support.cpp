/*
 * Moves the shops' warning window with tweens and sends commands as events. The two slides are not
 * linked here: the caller's onArrived has to start the slide out, or the window stays down.
 */
#include "levels/shop_support.h"

#include "events/game_event.h"
#include "tween/easing/ease.h"
#include "tween/easing/expo.h"
#include "tween/tween_plus.h"
#include "tween/vars.h"

namespace levels {

namespace {
constexpr double kWarningSeconds = 0.6;
constexpr double kWarningHiddenY = -30;
// Counted from the call to slideWarningOut: called on arrival at 0.6 s, the window starts back at
// 3.6 s and is gone at 4.2 s.
constexpr double kWarningHoldSeconds = 3;
}  // namespace

void slideWarningIn(const platform::Ref<platform::MovieClip>& window, const platform::Ref<tween::Callback>& onArrived,
                    double shownY) {
    tween::TweenPlus::to(window, kWarningSeconds,
                         tween::vars({{"y", shownY},
                                      {"ease", tween::easing::ease(tween::easing::Expo::easeOut)},
                                      {"onComplete", platform::Value(onArrived)}}));
}

void slideWarningOut(const platform::Ref<platform::MovieClip>& window) {
    tween::TweenPlus::to(window, kWarningSeconds,
                         tween::vars({{"y", kWarningHiddenY},
                                      {"ease", tween::easing::ease(tween::easing::Expo::easeIn)},
                                      {"delay", kWarningHoldSeconds}}));
}

void sendCommand(platform::DisplayObject& from, const std::string& type) {
    // The first flag lets the event bubble to ancestors; the second makes it not cancelable.
    from.dispatchEvent(platform::make<events::GameEvent>(type, true, false));
}

}  // namespace levels
