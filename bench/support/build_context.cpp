// Every benchmark program says whether the code's invariant checks were compiled in: figures
// taken with them on (the tests' build) are not the program a player runs.

#include <benchmark/benchmark.h>

#include "platform/core/assert.h"

namespace {

const bool contextAdded = [] {
    benchmark::AddCustomContext(
        "marksman assertions",
        MARKSMAN_ASSERTIONS_ON ? "ON: not the player's program; measure a build configured with "
                                 "-DMARKSMAN_ASSERTIONS=OFF"
                               : "off");
    return true;
}();

}  // namespace
