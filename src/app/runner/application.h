#pragma once
// marksman's entry: parses the command line and runs the chosen mode. Exit codes: 0 success,
// 1 a failure while running (bad content, a file that cannot be written, no display),
// 2 a bad command line.

#include <iosfwd>

#include "app/runner/failure_box.h"

namespace app {

// `showBox` shows a window run's failure (a test passes its own).
int runApplication(int argc, const char* const* argv, std::ostream& out, std::ostream& errors,
                   const FailureBox& showBox = showFailureBox);

}  // namespace app
