#pragma once
// The window run: the stage in a desktop window on the real clock, one frame each frame
// interval of the stage (frames that fall behind after a stall are dropped, not caught up),
// until the window is closed.

#include <iosfwd>

#include "app/runner/failure_box.h"
#include "app/runner/options.h"

namespace app {

// A failure once a display is found (content that fails at start-up or later, a window that
// cannot open) is written to `errors` and shown by `showBox`.
int runWindow(const Options& options, std::ostream& errors, const FailureBox& showBox = showFailureBox);

}  // namespace app
