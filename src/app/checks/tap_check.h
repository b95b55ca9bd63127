#pragma once
// Taps a control the way a player does: at points where it shows, through the stage's own pointer
// routing (the same target search a press runs), and tells what took the tap when the control did
// not get it.

#include <optional>
#include <string>

#include "app/checks/stage_layout.h"

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace app {

struct TapMiss {
    double x = 0, y = 0;                              // where the control was tapped
    const platform::DisplayObject* taker = nullptr;  // the target the routing found (the stage: nothing)
};

// Taps `control` at points of `box` (the part of it in view) where its own shape lies, the middle
// first: nothing when a tap reaches it (the target is the control or what it holds, so the event
// comes to it), else the first tap and what took it. A control whose shape lies at none of the
// points is not tapped.
std::optional<TapMiss> tapControl(platform::Stage& stage, const platform::DisplayObject& control,
                                  const layout::Box& box);

// Why the player does not see `object` at a stage point, or "" when nothing hides it: "hidden",
// "at alpha 0", "at zero scale" or "masked out" (it, or a clip holding it).
std::string unseenAt(const platform::DisplayObject& object, double x, double y);

}  // namespace app
