#pragma once
// The headless run: N frames on the virtual clock (each advances it by exactly one frame
// interval), the input script's events queued before their frames, PNG snapshots after theirs.
// The same arguments give the same run, frame for frame.

#include <iosfwd>

#include "app/runner/options.h"

namespace app {

// The exit code: 0 when every frame ran and every snapshot was written.
int runHeadless(const Options& options, std::ostream& errors);

}  // namespace app
