#pragma once
// marksman's entry: parses the command line and runs the chosen mode. Exit codes: 0 success,
// 1 a failure while running (bad content, a file that cannot be written, no display),
// 2 a bad command line.

#include <iosfwd>

namespace app {

int runApplication(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);

}  // namespace app
