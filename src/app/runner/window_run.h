#pragma once
// The window run: the stage in a desktop window on the real clock, one frame each frame
// interval of the stage (frames that fall behind after a stall are dropped, not caught up),
// until the window is closed.

#include <iosfwd>
#include <string>

#include "app/runner/failure_box.h"
#include "app/runner/options.h"

namespace app {

// A failure once a display is found (content that fails at start-up or later, a window that
// cannot open) is written to `errors` and shown by `showBox`.
int runWindow(const Options& options, std::ostream& errors, const FailureBox& showBox = showFailureBox);

// A window run that fails before it starts (no content package found): the message is written to
// `errors` and, when there is a display to show it on, shown by `showBox`. Returns 1.
int failWindowStart(const std::string& message, std::ostream& errors, const FailureBox& showBox = showFailureBox);

}  // namespace app
