/*
 * Reports a broken assertion on standard error, then aborts the process without returning to the
 * caller.
 */
#include "platform/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void assertionFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform
