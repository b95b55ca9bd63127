#pragma once
// The training range's three targets broken the way a player breaks them: target 1 by a shot at
// its tested point, targets 2 and 3 by their delayed breaks. The caller runs the frames after.

#include "levels/level27.h"
#include "platform/input/touch_event.h"

namespace bench_levels {

inline void breakRangeTargets(levels::Level27& range) {
    const platform::Point centre = range.triangleSimBody1->localToGlobal(platform::Point());
    const platform::Point offset = range.testedPoint(1, platform::Point());
    range.scope->setX(range.scope->x() + centre.x - offset.x - range.aimPoint().x);
    range.scope->setY(range.scope->y() + centre.y - offset.y - range.aimPoint().y);
    platform::Event tap(platform::TouchEvent::TOUCH_TAP);
    range.handleKill(tap);
    range.killOne();
    range.killTwo();
}

}  // namespace bench_levels
