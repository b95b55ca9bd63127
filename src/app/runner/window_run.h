#pragma once
// The window run: the stage in a desktop window on the real clock, one frame each frame
// interval of the stage (frames that fall behind after a stall are dropped, not caught up),
// until the window is closed.

#include <iosfwd>

#include "app/runner/options.h"

namespace app {

int runWindow(const Options& options, std::ostream& errors);

}  // namespace app
