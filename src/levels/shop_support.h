#pragma once
// What the shops and the hub share: money checks on the shell's signed 64-bit money, the
// warning window that slides in from the top and back, and commands sent up to the shell.

#include <cstdint>
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/movie_clip.h"
#include "tween/callback.h"

namespace levels {

// A purchase needs at least the price in money, compared signed: a negative balance never
// passes, and a price of 0 passes with any balance of 0 or more.
constexpr bool canAfford(std::int64_t money, std::int64_t price) { return price >= 0 && money >= price; }

// The warning window: to y `shownY` (40 unless the shop has its read-outs there) in 0.6 s (ease
// out), `onArrived` at the end; the level's onArrived then calls slideWarningOut: 3 s later back
// to y -30 in 0.6 s (ease in).
inline constexpr double kWarningShownY = 40;
void slideWarningIn(const platform::Ref<platform::MovieClip>& window, const platform::Ref<tween::Callback>& onArrived,
                    double shownY = kWarningShownY);
void slideWarningOut(const platform::Ref<platform::MovieClip>& window);

// Dispatches a bubbling command on `from`.
void sendCommand(platform::DisplayObject& from, const std::string& type);

}  // namespace levels
